/*
 * Keeps a shop category's purchase button in step with the balance and with what is already
 * unlocked, and passes taps on to the unlockables service. Construct finds the button and label
 * and subscribes to the events; from then on each gold change or unlock runs the same full
 * refresh, so the handlers hold no state of their own. A tap only sends the request, and the
 * button is redrawn when those events arrive.
 */
#include "game/progression/UnlockablePurchaseButtonView.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/interfaces/IGoldService.h"
#include "game/interfaces/IUnlockablesService.h"

namespace game {

void UnlockablePurchaseButtonView::Construct(IUnlockablesService& unlockablesService,
                                             IGoldService& goldService) {
    _unlockablesService = &unlockablesService;
    _goldService = &goldService;
    _buttonCached = GetComponent<engine::Button>();
    _costLabel = GetGameObject().GetComponentInChildren<engine::TextLabel>(true);
    // Without a button the view still subscribes below, so the price and sold-out objects stay up
    // to date.
    if (engine::Button* button = _buttonCached.Get())
        _connections.Add(
            button->OnClick().Connect(this, &UnlockablePurchaseButtonView::DispatchPurchaseRequest));
    else
        engine::log::Error("UnlockablePurchaseButtonView \"{}\": no Button on its object; taps do nothing",
                           GetGameObject().GetName());
    _connections.Add(_goldService->OnGoldAmountChanged().Connect(
        this, &UnlockablePurchaseButtonView::OnGoldAmountChanged));
    // An unlock can sell out the category with no further gold change, so it needs its own
    // refresh.
    _connections.Add(
        _unlockablesService->OnItemUnlocked().Connect(this, &UnlockablePurchaseButtonView::OnItemUnlocked));
}

void UnlockablePurchaseButtonView::Start() {
    RefreshButton();
}

// Answers false before Construct has run, and true for a category with no items, since all_of
// holds for an empty range.
bool UnlockablePurchaseButtonView::IsSoldOut() const {
    if (_unlockablesService == nullptr)
        return false;
    const std::vector<const UnlockableConfig*> items = _unlockablesService->GetUnlockablesOfType(type);
    return std::all_of(items.begin(), items.end(), [this](const UnlockableConfig* item) {
        return _unlockablesService->IsItemUnlocked(*item);
    });
}

void UnlockablePurchaseButtonView::RefreshButton() {
    if (_unlockablesService == nullptr)
        return;
    const bool soldOut = IsSoldOut();
    // The two objects are switched oppositely, so when both are set exactly one is active.
    if (priceObject != nullptr)
        priceObject->SetActive(!soldOut);
    if (soldOutObject != nullptr)
        soldOutObject->SetActive(soldOut);
    const int price = _unlockablesService->GetItemPrice(type);
    // The label is left alone once sold out, so it keeps the last price written to it.
    if (engine::TextLabel* label = _costLabel.Get(); label && !soldOut)
        label->SetText(std::to_string(price));
    // Both conditions are needed: a large balance must not make a sold-out category tappable.
    if (engine::Button* button = _buttonCached.Get())
        button->SetInteractable(!soldOut && _goldService->HasGold(price));
}

// The service picks the item; this view names only the category.
void UnlockablePurchaseButtonView::DispatchPurchaseRequest() {
    _unlockablesService->UnlockItem(type);
}

void UnlockablePurchaseButtonView::OnGoldAmountChanged(int /*goldAmount*/) {
    RefreshButton();
}

void UnlockablePurchaseButtonView::OnItemUnlocked(const UnlockableConfig& /*item*/) {
    RefreshButton();
}

}  // namespace game
