#include "engine/render/PictureCheck.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/core/FileRead.h"

namespace engine {

namespace {

// Pictures are a few kilobytes of SVG; a megabyte is far past any icon.
constexpr std::uintmax_t kMaxPictureBytes = 1024u * 1024u;

}  // namespace

bool IsPlainPictureName(const std::string& id) {
    if (id.empty() || id == "." || id == "..")
        return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_' || c == '.';
    });
}

bool CheckPictureFile(const std::filesystem::path& path, std::string& error, int pixels) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes, error, kMaxPictureBytes))
        return false;
    // The SVG reader takes anything that parses as XML; a picture must at least say it is one.
    if (bytes.find("<svg") == std::string::npos) {
        error = "is not an SVG picture (no <svg> element)";
        return false;
    }
    // Entities are no part of a drawing; declared, they are how a small file expands without bound in
    // the readers that expand them.
    if (bytes.find("<!ENTITY") != std::string::npos) {
        error = "declares XML entities, which a picture has no use for";
        return false;
    }
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (memory == nullptr) {
        error = std::string("cannot be read (") + SDL_GetError() + ")";
        return false;
    }
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(memory, pixels, pixels);
    SDL_RWclose(memory);
    if (surface == nullptr) {
        error = std::string("is not a readable SVG picture (") + IMG_GetError() + ")";
        return false;
    }
    const bool sized = surface->w > 0 && surface->h > 0;
    SDL_FreeSurface(surface);
    if (!sized) {
        error = "rasterises to an empty picture";
        return false;
    }
    return true;
}

}  // namespace engine
