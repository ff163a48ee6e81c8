/*
 * Runs timed coroutines and recycles the memory of their frames. Awaiting a wait only records it
 * in the promise and suspends; Step then counts it down or tests it, and resumes the body once it
 * is over. An awaited Routine is owned by the awaiting promise and stepped in its place until it
 * ends. Frames go back to a per-thread store when a Routine is destroyed or assigned over.
 */
#include "engine/scene/Routine.h"

#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Frames are kept by size rounded up to a step; larger ones go back to the heap.
constexpr std::size_t kFrameStep = 64;
// Classes 0 to 63 are kept, so frames up to 63 * 64 = 4032 bytes; one of 4033 bytes is class 64
// and uses the heap.
constexpr std::size_t kKeptSizes = 64;

// Rounds up: 100 bytes give (100 + 63) / 64 = 2, a block of 128 bytes.
std::size_t SizeClass(std::size_t size) {
    return (size + kFrameStep - 1) / kFrameStep;
}

// Set once this thread's store is gone: a routine outliving it frees its frame straight to the heap.
thread_local bool storeGone = false;

/// Ended routines' frames by size class; one store per thread, as each game plays on one.
class FrameStore {
public:
    FrameStore() = default;
    FrameStore(const FrameStore&) = delete;
    FrameStore& operator=(const FrameStore&) = delete;
    ~FrameStore() {
        storeGone = true;
        for (auto& frames : _kept)
            for (void* frame : frames)
                ::operator delete(frame);
    }

    // A new block gets the full size of its class, not the size asked for, because any frame of
    // that class may reuse it.
    void* Take(std::size_t sizeClass) {
        std::vector<void*>& frames = _kept[sizeClass];
        if (frames.empty())
            return ::operator new(sizeClass* kFrameStep);
        void* frame = frames.back();
        frames.pop_back();
        return frame;
    }

    void Keep(void* frame, std::size_t sizeClass) { _kept[sizeClass].push_back(frame); }

private:
    std::vector<void*> _kept[kKeptSizes];
};

FrameStore& Frames() {
    thread_local FrameStore store;
    return store;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t sizeClass = SizeClass(size);
    return sizeClass < kKeptSizes && !storeGone ? Frames().Take(sizeClass) : ::operator new(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t sizeClass = SizeClass(size);
    if (sizeClass < kKeptSizes && !storeGone)
        Frames().Keep(frame, sizeClass);
    else
        ::operator delete(frame);
}

// Returning from here takes the coroutine to its final suspension, so IsDone turns true and a
// routine awaiting this one carries on as after a normal end.
void Routine::promise_type::unhandled_exception() {
    // Nothing may be thrown across the frame loop; the routine just ends.
    log::Error("A routine ended with an exception; it is stopped.");
}

// Even a wait of 0 seconds suspends, so the body goes on at the next Step at the earliest.
coro::suspend_always Routine::promise_type::await_transform(WaitSeconds wait) {
    waitKind = WaitKind::Scaled;
    remaining = wait.seconds;
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitUnscaled wait) {
    waitKind = WaitKind::Unscaled;
    remaining = wait.seconds;
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(NextFrame) {
    waitKind = WaitKind::NextFrame;
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitUntil wait) {
    waitKind = WaitKind::Until;
    condition = std::move(wait.condition);
    return {};
}

Routine::ChildAwaiter Routine::promise_type::await_transform(Routine&& routine) {
    waitKind = WaitKind::None;
    child = std::make_unique<Routine>(std::move(routine));
    // The child's first stretch runs inside the parent's co_await; a child that never waits costs
    // the parent no frame.
    child->Begin();
    if (child->IsDone()) {
        child.reset();
        return ChildAwaiter{true};
    }
    return ChildAwaiter{false};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle)
            _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

// The final suspension keeps an ended coroutine's frame alive for done(), so it has to be
// destroyed here.
Routine::~Routine() {
    if (_handle)
        _handle.destroy();
}

void Routine::Begin() {
    if (_handle && !_handle.done())
        _handle.resume();
}

bool Routine::Step(float scaledDelta, float unscaledDelta) {
    if (IsDone())
        return false;
    promise_type& promise = _handle.promise();
    if (promise.child) {
        if (promise.child->Step(scaledDelta, unscaledDelta))
            return true;
        // The child ended in this step, so the parent resumes in the same frame.
        promise.child.reset();
        _handle.resume();
        return !_handle.done();
    }
    bool ready = true;
    switch (promise.waitKind) {
        case WaitKind::Scaled:
            // A 0.5 s wait with 0.2 s steps leaves 0.3, 0.1, then -0.1, so the third step resumes;
            // the overshoot is not carried into the next wait.
            promise.remaining -= scaledDelta;
            // A little slack so that ten 0.1 s frames make one second.
            ready = promise.remaining <= 1e-6;
            break;
        case WaitKind::Unscaled:
            promise.remaining -= unscaledDelta;
            ready = promise.remaining <= 1e-6;
            break;
        case WaitKind::Until:
            ready = !promise.condition || promise.condition();
            break;
        case WaitKind::NextFrame:
        case WaitKind::None:
            break;
    }
    if (!ready)
        return true;
    // Cleared before resuming, because the body may record its next wait during resume() and
    // clearing afterwards would erase it.
    promise.waitKind = WaitKind::None;
    promise.condition = nullptr;
    _handle.resume();
    return !_handle.done();
}

}  // namespace engine
