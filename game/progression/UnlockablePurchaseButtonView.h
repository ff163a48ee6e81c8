/*
 * Declares the purchase button of one shop category, which the container wires through Construct
 * and which then keeps itself current from gold and unlock events.
 */
#pragma once

#include "engine/core/Connections.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/shared/EUnlockableType.h"

namespace engine {
class Button;
class TextLabel;
}  // namespace engine

namespace game {

class IGoldService;
class IUnlockablesService;
struct UnlockableConfig;

/// Buys the category's next item; shows its price and takes taps only while the balance covers it.
class UnlockablePurchaseButtonView final : public engine::Component,
                                           public engine::Injected<UnlockablePurchaseButtonView> {
public:
    // Decides which price is shown and what a tap buys; call RefreshButton after changing it at
    // run time.
    EUnlockableType type = EUnlockableType::None;

    // Does nothing until Construct has run.
    void RefreshButton();

protected:
    void Start() override;

private:
    friend class engine::ContainerAccess;

    void Construct(IUnlockablesService& unlockablesService, IGoldService& goldService);
    void DispatchPurchaseRequest();
    void OnGoldAmountChanged(int goldAmount);
    void OnItemUnlocked(const UnlockableConfig& item);

    IUnlockablesService* _unlockablesService = nullptr;
    IGoldService* _goldService = nullptr;
    // Both references may be empty, so check Get() before use.
    engine::Ref<engine::Button> _buttonCached;
    engine::Ref<engine::TextLabel> _costLabel;
    engine::Connections _connections;
};

}  // namespace game
