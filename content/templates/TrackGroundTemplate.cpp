#include "content/templates/TrackGroundTemplate.h"

#include "engine/nav/NavSurface.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

namespace content {

namespace {
// The mover keeps within x -2..2 and a full crowd spreads about 1.7 units around it.
constexpr float kHalfWidth = 4.0f;
// From behind the player's start (z 0) to beyond the rival's first rows (z 723).
constexpr float kStartZ = -8.0f;
constexpr float kEndZ = 745.0f;
constexpr float kThickness = 0.1f;
}  // namespace

void TrackGroundTemplate::Register(engine::Templates& templates) {
    templates.Register(kId, [](engine::GameObject& root) {
        auto& ground = root.AddComponent<engine::NavSurface>();
        // The top face is at y 0, where the gates and the mover stand.
        ground.SetCenter({0.0f, -kThickness * 0.5f, (kStartZ + kEndZ) * 0.5f});
        ground.SetSize({kHalfWidth * 2.0f, kThickness, kEndZ - kStartZ});
    });
}

}  // namespace content
