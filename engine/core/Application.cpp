#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <map>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

const char* Application::Version() {
    return "0.1.0";
}

bool Application::IsSafeWebAddress(const std::string& url) {
    const bool http = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!http || url.size() > 2048)
        return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f)
            return false;
    return true;
}

bool Application::OpenUrl(const std::string& url) {
    if (!IsSafeWebAddress(url)) {
        log::Error("Application: refusing to open \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    _openedUrls.push_back(url);
    if (_opener)
        return _opener(url);
    // The address is one argument of xdg-open; no shell ever sees it.
    pid_t pid = 0;
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        log::Warning("Application: could not start xdg-open for " + url);
        return false;
    }
    return true;
}

std::string Application::SystemLanguage() const {
    if (!_languageOverride.empty())
        return _languageOverride;
    const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string code;
    for (const char* v : vars) {
        const char* value = std::getenv(v);
        if (value && *value) {
            code = value;
            break;
        }
    }
    code = code.substr(0, code.find_first_of("_.@"));
    for (auto& c : code)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const std::map<std::string, std::string> kNames = {
        {"en", "English"},    {"de", "German"},  {"fr", "French"}, {"es", "Spanish"},   {"it", "Italian"},
        {"pt", "Portuguese"}, {"ru", "Russian"}, {"pl", "Polish"}, {"tr", "Turkish"},   {"ja", "Japanese"},
        {"ko", "Korean"},     {"zh", "Chinese"}, {"nl", "Dutch"},  {"uk", "Ukrainian"}, {"cs", "Czech"}};
    auto it = kNames.find(code);
    return it == kNames.end() ? "English" : it->second;
}

}  // namespace engine
