#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
}

namespace game {

/// One mark of the feature track: a played stage, the current one, or the milestone's reward.
class FeatureUnlockWidgetView final : public engine::Component {
public:
    /// Set by the mark's template.
    engine::Ref<engine::Image> unlockedImage;
    engine::Ref<engine::Image> currentImage;
    engine::Ref<engine::Image> rewardImage;
    engine::Ref<engine::Image> connector;

    /// The reward mark ends the track, so it has no connector to a following mark.
    void Initialize(bool isUnlocked, bool isCurrent, bool isReward);
};

}  // namespace game
