#pragma once

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/shared/Window.h"

namespace game {

/// The window on the component's own object; a missing one is reported once, naming who needed it.
inline Window* OwnWindow(const engine::Component& component, const char* who) {
    Window* window = component.GetComponent<Window>();
    if (window == nullptr)
        engine::log::Error("{} \"{}\": no Window on its object; it shows nothing", who,
                           component.GetGameObject().GetName());
    return window;
}

/// The nearest window on the component's object or above it, reported the same way when missing.
inline Window* NearestWindow(const engine::Component& component, const char* who) {
    Window* window = component.GetComponentInParent<Window>(true);
    if (window == nullptr)
        engine::log::Error("{} \"{}\": no Window on its object or above it", who,
                           component.GetGameObject().GetName());
    return window;
}

}  // namespace game
