#pragma once

#include <string>

#include "engine/core/Connections.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/interfaces/ISwitch.h"
#include "game/ui/SwitchKind.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

/// The button of one of the player's switches (music, effects, vibration): a tap flips it in the
/// service that keeps and stores it, and its pictures follow the service's state.
class SwitchToggle final : public engine::Component, public engine::Injectable {
public:
    /// Set before the toggle is injected: the service it speaks to is chosen by it.
    SwitchKind kind = SwitchKind::Music;
    /// Shows the state; may be the button's own image or another.
    engine::Ref<engine::Image> image;
    std::string activeSprite;
    std::string inactiveSprite;
    std::string activeButtonSprite;
    std::string inactiveButtonSprite;

    /// Whether the switch it shows is on; false before it is injected.
    bool IsActive() const;

    /// Takes the service of its kind from the container; false, with the container's error line, when
    /// that service is not bound.
    bool InjectFrom(engine::Container& container) override;

protected:
    void OnDestroy() override;

private:
    void Construct(ISwitch& service);
    void OnButtonClicked();
    void RefreshSprite();

    ISwitch* _switch = nullptr;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _buttonImage;
    engine::Connections _connections;
};

}  // namespace game
