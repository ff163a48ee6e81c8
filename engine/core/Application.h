#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// What the game may ask of the application it runs in.
class Application {
public:
    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    /// Opens an http(s) address in the user's browser without a shell. Returns false, with an error
    /// line, for any other kind of address.
    bool OpenUrl(const std::string& url);
    /// Addresses opened so far (headless runs and tests open nothing for real).
    const std::vector<std::string>& OpenedUrls() const { return _openedUrls; }
    /// Replaces the real opener (tests and headless runs).
    void SetUrlOpener(std::function<bool(const std::string&)> opener) { _opener = std::move(opener); }

    static const char* Version();
    /// The user's language as an English name ("English", "German", …) from the locale.
    std::string SystemLanguage() const;
    void SetSystemLanguageOverride(std::string language) { _languageOverride = std::move(language); }

    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    bool MultiTouchEnabled() const { return _multiTouch; }
    void SetMultiTouchEnabled(bool enabled) { _multiTouch = enabled; }

    static bool IsSafeWebAddress(const std::string& url);
    /// What makes `url` unfit to hand to the browser, or empty when it is fine.
    static std::string WhyNotSafeWebAddress(const std::string& url);

private:
    static constexpr std::size_t kMaxUrlLength = 2048;

    bool _quitRequested = false;
    int _targetFrameRate = -1;
    bool _multiTouch = true;
    std::string _languageOverride;
    std::vector<std::string> _openedUrls;
    std::function<bool(const std::string&)> _opener;
};

}  // namespace engine
