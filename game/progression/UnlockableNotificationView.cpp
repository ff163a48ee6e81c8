/*
 * Shows a bobbing marker while its category still has a locked item and the balance covers the
 * category's price. Gold changes and unlocks both lead to one refresh, which stores the result in
 * a flag and scales the marker to match. The per-frame update reads only that flag, so no service
 * is queried each frame.
 */
#include "game/progression/UnlockableNotificationView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "game/interfaces/IGoldService.h"
#include "game/interfaces/IUnlockablesService.h"

namespace game {

void UnlockableNotificationView::Construct(IUnlockablesService& service, IGoldService& goldService,
                                           const engine::Time& time) {
    _transformCached = &GetTransform();
    _unlockablesService = &service;
    _goldService = &goldService;
    _time = &time;
    _connections.Add(
        _goldService->OnGoldAmountChanged().Connect(this, &UnlockableNotificationView::OnGoldAmountChanged));
    // A purchase spends first and counts after: the gold change alone would measure the new balance
    // against the price of the item just bought.
    _connections.Add(
        _unlockablesService->OnItemUnlocked().Connect(this, &UnlockableNotificationView::OnItemUnlocked));
}

void UnlockableNotificationView::Start() {
    RefreshNotification();
}

void UnlockableNotificationView::RefreshNotification() {
    // Construct sets all the pointers together, so this one check covers the gold service and the
    // cached transform too.
    if (_unlockablesService == nullptr)
        return;
    const std::vector<const UnlockableConfig*> items = _unlockablesService->GetUnlockablesOfType(type);
    // A category with no items also counts as sold out, because all_of is true for an empty range.
    const bool soldOut = std::all_of(items.begin(), items.end(), [this](const UnlockableConfig* item) {
        return _unlockablesService->IsItemUnlocked(*item);
    });
    // The price belongs to the category, not to one item, and it is not looked up once everything
    // is sold.
    _isVisible = !soldOut && _goldService->HasGold(_unlockablesService->GetItemPrice(type));
    // Hiding by zero scale leaves the object active.
    _transformCached->SetLocalScale(engine::Vec3(_isVisible ? 1.0f : 0.0f));
}

void UnlockableNotificationView::Update() {
    engine::Transform* animated = _animatedTransform.Get();
    if (!_isVisible || animated == nullptr || _time == nullptr)
        return;
    const float t = static_cast<float>(_time->GameTime());
    // The absolute value turns the sine into hops: the height runs from 0 to 8 and never goes
    // below the rest position, touching it every pi / 5, about 0.63, of game time. The local
    // position is overwritten whole, so x and z are held at 0.
    animated->SetLocalPosition(engine::Vec3(0.0f, 1.0f, 0.0f) *
                               std::abs(std::sin(t * _animationFrequency) * _animationMagnitude));
}

void UnlockableNotificationView::OnGoldAmountChanged(int /*goldAmount*/) {
    RefreshNotification();
}

void UnlockableNotificationView::OnItemUnlocked(const UnlockableConfig& /*item*/) {
    RefreshNotification();
}

}  // namespace game
