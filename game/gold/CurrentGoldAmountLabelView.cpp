/*
 * Keeps a text label showing the gold balance: Construct finds the label on its own object and
 * subscribes, and each change then rewrites the text.
 */
#include "game/gold/CurrentGoldAmountLabelView.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "game/interfaces/IGoldService.h"

namespace game {

void CurrentGoldAmountLabelView::Construct(IGoldService& goldService) {
    _goldService = &goldService;
    _label = GetComponent<engine::TextLabel>();
    if (!_label)
        engine::log::Error("CurrentGoldAmountLabelView \"{}\": no text label on its object",
                           GetGameObject().GetName());
    _connections.Add(
        _goldService->OnGoldAmountChanged().Connect(this, &CurrentGoldAmountLabelView::UpdateGoldLabel));
    // Written once here so that the label is right before the first change arrives.
    UpdateGoldLabel(_goldService->GoldAmount());
}

void CurrentGoldAmountLabelView::UpdateGoldLabel(int goldAmount) {
    // Without a label the update does nothing.
    if (engine::TextLabel* label = _label.Get())
        label->SetText(std::to_string(goldAmount));
}

}  // namespace game
