#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenBody.h"

namespace engine {

/// One running tween or delayed call as the manager keeps it. States are kept for reuse once their tween
/// is over, body room and link list included, so starting a tween in play takes nothing from the heap.
struct TweenState {
    // Room for the largest body the manager makes: a rotation's getter, setter and two ends.
    static constexpr std::size_t kBodyBytes = 128;

    TweenState() = default;
    TweenState(const TweenState&) = delete;
    TweenState& operator=(const TweenState&) = delete;
    ~TweenState() { ClearBody(); }

    /// Builds the body in the state's own room.
    template <typename Body, typename... Args>
    void EmplaceBody(Args&&... args) {
        static_assert(sizeof(Body) <= kBodyBytes && alignof(Body) <= alignof(std::max_align_t),
                      "a tween body must fit TweenState::kBodyBytes; raise it for the new body");
        ClearBody();
        body = ::new (static_cast<void*>(_bodyRoom)) Body(std::forward<Args>(args)...);
    }

    void ClearBody() {
        if (body)
            body->~TweenBody();
        body = nullptr;
    }

    /// Back to a fresh state for the next tween, keeping what it has room for.
    void Reset() {
        ClearBody();
        id = 0;
        target = nullptr;
        lives.clear();
        duration = 0.0f;
        delay = 0.0f;
        elapsed = 0.0f;
        ease = Ease::OutQuad;
        loops = 1;
        loopType = LoopType::Restart;
        completedLoops = 0;
        unscaled = false;
        started = false;
        done = false;
        onComplete = nullptr;
    }

    std::uint64_t id = 0;
    // What Kill(target) matches; the owner for a delayed call that has one, else null.
    const void* target = nullptr;
    // Null for a delayed call: it only waits and then calls onComplete. Lives in the state's own room.
    TweenBody* body = nullptr;
    // The tween ends silently as soon as any of these expires: its target's and its links' lives.
    std::vector<std::weak_ptr<const void>> lives;

    float duration = 0.0f;
    float delay = 0.0f;
    // Time into the current round.
    float elapsed = 0.0f;
    Ease ease = Ease::OutQuad;
    // Rounds to play; -1 plays for ever.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    // Rounds played; for an endless loop only its parity is kept.
    int completedLoops = 0;
    bool unscaled = false;
    bool started = false;
    // Finished or killed: skipped from now on and dropped after the current update.
    bool done = false;
    std::function<void()> onComplete;

private:
    alignas(std::max_align_t) std::byte _bodyRoom[kBodyBytes];
};

}  // namespace engine
