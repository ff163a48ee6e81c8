#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenBody.h"

namespace engine {

/// One running tween or delayed call as the manager keeps it.
struct TweenState {
    std::uint64_t id = 0;
    // What Kill(target) matches; the owner for a delayed call that has one, else null.
    const void* target = nullptr;
    // Null for a delayed call: it only waits and then calls onComplete.
    std::unique_ptr<TweenBody> body;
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
};

}  // namespace engine
