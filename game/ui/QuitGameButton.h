#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
}

namespace game {

/// Quits the application (the quit prompt's "yes").
class QuitGameButton final : public engine::Component {
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnButtonClicked();

    engine::Ref<engine::Button> _button;
};

}  // namespace game
