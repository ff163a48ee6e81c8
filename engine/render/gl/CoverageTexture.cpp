/*
 * Keeps the mask at one byte a texel in the texture too; the swizzle supplies the white.
 */
#include "engine/render/gl/CoverageTexture.h"

namespace engine {

// One byte a texel, read through a swizzle.
void UploadCoverage(int width, int height, const std::uint8_t* coverage) {
    // Rows come without padding; the default alignment of 4 would misread widths not divisible by
    // 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
}

}  // namespace engine
