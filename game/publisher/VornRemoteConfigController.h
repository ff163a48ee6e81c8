#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/di/Injected.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace game {

struct VornRemoteConfig;

/// Resolves the feature flags once at start-up: from the developer override in the store, from the
/// publisher's remote values when its fetch ends, or from the authored states after a time-out.
class VornRemoteConfigController final : public engine::Component,
                                         public engine::Injected<VornRemoteConfigController> {
public:
    /// The developer override: one entry per flag, in list order, separated by ";"; only "1" is on.
    static constexpr const char* kOverrideKey = "overrideTestGroup";

    /// Raised once the flags are resolved: true through the publisher's report, false by the override
    /// or the time-out.
    static engine::Subscribable<bool>& RemoteConfigLoaded();
    /// Whether the flags of the controller alive now are resolved, so a listener that subscribed late
    /// still learns of it.
    static bool IsResolved();

    /// The shared flags record; null is reported when the flags are applied.
    VornRemoteConfig* remoteConfigFile = nullptr;

    /// One remote value read as a flag: a boolean word (any case, spaces around ignored), or exactly
    /// "1" or "0"; anything else keeps `defaultVal`, with a warning.
    static bool GetBool(const std::string& key, bool defaultVal);
    /// Whether GetBool reads `value` as a flag rather than keeping the default.
    static bool IsFlagText(const std::string& value);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    friend class engine::ContainerAccess;
    static constexpr float _timeoutInSeconds = 4.0f;

    void Construct(const engine::Prefs& prefs);
    engine::Routine TimeoutRoutine(float remaining);
    void OnRemoteConfigReady(bool isReady);
    void ApplyRemoteConfiguration();
    void Resolve(bool throughPublisher);

    const engine::Prefs* _prefs = nullptr;
    bool _resolved = false;
    bool _overridden = false;
    bool _subscribed = false;
};

}  // namespace game
