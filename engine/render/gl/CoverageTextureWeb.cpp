#include <cstddef>
#include <vector>

#include "engine/render/gl/CoverageTexture.h"

namespace engine {

// WebGL 2 has no texture swizzle: the mask is widened to white texels with its coverage as alpha.
void UploadCoverage(int width, int height, const std::uint8_t* coverage) {
    const std::size_t texels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<std::uint8_t> rgba(texels * 4, 255);
    for (std::size_t i = 0; i < texels; ++i)
        rgba[i * 4 + 3] = coverage[i];
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

}  // namespace engine
