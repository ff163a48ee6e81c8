#pragma once

#include "game/publisher/VornFeatureFlagReader.h"

namespace game {

/// Removes its object, with everything under it, on its first frame when its feature is off.
class VornDestroyOnFeatureDisabled final : public VornFeatureFlagReader {
protected:
    void Start() override;
};

}  // namespace game
