#pragma once

#include "engine/scene/Component.h"

namespace game {

/// The banner strip's placeholder: shown while the publisher's banner is up, through the fading group
/// on its object.
class AdBannerView final : public engine::Component {
protected:
    void Update() override;
};

}  // namespace game
