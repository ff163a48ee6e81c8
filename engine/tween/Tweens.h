#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/scene/Tracked.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenState.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class FadingGroup;
class Material;
class Transform;

/// Every tween and delayed call of the game. A tween runs a value from what it is when the tween begins
/// (after its delay) to an end value over a duration, with the OutQuad ease unless told otherwise,
/// in scaled time unless told otherwise. Tweens on a component or material end silently when their
/// target is destroyed. Starting or killing tweens from a tween's callback is safe: a tween started
/// during an update takes its first step in the next one, and a killed tween takes no further step.
class Tweens : public Tracked {
public:
    Tweens() = default;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;
    ~Tweens() override;

    /// Advances scaled tweens by `scaledDelta` and unscaled ones by `unscaledDelta`.
    void Update(float scaledDelta, float unscaledDelta);

    /// Any float, 3D vector, colour or rotation reached through a getter and a setter. `targetKey` is what
    /// Kill(target) matches; the caller keeps the getter and setter valid, or links the tween to an owner.
    template <typename T>
    TweenHandle To(const void* targetKey, std::type_identity_t<std::function<T()>> getter,
                   std::type_identity_t<std::function<void(const T&)>> setter, T end, float duration);

    TweenHandle MoveTo(Transform& transform, const Vec3& position, float duration);
    TweenHandle MoveLocalTo(Transform& transform, const Vec3& localPosition, float duration);
    TweenHandle RotateTo(Transform& transform, const Quat& rotation, float duration);
    /// Turns the local rotation the short way round.
    TweenHandle RotateLocalTo(Transform& transform, const Quat& localRotation, float duration);
    TweenHandle ScaleTo(Transform& transform, const Vec3& localScale, float duration);
    TweenHandle ScaleTo(Transform& transform, float uniformScale, float duration);
    /// Shakes the local scale around where it is by up to `punch` and brings it back there. Killed
    /// half-way, it leaves the scale where the shake had it.
    /// `vibrato` is swings per second [Limit: >= 1]; `elasticity` (0..1) how far each swing back overshoots.
    TweenHandle PunchScale(Transform& transform, const Vec3& punch, float duration, int vibrato = 10,
                           float elasticity = 1.0f);
    TweenHandle FadeTo(FadingGroup& group, float alpha, float duration);
    /// A named float property of a shared material; the tween's target is the material.
    TweenHandle FloatTo(const std::shared_ptr<Material>& material, std::string_view property, float value,
                        float duration);
    /// The material's main colour.
    TweenHandle ColorTo(const std::shared_ptr<Material>& material, Color color, float duration);
    TweenHandle ColorTo(const std::shared_ptr<Material>& material, std::string_view property, Color color,
                        float duration);

    /// Calls `callback` after `seconds` of scaled time (unscaled when asked).
    TweenHandle DelayedCall(float seconds, std::function<void()> callback, bool unscaled = false);
    /// The same, for a callback that needs `owner`: it never runs once the owner is gone, and
    /// Kill(&owner) stops it with the owner's tweens.
    TweenHandle DelayedCall(const Tracked& owner, float seconds, std::function<void()> callback,
                            bool unscaled = false);

    /// Stops every tween of `target` where it is, without completing it. The target is what the tween was
    /// started on: the Transform, FadingGroup or Material, or the key given to To.
    void Kill(const void* target);
    void Kill(const TweenHandle& handle);
    /// Stops every tween and delayed call at once, without completing any.
    void KillAll();

    /// Makes room for `tweens` tweens and delayed calls waiting or running at once, each with a link, so
    /// that starting them in play takes nothing from the heap. Never shrinks.
    void Reserve(std::size_t tweens);

    bool IsActive(const TweenHandle& handle) const;
    bool IsTweening(const void* target) const;
    /// Tweens and delayed calls waiting or running.
    std::size_t ActiveCount() const;

private:
    friend class TweenHandle;

    /// A fresh state at the end of the list, reused from an ended tween where one is kept.
    TweenState& Add(const void* target, float duration, const char* where);
    TweenState& AddOnTracked(const void* target, const Tracked& owner, float duration, const char* where);
    TweenHandle HandleOf(const TweenState& state) { return TweenHandle(*this, state.id); }
    TweenState* Find(std::uint64_t id);
    const TweenState* Find(std::uint64_t id) const;
    void Step(TweenState& tween, float delta);
    void Finish(TweenState& tween);
    void Sweep();

    // Owned here so that a tween keeps its address while callbacks add others. Ids only grow and a sweep
    // keeps the order, so the list is sorted by id and found by halving.
    std::vector<std::unique_ptr<TweenState>> _tweens;
    // Ended states kept for the next tweens.
    std::vector<std::unique_ptr<TweenState>> _spare;
    std::uint64_t _nextId = 1;
    bool _updating = false;
};

template <typename T>
TweenHandle Tweens::To(const void* targetKey, std::type_identity_t<std::function<T()>> getter,
                       std::type_identity_t<std::function<void(const T&)>> setter, T end, float duration) {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color> ||
                      std::is_same_v<T, Quat>,
                  "Tweens animate float, Vec3, Color or Quat values");
    if (!getter || !setter) {
        log::Error("Tweens::To: a getter and a setter are both needed; no tween started");
        return {};
    }
    TweenState& state = Add(targetKey, duration, "Tweens::To");
    state.EmplaceBody<ValueTween<T>>(std::move(getter), std::move(setter), end);
    return HandleOf(state);
}

}  // namespace engine
