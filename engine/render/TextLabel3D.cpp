#include "engine/render/TextLabel3D.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void TextLabel3D::SetSize(float size) {
    if (!(size > 0.0f)) {
        log::Warning("[RENDER] 3D text size must be above 0, got {:f}; size unchanged.", size);
        return;
    }
    _size = size;
}

}  // namespace engine
