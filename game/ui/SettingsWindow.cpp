/*
 * Opens the settings window on request, announces its opening and closing to input listeners, and
 * sends the two page buttons to their addresses. Awake connects the window, buttons and request;
 * Construct supplies the addresses and the application that the click handlers use.
 */
#include "game/ui/SettingsWindow.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/ui/SettingsOpenButton.h"
#include "game/ui/SettingsPagesConfig.h"
#include "game/ui/WindowLookup.h"

namespace game {

engine::Event<bool>& SettingsWindow::InputBlockEvent() {
    static engine::Event<bool> requestInputBlock;
    return requestInputBlock;
}

void SettingsWindow::Awake() {
    _targetWindow = OwnWindow(*this, "SettingsWindow");
    // The block signal follows the window's own events, so it is raised however the window is
    // opened or closed.
    if (Window* window = _targetWindow.Get()) {
        _connections.Add(window->Opened().Connect(this, &SettingsWindow::OnWindowOpened));
        _connections.Add(window->Closed().Connect(this, &SettingsWindow::OnWindowClosed));
    }
    // The page buttons are read once here, so one assigned later gets no click handler.
    if (engine::Button* button = privacyPolicyButton.Get())
        _connections.Add(button->OnClick().Connect(this, &SettingsWindow::OnPrivacyPolicyClicked));
    if (engine::Button* button = termsOfUseButton.Get())
        _connections.Add(button->OnClick().Connect(this, &SettingsWindow::OnTermsOfUseClicked));
    _connections.Add(SettingsOpenButton::SettingsWindowRequested().Connect(
        this, &SettingsWindow::OnSettingsWindowRequested));
}

void SettingsWindow::Construct(const SettingsPagesConfig& pages, engine::Application& application) {
    _application = &application;
    // Copies the text, so later changes to the config do not reach this window.
    _privacyPolicyUrl = pages.privacyPolicyUrl;
    _termsOfUseUrl = pages.termsOfUseUrl;
}

void SettingsWindow::OnSettingsWindowRequested() {
    if (Window* window = _targetWindow.Get())
        window->Open();
}

void SettingsWindow::OnWindowOpened() {
    InputBlockEvent().Raise(true);
}

void SettingsWindow::OnWindowClosed() {
    InputBlockEvent().Raise(false);
}

void SettingsWindow::OnPrivacyPolicyClicked() {
    OpenPage(_privacyPolicyUrl);
}

void SettingsWindow::OnTermsOfUseClicked() {
    OpenPage(_termsOfUseUrl);
}

// An empty address is logged and goes no further; before Construct has run there is no address, so
// a click ends here too.
void SettingsWindow::OpenPage(const std::string& url) {
    if (url.empty()) {
        engine::log::Warning("SettingsWindow: no page address authored; nothing opened");
        return;
    }
    if (_application != nullptr)
        _application->OpenUrl(url);
}

}  // namespace game
