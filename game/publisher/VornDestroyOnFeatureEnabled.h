#pragma once

#include "game/publisher/VornFeatureFlagReader.h"

namespace game {

/// Removes its object, with everything under it, on its first frame when its feature is on.
class VornDestroyOnFeatureEnabled final : public VornFeatureFlagReader {
protected:
    void Start() override;
};

}  // namespace game
