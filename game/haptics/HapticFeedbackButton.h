#pragma once

#include "engine/core/Connections.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
}

namespace game {

/// Asks for a vibration on every click of the button on its own object, without knowing the haptics
/// service: the service listens to the class-wide request.
class HapticFeedbackButton final : public engine::Component {
public:
    static engine::Subscribable<>& RequestHapticFeedback() { return RequestEvent(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Event<>& RequestEvent();
    void OnButtonClicked();

    engine::Ref<engine::Button> _button;
    engine::Connections _connections;
};

}  // namespace game
