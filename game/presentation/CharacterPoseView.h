#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PropertyId.h"
#include "engine/scene/Component.h"
#include "game/shared/CharacterView.h"

namespace engine {
class Animator;
class MeshRenderer;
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
/// pivoted at hip and shoulder, swing in the run cycle and hold the gun up in aim. A member that dies
/// does not wait for its blend: it falls over at once, flashes, sinks into the ground and is gone, so
/// every figure left standing is one the counter counts.
class CharacterPoseView : public engine::Component {
public:
    /// Seconds a dead member takes to fall flat.
    static constexpr float kFallSeconds = CharacterView::kFallSeconds;
    /// Seconds after its death from which a dead member is no longer drawn.
    static constexpr float kGoneSeconds = 0.6f;

    /// How a dead member looks a while after its death.
    struct DeathLook {
        /// 0 upright, 1 lying flat.
        float fall = 0.0f;
        /// 0 in its own colours, 1 at the brightest of the flash.
        float flash = 0.0f;
        /// 0 lying on the ground, 1 sunk out of sight.
        float sink = 0.0f;
        bool gone = false;
    };
    static DeathLook DeathAt(float secondsSinceDeath);

    /// One whole pose, relative to the member's authored rest pose.
    struct Pose;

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
    void Apply(const Pose& pose);
    void SetFigureDrawn(bool drawn);
    void SetFigureTint(float flash);

    Part _body;
    Part _head;
    Part _gun;
    Part _legs[2];
    Part _arms[2];
    engine::Animator* _animator = nullptr;
    const CharacterView* _character = nullptr;
    // The renderers of the figure, found when it dies (a skin may have swapped its hat since).
    std::vector<engine::MeshRenderer*> _figure;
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
    // Dead since this game time; its renderers are hidden once the death has played.
    bool _dying = false;
    double _diedAt = 0.0;
    bool _hidden = false;
};

}  // namespace game
