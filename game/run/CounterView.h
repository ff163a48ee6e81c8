#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class TextLabel3D;
class Transform;
class Tweens;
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
    /// it shrank, then settles back to its own size and colour.
    void Punch(engine::Tweens& tweens, bool grew);

    static constexpr float kPunch = 0.3f;
    static constexpr float kPunchSeconds = 0.35f;
    static constexpr engine::Color kGrewColor{0.35f, 1.0f, 0.45f, 1.0f};
    static constexpr engine::Color kShrankColor{1.0f, 0.3f, 0.25f, 1.0f};

protected:
    void Awake() override;

private:
    void CacheReferences();

    std::optional<int> _count;
    /// Size and colour at rest, taken at the first punch.
    std::optional<engine::Vec3> _restScale;
    engine::Color _restColor{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace game
