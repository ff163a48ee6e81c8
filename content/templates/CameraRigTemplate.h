#pragma once

#include <string>

namespace engine {
class Templates;
}

namespace content {

/// The camera rig: position, rotation and distance parts, the camera with a depth texture, and a
/// backdrop far ahead of the camera that moves with it.
struct CameraRigTemplate {
    static constexpr const char* kId = "CameraRig";

    static void Register(engine::Templates& templates, const std::string& id = kId);
};

}  // namespace content
