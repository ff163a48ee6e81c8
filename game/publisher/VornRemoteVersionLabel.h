#pragma once

#include <string>

#include "engine/di/Container.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"

namespace engine {
class TextLabel;
}

namespace game {

struct VornRemoteConfig;

/// Shows the application's version and the resolved flags, once: "v.1.4 - 1.0.1".
class VornRemoteVersionLabel final : public engine::Component, public engine::Injectable {
public:
    /// The shared flags record; the container's when the scene is composed with one.
    const VornRemoteConfig* configFile = nullptr;

    /// "v." + version + " - " + each flag as 1 or 0, separated by ".".
    static std::string Compose(const std::string& version, const VornRemoteConfig* config);

    bool InjectFrom(engine::Container& container) override;

protected:
    void Start() override;

private:
    engine::TextLabel* _label = nullptr;
};

}  // namespace game
