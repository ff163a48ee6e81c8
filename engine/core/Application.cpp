#include "engine/core/Application.h"

#if __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <thread>

#include "engine/core/Log.h"

#if !__EMSCRIPTEN__
extern char** environ;
#endif

namespace engine {

const char* Application::Version() {
    return CROWDLIGHT_VERSION;
}

std::string Application::WhyNotSafeWebAddress(const std::string& url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
        return "only http and https addresses are opened";
    if (url.size() > kMaxUrlLength)
        return "it is longer than " + std::to_string(kMaxUrlLength) + " characters";
    // Unsigned, so the bytes of a UTF-8 letter count as 0x80 and above and pass; as signed chars
    // they would be negative and fall under 0x20.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f)
            return "it holds a space or a control character (write it as %20 or %XX)";
    return {};
}

bool Application::IsSafeWebAddress(const std::string& url) {
    return WhyNotSafeWebAddress(url).empty();
}

bool Application::OpenUrl(const std::string& url) {
    if (const std::string problem = WhyNotSafeWebAddress(url); !problem.empty()) {
        log::Error("Application: refusing to open \"{}\": {}", url, problem);
        return false;
    }
    _openedUrls.push_back(url);
    if (_opener)
        return _opener(url);
#if __EMSCRIPTEN__
    // In a page the browser is already there: the address opens in a new tab. Under node there is no
    // window to open it in.
    return EM_ASM_INT(
               { return typeof window != "undefined" && window.open(UTF8ToString($0), "_blank") ? 1 : 0; },
               url.c_str()) != 0;
#else
    // The address is one argument of xdg-open; no shell ever sees it.
    pid_t pid = 0;
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        log::Warning("Application: could not start xdg-open for {}", url);
        return false;
    }
    // xdg-open may wait for the browser; a waiting thread reaps it whenever it ends, so the frame
    // loop never blocks and no exited child is left behind.
    std::thread([pid]() {
        while (::waitpid(pid, nullptr, 0) == -1 && errno == EINTR) {
        }
    }).detach();
    return true;
#endif
}

std::string Application::SystemLanguage() const {
    if (!_languageOverride.empty())
        return _languageOverride;
    // In POSIX order of precedence; an empty variable counts as unset.
    const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string code;
    for (const char* v : vars) {
        const char* value = std::getenv(v);
        if (value && *value) {
            code = value;
            break;
        }
    }
    // Cuts territory, encoding and modifier: "de_DE.UTF-8" becomes "de" and gives German, while
    // "C" is not in the table and gives English.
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
