/*
 * Turns a font file into one coverage bitmap with a table of glyph boxes, and lays out text from
 * that table. Loading reads the file, checks its table directory, opens it through SDL_ttf, packs
 * the inked part of each glyph onto shelves, then trims the bitmap and corrects the texture
 * coordinates to match. Layout needs only the finished table: it decodes UTF-8, looks up each code
 * point and places quads around the origin. Boxes, advances and layouts are measured in line
 * heights with y upwards, while bitmap rows run downwards.
 */
#include "engine/render/gl/FontAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Glyphs are baked this large (points at 72 dpi, about pixels) and scaled down when drawn.
constexpr int kBakePointSize = 48;
// The height is a ceiling for packing; the finished atlas is cut to the rows in use. The width
// stays fixed, which the trimming relies on.
constexpr int kAtlasWidth = 2048;
constexpr int kAtlasHeight = 1024;
constexpr char32_t kReplacement = 0xFFFD;
// One blank row and three white ones, kept clear at the bottom of the atlas.
constexpr int kWhiteRows = 4;

constexpr char32_t kLastCodePoint = 0x10FFFF;

// Writes at least four hex digits, so U'A' reads U+0041; even eight digits fit the buffer with the
// prefix and the terminator.
std::string CodePointName(char32_t cp) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
    return text;
}

// The ranges worth packing: empty or out-of-Unicode ones dropped, the total kept to what fits.
std::vector<GlyphRange> UsableRanges(std::span<const GlyphRange> asked, const std::string& path) {
    std::vector<GlyphRange> usable;
    int total = 0;
    for (const GlyphRange& r : asked) {
        if (r.count <= 0 || r.first > kLastCodePoint) {
            log::Warning("[RENDER] Font \"{}\": glyph range from {} with {} code points is empty; skipped.",
                         path, CodePointName(r.first), r.count);
            continue;
        }
        // The count is known to be positive here, so the cast below cannot turn a negative one
        // into a huge one. A range from U+10FFF0 with 100 code points is cut to 16.
        GlyphRange range = r;
        range.count = static_cast<int>(
            std::min<char32_t>(static_cast<char32_t>(range.count), kLastCodePoint - range.first + 1));
        if (total + range.count > FontAtlas::kMaxGlyphs) {
            log::Warning(
                "[RENDER] Font \"{}\": more than {} glyphs asked for; the code points from {} on are left "
                "out.",
                path, FontAtlas::kMaxGlyphs,
                CodePointName(range.first + static_cast<char32_t>(FontAtlas::kMaxGlyphs - total)));
            // The part of the range that still fits is kept. The total then reaches the limit,
            // which ends the loop and leaves out the ranges after it.
            range.count = FontAtlas::kMaxGlyphs - total;
        }
        if (range.count > 0)
            usable.push_back(range);
        total += range.count;
        if (total >= FontAtlas::kMaxGlyphs)
            break;
    }
    return usable;
}

// Reads `bytes` bytes, at most 4, most significant first: 00 0C gives 12. The caller must have
// checked that they lie inside the data.
std::uint32_t ReadBigEndian(const std::vector<unsigned char>& data, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | data[at + static_cast<std::size_t>(i)];
    return value;
}

// The font reader trusts the file's table directory; a file that is not a single font with every
// table inside it is turned away before it gets there.
bool LooksLikeFont(const std::vector<unsigned char>& data) {
    if (data.size() < 12)
        return false;
    const std::uint32_t tag = ReadBigEndian(data, 0, 4);
    if (tag != 0x00010000u && tag != 0x74727565u /* true */ && tag != 0x4F54544Fu /* OTTO */)
        return false;
    const std::size_t tables = ReadBigEndian(data, 4, 2);
    // The directory is a 12-byte header followed by 16 bytes a table, and must be present in full
    // before its entries are read.
    if (tables == 0 || data.size() < 12 + tables * 16)
        return false;
    for (std::size_t t = 0; t < tables; ++t) {
        const std::size_t entry = 12 + t * 16;
        // Held in 64 bits so that the sum of two 32-bit values cannot wrap round and pass the
        // check below.
        const std::uint64_t offset = ReadBigEndian(data, entry + 8, 4);
        const std::uint64_t length = ReadBigEndian(data, entry + 12, 4);
        if (offset + length > data.size())
            return false;
    }
    return true;
}

}  // namespace

// Decodes leniently: a byte that starts no complete sequence gives one replacement character and
// decoding resumes at the very next byte, so damaged input costs a few characters and not the rest
// of the text.
std::vector<char32_t> FontAtlas::DecodeUtf8(std::string_view utf8) {
    std::vector<char32_t> out;
    // Each code point uses up at least one byte, so this is always enough.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            cp = lead & 0x1F;
            extra = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            cp = lead & 0x0F;
            extra = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            cp = lead & 0x07;
            extra = 3;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The sequence's last byte must still be inside the text; one cut off at the end is
        // invalid.
        bool valid = i + static_cast<std::size_t>(extra) < utf8.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            // Each following byte adds six bits: C3 A9 starts with 3, then 3 * 64 + 0x29 gives
            // 0xE9.
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// A font counts as usable only if it has both `A` and `0` of its own. The ranges asked for must
// therefore include them, or the fallback is taken even for a good font.
std::unique_ptr<FontAtlas> FontAtlas::LoadWithFallback(const std::string& path, const std::string& fallback,
                                                       std::span<const GlyphRange> ranges) {
    std::unique_ptr<FontAtlas> font = Load(path, ranges);
    // Blank labels everywhere, the gate signs too, are as bad as no font.
    if (font && font->HasGlyph(U'A') && font->HasGlyph(U'0'))
        return font;
    // A fallback that is the same file would only fail the same way again, so it is not tried.
    const bool falls = !fallback.empty() && fallback != path;
    const std::string then = falls ? "text is drawn in \"" + fallback + "\"" : "text is not drawn";
    if (font)
        log::Error("[RENDER] Font \"{}\" has no letters or digits (a damaged file?); {}.", path, then);
    else
        log::Warning("[RENDER] Without \"{}\", {}.", path, then);
    // The fallback's result is returned without the letter check and may be null. With no
    // fallback, the caller gets what the first load gave: null, or an atlas lacking letters or
    // digits.
    return falls ? Load(fallback, ranges) : std::move(font);
}

// Returns null when the file cannot be read or opened as a font. Glyphs that are missing or do not
// fit do not fail the load; they are just absent from the table.
std::unique_ptr<FontAtlas> FontAtlas::Load(const std::string& path, std::span<const GlyphRange> asked) {
    std::string text;
    std::string problem;
    if (!ReadWholeFile(path, text, problem)) {
        log::Error("[RENDER] Font \"{}\" cannot be read ({}); it gives no text.", path, problem);
        return nullptr;
    }
    const std::vector<unsigned char> data(text.begin(), text.end());
    if (!LooksLikeFont(data)) {
        log::Error("[RENDER] Font \"{}\" is not a TrueType font; it gives no text.", path);
        return nullptr;
    }
    // FreeType (behind SDL2_ttf) rasterises: it checks what it reads, so a damaged font is refused
    // instead of being trusted the way a bare TrueType baker trusts it.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        log::Error("[RENDER] Font \"{}\": the font library cannot start ({}); it gives no text.", path,
                   TTF_GetError());
        return nullptr;
    }
    struct FontCloser {
        void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    };
    // SDL_ttf reads from `data` for as long as the font is open, without a copy. `data` is
    // declared first and so destroyed last; the 1 hands the stream over to be closed with the
    // font.
    std::unique_ptr<TTF_Font, FontCloser> font(
        TTF_OpenFontRW(SDL_RWFromConstMem(data.data(), static_cast<int>(data.size())), 1, kBakePointSize));
    if (!font) {
        log::Error("[RENDER] Font \"{}\" cannot be opened ({}); it gives no text.", path, TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    // At least 1, because every measure below is divided by it.
    const int lineHeight = std::max(1, TTF_FontHeight(font.get()));
    const float unit = static_cast<float>(lineHeight);

    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    atlas->_width = kAtlasWidth;
    atlas->_height = kAtlasHeight;
    // Starts at full size and all zero, so the gaps between glyphs have no coverage.
    atlas->_bitmap.assign(static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight, 0);
    atlas->_ascent = static_cast<float>(TTF_FontAscent(font.get())) / unit;
    atlas->_descent = static_cast<float>(TTF_FontDescent(font.get())) / unit;

    // Glyphs go on shelves left to right; the last rows stay free for a white block that lets plain
    // rectangles share the text's texture and draw call.
    int shelfX = 1, shelfY = 1, shelfHeight = 0;
    bool full = false;
    const SDL_Color white{255, 255, 255, 255};
    for (const GlyphRange& range : UsableRanges(asked, path)) {
        for (int c = 0; c < range.count && !full; ++c) {
            const char32_t cp = range.first + static_cast<char32_t>(c);
            // The space is let through regardless, as it needs only an advance.
            if (cp != U' ' && !TTF_GlyphIsProvided32(font.get(), cp))
                continue;
            int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
            if (TTF_GlyphMetrics32(font.get(), cp, &minX, &maxX, &minY, &maxY, &advance) != 0)
                continue;
            Glyph glyph;
            glyph.advance = static_cast<float>(advance) / unit;
            std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rendered(
                cp == U' ' ? nullptr : TTF_RenderGlyph32_Blended(font.get(), cp, white), &SDL_FreeSurface);
            // Converted to a known layout in which alpha is the top byte of each 32-bit pixel,
            // which the reader below depends on.
            std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
                rendered ? SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr,
                &SDL_FreeSurface);
            if (!surface) {
                atlas->_glyphs.emplace(cp, glyph);  // nothing to draw, but it still advances the pen
                continue;
            }
            // The rendered cell is one line high with the baseline at the ascent; only its inked part
            // is kept.
            const auto alpha = [&](int x, int y) {
                // The pitch is in bytes and may exceed the row's pixels, so rows are stepped in
                // bytes before the cast.
                const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
                return static_cast<std::uint8_t>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
            };
            // The bounds start inside out; a glyph without a single inked pixel leaves them so,
            // and is then stored with its advance alone.
            int left = surface->w, right = -1, top = surface->h, bottom = -1;
            for (int y = 0; y < surface->h; ++y)
                for (int x = 0; x < surface->w; ++x)
                    if (alpha(x, y) != 0) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
            if (right < left) {
                atlas->_glyphs.emplace(cp, glyph);
                continue;
            }
            // Both bounds are inclusive, hence the 1.
            const int w = right - left + 1, h = bottom - top + 1;
            // One texel is kept free after each glyph, so filtering does not pick up its
            // neighbour. At shelfX 2000 a width of 47 still fits in 2048, while 48 opens a new
            // shelf below the tallest glyph of this one.
            if (shelfX + w + 1 > kAtlasWidth) {
                shelfX = 1;
                shelfY += shelfHeight + 1;
                shelfHeight = 0;
            }
            if (shelfY + h + 1 > kAtlasHeight - kWhiteRows) {
                log::Warning(
                    "[RENDER] Font \"{}\": the atlas is full at {}; later glyphs are drawn as \"?\".", path,
                    CodePointName(cp));
                // Leaves the inner loop here and the outer one through the check after it; glyphs
                // already packed stay valid.
                full = true;
                break;
            }
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    atlas->_bitmap[static_cast<std::size_t>(shelfY + y) * kAtlasWidth + shelfX + x] =
                        alpha(left + x, top + y);
            // The cell starts at the pen, or at the glyph's left edge when that reaches behind it.
            const float cellX = static_cast<float>(std::min(0, minX));
            const float ascentPx = static_cast<float>(TTF_FontAscent(font.get()));
            // Turns rows counted down from the cell's top into heights above the baseline. With an
            // ascent of 38, ink in rows 10 to 37 spans 0 to 28 pixels, so it stands right on the
            // baseline.
            glyph.min =
                Vec2(cellX + static_cast<float>(left), ascentPx - static_cast<float>(bottom + 1)) / unit;
            glyph.max =
                Vec2(cellX + static_cast<float>(right + 1), ascentPx - static_cast<float>(top)) / unit;
            // `min` is the glyph's lower left corner, so its v comes from the bottom row and is
            // the larger of the two.
            glyph.uvMin =
                Vec2(static_cast<float>(shelfX) / kAtlasWidth, static_cast<float>(shelfY + h) / kAtlasHeight);
            glyph.uvMax =
                Vec2(static_cast<float>(shelfX + w) / kAtlasWidth, static_cast<float>(shelfY) / kAtlasHeight);
            atlas->_glyphs.emplace(cp, glyph);
            shelfX += w + 1;
            // The next shelf starts below the tallest glyph on this one.
            shelfHeight = std::max(shelfHeight, h);
        }
        if (full)
            break;
    }

    // Only the rows the shelves reached are kept, the white block right under them: the atlas lives
    // in memory twice (here until uploaded, and in the driver), so empty rows are not free.
    const int height = std::min(shelfY + shelfHeight + 1, kAtlasHeight - kWhiteRows) + kWhiteRows;
    // With the last shelf at row 201 and 40 rows high, the height is 201 + 40 + 1 + 4 = 246.
    atlas->_height = height;
    // Cutting the tail leaves the glyphs where they are, since the row width does not change.
    atlas->_bitmap.resize(static_cast<std::size_t>(kAtlasWidth) * height);
    atlas->_bitmap.shrink_to_fit();
    // The v coordinates were divided by the full height and must now refer to the trimmed one: in
    // an atlas 246 rows high, row 123 goes from 123 / 1024 to 0.5.
    const float rescale = static_cast<float>(kAtlasHeight) / static_cast<float>(height);
    for (auto& [cp, glyph] : atlas->_glyphs) {
        glyph.uvMin.y *= rescale;
        glyph.uvMax.y *= rescale;
    }
    // Fills the last three rows of the first three columns; the row above them stays blank to part
    // the block from the glyphs.
    for (int y = height - kWhiteRows + 1; y < height; ++y)
        for (int x = 0; x < kWhiteRows - 1; ++x)
            atlas->_bitmap[static_cast<std::size_t>(y) * kAtlasWidth + x] = 255;
    // The centre of the block's middle texel, with white on all sides, so filtering still reads
    // full coverage.
    atlas->_whiteUv =
        Vec2(1.5f / kAtlasWidth, (static_cast<float>(height) - 1.5f) / static_cast<float>(height));
    return atlas;
}

// Falls back to `?` for a code point the atlas lacks, and gives null only when that is absent too.
// The pointer refers into the atlas's own table, so it must not outlive the atlas.
const FontAtlas::Glyph* FontAtlas::FindGlyph(char32_t codePoint) const {
    if (auto it = _glyphs.find(codePoint); it != _glyphs.end())
        return &it->second;
    if (auto it = _glyphs.find(U'?'); it != _glyphs.end())
        return &it->second;
    return nullptr;
}

// Centres each line on x = 0 and puts the first baseline at y = 0, the next at -1 and so on. The
// box covers every line from descent to ascent at its full advance width, not just the ink.
TextLayout FontAtlas::Layout(std::string_view utf8) const {
    TextLayout layout;
    const std::vector<char32_t> codePoints = DecodeUtf8(utf8);
    bool any = false;
    float baseline = 0.0f;
    std::size_t lineStart = 0;
    // Lays out the code points from `lineStart` up to `end`, which is excluded, so a newline
    // itself is never looked up.
    auto finishLine = [&](std::size_t end) {
        float width = 0.0f;
        for (std::size_t i = lineStart; i < end; ++i)
            if (const Glyph* g = FindGlyph(codePoints[i]))
                width += g->advance;
        // The width has to be summed before anything is placed: advances of 0.5 and 0.7 make 1.2,
        // so the pen starts at -0.6.
        float pen = -width * 0.5f;
        for (std::size_t i = lineStart; i < end; ++i) {
            const Glyph* g = FindGlyph(codePoints[i]);
            if (!g)
                continue;
            // A glyph without ink, such as a space, gives no quad but still moves the pen.
            if (g->max.x > g->min.x && g->max.y > g->min.y)
                layout.glyphs.push_back(GlyphQuad{Vec2(pen, baseline) + g->min, Vec2(pen, baseline) + g->max,
                                                  g->uvMin, g->uvMax});
            pen += g->advance;
        }
        const Vec2 lineMin(-width * 0.5f, baseline + _descent);
        const Vec2 lineMax(width * 0.5f, baseline + _ascent);
        // The first line sets the box outright, so the layout's initial values do not count
        // towards it.
        layout.min = any ? glm::min(layout.min, lineMin) : lineMin;
        layout.max = any ? glm::max(layout.max, lineMax) : lineMax;
        any = true;
        baseline -= 1.0f;
    };
    for (std::size_t i = 0; i < codePoints.size(); ++i)
        if (codePoints[i] == U'\n') {
            finishLine(i);
            // Moved only after the line is finished, because the lambda reads it by reference.
            lineStart = i + 1;
        }
    // The last line has no newline to end it. This runs for empty text too, which gives a box of
    // no width and one line's height; a trailing newline likewise adds an empty line.
    finishLine(codePoints.size());
    return layout;
}

}  // namespace engine
