/*
 * Turns a parent's layout into its child's, step by step from the top-most canvas down. Of looks
 * for that canvas, builds its Root and lets Below apply Child along the path to the object; a
 * caller already walking the tree, such as the hit test, can call Child directly. Each call
 * computes afresh from the current transforms.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace engine {

UiLayout UiLayout::Root(const Vec2& screenSize, float canvasScale, float bottomInset) {
    // A scale of zero or less counts as 1, which keeps the division below valid.
    const float s = canvasScale > 0.0f ? canvasScale : 1.0f;
    const Vec2 full = screenSize / s;
    // A screen of 1080 by 1920 at scale 2 is 540 by 960 units; an inset of 60 leaves 540 by 900,
    // starting at y = 60.
    const float inset = std::clamp(bottomInset, 0.0f, full.y);
    UiLayout layout;
    layout.local = ScreenRect{Vec2(0.0f, inset), Vec2(full.x, full.y - inset)};
    layout.scale = Vec2(s);
    return layout;
}

UiLayout UiLayout::Child(const GameObject& child) const {
    // These defaults fill the parent; the object's own position and scale still apply.
    Vec2 anchorMin(0.0f), anchorMax(1.0f), pivot(0.5f), sizeDelta(0.0f);
    if (const UiRect* rect = child.GetComponent<UiRect>()) {
        anchorMin = rect->AnchorMin();
        anchorMax = rect->AnchorMax();
        pivot = rect->Pivot();
        sizeDelta = rect->Size();
    }
    const Transform& transform = child.GetTransform();
    const Vec2 anchoredPosition(transform.LocalPosition());
    const Vec2 scaleSelf(transform.LocalScale());

    // Across a parent 400 wide, anchors both at 0.5 give an empty box at 200. With size 100, pivot
    // 0.5 and position 30, the pivot lands at 230 and the rectangle runs from 180 to 280.
    const Vec2 boxMin = local.min + local.size * anchorMin;
    const Vec2 boxSize = local.size * (anchorMax - anchorMin);
    const Vec2 size = boxSize + sizeDelta;
    const Vec2 pivotPoint = boxMin + boxSize * pivot + anchoredPosition;

    UiLayout result;
    result.local = ScreenRect{pivotPoint - size * pivot, size};
    // Scaling about the pivot: screen = offset + scale × (pivot + s × (p − pivot)).
    result.scale = scale * scaleSelf;
    // Keeps the pivot in place: with pivot 230, own scale 0.5 and an unscaled parent, the offset
    // is 115, so edges 180 and 280 land at 205 and 255.
    result.offset = offset + scale * (pivotPoint - scaleSelf * pivotPoint);
    return result;
}

namespace {

// From the root down to `object`, walked back up the parents rather than listed: laying out allocates
// nothing.
UiLayout Below(const UiLayout& rootLayout, const GameObject* root, const GameObject& object) {
    const GameObject* parent = object.GetParent();
    // Without a canvas root is null, and the climb ends at the object that has no parent.
    if (parent == nullptr || parent == root)
        return rootLayout.Child(object);
    return Below(rootLayout, root, *parent).Child(object);
}

}  // namespace

UiLayout UiLayout::Of(const GameObject& object, const Vec2& screenSize) {
    const GameObject* root = nullptr;
    const Canvas* canvas = nullptr;
    for (const GameObject* o = &object; o; o = o->GetParent()) {
        if (const Canvas* c = o->GetComponent<Canvas>()) {
            // The top-most canvas lays out the screen; inner ones are plain elements of it.
            canvas = c;
            root = o;
        }
    }
    UiLayout layout = canvas ? Root(screenSize, canvas->ScaleFactor(screenSize), canvas->BottomInset())
                             : Root(screenSize, 1.0f);
    // The canvas object takes the root layout as it is, so its own UiRect and transform play no
    // part.
    return &object == root ? layout : Below(layout, root, object);
}

}  // namespace engine
