#include "engine/core/Time.h"

namespace engine {

int Time::Advance(float unscaledDelta) {
    if (unscaledDelta < 0.0f)
        unscaledDelta = 0.0f;
    ++_frameCount;
    _unscaledDeltaTime = unscaledDelta;
    _deltaTime = unscaledDelta * TimeScale();
    _realTime += unscaledDelta;
    _gameTime += _deltaTime;
    // Fixed steps follow scaled time, so a paused game takes none.
    _fixedAccumulator += _deltaTime;
    int steps = 0;
    while (_fixedAccumulator + 1e-7 >= _fixedDeltaTime && steps < 8) {
        _fixedAccumulator -= _fixedDeltaTime;
        ++steps;
    }
    if (steps == 8)
        _fixedAccumulator = 0.0;
    return steps;
}

}  // namespace engine
