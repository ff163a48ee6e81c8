#pragma once

namespace engine {
class Templates;
}

namespace content {

/// The walkable ground under both tracks until the stage environment lays its own: one strip from
/// behind the player's start, past the end point, to beyond the rival's start.
struct TrackGroundTemplate {
    static constexpr const char* kId = "TrackGround";

    static void Register(engine::Templates& templates);
};

}  // namespace content
