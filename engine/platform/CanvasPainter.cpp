#include "engine/platform/CanvasPainter.h"

#include <algorithm>
#include <vector>

#include "engine/render/gl/ScreenPainter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiLayout.h"

namespace engine {

namespace {

Vec2 AlignmentAnchor(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::TopLeft:
            return {0.0f, 1.0f};
        case TextAlignment::Top:
            return {0.5f, 1.0f};
        case TextAlignment::TopRight:
            return {1.0f, 1.0f};
        case TextAlignment::Left:
            return {0.0f, 0.5f};
        case TextAlignment::Center:
            return {0.5f, 0.5f};
        case TextAlignment::Right:
            return {1.0f, 0.5f};
        case TextAlignment::BottomLeft:
            return {0.0f, 0.0f};
        case TextAlignment::Bottom:
            return {0.5f, 0.0f};
        case TextAlignment::BottomRight:
            return {1.0f, 0.0f};
    }
    return {0.5f, 0.5f};
}

Color Faded(Color color, float alpha) {
    return SetAlpha(color, color.a * alpha);
}

bool HasCanvasAbove(const GameObject& object) {
    for (const GameObject* o = object.GetParent(); o; o = o->GetParent())
        if (o->GetComponent<Canvas>())
            return true;
    return false;
}

void PaintObject(const GameObject& object, const UiLayout& layout, ScreenPainter& painter) {
    if (!object.ActiveInHierarchy())
        return;
    const Image* image = object.GetComponent<Image>();
    const TextLabel* label = object.GetComponent<TextLabel>();
    const bool drawsImage = image && image->IsEnabled();
    const bool drawsLabel = label && label->IsEnabled() && !label->Text().empty();
    if (drawsImage || drawsLabel) {
        const float alpha = FadingGroup::EffectOn(object).alpha;
        const ScreenRect rect = layout.OnScreen();
        if (drawsImage && alpha > 0.0f)
            painter.FillRect(rect.min, Vec2(rect.size.x * image->FillAmount(), rect.size.y),
                             Faded(image->GetColor(), alpha));
        if (drawsLabel && alpha > 0.0f) {
            const Vec2 anchor = AlignmentAnchor(label->Alignment());
            painter.DrawText(label->Text(), rect.min + rect.size * anchor, label->FontSize() * layout.scale.y,
                             anchor, Faded(label->GetColor(), alpha));
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const GameObject& child = object.GetChild(i);
        PaintObject(child, layout.Child(child), painter);
    }
}

}  // namespace

void CanvasPainter::Paint(SceneManager& scenes, ScreenPainter& painter) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : scenes.GetRegistries().Of<Canvas>())
        // An inner canvas is laid out and drawn as part of the one around it.
        if (canvas->IsActiveAndEnabled() && !HasCanvasAbove(canvas->GetGameObject()))
            canvases.push_back(canvas);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });
    const Vec2 screen = painter.ScreenSize();
    for (const Canvas* canvas : canvases)
        PaintObject(canvas->GetGameObject(),
                    UiLayout::Root(screen, canvas->ScaleFactor(screen), canvas->BottomInset()), painter);
}

}  // namespace engine
