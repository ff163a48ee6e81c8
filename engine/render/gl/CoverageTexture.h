#pragma once

#include <epoxy/gl.h>

#include <cstdint>

namespace engine {

/// Uploads a coverage mask (one byte a texel) into the bound 2D texture so that it reads as white
/// with that coverage as alpha: the quad shader draws pictures, glyphs and shapes alike.
void UploadCoverage(int width, int height, const std::uint8_t* coverage);

}  // namespace engine
