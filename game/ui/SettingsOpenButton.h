#pragma once

#include "engine/core/Connections.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
}

namespace game {

/// Asks for the settings window without knowing it: the window listens to the class-wide request.
class SettingsOpenButton final : public engine::Component {
public:
    static engine::Subscribable<>& SettingsWindowRequested() { return RequestEvent(); }

protected:
    void Awake() override;

private:
    static engine::Event<>& RequestEvent();
    void OnButtonClicked();

    engine::Ref<engine::Button> _button;
    engine::Connections _connections;
};

}  // namespace game
