#pragma once

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Connections.h"
#include "engine/core/Event.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/ui/SettingsPagesConfig.h"

namespace engine {
class Button;
}

namespace game {

class Window;

/// The settings screen: opens on request from any SettingsOpenButton, opens the publisher's pages, and
/// says while it is up that the game's input should be held back.
class SettingsWindow final : public engine::Component, public engine::Injected<SettingsWindow> {
public:
    /// True while the settings window is open.
    static engine::Subscribable<bool>& RequestInputBlock() { return InputBlockEvent(); }

    /// The two page buttons, set when the layout is built (before the window is created).
    engine::Ref<engine::Button> privacyPolicyButton;
    engine::Ref<engine::Button> termsOfUseButton;

    const std::string& PrivacyPolicyUrl() const { return _privacyPolicyUrl; }
    const std::string& TermsOfUseUrl() const { return _termsOfUseUrl; }

protected:
    void Awake() override;

private:
    friend class engine::ContainerAccess;

    static engine::Event<bool>& InputBlockEvent();
    void Construct(const SettingsPagesConfig& pages, engine::Application& application);
    void OnSettingsWindowRequested();
    void OnWindowOpened();
    void OnWindowClosed();
    void OnPrivacyPolicyClicked();
    void OnTermsOfUseClicked();
    void OpenPage(const std::string& url);

    engine::Ref<Window> _targetWindow;
    std::string _privacyPolicyUrl;
    std::string _termsOfUseUrl;
    engine::Application* _application = nullptr;
    engine::Connections _connections;
};

}  // namespace game
