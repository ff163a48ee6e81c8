#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
// The browser build's standard library has coroutines only under their experimental name.
#include <experimental/coroutine>
#endif
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

#if __has_include(<coroutine>)
namespace coro = std;
#else
namespace coro = std::experimental;
#endif

/// Waits this many seconds of scaled game time (stands still at time scale 0).
struct WaitSeconds {
    float seconds = 0.0f;
};
/// Waits this many seconds of unscaled time.
struct WaitUnscaled {
    float seconds = 0.0f;
};
/// Waits until the next frame's routine step.
struct NextFrame {};
/// Waits until the condition holds, checked once per frame.
struct WaitUntil {
    std::function<bool()> condition;
};

/// A timed routine: a coroutine owned by a component and stepped once per frame after Update.
/// Write `engine::Routine Blink() { co_await engine::WaitSeconds{0.5f}; ... }` and pass it to
/// Component::StartRoutine. `co_await` another Routine runs it to its end first.
class Routine {
public:
    enum class WaitKind { None, Scaled, Unscaled, NextFrame, Until };

    // Skips the suspension when the awaited routine finished during its first run.
    struct ChildAwaiter {
        bool finished = false;
        bool await_ready() const noexcept { return finished; }
        void await_suspend(coro::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        // Scaled or unscaled seconds still to wait.
        double remaining = 0.0;
        std::function<bool()> condition;
        // A routine this one waits on; stepped first.
        std::unique_ptr<Routine> child;

        // Frames come from a store of ended routines' frames, so a routine started in play takes nothing
        // from the heap once one of its size has run.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        coro::suspend_always await_transform(WaitSeconds wait);
        coro::suspend_always await_transform(WaitUnscaled wait);
        coro::suspend_always await_transform(NextFrame wait);
        coro::suspend_always await_transform(WaitUntil wait);
        ChildAwaiter await_transform(Routine&& routine);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool IsValid() const { return static_cast<bool>(_handle); }
    bool IsDone() const { return !_handle || _handle.done(); }

    /// Runs until the first wait (or the end). Used when the routine is started.
    void Begin();
    /// One frame's step: counts the wait down and resumes when it is over. Returns false when done.
    bool Step(float scaledDelta, float unscaledDelta);

private:
    explicit Routine(coro::coroutine_handle<promise_type> handle) : _handle(handle) {}

    coro::coroutine_handle<promise_type> _handle;
};

}  // namespace engine
