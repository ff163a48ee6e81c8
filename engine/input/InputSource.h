#pragma once

#include "engine/input/InputEvents.h"

namespace engine {

/// Where input comes from: a window backend or a script. Polled once at the start of every frame.
class InputSource {
public:
    virtual ~InputSource() = default;
    /// Adds the events of `frame` (1 for the first frame) to `events`.
    virtual void Poll(long long frame, InputEvents& events) = 0;
};

}  // namespace engine
