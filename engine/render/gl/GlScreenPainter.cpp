/*
 * Turns rectangles, rounded boxes, sprites and text into textured quads, gathered on the CPU
 * between Begin and End and drawn when End is called. Each drawing method first picks its texture
 * through Use, which opens a new run when the texture changes, then adds corners through Quad,
 * which applies the transform in force at that moment. Submission order is kept, so later quads
 * land over earlier ones. Plain and rounded rectangles share one generated mask texture, so mixing
 * them does not split a run.
 */
#include "engine/render/gl/GlScreenPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/CoverageTexture.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/QuadBatch.h"
#include "engine/render/gl/RoundedRectSlices.h"
#include "engine/render/gl/SpriteTextures.h"
#include "engine/render/gl/TextLayoutCache.h"

namespace engine {

namespace {

// Two discs side by side: a crisp one for rounded corners and a blurred one for shadows. Their
// quarters are the corners of a rounded rectangle, their middle rows and columns its edges.
constexpr int kCell = 128;
// The centre of the left, crisp disc: texel (64, 64) of the 256 by 128 mask, where coverage is
// full even after linear filtering.
const Vec2 kWhiteUv{0.25f, 0.5f};

std::vector<std::uint8_t> MakeShapes() {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kCell) * 2 * kCell);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            // Distance from the cell's centre to the texel's centre, in cell widths, so the disc's
            // rim lies at 0.5 and the cell's corners fall outside it.
            const float d = std::hypot(x + 0.5f - kCell * 0.5f, y + 0.5f - kCell * 0.5f) / kCell;
            // A ramp one texel wide: coverage is one half exactly on the rim, which keeps the
            // curve antialiased.
            const float crisp = std::clamp((0.5f - d) * kCell + 0.5f, 0.0f, 1.0f);
            // Full inside a distance of 0.1 and zero from 0.5 outwards, smoothed at both ends; at
            // 0.3, t is 0.5 and so is the coverage.
            const float t = std::clamp((0.5f - d) / 0.4f, 0.0f, 1.0f);
            const float soft = t * t * (3.0f - 2.0f * t);
            const std::size_t row = static_cast<std::size_t>(y) * kCell * 2;
            pixels[row + x] = static_cast<std::uint8_t>(std::lround(crisp * 255.0f));
            pixels[row + kCell + x] = static_cast<std::uint8_t>(std::lround(soft * 255.0f));
        }
    return pixels;
}

// Length of a transformed unit step along one axis, so rotation does not change it: a column of
// (0, 2) gives 2.
float AxisScale(const glm::mat3& m, int column) {
    return glm::length(Vec2(m[column]));
}

}  // namespace

// The program is kept by reference and the text cache by plain pointer, so both must outlive the
// painter.
GlScreenPainter::GlScreenPainter(const GlProgram& quadProgram, TextLayoutCache* texts, unsigned fontTexture,
                                 std::string spriteFolder)
    : _program(quadProgram),
      _texts(texts),
      _fontTexture(fontTexture),
      _batch(std::make_unique<QuadBatch>()),
      _sprites(std::make_unique<SpriteTextures>(std::move(spriteFolder))) {
    _transformUniform = _program.Uniform("uTransform");
    _atlasUniform = _program.Uniform("uAtlas");
    const std::vector<std::uint8_t> shapes = MakeShapes();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // A coverage mask reads as white with that coverage, like the font's atlas.
    UploadCoverage(kCell * 2, kCell, shapes.data());
    // OpenGL's default minifying filter reads mipmaps, and a texture with a single level would be
    // incomplete under it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // With the default repeat, filtering at the left edge of the crisp disc would blend in texels
    // from the far side of the blurred one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    _shapeTexture = texture;
}

GlScreenPainter::~GlScreenPainter() {
    const GLuint texture = _shapeTexture;
    glDeleteTextures(1, &texture);
}

void GlScreenPainter::Begin(const Vec2& screen) {
    _screen = screen;
    _transform = glm::mat3(1.0f);
    // Puts the origin at the bottom left with y pointing up, one unit to a pixel.
    _projection = glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f);
    _drawCalls = 0;
    _current = 0;
    _runs.clear();
    _batch->Clear();
}

int GlScreenPainter::End() {
    if (_batch->IsEmpty())
        return 0;
    _batch->Upload();
    _program.Use();
    // Vertices already carry their transform, so the shader gets the projection alone and one
    // upload can mix quads drawn under different transforms.
    glUniformMatrix4fv(_transformUniform, 1, GL_FALSE, glm::value_ptr(_projection));
    glUniform1i(_atlasUniform, 0);
    glActiveTexture(GL_TEXTURE0);
    for (std::size_t i = 0; i < _runs.size(); ++i) {
        // A run stores only its start and ends where the next begins: starts of 0 and 24 in a
        // batch of 36 vertices draw 24, then 12.
        const std::size_t end = i + 1 < _runs.size() ? _runs[i + 1].first : _batch->VertexCount();
        // A run stays empty when text selects the font texture but its layout holds no glyphs.
        if (end == _runs[i].first)
            continue;
        glBindTexture(GL_TEXTURE_2D, _runs[i].texture);
        _batch->Draw(_runs[i].first, end - _runs[i].first);
        ++_drawCalls;
    }
    _batch->Clear();
    _runs.clear();
    return _drawCalls;
}

// Quads that share a texture are one run, and one draw call at the end of the frame.
void GlScreenPainter::Use(unsigned texture) {
    // The texture remembered from before counts only while a run is open, since End clears the
    // runs but not `_current`.
    if (texture == _current && !_runs.empty())
        return;
    // The last run received no vertices, so it is given the new texture instead of leaving an
    // empty run behind.
    if (!_runs.empty() && _runs.back().first == _batch->VertexCount())
        _runs.back().texture = texture;
    else
        _runs.push_back(Run{texture, _batch->VertexCount()});
    _current = texture;
}

void GlScreenPainter::Quad(const Vec2& min, const Vec2& max, const Vec2& uvMin, const Vec2& uvMax,
                           Color color) {
    // The third coordinate of 1 lets the matrix's translation take effect.
    auto at = [&](float x, float y) { return Vec3(Vec2(_transform * Vec3(x, y, 1.0f)), 0.0f); };
    _batch->Add(at(min.x, min.y), at(max.x, min.y), at(max.x, max.y), at(min.x, max.y), uvMin, uvMax, color);
}

void GlScreenPainter::FillRect(const Vec2& min, const Vec2& size, Color color) {
    // Returning before Use keeps an invisible rectangle from breaking the current run.
    if (size.x <= 0.0f || size.y <= 0.0f || color.a <= 0.0f)
        return;
    Use(_shapeTexture);
    Quad(min, min + size, kWhiteUv, kWhiteUv, color);
}

void GlScreenPainter::FillRoundedRect(const Vec2& rectMin, const Vec2& rectSize, float radius, float softness,
                                      Color color) {
    if (rectSize.x <= 0.0f || rectSize.y <= 0.0f || color.a <= 0.0f)
        return;
    softness = std::max(softness, 0.0f);
    radius = std::max(radius, 0.0f);
    if (radius <= 0.0f && softness <= 0.0f) {
        FillRect(rectMin, rectSize, color);
        return;
    }
    Use(_shapeTexture);
    // A soft edge fades out across `softness` centred on the rectangle's edge.
    const Vec2 min = rectMin - Vec2(softness * 0.5f);
    const Vec2 max = rectMin + rectSize + Vec2(softness * 0.5f);
    // The box has grown by half the softness on each side and the corners by all of it: 200 by 80
    // with radius 10 and softness 20 becomes 220 by 100 with corners of 30.
    const RoundedRectSlices slices = RoundedRectSlices::Of(min, max, radius + softness, softness > 0.0f);
    for (int i = 0; i < slices.count; ++i) {
        const RoundedRectSlice& piece = slices.pieces[static_cast<std::size_t>(i)];
        Quad(piece.min, piece.max, piece.uvMin, piece.uvMax, color);
    }
}

// False means only that no texture was found for the sprite; an empty size returns true without
// looking it up.
bool GlScreenPainter::DrawSprite(const std::string& spriteId, const Vec2& min, const Vec2& size,
                                 Color color) {
    if (size.x <= 0.0f || size.y <= 0.0f)
        return true;
    // The lookup size is in screen pixels, so the transform's scale counts: a width of 32 under a
    // scale of 2 asks for the step for 64.
    const int w = SpriteTextures::StepSize(size.x * AxisScale(_transform, 0));
    const int h = SpriteTextures::StepSize(size.y * AxisScale(_transform, 1));
    const unsigned texture = _sprites->Find(spriteId, w, h);
    if (!texture)
        return false;
    // Tested after the lookup, so a fully transparent sprite still reports whether its picture was
    // found.
    if (color.a <= 0.0f)
        return true;
    Use(texture);
    // The picture's top row is the texture's first.
    Quad(min, min + size, Vec2(0.0f, 1.0f), Vec2(1.0f, 0.0f), color);
    return true;
}

Vec2 GlScreenPainter::MeasureText(std::string_view utf8, float lineHeight) const {
    if (!_texts || utf8.empty())
        return Vec2(0.0f);
    // Layouts are kept for a line height of 1 and scaled here; the current transform is not
    // included.
    return _texts->Get(utf8).Size() * lineHeight;
}

void GlScreenPainter::DrawText(std::string_view utf8, const Vec2& position, float lineHeight,
                               const Vec2& anchor, Color color, const TextOutline& outline) {
    if (!_texts || utf8.empty() || lineHeight <= 0.0f || color.a <= 0.0f)
        return;
    Use(_fontTexture);
    const TextLayout& layout = _texts->Get(utf8);
    // The anchor is the fraction of the text's box that lands on `position`. A layout of size (4,
    // 1) with min (0, -0.25), at line height 20, anchor (0.5, 0.5) and position (200, 100), gives
    // origin (160, 95), so the box starts at (160, 90).
    const Vec2 origin = position - anchor * (layout.Size() * lineHeight) - layout.min * lineHeight;
    auto glyphs = [&](const Vec2& shift, Color tint) {
        for (const GlyphQuad& g : layout.glyphs)
            Quad(origin + shift + g.min * lineHeight, origin + shift + g.max * lineHeight, g.uvMin, g.uvMax,
                 tint);
    };
    // The rim goes in before the letters so that they cover its middle. It costs sixteen extra
    // quads for each glyph.
    if (outline.width > 0.0f && outline.color.a > 0.0f) {
        // Copies pushed out all round make the rim; sixteen keep it round on large text.
        const float r = outline.width * lineHeight;
        // Multiplying by the text's alpha fades the rim along with the letters: 0.8 under text at
        // 0.5 gives 0.4.
        const Color rim = SetAlpha(outline.color, outline.color.a * color.a);
        constexpr int kCopies = 16;
        for (int i = 0; i < kCopies; ++i) {
            const float a = static_cast<float>(i) * 6.2831853f / kCopies;
            glyphs(Vec2(std::cos(a), std::sin(a)) * r, rim);
        }
    }
    glyphs(Vec2(0.0f), color);
}

}  // namespace engine
