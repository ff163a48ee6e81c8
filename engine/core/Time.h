#pragma once

#include <algorithm>
#include <vector>

namespace engine {

/// The frame clock. Scaled time stands still at time scale 0; unscaled and real time do not.
///
/// A pause is a hold on the clock: whoever stops the game (a prompt, a tutorial step, an advert) holds it
/// under its own name and releases only its own hold, so the clock runs again exactly when the last
/// hold goes, whatever order they come and go in. A hold taken during a frame stops the clock from the
/// next frame on; the frame already under way keeps the delta it started with.
class Time {
public:
    /// Scaled seconds since the previous frame (unscaled delta × time scale).
    float DeltaTime() const { return _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    /// Scaled seconds since start-up.
    double GameTime() const { return _gameTime; }
    /// Unscaled seconds since start-up.
    double RealTime() const { return _realTime; }
    /// 0 while any hold is held, the base scale otherwise.
    float TimeScale() const { return _holds.empty() ? _timeScale : 0.0f; }
    /// The speed of the clock when nothing holds it (1 unless an engine tool slows it). Pauses never set
    /// it: they hold. [Limit: >= 0]
    void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }

    /// Stops the clock on behalf of `owner`; holding twice under one owner is one hold.
    void Hold(const void* owner) {
        if (!IsHeldBy(owner))
            _holds.push_back(owner);
    }
    /// Gives back `owner`'s hold, if it has one; the holds of others stay.
    void Release(const void* owner) { std::erase(_holds, owner); }
    bool IsHeld() const { return !_holds.empty(); }
    bool IsHeldBy(const void* owner) const {
        return std::find(_holds.begin(), _holds.end(), owner) != _holds.end();
    }

    /// Seconds of one fixed step. [Limit: > 0]
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(float step) {
        if (step > 0.0f)
            _fixedDeltaTime = step;
    }
    long long FrameCount() const { return _frameCount; }

    /// Starts a frame of `unscaledDelta` seconds; returns how many fixed steps fall in it.
    int Advance(float unscaledDelta);

private:
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    double _gameTime = 0.0;
    double _realTime = 0.0;
    float _timeScale = 1.0f;
    // Few at a time (a prompt, a tutorial step, an advert), so a list beats a set.
    std::vector<const void*> _holds;
    float _fixedDeltaTime = 0.02f;
    double _fixedAccumulator = 0.0;
    long long _frameCount = 0;
};

}  // namespace engine
