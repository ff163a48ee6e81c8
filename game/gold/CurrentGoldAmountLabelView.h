#pragma once

#include "engine/core/Connections.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/interfaces/IGoldService.h"

namespace engine {
class TextLabel;
}

namespace game {

/// The player's balance in plain digits, on the main menu and the gameplay overlay.
class CurrentGoldAmountLabelView final : public engine::Component,
                                         public engine::Injected<CurrentGoldAmountLabelView> {
private:
    friend class engine::ContainerAccess;

    void Construct(IGoldService& goldService);
    void UpdateGoldLabel(int goldAmount);

    IGoldService* _goldService = nullptr;
    engine::Ref<engine::TextLabel> _label;
    engine::Connections _connections;
};

}  // namespace game
