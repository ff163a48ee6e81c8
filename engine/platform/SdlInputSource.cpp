/*
 * Forwards each poll to the shared queue, adding nothing without one.
 */
#include "engine/platform/SdlInputSource.h"

#include "engine/platform/SdlInputQueue.h"

namespace engine {

void SdlInputSource::Poll(long long, InputEvents& events) {
    if (_queue)
        _queue->TakeInto(events);
}

}  // namespace engine
