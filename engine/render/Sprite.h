#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

/// A picture an interface image names by id; `file` is relative to the content folder.
struct Sprite {
    static constexpr const char* kAssetKind = "sprite";

    std::string name;
    std::string file;
    /// Size in pixels of the picture. [Limit: >= 0]
    Vec2 size{0.0f};
};

}  // namespace engine
