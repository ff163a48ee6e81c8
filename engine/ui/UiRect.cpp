/*
 * Holds the anchors itself but keeps the position in the object's Transform, so a change through
 * either shows in both. Screen rectangles are worked out by UiLayout on each call.
 */
#include "engine/ui/UiRect.h"

#include "engine/scene/Transform.h"
#include "engine/ui/UiLayout.h"

namespace engine {

void UiRect::SetAnchors(const Vec2& min, const Vec2& max) {
    _anchorMin = Vec2(math::Clamp01(min.x), math::Clamp01(min.y));
    _anchorMax = Vec2(math::Clamp01(max.x), math::Clamp01(max.y));
}

Vec2 UiRect::AnchoredPosition() const {
    return Vec2(GetTransform().LocalPosition());
}

void UiRect::SetAnchoredPosition(const Vec2& position) {
    Transform& transform = GetTransform();
    // The position has only x and y, so the existing z is carried over.
    transform.SetLocalPosition(Vec3(position, transform.LocalPosition().z));
}

ScreenRect UiRect::ComputeScreenRect(const Vec2& screenSize) const {
    return UiLayout::Of(GetGameObject(), screenSize).OnScreen();
}

}  // namespace engine
