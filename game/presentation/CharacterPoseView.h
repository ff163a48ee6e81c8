#pragma once

#include "engine/core/Math.h"
#include "engine/render/PropertyId.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Time;
class Transform;
}  // namespace engine

namespace game {

/// Poses a crowd member's parts from its body's animation blend just before a frame is drawn, after
/// everything else has moved it: idle breathes, running bobs and leans, shooting raises the gun, dancing
/// hops and turns, dying falls flat. Only the picture reads the pose (bullets leave from the posed gun,
/// but decide nothing), so a run that draws nothing never poses. Between two whole blend values it mixes the
/// two neighbouring poses. Sits on the member's root, next to the "Body", "Head" and "Gun" children whose
/// authored transforms are its rest pose. Optional "LegLeft", "LegRight", "ArmLeft" and "ArmRight" children,
/// pivoted at hip and shoulder, swing in the run cycle and hold the gun up in aim.
class CharacterPoseView : public engine::Component {
public:
    /// The animator parameter the member's animations are blended by.
    static constexpr engine::PropertyId BlendAnimatorId() { return engine::PropertyId::Of("Blend"); }
    /// Highest blend value, the fallen pose.
    static constexpr float kMaxBlend = 4.0f;

    /// Offset of this member's cycles in radians, so a crowd does not move in lockstep. Unless set,
    /// it follows the member's place among its siblings, which is the same every run.
    void SetPhase(float radians);
    float Phase() const { return _phase; }
    /// The clock its cycles run by, handed by whoever builds the member; without one it keeps still.
    void SetClock(const engine::Time& time) { _time = &time; }

protected:
    void Start() override;
    void BeforeDraw() override;

private:
    struct Part {
        engine::Transform* transform = nullptr;
        engine::Vec3 position{0.0f};
        engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        engine::Vec3 scale{1.0f};
    };

    /// Finds the parts and keeps their authored transforms; false (with one warning) without a body.
    bool Bind();

    Part _body;
    Part _head;
    Part _gun;
    Part _legs[2];
    Part _arms[2];
    engine::Animator* _animator = nullptr;
    const engine::Time* _time = nullptr;
    // From the ground to the top of the body; bobs and hops scale with it.
    float _height = 0.0f;
    float _lyingLift = 0.0f;
    engine::Vec3 _gunRaised{0.0f};
    float _phase = 0.0f;
    bool _phaseSet = false;
    // The blend and game time the parts were last posed for.
    bool _posed = false;
    float _posedBlend = 0.0f;
    double _posedTime = 0.0;
};

}  // namespace game
