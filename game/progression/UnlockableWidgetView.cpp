/*
 * Shows one item's picture and look and passes taps on. Awake hooks up the button, Initialize
 * gives the tile its item, and RefreshState sets the look. A tap raises the tile's event with that
 * item.
 */
#include "game/progression/UnlockableWidgetView.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "game/progression/UnlockableConfig.h"

namespace game {

namespace {

void SetAlpha(const engine::Ref<engine::FadingGroup>& group, bool shown) {
    if (engine::FadingGroup* g = group.Get())
        g->SetAlpha(shown ? 1.0f : 0.0f);
}

}  // namespace

void UnlockableWidgetView::Awake() {
    _buttonCached = GetComponent<engine::Button>();
    if (engine::Button* button = _buttonCached.Get())
        _connections.Add(button->OnClick().Connect(this, &UnlockableWidgetView::OnButtonClicked));
    else
        engine::log::Error("UnlockableWidgetView \"{}\": no Button on its object; taps do nothing",
                           GetGameObject().GetName());
}

void UnlockableWidgetView::Initialize(const UnlockableConfig& config) {
    // Only the address is kept, so the item must outlive the tile.
    _item = &config;
    if (engine::Image* image = _uiImage.Get())
        image->SetSpriteId(config.storeImage);
}

// Unlocked and selected gives alphas 0, 0, 1; unlocked alone gives 0, 1, 0.
void UnlockableWidgetView::RefreshState(bool unlocked, bool selected) {
    SetAlpha(_lockedState, !unlocked && !selected);
    SetAlpha(_unlockedState, unlocked && !selected);
    SetAlpha(_selectedState, unlocked && selected);
}

void UnlockableWidgetView::OnButtonClicked() {
    // A tap before Initialize has no item to report.
    if (_item != nullptr)
        _onItemClicked.Raise(*_item);
}

}  // namespace game
