#pragma once

namespace engine {

class SceneManager;
class ScreenPainter;

/// Paints the interface of every loaded scene over the world: canvases from the lowest sort order up
/// (equal orders in scene order), inside each one parents before children in hierarchy order, so what
/// is drawn last lies on top, as taps see it. Images are their coloured rectangles (filled from the
/// left by their fill amount), labels their text; fading groups fade both.
class CanvasPainter {
public:
    static void Paint(SceneManager& scenes, ScreenPainter& painter);
};

}  // namespace engine
