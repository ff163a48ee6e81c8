#pragma once

#include <vector>

#include "engine/ui/TextFitCache.h"

namespace engine {

class Assets;
class Canvas;
class SceneManager;
class ScreenPainter;

/// Paints the interface of every loaded scene over the world: canvases from the lowest sort order up
/// (equal orders in scene order), inside each one parents before children in hierarchy order, so what
/// is drawn last lies on top, as taps see it. Images are their rectangles (rounded, soft-edged, or the
/// picture their sprite names, filled from the left by their fill amount), labels their text fitted
/// to its box with its outline, interface particle effects their sparks in the looks of `assets`;
/// fading groups fade all of them, rotations turn them about their pivots, and what lies on a pressed
/// button (its face) sinks a little onto the button's own image.
class CanvasPainter {
public:
    static void Paint(SceneManager& scenes, ScreenPainter& painter, const Assets* assets = nullptr);

    /// Paints as Paint does, frame after frame: a label's text is fitted to its box again only when its
    /// text, font size or box changed, and once its lists have grown a frame allocates nothing.
    void PaintFrame(SceneManager& scenes, ScreenPainter& painter, const Assets* assets);

private:
    std::vector<Canvas*> _canvases;
    TextFitCache _fits;
};

}  // namespace engine
