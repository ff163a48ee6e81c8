#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class TextLabel3D;
class Transform;
}  // namespace engine

namespace game {

/// The number floating over a crowd. References left empty by the template are filled from this object
/// and its children.
class CounterView : public engine::Component {
public:
    /// The first 3D label among this object and its children.
    engine::TextLabel3D* textMeshCached = nullptr;
    engine::Transform* transformCached = nullptr;
    /// Shown or hidden by switching this object.
    engine::GameObject* gameObjectCached = nullptr;

    /// Writes the count in decimal digits, shown or not; the same count again leaves the label alone.
    void SetCount(int count);
    void SetShown(bool shown);
    bool IsShown() const;
    /// A gate's beat: the counter punches up by `kPunch` and flashes green when the crowd grew, red when
    /// it shrank, then settles back to its own size and colour as AdvancePunch moves it on.
    void Punch(bool grew);
    /// Moves a punch on by `seconds` of game time. Animated here rather than by tweens, so a gate passed
    /// in the run makes nothing on the heap.
    void AdvancePunch(float seconds);
    /// How much of the counter is drawn, number and plate: 1 whole, 0 not at all. A punch keeps it.
    void SetFade(float kept);
    float Fade() const { return _kept; }

    static constexpr float kPunch = 0.3f;
    static constexpr float kPunchSeconds = 0.35f;
    static constexpr engine::Color kGrewColor{0.35f, 1.0f, 0.45f, 1.0f};
    static constexpr engine::Color kShrankColor{1.0f, 0.3f, 0.25f, 1.0f};

protected:
    void Awake() override;

private:
    void CacheReferences();
    /// Draws the label in `color`, its alpha cut by the fade.
    void Paint(engine::Color color);

    std::optional<int> _count;
    /// Size and colour at rest, taken at the first punch.
    std::optional<engine::Vec3> _restScale;
    engine::Color _restColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool _restColorTaken = false;
    float _kept = 1.0f;
    engine::Color _flashColor{1.0f, 1.0f, 1.0f, 1.0f};
    /// Seconds into the running punch; none runs while negative.
    float _punchElapsed = -1.0f;
};

}  // namespace game
