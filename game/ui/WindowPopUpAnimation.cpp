/*
 * Slides an element between its resting place and a point below it as the parent window opens and
 * closes. The window's events set the direction and the starting end of the timer; Update then
 * moves the timer and derives the position from it until the far end is reached.
 */
#include "game/ui/WindowPopUpAnimation.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/shared/Window.h"

namespace game {

void WindowPopUpAnimation::Construct(const engine::Time& time) {
    _time = &time;
}

void WindowPopUpAnimation::Awake() {
    _transformCached = &GetTransform();
    // This is the resting place each slide is measured from, so the element must already stand
    // there when Awake runs.
    _startingLocalPosition = _transformCached->LocalPosition();
    _parentWindow = GetComponentInParent<Window>(true);
    if (Window* window = _parentWindow.Get()) {
        _connections.Add(window->Opened().Connect(this, &WindowPopUpAnimation::OnWindowOpened));
        _connections.Add(window->Closed().Connect(this, &WindowPopUpAnimation::OnWindowClosed));
    } else {
        engine::log::Warning("WindowPopUpAnimation \"{}\": no window on its object or above; it never moves",
                             GetGameObject().GetName());
    }
}

void WindowPopUpAnimation::OnWindowOpened() {
    _animating = true;
    _showing = true;
    // Each slide starts from its end, so reopening during a close jumps to the bottom first.
    _animationTimer = 0.0f;
}

void WindowPopUpAnimation::OnWindowClosed() {
    _animating = true;
    _showing = false;
    _animationTimer = 1.0f;
}

void WindowPopUpAnimation::Update() {
    if (!_animating || _time == nullptr)
        return;
    const float direction = _showing ? 1.0f : -1.0f;
    _animationTimer =
        engine::math::Clamp01(_animationTimer + _time->DeltaTime() * kAnimationSpeed * direction);
    // At a timer of 0.4 the element sits 30 * 0.6 = 18 units below its place.
    _transformCached->SetLocalPosition(_startingLocalPosition + engine::Vec3(0.0f, -1.0f, 0.0f) *
                                                                    kPositionDisplacement *
                                                                    (1.0f - _animationTimer));
    if ((_showing && _animationTimer >= 1.0f) || (!_showing && _animationTimer <= 0.0f))
        _animating = false;
}

}  // namespace game
