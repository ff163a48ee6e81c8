#pragma once

#include <string>

#include "engine/core/Connections.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/interfaces/IHapticFeedbackService.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

/// The vibration switch: a tap flips it in the haptics service, which keeps and stores it, and its
/// pictures follow the service's state.
class ToggleHapticsButton final : public engine::Component, public engine::Injected<ToggleHapticsButton> {
public:
    /// Shows the state; may be the button's own image or another.
    engine::Ref<engine::Image> image;
    std::string activeSprite;
    std::string inactiveSprite;
    std::string activeButtonSprite;
    std::string inactiveButtonSprite;

    bool IsActive() const;

protected:
    void OnDestroy() override;

private:
    friend class engine::ContainerAccess;

    void Construct(IHapticFeedbackService& hapticsService);
    void OnButtonClicked();
    void RefreshSprite();

    IHapticFeedbackService* _hapticsService = nullptr;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _buttonImage;
    engine::Connections _connections;
};

}  // namespace game
