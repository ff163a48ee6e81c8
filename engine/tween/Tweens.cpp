/*
 * Steps tweens and delayed calls through time and recycles their states. Starting one takes a
 * state from the spare list or the heap, gives it the next id and, for a tween, a body that reads
 * and writes the target. Update hands each state that isn't done to Step, which waits out the
 * delay, reads the start value, then applies progress until Finish writes the end value and runs
 * the callback. Stopping only marks a state done; Sweep takes it off the list. While the update
 * loop runs, Sweep holds back, so callbacks can add and kill without moving what the loop walks
 * over.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/PropertyId.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PunchTween.h"
#include "engine/ui/FadingGroup.h"

namespace engine {

namespace {

// Also checks the wait of a delayed call. Zero passes without a warning and means finishing on the
// first step after any delay.
float CheckedDuration(float duration, const char* where) {
    // NaN fails this comparison as well, so it becomes 0 like a negative number.
    if (duration >= 0.0f)
        return duration;
    log::Warning("{}: a duration must be 0 or more; finishing at the next update", where);
    return 0.0f;
}

// One expired life is enough. With no lives listed the answer is false, so a tween on a bare key
// runs until it finishes or is killed.
bool IsExpired(const TweenState& tween) {
    return std::any_of(tween.lives.begin(), tween.lives.end(),
                       [](const auto& life) { return life.expired(); });
}

}  // namespace

Tweens::~Tweens() = default;

void Tweens::Update(float scaledDelta, float unscaledDelta) {
    // A nested run would clear the flag and sweep at its end, resetting the very state the outer
    // loop is still stepping.
    if (_updating) {
        log::Error("Tweens::Update: called from inside a tween's callback; ignored");
        return;
    }
    // A NaN added to a tween's elapsed time would stay there, and the tween would never compare as
    // finished.
    const auto usable = [](float delta) { return std::isfinite(delta) && delta >= 0.0f; };
    if (!usable(scaledDelta) || !usable(unscaledDelta)) {
        log::Warning("Tweens::Update: frame times must be finite and 0 or more; a bad one counts as 0");
        // Each time is judged separately, so a bad scaled time doesn't hold up the unscaled
        // tweens.
        scaledDelta = usable(scaledDelta) ? scaledDelta : 0.0f;
        unscaledDelta = usable(unscaledDelta) ? unscaledDelta : 0.0f;
    }
    _updating = true;
    // Tweens added by callbacks go past `count` and wait for the next update; the vector may grow, but
    // each tween lives on the heap, so the one being stepped stays put.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenState& tween = *_tweens[i];
        if (!tween.done)
            Step(tween, tween.unscaled ? unscaledDelta : scaledDelta);
    }
    // Must come before the sweep, which returns at once while the flag is set.
    _updating = false;
    Sweep();
}

// The order matters: lives are checked before the body is touched, because the getters and setters
// made here hold raw pointers to their targets.
void Tweens::Step(TweenState& tween, float delta) {
    // Checked during the delay too. The tween ends without its callback.
    if (IsExpired(tween)) {
        tween.done = true;
        return;
    }
    if (tween.delay > 0.0f) {
        // With a delay of 0.3 and a delta of 0.1, 0.2 is left to wait. A following delta of 0.25
        // ends the wait and passes the remaining 0.05 on to the first round.
        if (delta < tween.delay) {
            tween.delay -= delta;
            return;
        }
        delta -= tween.delay;
        tween.delay = 0.0f;
    }
    // Runs once, after the delay, so changes made to the target while waiting count towards the
    // start value.
    if (!tween.started) {
        tween.started = true;
        if (tween.body)
            tween.body->Begin();
        // The getter is the caller's code and may have killed this tween.
        if (tween.done)
            return;
    }
    // Leaves before the divisions by duration below. A zero duration finishes here whatever the
    // loop count, even for an endless loop.
    if (tween.duration <= 0.0f) {
        Finish(tween);
        return;
    }
    tween.elapsed += delta;
    // For a duration of 0.5 and 1.2 elapsed, 2 rounds are over and 0.2 carries into the third,
    // giving a progress of 0.4.
    if (tween.elapsed >= tween.duration) {
        // Counted in one go, so that a long frame over a short endless loop costs no more than a short one.
        const double rounds = std::floor(static_cast<double>(tween.elapsed) / tween.duration);
        // The sum is a double, so for a finite loop the cast to int further down only sees a
        // number of rounds smaller than the loop count.
        if (tween.loops >= 0 && tween.completedLoops + rounds >= tween.loops) {
            tween.completedLoops = tween.loops;
            Finish(tween);
            return;
        }
        // An endless loop only needs to know which way its current round runs.
        tween.completedLoops = tween.loops < 0
                                   ? (tween.completedLoops + static_cast<int>(std::fmod(rounds, 2.0))) % 2
                                   : tween.completedLoops + static_cast<int>(rounds);
        // Keeps the time beyond the last full round, so loops don't drift with the frame rate.
        tween.elapsed = std::fmod(tween.elapsed, tween.duration);
    }
    float progress = tween.elapsed / tween.duration;
    // The mirrored progress goes through the ease afterwards, so the way back retraces the same
    // curve: 0.4 into a backward round is the value at 0.6.
    if (tween.loopType == LoopType::Yoyo && tween.completedLoops % 2 == 1)
        progress = 1.0f - progress;
    if (tween.body)
        tween.body->Apply(progress, tween.ease);
}

void Tweens::Finish(TweenState& tween) {
    // An odd round of a yoyo runs backwards, so a yoyo of an even number of rounds ends at its start.
    const bool endsBackwards = tween.loopType == LoopType::Yoyo && tween.loops > 0 && tween.loops % 2 == 0;
    // Two yoyo rounds end at 0, three at 1. Passing the exact number keeps a late frame from
    // leaving the value short of its end.
    if (tween.body)
        tween.body->Apply(endsBackwards ? 0.0f : 1.0f, tween.ease);
    // The setter may have killed this very tween.
    if (tween.done)
        return;
    // Set before the callback, so inside it the tween already counts as inactive and killing it
    // again changes nothing.
    tween.done = true;
    if (tween.onComplete) {
        // Moved into a local, so what the callback captured is let go when it returns and not at
        // the later sweep.
        auto callback = std::move(tween.onComplete);
        callback();
    }
}

// With A and C done in A, B, C, D, the list becomes B, D and the spares gain A and C. Keeping the
// order is what lets Find halve the list.
void Tweens::Sweep() {
    if (_updating)
        return;
    // Compacted in place, the running ones keeping their order: a sweep allocates nothing.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        if (_tweens[i]->done) {
            // Drops the body, callback and lives now, so a spare holds on to nothing of its last
            // tween and Add can hand it out as it is.
            _tweens[i]->Reset();
            _spare.push_back(std::move(_tweens[i]));
            continue;
        }
        // Once a state has gone to the spares, the slot at `kept` is null. The swap passes that
        // null back, so the erase below removes only nulls.
        if (kept != i)
            std::swap(_tweens[kept], _tweens[i]);
        ++kept;
    }
    _tweens.erase(_tweens.begin() + static_cast<std::ptrdiff_t>(kept), _tweens.end());
}

// The state comes back with default ease and loops and no body. The caller must fill in body and
// lives before the next step. The reference outlasts growth of the list, since it refers to the
// state and not to the slot.
TweenState& Tweens::Add(const void* target, float duration, const char* where) {
    std::unique_ptr<TweenState> tween;
    if (_spare.empty()) {
        tween = std::make_unique<TweenState>();
    } else {
        tween = std::move(_spare.back());
        _spare.pop_back();
    }
    // A reused state gets a new id too, so a handle to its earlier tween no longer finds it.
    tween->id = _nextId++;
    tween->target = target;
    tween->duration = CheckedDuration(duration, where);
    _tweens.push_back(std::move(tween));
    return *_tweens.back();
}

// The life token ends the tween when `owner` is destroyed; `target` is only the key for Kill and
// IsTweening.
TweenState& Tweens::AddOnTracked(const void* target, const Tracked& owner, float duration,
                                 const char* where) {
    TweenState& state = Add(target, duration, where);
    state.lives.push_back(owner.LifeToken());
    return state;
}

void Tweens::Reserve(std::size_t tweens) {
    // A target's life and one link: what every tween the manager makes holds.
    constexpr std::size_t kLives = 2;
    // Both lists get the full size, because a sweep may move every running state into the spares.
    _tweens.reserve(tweens);
    _spare.reserve(tweens);
    for (auto& spare : _spare)
        spare->lives.reserve(kLives);
    // Running states count too: for 100 with 30 running and 10 spare, 60 are made, and asking
    // again adds none.
    while (_tweens.size() + _spare.size() < tweens) {
        _spare.push_back(std::make_unique<TweenState>());
        _spare.back()->lives.reserve(kLives);
    }
}

// A done state still on the list during an update counts as not found. Ids start at 1, so 0
// matches nothing.
const TweenState* Tweens::Find(std::uint64_t id) const {
    auto it =
        std::lower_bound(_tweens.begin(), _tweens.end(), id,
                         [](const std::unique_ptr<TweenState>& t, std::uint64_t key) { return t->id < key; });
    return it == _tweens.end() || (*it)->id != id || (*it)->done ? nullptr : it->get();
}

TweenState* Tweens::Find(std::uint64_t id) {
    return const_cast<TweenState*>(static_cast<const Tweens&>(*this).Find(id));
}

// The lambdas hold a plain pointer, which the transform's life token covers. Several tweens may
// run on one transform; they step in the order they were started, so where two write the same
// value the later one wins each update.
TweenHandle Tweens::MoveTo(Transform& transform, const Vec3& position, float duration) {
    Transform* t = &transform;
    TweenState& state = AddOnTracked(t, transform, duration, "Tweens::MoveTo");
    state.EmplaceBody<ValueTween<Vec3>>([t] { return t->Position(); },
                                        [t](const Vec3& v) { t->SetPosition(v); }, position);
    return HandleOf(state);
}

TweenHandle Tweens::MoveLocalTo(Transform& transform, const Vec3& localPosition, float duration) {
    Transform* t = &transform;
    TweenState& state = AddOnTracked(t, transform, duration, "Tweens::MoveLocalTo");
    state.EmplaceBody<ValueTween<Vec3>>([t] { return t->LocalPosition(); },
                                        [t](const Vec3& v) { t->SetLocalPosition(v); }, localPosition);
    return HandleOf(state);
}

TweenHandle Tweens::RotateTo(Transform& transform, const Quat& rotation, float duration) {
    Transform* t = &transform;
    TweenState& state = AddOnTracked(t, transform, duration, "Tweens::RotateTo");
    state.EmplaceBody<ValueTween<Quat>>([t] { return t->Rotation(); },
                                        [t](const Quat& q) { t->SetRotation(q); }, rotation);
    return HandleOf(state);
}

TweenHandle Tweens::RotateLocalTo(Transform& transform, const Quat& localRotation, float duration) {
    Transform* t = &transform;
    TweenState& state = AddOnTracked(t, transform, duration, "Tweens::RotateLocalTo");
    state.EmplaceBody<ValueTween<Quat>>([t] { return t->LocalRotation(); },
                                        [t](const Quat& q) { t->SetLocalRotation(q); }, localRotation);
    return HandleOf(state);
}

TweenHandle Tweens::ScaleTo(Transform& transform, const Vec3& localScale, float duration) {
    Transform* t = &transform;
    TweenState& state = AddOnTracked(t, transform, duration, "Tweens::ScaleTo");
    state.EmplaceBody<ValueTween<Vec3>>([t] { return t->LocalScale(); },
                                        [t](const Vec3& v) { t->SetLocalScale(v); }, localScale);
    return HandleOf(state);
}

// A scale of 2 becomes (2, 2, 2).
TweenHandle Tweens::ScaleTo(Transform& transform, float uniformScale, float duration) {
    return ScaleTo(transform, Vec3(uniformScale), duration);
}

TweenHandle Tweens::PunchScale(Transform& transform, const Vec3& punch, float duration, int vibrato,
                               float elasticity) {
    if (vibrato < 1) {
        log::Warning("Tweens::PunchScale: vibrato must be at least 1; using 1");
        vibrato = 1;
    }
    // Vibrato 10 over 0.25 seconds gives 2.5, rounded away from zero to 3. A very short, zero or
    // negative duration still gets one.
    const int halfWaves = std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    TweenState& state = AddOnTracked(&transform, transform, duration, "Tweens::PunchScale");
    state.EmplaceBody<PunchTween>(transform, punch, halfWaves, elasticity);
    return HandleOf(state);
}

// SetAlpha clamps each step, so an ease that overshoots is cut off at 0 or 1.
TweenHandle Tweens::FadeTo(FadingGroup& group, float alpha, float duration) {
    FadingGroup* g = &group;
    TweenState& state = AddOnTracked(g, group, duration, "Tweens::FadeTo");
    state.EmplaceBody<ValueTween<float>>([g] { return g->Alpha(); }, [g](const float& a) { g->SetAlpha(a); },
                                         alpha);
    return HandleOf(state);
}

TweenHandle Tweens::FloatTo(const std::shared_ptr<Material>& material, std::string_view property, float value,
                            float duration) {
    if (!material) {
        log::Error("Tweens::FloatTo: no material given for property \"{}\"; no tween started", property);
        return {};
    }
    Material* m = material.get();
    // Looked up once here, so the steps work with the id and the lambdas don't hold on to the
    // caller's string view.
    const PropertyId id = PropertyId::Of(property);
    TweenState& state = Add(m, duration, "Tweens::FloatTo");
    state.EmplaceBody<ValueTween<float>>([m, id] { return m->GetFloat(id); },
                                         [m, id](const float& v) { m->SetFloat(id, v); }, value);
    // Held weakly: the tween doesn't keep the material alive and ends once its last owner lets go.
    state.lives.emplace_back(material);
    return HandleOf(state);
}

TweenHandle Tweens::ColorTo(const std::shared_ptr<Material>& material, Color color, float duration) {
    if (!material) {
        log::Error("Tweens::ColorTo: no material given; no tween started");
        return {};
    }
    Material* m = material.get();
    TweenState& state = Add(m, duration, "Tweens::ColorTo");
    state.EmplaceBody<ValueTween<Color>>([m] { return m->GetColor(); },
                                         [m](const Color& c) { m->SetColor(c); }, color);
    state.lives.emplace_back(material);
    return HandleOf(state);
}

TweenHandle Tweens::ColorTo(const std::shared_ptr<Material>& material, std::string_view property, Color color,
                            float duration) {
    if (!material) {
        log::Error("Tweens::ColorTo: no material given for property \"{}\"; no tween started", property);
        return {};
    }
    Material* m = material.get();
    const PropertyId id = PropertyId::Of(property);
    TweenState& state = Add(m, duration, "Tweens::ColorTo");
    state.EmplaceBody<ValueTween<Color>>([m, id] { return m->GetColor(id); },
                                         [m, id](const Color& c) { m->SetColor(id, c); }, color);
    state.lives.emplace_back(material);
    return HandleOf(state);
}

// Has no body, so Step only counts time and Finish runs the callback. With 0 seconds it runs in
// the next update, not inside this call.
TweenHandle Tweens::DelayedCall(float seconds, std::function<void()> callback, bool unscaled) {
    if (!callback) {
        log::Error("Tweens::DelayedCall: no function to call; nothing scheduled");
        return {};
    }
    // With no target, it can be stopped only through its handle or KillAll.
    TweenState& state = Add(nullptr, seconds, "Tweens::DelayedCall");
    state.onComplete = std::move(callback);
    state.unscaled = unscaled;
    state.ease = Ease::Linear;
    return HandleOf(state);
}

TweenHandle Tweens::DelayedCall(const Tracked& owner, float seconds, std::function<void()> callback,
                                bool unscaled) {
    TweenHandle handle = DelayedCall(seconds, std::move(callback), unscaled);
    // An empty callback adds nothing, and the last state on the list would then belong to some
    // other tween. Otherwise the last one is the call just added.
    if (handle.IsValid()) {
        TweenState& state = *_tweens.back();
        state.target = &owner;
        state.lives.push_back(owner.LifeToken());
    }
    return handle;
}

void Tweens::Kill(const void* target) {
    // Null is also the target of delayed calls without an owner, so matching it would stop all of
    // those.
    if (!target) {
        log::Warning("Tweens::Kill: no target given; use KillAll to stop everything");
        return;
    }
    for (auto& tween : _tweens)
        if (tween->target == target)
            tween->done = true;
    Sweep();
}

void Tweens::Kill(const TweenHandle& handle) {
    // Ids are counted per manager, so another manager's handle could carry the same number as a
    // tween here.
    if (handle._tweens.Get() != this)
        return;
    if (TweenState* state = Find(handle._id))
        state->done = true;
    Sweep();
}

void Tweens::KillAll() {
    for (auto& tween : _tweens)
        tween->done = true;
    Sweep();
}

// True during the delay as well, and false as soon as the tween is done, even before the sweep.
bool Tweens::IsActive(const TweenHandle& handle) const {
    return handle._tweens.Get() == this && Find(handle._id) != nullptr;
}

bool Tweens::IsTweening(const void* target) const {
    return target && std::any_of(_tweens.begin(), _tweens.end(),
                                 [target](const auto& t) { return !t->done && t->target == target; });
}

std::size_t Tweens::ActiveCount() const {
    // Counted one by one, since the list still holds done states while an update runs.
    return static_cast<std::size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return !t->done; }));
}

}  // namespace engine
