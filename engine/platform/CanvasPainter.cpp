/*
 * Draws the scenes' canvases by walking each object tree from the root canvas down, parents before
 * children, so that children lie on top. Each object's rectangle comes from its layout, while
 * rotation and the sinking of pressed buttons travel down as a matrix. A shared PaintContext
 * carries the painter, assets, text cache and a count of switched-off buttons through the
 * recursion. Paint keeps nothing between calls; PaintFrame reuses its canvas list and fitted texts
 * from frame to frame.
 */
#include "engine/platform/CanvasPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Assets.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ParticleLook.h"
#include "engine/render/gl/ScreenPainter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextFit.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

// A pressed button's face sinks by this many reference pixels.
constexpr float kPressedDrop = 10.0f;
constexpr float kTurn = 6.2831853f;

// Gives the anchor as a fraction of the rectangle, with y pointing up. PaintLabel uses it twice:
// for the point in the rectangle and for the point of the text that is put there.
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

// Starts at the parent, so an object's own canvas does not count. It does not ask whether the
// canvas above is enabled.
bool HasCanvasAbove(const GameObject& object) {
    for (const GameObject* o = object.GetParent(); o; o = o->GetParent())
        if (o->GetComponent<Canvas>())
            return true;
    return false;
}

// glm matrices are stored by column, so the offset goes into the third column.
glm::mat3 Translation(const Vec2& by) {
    glm::mat3 m(1.0f);
    m[2] = Vec3(by, 1.0f);
    return m;
}

glm::mat3 Rotation(float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    glm::mat3 m(1.0f);
    m[0] = Vec3(c, s, 0.0f);
    m[1] = Vec3(-s, c, 0.0f);
    return m;
}

/// Turns about the object's pivot by its rotation about the screen's axis.
glm::mat3 Turned(const glm::mat3& parent, const GameObject& object, const ScreenRect& rect) {
    const Quat& q = object.GetTransform().LocalRotation();
    const float degrees = math::ToEulerDegrees(q).z;
    if (std::abs(degrees) < 1e-3f)
        return parent;
    const UiRect* uiRect = object.GetComponent<UiRect>();
    // A rectangle at (100, 50) of size (200, 40) with a pivot of 0.5 turns about (200, 70).
    const Vec2 pivot = rect.min + rect.size * (uiRect ? uiRect->Pivot() : Vec2(0.5f));
    // Reads from right to left: the pivot moves to the origin, the turn happens there, the pivot
    // moves back, and the parent's transform comes last.
    return parent * Translation(pivot) * Rotation(glm::radians(degrees)) * Translation(-pivot);
}

// Passed by reference through the whole walk, so whatever raises the count must lower it again.
// The assets may be null, and then no effects are drawn.
struct PaintContext {
    ScreenPainter& painter;
    const Assets* assets;
    TextFitCache* fits = nullptr;
    /// How many switched-off buttons (not interactable themselves) the object being painted lies in.
    int disabled = 0;
};

// A button that cannot act shows it: its base, face and caption turn towards grey and fade.
constexpr float kDisabledAlpha = 0.55f;
constexpr float kDisabledGrey = 0.7f;

// Moves each channel 70% of the way to the colour's brightness and leaves alpha alone. Pure red
// has a brightness of 0.3 and becomes (0.51, 0.21, 0.21).
Color Greyed(Color color) {
    const float grey = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
    return Color{color.r + (grey - color.r) * kDisabledGrey, color.g + (grey - color.g) * kDisabledGrey,
                 color.b + (grey - color.b) * kDisabledGrey, color.a};
}

void PaintImage(const Image& image, const ScreenRect& rect, float unit, Color color, ScreenPainter& painter) {
    // Filling cuts the width and keeps the left edge: an amount of 0.25 on a width of 200 draws
    // the left 50.
    const Vec2 size(rect.size.x * image.FillAmount(), rect.size.y);
    // If the sprite cannot be drawn, the image falls through to a plain shape in the same colour.
    if (!image.SpriteId().empty() && painter.DrawSprite(image.SpriteId(), rect.min, size, color))
        return;
    if (image.CornerRadius() > 0.0f || image.Softness() > 0.0f)
        painter.FillRoundedRect(rect.min, size, image.CornerRadius() * unit, image.Softness() * unit, color);
    else
        painter.FillRect(rect.min, size, color);
}

void PaintLabel(const TextLabel& label, const UiLayout& layout, float alpha, ScreenPainter& painter,
                TextFitCache* fits) {
    const ScreenRect rect = layout.OnScreen();
    const MeasureText measure = [&](std::string_view text) { return painter.MeasureText(text, 1.0f); };
    const float minFontSize = label.FontSize() * label.MinFontScale();
    // Holds the result when there is no cache, so that the reference below has something to refer
    // to in both cases.
    FittedText once;
    if (!fits)
        once = FitText(label.Text(), layout.local.size, label.FontSize(), minFontSize, measure);
    const FittedText& fitted =
        fits ? fits->Fit(&label, label.Text(), layout.local.size, label.FontSize(), minFontSize, measure)
             : once;
    const Vec2 anchor = AlignmentAnchor(label.Alignment());
    const TextOutline outline{Faded(label.OutlineColor(), alpha), label.OutlineWidth()};
    // Fitting is done in the layout's local units and scaled only here: a fitted size of 24 at a
    // scale of 1.5 is drawn at 36.
    painter.DrawText(fitted.text, rect.min + rect.size * anchor, fitted.fontSize * layout.scale.y, anchor,
                     Faded(label.GetColor(), alpha), outline);
}

// Works out every particle from the elapsed time alone, so nothing is stored per particle and the
// same moment always looks the same.
void PaintParticles(const ParticleEffect& effect, const ParticleLook& look, const ScreenRect& rect,
                    float unit, float alpha, const glm::mat3& transform, ScreenPainter& painter) {
    const float duration = effect.Duration() > 0.0f ? effect.Duration() : 1.0f;
    float t = effect.Elapsed() / duration;
    // Looping keeps the fraction: 5 seconds of a 2 second effect is 2.5, so t is 0.5. Otherwise t
    // stops at 1.
    t = effect.IsLooping() ? t - std::floor(t) : math::Clamp01(t);
    const Vec2 centre = rect.Center();
    const float size = look.size * (1.0f - look.shrink * t) * unit;
    const Color fade = math::Lerp(look.startColor, look.endColor, t);
    const std::size_t speeds = look.speeds.size();
    for (int i = 0; i < look.count; ++i) {
        // Evenly turned spokes spread the sparks without any random state, as in the world.
        const float angle = static_cast<float>(i) * look.spokeAngle;
        // Speeds, like the palette below, repeat when there are more particles than entries; an
        // empty list gives 0 instead of a modulo by zero.
        const float speed = (speeds ? look.speeds[static_cast<std::size_t>(i) % speeds] : 0.0f) * unit;
        const Vec2 offset(std::cos(angle) * speed * t,
                          std::sin(angle) * speed * t + (look.rise - look.fall * t) * t * speed);
        Color color = fade;
        if (!look.palette.empty()) {
            const Color tint = look.palette[static_cast<std::size_t>(i) % look.palette.size()];
            color = Color{fade.r * tint.r, fade.g * tint.g, fade.b * tint.b, fade.a * tint.a};
        }
        // Neighbouring particles spin in opposite directions.
        const float direction = i % 2 ? 1.0f : -1.0f;
        painter.SetTransform(transform * Translation(centre + offset) *
                             Rotation(angle + direction * look.spin * t * kTurn));
        painter.FillRect(Vec2(-size * 0.5f, -size * 0.3f), Vec2(size, size * 0.6f), Faded(color, alpha));
    }
    // Each particle replaced the painter's transform, so the object's own is put back.
    painter.SetTransform(transform);
}

// Draws one object and then its children. An inactive object ends the walk for its whole subtree.
void PaintObject(const GameObject& object, const UiLayout& layout, const glm::mat3& parentTransform,
                 PaintContext& context) {
    if (!object.ActiveInHierarchy())
        return;
    ScreenPainter& painter = context.painter;
    const ScreenRect rect = layout.OnScreen();
    const glm::mat3 transform = Turned(parentTransform, object, rect);
    painter.SetTransform(transform);

    const Image* image = object.GetComponent<Image>();
    const TextLabel* label = object.GetComponent<TextLabel>();
    const ParticleEffect* effect = object.GetComponent<ParticleEffect>();
    const bool drawsImage = image && image->IsEnabled();
    const bool drawsLabel = label && label->IsEnabled() && !label->Text().empty();
    const bool drawsEffect =
        effect && context.assets && effect->IsEnabled() && effect->InInterface() && effect->IsPlaying();
    const Selectable* selectable = object.GetComponent<Selectable>();
    // Counts the object's own state as well as the buttons around it, because the context is
    // raised only later, for the children.
    const bool disabled = context.disabled > 0 || (selectable && !selectable->Interactable());
    if (drawsImage || drawsLabel || drawsEffect) {
        const float alpha = FadingGroup::EffectOn(object).alpha * (disabled ? kDisabledAlpha : 1.0f);
        if (drawsImage && alpha > 0.0f) {
            const Color color = disabled ? Greyed(image->GetColor()) : image->GetColor();
            PaintImage(*image, rect, layout.scale.y, Faded(color, alpha), painter);
        }
        if (drawsLabel && alpha > 0.0f)
            PaintLabel(*label, layout, alpha, painter, context.fits);
        if (drawsEffect && alpha > 0.0f && context.assets->Has<ParticleLook>(effect->LookId()))
            PaintParticles(*effect, *context.assets->Find<ParticleLook>(effect->LookId()), rect,
                           layout.scale.y, alpha, transform, painter);
    }
    // A pressed button's face (what lies on it) sinks onto its own image, which stays as its base.
    const bool pressed = selectable && selectable->IsPressed() && selectable->IsInteractableInHierarchy();
    // Multiplied from the left, the drop applies after all rotation, so the face sinks straight
    // down the screen even on a turned button. At a scale of 1.5 it sinks by 15 pixels.
    const glm::mat3 inner =
        pressed ? Translation(Vec2(0.0f, -kPressedDrop * layout.scale.y)) * transform : transform;
    const bool opensDisabled = selectable && !selectable->Interactable();
    if (opensDisabled)
        ++context.disabled;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const GameObject& child = object.GetChild(i);
        PaintObject(child, layout.Child(child), inner, context);
    }
    // Lowered once the children are done, so that siblings are not greyed too. A count, unlike a
    // flag, stays right when switched-off buttons are nested.
    if (opensDisabled)
        --context.disabled;
}

// Gathers the outermost active canvases, sorts them by order and paints the lowest first, so
// higher ones cover it. The list is the caller's, so its memory can be reused.
void PaintCanvases(SceneManager& scenes, PaintContext& context, std::vector<Canvas*>& canvases) {
    canvases.clear();
    for (Canvas* canvas : scenes.GetRegistries().Of<Canvas>())
        // An inner canvas is laid out and drawn as part of the one around it.
        if (canvas->IsActiveAndEnabled() && !HasCanvasAbove(canvas->GetGameObject()))
            canvases.push_back(canvas);
    // Insertion keeps equal orders in scene order, as a stable sort would, without its buffer.
    for (std::size_t i = 1; i < canvases.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases[j]->SortOrder() < canvases[j - 1]->SortOrder(); --j)
            std::swap(canvases[j], canvases[j - 1]);
    ScreenPainter& painter = context.painter;
    const Vec2 screen = painter.ScreenSize();
    for (const Canvas* canvas : canvases)
        PaintObject(canvas->GetGameObject(),
                    UiLayout::Root(screen, canvas->ScaleFactor(screen), canvas->BottomInset()),
                    glm::mat3(1.0f), context);
    // Leaves the painter without the last object's rotation for whatever is drawn next.
    painter.SetTransform(glm::mat3(1.0f));
}

}  // namespace

void CanvasPainter::Paint(SceneManager& scenes, ScreenPainter& painter, const Assets* assets) {
    std::vector<Canvas*> canvases;
    PaintContext context{painter, assets, nullptr};
    PaintCanvases(scenes, context, canvases);
}

void CanvasPainter::PaintFrame(SceneManager& scenes, ScreenPainter& painter, const Assets* assets) {
    PaintContext context{painter, assets, &_fits};
    PaintCanvases(scenes, context, _canvases);
    // Comes after all canvases, once every label of this frame has gone through the cache.
    _fits.EndFrame();
}

}  // namespace engine
