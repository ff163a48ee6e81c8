#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/gl/ScreenPainter.h"

namespace engine {

class GlProgram;
class QuadBatch;
class SpriteTextures;
class TextLayoutCache;

/// The GL backend's interface pass: rectangles, rounded panels and their shadows, pictures and
/// outlined text, batched in drawing order, sent in one upload and drawn with the quad shader, one call
/// per run of quads that share a texture. Needs the backend's GL context current.
class GlScreenPainter final : public ScreenPainter {
public:
    /// `fontTexture` holds the bitmap of the font `texts` lays out with (may both be absent: text is
    /// then left out). Pictures are looked up in `spriteFolder`.
    GlScreenPainter(const GlProgram& quadProgram, TextLayoutCache* texts, unsigned fontTexture,
                    std::string spriteFolder);
    ~GlScreenPainter() override;
    GlScreenPainter(const GlScreenPainter&) = delete;
    GlScreenPainter& operator=(const GlScreenPainter&) = delete;

    /// Starts a frame of `screen` pixels with the identity transform.
    void Begin(const Vec2& screen);
    /// Draws what is left of the frame; the draw calls it made since Begin.
    int End();

    Vec2 ScreenSize() const override { return _screen; }
    void SetTransform(const glm::mat3& toScreen) override { _transform = toScreen; }
    void FillRect(const Vec2& min, const Vec2& size, Color color) override;
    void FillRoundedRect(const Vec2& min, const Vec2& size, float radius, float softness,
                         Color color) override;
    bool DrawSprite(const std::string& spriteId, const Vec2& min, const Vec2& size, Color color) override;
    void DrawText(std::string_view utf8, const Vec2& position, float lineHeight, const Vec2& anchor,
                  Color color, const TextOutline& outline = {}) override;
    Vec2 MeasureText(std::string_view utf8, float lineHeight) const override;
    /// The discs RoundedRectSlices cuts rounded rectangles from, for the world's plates as well.
    unsigned ShapeTexture() const { return _shapeTexture; }

private:
    struct Run {
        unsigned texture = 0;
        std::size_t first = 0;
    };

    void Use(unsigned texture);
    void Quad(const Vec2& min, const Vec2& max, const Vec2& uvMin, const Vec2& uvMax, Color color);

    const GlProgram& _program;
    TextLayoutCache* _texts;
    unsigned _fontTexture;
    unsigned _shapeTexture = 0;
    unsigned _current = 0;
    int _drawCalls = 0;
    int _transformUniform = -1;
    int _atlasUniform = -1;
    Vec2 _screen{0.0f};
    glm::mat3 _transform{1.0f};
    glm::mat4 _projection{1.0f};
    std::unique_ptr<QuadBatch> _batch;
    std::unique_ptr<SpriteTextures> _sprites;
    std::vector<Run> _runs;
};

}  // namespace engine
