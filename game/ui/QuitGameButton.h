/*
 * Declares a component that joins a button's click to the application's Quit.
 */
#pragma once

#include "engine/core/Application.h"
#include "engine/core/Connections.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
}

namespace game {

/// Quits the application (the quit prompt's "yes").
class QuitGameButton final : public engine::Component, public engine::Injected<QuitGameButton> {
protected:
    void Awake() override;

private:
    // Construct is private, so the container's access class needs this to call it.
    friend class engine::ContainerAccess;

    void Construct(engine::Application& application);
    void OnButtonClicked();

    engine::Ref<engine::Button> _button;
    // Null until Construct runs; the click handler checks for that.
    engine::Application* _application = nullptr;
    engine::Connections _connections;
};

}  // namespace game
