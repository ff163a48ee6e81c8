#pragma once

#include <string>

#include "engine/core/Connections.h"
#include "engine/core/Event.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Haptics;
class Image;
class Prefs;
}  // namespace engine

namespace game {

/// The vibration switch. It keeps its own copy of the state, read from the store when it is set up,
/// and tells the haptics service through the class-wide `HapticsToggled`.
class ToggleHapticsButton final : public engine::Component, public engine::Injected<ToggleHapticsButton> {
public:
    static engine::Subscribable<bool>& HapticsToggled() { return ToggledEvent(); }

    /// The stored switch: 1 is on and anything else off; absent, on exactly where the device can vibrate.
    static bool ReadSwitch(const engine::Prefs& prefs, const engine::Haptics& haptics);

    /// Shows the state; may be the button's own image or another.
    engine::Ref<engine::Image> image;
    std::string activeSprite;
    std::string inactiveSprite;
    std::string activeButtonSprite;
    std::string inactiveButtonSprite;

    bool IsActive() const { return _currentlyActive; }

protected:
    void OnDestroy() override;

private:
    friend class engine::ContainerAccess;

    static engine::Event<bool>& ToggledEvent();
    void Construct(engine::Prefs& prefs, engine::Haptics& haptics);
    void OnButtonClicked();
    void RefreshSprite();

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _buttonImage;
    bool _currentlyActive = true;

    engine::Prefs* _prefs = nullptr;
    engine::Connections _connections;
};

}  // namespace game
