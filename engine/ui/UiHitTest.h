#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class SceneManager;
class Selectable;

/// What a pointer at one screen position would touch in every loaded scene.
struct UiHit {
    /// The top-most element under the pointer that stops taps, or null.
    GameObject* object = nullptr;
    /// The element that acts on the tap (on that object or above it), or null when there is none
    /// or it may not act now.
    Selectable* selectable = nullptr;
};

/// Finds the element a tap lands on. Canvases are searched from the highest sort order down (equal
/// orders: the later one first), and inside a canvas later objects in hierarchy order lie over
/// earlier ones and children over their parents. Inactive objects, disabled components and disabled
/// canvases are skipped; elements under a fading group that does not block input let the tap through;
/// under a non-interactable group they stop it without acting.
class UiHitTest {
public:
    /// `pointer` in pixels from the bottom-left of a screen of `screenSize` pixels.
    static UiHit Find(const SceneManager& scenes, const Vec2& pointer, const Vec2& screenSize);
    /// Shorthand for Find(...).selectable.
    static Selectable* FindSelectable(const SceneManager& scenes, const Vec2& pointer,
                                      const Vec2& screenSize);
};

}  // namespace engine
