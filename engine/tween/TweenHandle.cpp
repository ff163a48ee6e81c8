/*
 * Passes each request on a handle to its manager and looks the tween up by id every time, so a
 * handle never holds a pointer to a tween that may have been freed. When the manager is gone or
 * the tween has ended, the setters change nothing and still return the handle, so a chain of calls
 * carries on.
 */
#include "engine/tween/TweenHandle.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Tracked.h"
#include "engine/tween/Tweens.h"

namespace engine {

TweenHandle::TweenHandle(Tweens& tweens, std::uint64_t id) : _tweens(&tweens), _id(id) {}

bool TweenHandle::IsActive() const {
    const Tweens* tweens = _tweens.Get();
    return tweens && tweens->IsActive(*this);
}

void TweenHandle::Kill() {
    if (Tweens* tweens = _tweens.Get())
        tweens->Kill(*this);
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (Tweens* tweens = _tweens.Get())
        if (TweenState* state = tweens->Find(_id))
            state->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    Tweens* tweens = _tweens.Get();
    TweenState* state = tweens ? tweens->Find(_id) : nullptr;
    if (!state)
        return *this;
    // Step counts down a delay above 0 before it looks at `started`, so one set late would freeze
    // a running tween.
    if (state->started) {
        log::Warning("TweenHandle::SetDelay: the tween has already started; set the delay when starting it");
        return *this;
    }
    // Written as a negation so that NaN, which fails every comparison, also becomes 0.
    if (!(seconds >= 0.0f)) {
        log::Warning("TweenHandle::SetDelay: a delay must be 0 or more; using 0");
        seconds = 0.0f;
    }
    state->delay = seconds;
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (Tweens* tweens = _tweens.Get())
        if (TweenState* state = tweens->Find(_id))
            state->unscaled = unscaled;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    Tweens* tweens = _tweens.Get();
    TweenState* state = tweens ? tweens->Find(_id) : nullptr;
    if (!state)
        return *this;
    // Step takes any negative count as endless, so -5 would never end if it were stored.
    if (loops == 0 || loops < -1) {
        log::Warning("TweenHandle::SetLoops: loops must be -1 (for ever) or at least 1; playing once");
        loops = 1;
    }
    state->loops = loops;
    state->loopType = type;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (Tweens* tweens = _tweens.Get())
        if (TweenState* state = tweens->Find(_id))
            state->onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::SetLink(const Tracked& owner) {
    // Links add up: the tween ends when the first of its owners goes.
    if (Tweens* tweens = _tweens.Get())
        if (TweenState* state = tweens->Find(_id))
            state->lives.push_back(owner.LifeToken());
    return *this;
}

}  // namespace engine
