#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {

/// A burst of particles (a member appearing or dying, a gate passed, a celebration). Headless runs
/// keep only its timing: it plays for its duration in scaled time, or until stopped when it loops.
/// What its sparks look like is a ParticleLook the game registers and the effect names by id.
class ParticleEffect final : public Component {
public:
    // Still until played: most effects of a crowd stand still most frames.
    ParticleEffect() { SetWantsUpdate(false); }

    /// Restarts this effect and, with `withChildren`, every effect below it, switched on or not:
    /// an effect played just before its object is shown still runs once the object appears.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    bool IsPlaying() const { return _playing; }

    /// Times Play reached this effect; for tests and traces.
    int PlayCount() const { return _playCount; }

    /// Seconds one run lasts. [Limit: >= 0]
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds > 0.0f ? seconds : 0.0f; }
    bool IsLooping() const { return _looping; }
    void SetLooping(bool looping) { _looping = looping; }
    /// Seconds since the last Play.
    float Elapsed() const { return _elapsed; }

    /// The registered ParticleLook its sparks are drawn in; none is drawn without one.
    const std::string& LookId() const { return _lookId; }
    void SetLookId(std::string lookId) { _lookId = std::move(lookId); }

    /// Drawn by the interface's painter in its canvas (sizes and speeds in reference pixels) instead
    /// of in the world: a celebration over the result screen.
    bool InInterface() const { return _inInterface; }
    void SetInInterface(bool inInterface) { _inInterface = inInterface; }

    /// Moves the effect on by `deltaTime` seconds; Update calls it with the frame's scaled delta.
    void Advance(float deltaTime);

protected:
    void Update() override;

private:
    void PlaySelf();
    void StopSelf();

    std::string _lookId;
    float _duration = 1.0f;
    float _elapsed = 0.0f;
    int _playCount = 0;
    bool _playing = false;
    bool _looping = false;
    bool _inInterface = false;
};

}  // namespace engine
