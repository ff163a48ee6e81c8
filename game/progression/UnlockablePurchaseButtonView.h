#pragma once

#include "engine/core/Connections.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/interfaces/IGoldService.h"
#include "game/interfaces/IUnlockablesService.h"
#include "game/shared/EUnlockableType.h"

namespace engine {
class Button;
class TextLabel;
}  // namespace engine

namespace game {

struct UnlockableConfig;

/// Buys the category's next item; shows its price and takes taps only while the balance covers it. Once
/// every item of the category is bought it says so and takes no taps at all, so it neither sounds nor
/// buzzes for a purchase that cannot happen.
class UnlockablePurchaseButtonView final : public engine::Component,
                                           public engine::Injected<UnlockablePurchaseButtonView> {
public:
    EUnlockableType type = EUnlockableType::None;
    /// Set when the layout is built: what shows the price, and what shows instead once the category is
    /// sold out. Either may be missing.
    engine::GameObject* priceObject = nullptr;
    engine::GameObject* soldOutObject = nullptr;

    void RefreshButton();
    bool IsSoldOut() const;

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
