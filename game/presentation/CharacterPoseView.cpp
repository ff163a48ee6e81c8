#include "game/presentation/CharacterPoseView.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/shared/CharacterView.h"

namespace game {

struct CharacterPoseView::Pose {
    /// Lift of the whole figure.
    engine::Vec3 offset{0.0f};
    /// Euler degrees of the whole figure about its feet: x leans forward, y turns, z sways.
    engine::Vec3 tilt{0.0f};
    /// Fraction the body stretches up (and narrows by half as much).
    float breath = 0.0f;
    /// 0 at the hip, 1 held up in aim.
    float gunRaise = 0.0f;
    /// Degrees the left leg swings forward (the right one back, the arms against them).
    float swing = 0.0f;
    /// Degrees both arms are raised forward from hanging.
    float armRaise = 0.0f;
};

namespace {

using engine::Vec3;

constexpr float kTwoPi = 6.28318531f;
// Golden-angle steps put neighbouring members' phases as far apart as they can be.
constexpr float kPhaseStep = 2.3999631f;

// Capsules are two units tall and one across, centred on their position.
constexpr float kCapsuleHalfHeight = 1.0f;
constexpr float kCapsuleRadius = 0.5f;

constexpr double kBreathsPerSecond = 0.3;
// Fraction of the body's height a breath adds; small enough not to read as a bounce.
constexpr float kBreath = 0.03f;

constexpr double kStridesPerSecond = 2.2;
// Bob, hop and gun offsets are fractions of the figure's height, so any size of member moves alike.
constexpr float kRunBob = 0.07f;
constexpr float kRunLeanDegrees = 10.0f;
constexpr float kRunSwayDegrees = 5.0f;
constexpr float kRunTwistDegrees = 6.0f;
// Legs swing this far either way of straight down at each stride, arms a little less against them.
constexpr float kLegSwingDegrees = 38.0f;
constexpr float kArmSwingShare = 0.8f;
// Arms held forward along the gun while aiming, and thrown up while dancing.
constexpr float kAimArmDegrees = 80.0f;
constexpr float kDanceArmDegrees = 150.0f;

// Shoulder height, a little forward of the chest: where a gun held in aim sits.
constexpr float kGunRaisedBelowTop = 0.15f;
constexpr float kGunRaisedForward = 0.1f;

constexpr double kHopsPerSecond = 1.6;
constexpr float kDanceHop = 0.15f;
constexpr float kDanceTurnDegrees = 45.0f;
constexpr float kDanceSwayDegrees = 6.0f;

constexpr float kFallDegrees = 90.0f;
// A fallen body rests this fraction of its radius above the ground: a little sunk into it.
constexpr float kLyingRadius = 0.6f;

// A death: the flash peaks as the body lands and is over before it sinks; the sink takes the rest.
constexpr float kFlashSeconds = 0.15f;
constexpr float kSinkStartSeconds = 0.35f;
// Deep enough that the lying figure, head and all, is under the track's top.
constexpr float kSinkDepth = 0.3f;
// The flash brightens the figure's own colours this many times over.
constexpr float kFlashGain = 2.5f;

// Closer than this to a whole value, a blend is taken as that value; far below what the eye can see.
constexpr float kSettledBlend = 1e-3f;

using Pose = CharacterPoseView::Pose;

Pose Mix(const Pose& a, const Pose& b, float t) {
    return Pose{a.offset + (b.offset - a.offset) * t, a.tilt + (b.tilt - a.tilt) * t,
                a.breath + (b.breath - a.breath) * t, a.gunRaise + (b.gunRaise - a.gunRaise) * t,
                a.swing + (b.swing - a.swing) * t,    a.armRaise + (b.armRaise - a.armRaise) * t};
}

/// Angle of a cycle running `perSecond` times a second; the whole turns are dropped in double
/// precision so hours of play keep smooth motion.
float CycleAngle(double seconds, double perSecond, float phase) {
    const double cycles = seconds * perSecond;
    return static_cast<float>(cycles - std::floor(cycles)) * kTwoPi + phase;
}

struct Clock {
    double seconds = 0.0;
    float phase = 0.0f;
};

Pose Idle(const Clock& clock) {
    Pose pose;
    pose.breath = kBreath * std::sin(CycleAngle(clock.seconds, kBreathsPerSecond, clock.phase));
    return pose;
}

Pose Running(const Clock& clock, float height) {
    const float stride = std::sin(CycleAngle(clock.seconds, kStridesPerSecond, clock.phase));
    Pose pose;
    // Highest between footfalls, twice a stride.
    pose.offset.y = kRunBob * height * std::fabs(stride);
    pose.tilt = {kRunLeanDegrees, kRunTwistDegrees * stride, kRunSwayDegrees * stride};
    pose.swing = kLegSwingDegrees * stride;
    return pose;
}

Pose Shooting(const Clock& clock) {
    Pose pose = Idle(clock);
    // Holding aim steadies the breath.
    pose.breath *= 0.5f;
    pose.gunRaise = 1.0f;
    pose.armRaise = kAimArmDegrees;
    return pose;
}

Pose Dancing(const Clock& clock, float height) {
    const float hop = std::sin(CycleAngle(clock.seconds, kHopsPerSecond, clock.phase));
    // The turn swings once every two hops, so the member lands facing each side in turn.
    const float turn = std::sin(CycleAngle(clock.seconds, kHopsPerSecond * 0.5, clock.phase));
    Pose pose;
    pose.offset.y = kDanceHop * height * (hop > 0.0f ? hop : 0.0f);
    pose.tilt = {0.0f, kDanceTurnDegrees * turn, kDanceSwayDegrees * hop};
    pose.armRaise = kDanceArmDegrees * (hop > 0.0f ? hop : 0.0f);
    return pose;
}

Pose Dying(float lyingLift) {
    Pose pose;
    pose.offset.y = lyingLift;
    pose.tilt.x = kFallDegrees;
    return pose;
}

}  // namespace

CharacterPoseView::DeathLook CharacterPoseView::DeathAt(float seconds) {
    DeathLook look;
    if (!(seconds >= 0.0f))
        seconds = 0.0f;
    if (seconds >= kGoneSeconds) {
        look.fall = 1.0f;
        look.sink = 1.0f;
        look.gone = true;
        return look;
    }
    // Eased in, as a body tips over faster the further it leans.
    const float fall = engine::math::Clamp01(seconds / kFallSeconds);
    look.fall = fall * fall;
    const float sinceLanding = seconds - kFallSeconds;
    if (sinceLanding >= 0.0f && sinceLanding < kFlashSeconds)
        look.flash = 1.0f - sinceLanding / kFlashSeconds;
    look.sink = engine::math::Clamp01((seconds - kSinkStartSeconds) / (kGoneSeconds - kSinkStartSeconds));
    return look;
}

void CharacterPoseView::SetFigureDrawn(bool drawn) {
    _hidden = !drawn;
    for (engine::MeshRenderer* renderer : _figure)
        renderer->SetEnabled(drawn);
}

void CharacterPoseView::SetFigureTint(float flash) {
    for (engine::MeshRenderer* renderer : _figure) {
        if (flash <= 0.0f) {
            renderer->ClearTint();
            continue;
        }
        const float gain = 1.0f + (kFlashGain - 1.0f) * flash;
        renderer->SetTint({gain, gain, gain, 1.0f});
    }
}

void CharacterPoseView::SetPhase(float radians) {
    if (!std::isfinite(radians)) {
        engine::log::Warning(
            "CharacterPoseView on '{}': phase must be a finite number of radians; the old phase stays",
            GetGameObject().GetName());
        return;
    }
    _phase = std::fmod(radians, kTwoPi);
    _phaseSet = true;
}

bool CharacterPoseView::Bind() {
    const auto keep = [](engine::Transform* transform) {
        Part part;
        if (transform == nullptr)
            return part;
        part.transform = transform;
        part.position = transform->LocalPosition();
        part.rotation = transform->LocalRotation();
        part.scale = transform->LocalScale();
        return part;
    };
    engine::Transform& root = GetTransform();
    _body = keep(root.Find("Body"));
    _head = keep(root.Find("Head"));
    _gun = keep(root.Find("Gun"));
    _legs[0] = keep(root.Find("LegLeft"));
    _legs[1] = keep(root.Find("LegRight"));
    _arms[0] = keep(root.Find("ArmLeft"));
    _arms[1] = keep(root.Find("ArmRight"));
    _character = GetComponent<CharacterView>();
    _animator = _body.transform != nullptr ? _body.transform->GetComponent<engine::Animator>() : nullptr;
    if (_animator == nullptr) {
        engine::log::Warning(
            "CharacterPoseView on '{}': needs a \"Body\" child with an Animator; the member keeps its "
            "authored pose",
            GetGameObject().GetName());
        return false;
    }
    if (!_phaseSet)
        _phase = std::fmod(static_cast<float>(root.GetSiblingIndex()) * kPhaseStep, kTwoPi);

    const float bodyHalfHeight = _body.scale.y * kCapsuleHalfHeight;
    const float bodyTop = _body.position.y + bodyHalfHeight;
    _height = bodyTop;
    _lyingLift = kLyingRadius * kCapsuleRadius * _body.scale.x;
    _gunRaised = {_gun.position.x, bodyTop - kGunRaisedBelowTop * _height,
                  _gun.position.z + kGunRaisedForward * _height};
    return true;
}

void CharacterPoseView::Start() {
    // Bound on start rather than on the first drawn frame, so a run that draws nothing still warns.
    if (!Bind())
        SetEnabled(false);
}

void CharacterPoseView::BeforeDraw() {
    if (_time == nullptr)
        return;
    const double now = _time->GameTime();
    if (_character != nullptr && _character->IsDead()) {
        if (!_dying) {
            _dying = true;
            _diedAt = now;
            _figure = GetGameObject().GetComponentsInChildren<engine::MeshRenderer>(true);
        }
        const DeathLook look = DeathAt(static_cast<float>(now - _diedAt));
        if (look.gone) {
            if (!_hidden)
                SetFigureDrawn(false);
            return;
        }
        SetFigureTint(look.flash);
        Pose pose = Mix(Pose{}, Dying(_lyingLift), look.fall);
        pose.offset.y -= kSinkDepth * look.sink;
        // Whatever the member shows when it lives again is posed afresh.
        _posed = false;
        Apply(pose);
        return;
    }
    if (_dying) {
        // Shown again from the pool: in its own colours, drawn whole.
        _dying = false;
        SetFigureTint(0.0f);
        SetFigureDrawn(true);
    }

    float blend = _animator->GetFloat(BlendAnimatorId());
    blend = std::isnan(blend) ? 0.0f : engine::math::Clamp(blend, 0.0f, kMaxBlend);
    // The blend only ever closes on a whole value: this near, it has arrived, and one pose is enough.
    const float whole = std::round(blend);
    if (std::fabs(blend - whole) < kSettledBlend)
        blend = whole;
    // Nothing moves in a paused game, nor on a member lying still: the parts keep the pose they have.
    if (_posed && blend == _posedBlend && (now == _posedTime || blend >= kMaxBlend))
        return;
    _posed = true;
    _posedBlend = blend;
    _posedTime = now;
    const Clock clock{now, _phase};
    const auto poseAt = [&](int index) {
        switch (index) {
            case 0:
                return Idle(clock);
            case 1:
                return Running(clock, _height);
            case 2:
                return Shooting(clock);
            case 3:
                return Dancing(clock, _height);
            default:
                return Dying(_lyingLift);
        }
    };
    const float lower = std::floor(blend);
    const float fraction = blend - lower;
    Pose pose = poseAt(static_cast<int>(lower));
    if (fraction > 0.0f)
        pose = Mix(pose, poseAt(static_cast<int>(lower) + 1), fraction);
    Apply(pose);
}

void CharacterPoseView::Apply(const Pose& pose) {
    const engine::Quat figure = engine::math::FromEulerDegrees(pose.tilt);
    // The body stretches about its centre, so the head rides up on its top.
    const float stretch = _body.scale.y * kCapsuleHalfHeight * pose.breath;
    _body.transform->SetLocalPosition(pose.offset + figure * _body.position);
    _body.transform->SetLocalRotation(figure * _body.rotation);
    _body.transform->SetLocalScale(
        _body.scale * Vec3{1.0f - 0.5f * pose.breath, 1.0f + pose.breath, 1.0f - 0.5f * pose.breath});
    if (_head.transform != nullptr) {
        _head.transform->SetLocalPosition(pose.offset +
                                          figure * (_head.position + Vec3{0.0f, stretch, 0.0f}));
        _head.transform->SetLocalRotation(figure * _head.rotation);
    }
    // A limb turns about its pivot; raising an arm forward turns its hanging end towards +z.
    const auto limb = [&](Part& part, float degrees) {
        if (part.transform == nullptr)
            return;
        part.transform->SetLocalPosition(pose.offset + figure * part.position);
        part.transform->SetLocalRotation(
            figure * glm::angleAxis(glm::radians(-degrees), engine::math::kRight) * part.rotation);
    };
    limb(_legs[0], pose.swing);
    limb(_legs[1], -pose.swing);
    limb(_arms[0], -pose.swing * kArmSwingShare + pose.armRaise);
    limb(_arms[1], pose.swing * kArmSwingShare + pose.armRaise);
    // Only where the gun is held: its aim swing owns its rotation, the clash whether it is shown. A
    // hidden gun is posed again the frame it is shown.
    if (_gun.transform != nullptr && _gun.transform->GetGameObject().ActiveSelf())
        _gun.transform->SetLocalPosition(
            pose.offset + figure * engine::math::Lerp(_gun.position, _gunRaised, pose.gunRaise));
}

}  // namespace game
