#pragma once

#include <string>

#include "engine/core/Connections.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/interfaces/ISfxService.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

/// The sound-effects switch: a tap flips it, and its pictures follow the service's state.
class SfxEnabledToggle final : public engine::Component, public engine::Injected<SfxEnabledToggle> {
public:
    /// Shows the state; may be the button's own image or another.
    engine::Ref<engine::Image> image;
    std::string activeSprite;
    std::string inactiveSprite;
    std::string activeButtonSprite;
    std::string inactiveButtonSprite;

protected:
    void OnDestroy() override;

private:
    friend class engine::ContainerAccess;

    void Construct(ISfxService& sfxService);
    void OnButtonClicked();
    void RefreshSprite();

    ISfxService* _sfxService = nullptr;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _buttonImage;
    engine::Connections _connections;
};

}  // namespace game
