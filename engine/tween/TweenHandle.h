#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class Tracked;
class Tweens;

/// Names one tween or delayed call so it can be set up, asked about or killed. Setters chain:
/// `tweens.ScaleTo(t, 1.0f, 0.5f).SetEase(Ease::OutBack).OnComplete(fn);`. Safe to keep after the tween
/// is over or the manager is gone: it then does nothing and IsActive is false.
class TweenHandle {
public:
    TweenHandle() = default;

    /// Names a tween at all (it may have ended since).
    bool IsValid() const { return _id != 0; }
    /// Still waiting on its delay or running.
    bool IsActive() const;
    /// Stops it where it is, without OnComplete.
    void Kill();

    TweenHandle& SetEase(Ease ease);
    /// Seconds before it starts; its start value is read when the delay is over. [Limit: >= 0]
    TweenHandle& SetDelay(float seconds);
    /// Counts unscaled time: runs on while the time scale is 0.
    TweenHandle& SetUnscaled(bool unscaled = true);
    /// Rounds to play, -1 for ever. [Limit: -1 or >= 1]
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Called once when the last round ends; never when killed.
    TweenHandle& OnComplete(std::function<void()> callback);
    /// Ends the tween silently once `owner` is destroyed.
    TweenHandle& SetLink(const Tracked& owner);

    std::uint64_t Id() const { return _id; }
    bool operator==(const TweenHandle& other) const { return _id == other._id && _tweens == other._tweens; }

private:
    friend class Tweens;
    TweenHandle(Tweens& tweens, std::uint64_t id);

    Ref<Tweens> _tweens;
    std::uint64_t _id = 0;
};

}  // namespace engine
