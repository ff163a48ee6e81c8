#pragma once

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

/// The button on the component's own object; a missing one is reported, naming who needed it.
inline engine::Button* OwnButton(const engine::Component& component, const char* who) {
    engine::Button* button = component.GetComponent<engine::Button>();
    if (button == nullptr)
        engine::log::Error("{} \"{}\": no Button on its object; taps do nothing", who,
                           component.GetGameObject().GetName());
    return button;
}

}  // namespace game
