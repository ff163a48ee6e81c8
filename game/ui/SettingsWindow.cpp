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
    if (Window* window = _targetWindow.Get()) {
        window->Opened().Subscribe(this, &SettingsWindow::OnWindowOpened);
        window->Closed().Subscribe(this, &SettingsWindow::OnWindowClosed);
    }
    if (engine::Button* button = privacyPolicyButton.Get())
        button->OnClick().Subscribe(this, &SettingsWindow::OnPrivacyPolicyClicked);
    if (engine::Button* button = termsOfUseButton.Get())
        button->OnClick().Subscribe(this, &SettingsWindow::OnTermsOfUseClicked);
    SettingsOpenButton::SettingsWindowRequested().Subscribe(this, &SettingsWindow::OnSettingsWindowRequested);
}

void SettingsWindow::Construct(const SettingsPagesConfig& pages, engine::Application& application) {
    _application = &application;
    _privacyPolicyUrl = pages.privacyPolicyUrl;
    _termsOfUseUrl = pages.termsOfUseUrl;
}

void SettingsWindow::OnDestroy() {
    if (Window* window = _targetWindow.Get()) {
        window->Opened().Unsubscribe(this, &SettingsWindow::OnWindowOpened);
        window->Closed().Unsubscribe(this, &SettingsWindow::OnWindowClosed);
    }
    // A page button that outlives the window must not call into it.
    if (engine::Button* button = privacyPolicyButton.Get())
        button->OnClick().Unsubscribe(this, &SettingsWindow::OnPrivacyPolicyClicked);
    if (engine::Button* button = termsOfUseButton.Get())
        button->OnClick().Unsubscribe(this, &SettingsWindow::OnTermsOfUseClicked);
    SettingsOpenButton::SettingsWindowRequested().Unsubscribe(this,
                                                              &SettingsWindow::OnSettingsWindowRequested);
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

void SettingsWindow::OpenPage(const std::string& url) {
    if (url.empty()) {
        engine::log::Warning("SettingsWindow: no page address authored; nothing opened");
        return;
    }
    if (_application != nullptr)
        _application->OpenUrl(url);
}

}  // namespace game
