/*
 * Turns SVG files into GL textures on demand and keeps them within a memory budget. Find answers
 * from the kept textures when id and size match; otherwise it checks the name and the file,
 * rasterises, makes room and uploads. Ids that fail are remembered and answer 0 from then on. A
 * returned texture stays owned here and lasts only until a later Find drops it or the cache is
 * destroyed.
 */
#include "engine/render/gl/SpriteTextures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/PictureCheck.h"

namespace engine {

namespace {

constexpr int kMaxPixels = 2048;
// Pictures rasterised at sizes a tween passed through are dropped, least recently drawn first, past
// this many bytes; the software driver keeps every texture in the process's memory.
constexpr std::size_t kMaxBytes = std::size_t{24} << 20;

void Delete(unsigned texture) {
    const GLuint name = texture;
    glDeleteTextures(1, &name);
}

}  // namespace

SpriteTextures::~SpriteTextures() {
    for (const auto& [id, sizes] : _textures)
        for (const Sized& sized : sizes)
            Delete(sized.texture);
}

// A linear scan over every size of every picture. An id whose last size is dropped keeps an empty
// list in the map, which Find treats as having no match.
void SpriteTextures::DropOldest() {
    std::vector<Sized>* oldestList = nullptr;
    std::size_t oldest = 0;
    for (auto& [id, sizes] : _textures)
        for (std::size_t i = 0; i < sizes.size(); ++i)
            if (!oldestList || sizes[i].lastUsed < (*oldestList)[oldest].lastUsed) {
                oldestList = &sizes;
                oldest = i;
            }
    if (!oldestList)
        return;
    const Sized dropped = (*oldestList)[oldest];
    Delete(dropped.texture);
    _bytes -= dropped.bytes;
    oldestList->erase(oldestList->begin() + static_cast<std::ptrdiff_t>(oldest));
}

int SpriteTextures::StepSize(float pixels) {
    // Written as a negation so that NaN also gives 1.
    if (!(pixels > 1.0f))
        return 1;
    // Four steps per doubling: at most 19% more pixels than asked for.
    const float steps = std::ceil(std::log2(pixels) * 4.0f - 1e-3f);
    // For 100 pixels, log2 × 4 is about 26.6, rounded up to step 27, and 2^6.75 gives 108. The
    // small subtraction above keeps an exact step such as 64 from being pushed to the next one by
    // float error.
    const int size = static_cast<int>(std::ceil(std::exp2(steps / 4.0f)));
    return std::clamp(size, 1, kMaxPixels);
}

SpritePixels SpriteTextures::Rasterise(const std::string& path, int width, int height) {
    SpritePixels pixels;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        log::Warning("[RENDER] Picture \"{}\" cannot be opened; its images are drawn as plain rectangles.",
                     path);
        return pixels;
    }
    SDL_Surface* loaded =
        IMG_LoadSizedSVG_RW(file, std::clamp(width, 1, kMaxPixels), std::clamp(height, 1, kMaxPixels));
    // The loader leaves the stream open, so it is closed here whether or not loading worked.
    SDL_RWclose(file);
    if (!loaded) {
        log::Warning(
            "[RENDER] Picture \"{}\" is not a readable SVG ({}); its images are drawn as plain "
            "rectangles.",
            path, IMG_GetError());
        return pixels;
    }
    // RGBA32 is the bytes R, G, B, A in memory whatever the byte order, as GL reads them.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        log::Warning("[RENDER] Picture \"{}\" could not be converted ({}); drawn as a plain rectangle.", path,
                     SDL_GetError());
        return pixels;
    }
    // The size is taken from the surface rather than from the request, so the buffer always
    // matches what was rasterised.
    pixels.width = rgba->w;
    pixels.height = rgba->h;
    pixels.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be wider than its pixels, while the result
    // is tightly packed.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            pixels.rgba.data() + static_cast<std::size_t>(y) * rgba->w * 4,
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return pixels;
}

unsigned SpriteTextures::Find(const std::string& id, int width, int height) {
    // Tested first, so a failed id costs no disk access and no second warning, whatever size is
    // asked for.
    if (_missing.contains(id))
        return 0;
    ++_clock;
    if (auto it = _textures.find(id); it != _textures.end())
        for (Sized& sized : it->second)
            if (sized.width == width && sized.height == height) {
                sized.lastUsed = _clock;
                return sized.texture;
            }
    const std::string path = _folder + "/" + id + ".svg";
    // The name is checked before the path reaches the file system, so a refused id never opens a
    // file.
    if (!IsPlainPictureName(id)) {
        log::Warning(
            "[RENDER] Sprite id \"{}\" is not a plain picture name; its images are drawn as plain "
            "rectangles.",
            id);
        _missing.insert(id);
        return 0;
    }
    if (_folder.empty() || !std::filesystem::is_regular_file(path)) {
        log::Warning(
            "[RENDER] Picture \"{}\" for sprite \"{}\" does not exist; its images are drawn as plain "
            "rectangles.",
            path, id);
        _missing.insert(id);
        return 0;
    }
    const SpritePixels pixels = Rasterise(path, width, height);
    if (pixels.IsEmpty()) {
        _missing.insert(id);
        return 0;
    }
    const std::size_t bytes = pixels.rgba.size();
    // Makes room before the upload. At 1 MiB for a 512 × 512 picture, 24 fit and the next one
    // drops the oldest. The test on _bytes ends the loop once nothing is left to drop.
    while (_bytes > 0 && _bytes + bytes > kMaxBytes)
        DropOldest();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.rgba.data());
    // GL's default minifying filter expects mipmaps; with only level 0 uploaded, the texture would
    // be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps linear filtering from blending the opposite edge into the border.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Stores the size asked for, not the rasterised one, because that is what the next Find
    // compares.
    _textures[id].push_back(Sized{width, height, texture, bytes, _clock});
    _bytes += bytes;
    return texture;
}

}  // namespace engine
