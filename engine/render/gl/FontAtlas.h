#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// One glyph placed by FontAtlas::Layout: a rectangle in line units (1 = one line's height, y up,
/// baseline of the first line at 0) and its corner in the atlas (0..1).
struct GlyphQuad {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    Vec2 uvMin{0.0f};
    Vec2 uvMax{0.0f};
};

/// A laid-out text: its glyphs and the box around its lines, in line units.
struct TextLayout {
    std::vector<GlyphQuad> glyphs;
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    Vec2 Size() const { return max - min; }
};

/// `count` consecutive code points from `first`, baked into a font atlas.
struct GlyphRange {
    char32_t first = 0;
    int count = 0;
};

/// A font baked once into a one-channel coverage bitmap, holding the glyph ranges its user asked for.
/// Characters outside them are drawn as "?" (when the ranges hold it).
class FontAtlas {
public:
    static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    /// Printable ASCII, for users that ask for nothing else.
    static constexpr GlyphRange kAsciiRange{0x20, 0x5F};
    /// Room in the atlas is for a few thousand glyphs; a larger request is cut short with a warning.
    static constexpr int kMaxGlyphs = 4096;

    /// Null, with an error line naming the file, when the font cannot be read or baked. Empty ranges
    /// are skipped with a warning.
    static std::unique_ptr<FontAtlas> Load(const std::string& path = kDefaultFontPath,
                                           std::span<const GlyphRange> ranges = {&kAsciiRange, 1});
    /// `path`'s font, or `fallback`'s when it cannot be read or has lost its letters or digits (a
    /// damaged file bakes blank); the problem is one error line naming `path`, and a line says which
    /// font the text is drawn in. An empty `fallback` is none.
    static std::unique_ptr<FontAtlas> LoadWithFallback(const std::string& path, const std::string& fallback,
                                                       std::span<const GlyphRange> ranges);

    int Width() const { return _width; }
    int Height() const { return _height; }
    /// Empty once released.
    const std::vector<std::uint8_t>& Bitmap() const { return _bitmap; }
    /// Frees the bitmap once the driver holds its copy; the glyphs and their places stay.
    void ReleaseBitmap() { std::vector<std::uint8_t>().swap(_bitmap); }

    /// A fully covered texel, for drawing plain rectangles with the text's texture.
    Vec2 WhiteUv() const { return _whiteUv; }

    bool HasGlyph(char32_t codePoint) const { return _glyphs.contains(codePoint); }

    /// Lines split at '\n', each centred on x = 0; the baseline of line n sits at −n.
    TextLayout Layout(std::string_view utf8) const;

    /// Code points of UTF-8 text; a malformed byte reads as U+FFFD.
    static std::vector<char32_t> DecodeUtf8(std::string_view utf8);

private:
    struct Glyph {
        // Offsets from the pen in line units, y up.
        Vec2 min{0.0f};
        Vec2 max{0.0f};
        Vec2 uvMin{0.0f};
        Vec2 uvMax{0.0f};
        float advance = 0.0f;
    };

    FontAtlas() = default;
    const Glyph* FindGlyph(char32_t codePoint) const;

    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _bitmap;
    std::unordered_map<char32_t, Glyph> _glyphs;
    // Above and below the baseline, in line units (descent is negative).
    float _ascent = 0.8f;
    float _descent = -0.2f;
    Vec2 _whiteUv{0.0f};
};

}  // namespace engine
