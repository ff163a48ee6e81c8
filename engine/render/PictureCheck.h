#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// True for a picture id that can only name a file inside the picture folder: letters, digits and
/// "-", "_", ".", but not "." or ".." alone.
bool IsPlainPictureName(const std::string& id);

/// Opens an interface picture the way the canvas painter will (a regular SVG file under the read
/// limit) and rasterises it once at `pixels` square. On failure `error` says why, without the path.
bool CheckPictureFile(const std::filesystem::path& path, std::string& error, int pixels = 64);

}  // namespace engine
