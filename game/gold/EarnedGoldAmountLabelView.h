#pragma once

#include "engine/core/Connections.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class TextLabel;
}

namespace game {

class IGoldService;

/// What the finished stage paid, as "+100"; a spawn leaves the last text until the next finish.
class EarnedGoldAmountLabelView final : public engine::Component,
                                        public engine::Injected<EarnedGoldAmountLabelView> {
private:
    friend class engine::ContainerAccess;

    void Construct(IGoldService& goldService);
    void UpdateGoldLabel(int goldAmount);

    IGoldService* _goldService = nullptr;
    engine::Ref<engine::TextLabel> _label;
    engine::Connections _connections;
};

}  // namespace game
