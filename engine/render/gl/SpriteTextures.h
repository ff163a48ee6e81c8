#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

/// A picture rasterised for one size: RGBA bytes, the top row first.
struct SpritePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

/// The interface's pictures: `<folder>/<id>.svg`, rasterised by SDL2_image at the size they are drawn
/// at so they stay sharp, uploaded once per id and size, and dropped, least recently drawn first, once
/// they hold too much memory. Needs a current GL context; nothing is read
/// before the first picture is drawn.
class SpriteTextures {
public:
    explicit SpriteTextures(std::string folder) : _folder(std::move(folder)) {}
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    /// The texture for `id` at about `width` × `height` pixels; 0, with one warning naming the file,
    /// when there is no readable picture.
    unsigned Find(const std::string& id, int width, int height);

    /// Sizes are rounded up to a few steps per doubling, so a picture that grows in a tween is not
    /// rasterised again on every frame.
    static int StepSize(float pixels);
    /// The SVG file at `path` at `width` × `height` pixels; empty, with a warning, when it cannot be
    /// read.
    static SpritePixels Rasterise(const std::string& path, int width, int height);

private:
    struct Sized {
        int width = 0;
        int height = 0;
        unsigned texture = 0;
        std::size_t bytes = 0;
        unsigned long long lastUsed = 0;
    };

    void DropOldest();

    std::string _folder;
    // By id, then by size; finding a picture already drawn allocates nothing.
    std::unordered_map<std::string, std::vector<Sized>> _textures;
    std::unordered_set<std::string> _missing;
    std::size_t _bytes = 0;
    unsigned long long _clock = 0;
};

}  // namespace engine
