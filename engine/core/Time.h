#pragma once

namespace engine {

/// The frame clock. Scaled time stands still at time scale 0; unscaled and real time do not.
class Time {
public:
    /// Scaled seconds since the previous frame (unscaled delta × time scale).
    float DeltaTime() const { return _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    /// Scaled seconds since start-up.
    double GameTime() const { return _gameTime; }
    /// Unscaled seconds since start-up.
    double RealTime() const { return _realTime; }
    float TimeScale() const { return _timeScale; }
    /// [Limit: >= 0]
    void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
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
    float _fixedDeltaTime = 0.02f;
    double _fixedAccumulator = 0.0;
    long long _frameCount = 0;
};

}  // namespace engine
