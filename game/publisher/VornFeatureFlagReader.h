#pragma once

#include <string>

#include "engine/di/Container.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "game/publisher/VornRemoteConfig.h"

namespace game {

/// What the flag-reading components share: an authored feature id and the shared flags record from the
/// container. A scene composed without the record (tests, tools) keeps every such object.
class VornFeatureFlagReader : public engine::Component, public engine::Injectable {
public:
    std::string featureId;

    bool InjectFrom(engine::Container& container) override {
        _remoteConfig = container.Find<VornRemoteConfig>();
        return true;
    }

protected:
    const VornRemoteConfig* _remoteConfig = nullptr;
};

}  // namespace game
