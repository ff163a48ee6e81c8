#include "engine/render/gl/FontAtlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr float kBakePixelHeight = 48.0f;
constexpr int kAtlasWidth = 2048;
constexpr int kAtlasHeight = 1024;
constexpr char32_t kReplacement = 0xFFFD;
constexpr int kWhiteRows = 4;

constexpr char32_t kLastCodePoint = 0x10FFFF;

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
        GlyphRange range = r;
        range.count = static_cast<int>(
            std::min<char32_t>(static_cast<char32_t>(range.count), kLastCodePoint - range.first + 1));
        if (total + range.count > FontAtlas::kMaxGlyphs) {
            log::Warning(
                "[RENDER] Font \"{}\": more than {} glyphs asked for; the code points from {} on are left "
                "out.",
                path, FontAtlas::kMaxGlyphs,
                CodePointName(range.first + static_cast<char32_t>(FontAtlas::kMaxGlyphs - total)));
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
    if (tables == 0 || data.size() < 12 + tables * 16)
        return false;
    for (std::size_t t = 0; t < tables; ++t) {
        const std::size_t entry = 12 + t * 16;
        const std::uint64_t offset = ReadBigEndian(data, entry + 8, 4);
        const std::uint64_t length = ReadBigEndian(data, entry + 12, 4);
        if (offset + length > data.size())
            return false;
    }
    return true;
}

}  // namespace

std::vector<char32_t> FontAtlas::DecodeUtf8(std::string_view utf8) {
    std::vector<char32_t> out;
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
        bool valid = i + static_cast<std::size_t>(extra) < utf8.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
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

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::string& path, std::span<const GlyphRange> asked) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        log::Error("[RENDER] Font \"{}\" cannot be opened; text is not drawn.", path);
        return nullptr;
    }
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (!LooksLikeFont(data) || !stbtt_InitFont(&info, data.data(), 0)) {
        log::Error("[RENDER] Font \"{}\" is not a TrueType font; text is not drawn.", path);
        return nullptr;
    }

    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    atlas->_width = kAtlasWidth;
    atlas->_height = kAtlasHeight;
    atlas->_bitmap.assign(static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight, 0);

    stbtt_pack_context pack;
    // The last rows stay out of the packing: a white block there lets plain rectangles share the
    // text's texture and draw call.
    if (!stbtt_PackBegin(&pack, atlas->_bitmap.data(), kAtlasWidth, kAtlasHeight - kWhiteRows, kAtlasWidth, 1,
                         nullptr)) {
        log::Error("[RENDER] Font \"{}\" could not be baked; text is not drawn.", path);
        return nullptr;
    }
    const std::vector<GlyphRange> glyphRanges = UsableRanges(asked, path);
    std::vector<std::vector<stbtt_packedchar>> packed;
    std::vector<stbtt_pack_range> ranges;
    for (const GlyphRange& r : glyphRanges) {
        packed.emplace_back(static_cast<std::size_t>(r.count));
        stbtt_pack_range range{};
        range.font_size = kBakePixelHeight;
        range.first_unicode_codepoint_in_range = static_cast<int>(r.first);
        range.num_chars = r.count;
        range.chardata_for_range = packed.back().data();
        ranges.push_back(range);
    }
    // Missing glyphs still pack (as empty boxes); any real failure leaves that range empty.
    stbtt_PackFontRanges(&pack, data.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
    stbtt_PackEnd(&pack);

    for (int y = kAtlasHeight - kWhiteRows + 1; y < kAtlasHeight; ++y)
        for (int x = 0; x < kWhiteRows - 1; ++x)
            atlas->_bitmap[static_cast<std::size_t>(y) * kAtlasWidth + x] = 255;
    atlas->_whiteUv = Vec2(1.5f / kAtlasWidth, (kAtlasHeight - 1.5f) / kAtlasHeight);

    const float scale = stbtt_ScaleForPixelHeight(&info, kBakePixelHeight);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    atlas->_ascent = static_cast<float>(ascent) * scale / kBakePixelHeight;
    atlas->_descent = static_cast<float>(descent) * scale / kBakePixelHeight;

    for (std::size_t r = 0; r < ranges.size(); ++r) {
        for (int c = 0; c < glyphRanges[r].count; ++c) {
            const char32_t cp = glyphRanges[r].first + static_cast<char32_t>(c);
            if (cp != ' ' && stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) == 0)
                continue;
            float x = 0.0f, y = 0.0f;
            stbtt_aligned_quad q;
            stbtt_GetPackedQuad(packed[r].data(), kAtlasWidth, kAtlasHeight, c, &x, &y, &q, 0);
            Glyph g;
            // stb measures y downwards from the baseline; ours goes up.
            g.min = Vec2(q.x0, -q.y1) / kBakePixelHeight;
            g.max = Vec2(q.x1, -q.y0) / kBakePixelHeight;
            g.uvMin = Vec2(q.s0, q.t1);
            g.uvMax = Vec2(q.s1, q.t0);
            g.advance = x / kBakePixelHeight;
            atlas->_glyphs.emplace(cp, g);
        }
    }
    return atlas;
}

const FontAtlas::Glyph* FontAtlas::FindGlyph(char32_t codePoint) const {
    if (auto it = _glyphs.find(codePoint); it != _glyphs.end())
        return &it->second;
    if (auto it = _glyphs.find(U'?'); it != _glyphs.end())
        return &it->second;
    return nullptr;
}

TextLayout FontAtlas::Layout(std::string_view utf8) const {
    TextLayout layout;
    const std::vector<char32_t> codePoints = DecodeUtf8(utf8);
    bool any = false;
    float baseline = 0.0f;
    std::size_t lineStart = 0;
    auto finishLine = [&](std::size_t end) {
        float width = 0.0f;
        for (std::size_t i = lineStart; i < end; ++i)
            if (const Glyph* g = FindGlyph(codePoints[i]))
                width += g->advance;
        float pen = -width * 0.5f;
        for (std::size_t i = lineStart; i < end; ++i) {
            const Glyph* g = FindGlyph(codePoints[i]);
            if (!g)
                continue;
            if (g->max.x > g->min.x && g->max.y > g->min.y)
                layout.glyphs.push_back(GlyphQuad{Vec2(pen, baseline) + g->min, Vec2(pen, baseline) + g->max,
                                                  g->uvMin, g->uvMax});
            pen += g->advance;
        }
        const Vec2 lineMin(-width * 0.5f, baseline + _descent);
        const Vec2 lineMax(width * 0.5f, baseline + _ascent);
        layout.min = any ? glm::min(layout.min, lineMin) : lineMin;
        layout.max = any ? glm::max(layout.max, lineMax) : lineMax;
        any = true;
        baseline -= 1.0f;
    };
    for (std::size_t i = 0; i < codePoints.size(); ++i)
        if (codePoints[i] == U'\n') {
            finishLine(i);
            lineStart = i + 1;
        }
    finishLine(codePoints.size());
    return layout;
}

}  // namespace engine
