#include "app/PrefsCommand.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <limits>
#include <variant>

#include "engine/prefs/OpenPrefs.h"
#include "engine/prefs/PrefsFileCheck.h"
#include "engine/prefs/SqlitePrefs.h"
#include "game/audio/AudioPrefsStrings.h"
#include "game/gold/GoldPrefsStrings.h"
#include "game/haptics/HapticsPrefsStrings.h"
#include "game/shared/WindowPrefsStrings.h"
#include "game/stages/StagesPrefsStrings.h"

namespace app {

namespace {

int Usage(const std::string& problem) {
    std::cerr << "crowdlight prefs: " << problem
              << " (usage: crowdlight prefs get|set|delete|list [KEY] [VALUE] [--prefs PATH] [--wait MS])\n";
    return 2;
}

std::string Show(const engine::PrefValue& v) {
    if (const int* i = std::get_if<int>(&v))
        return std::to_string(*i);
    return "\"" + std::get<std::string>(v) + "\"";
}

/// The keys the game reads as numbers, with the values it accepts; text there would be read as a
/// fresh start or a switch turned off.
struct NumberKey {
    const char* key;
    int least;
    int most;
};
constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr std::array kNumberKeys{
    NumberKey{game::StagesPrefsStrings::CURRENT_STAGE, 0, kMaxInt},
    NumberKey{game::GoldPrefsStrings::GOLD_AMOUNT, 0, kMaxInt},
    NumberKey{game::AudioPrefsStrings::MUSIC_ENABLED, 0, 1},
    NumberKey{game::AudioPrefsStrings::SFX_ENABLED, 0, 1},
    NumberKey{game::HapticsPrefsStrings::HAPTICS_ENABLED, 0, 1},
    NumberKey{game::WindowPrefsStrings::HUD_HIDDEN, 0, 1},
};

const NumberKey* FindNumberKey(const std::string& key) {
    for (const NumberKey& entry : kNumberKeys)
        if (key == entry.key)
            return &entry;
    return nullptr;
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args) {
    std::vector<std::string> words;
    std::string path;
    bool asString = false;
    // How long a store another program holds locked is waited for before the command gives up.
    int waitMs = engine::SqlitePrefs::Options{}.busyTimeoutMs;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--prefs") {
            if (i + 1 >= args.size() || args[i + 1].empty())
                return Usage("--prefs needs a path");
            path = args[++i];
        } else if (args[i] == "--wait") {
            constexpr int kMostWaitMs = 600000;
            const std::string text = i + 1 < args.size() ? args[++i] : std::string();
            auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), waitMs);
            if (ec != std::errc() || ptr != text.data() + text.size() || waitMs < 0 || waitMs > kMostWaitMs)
                return Usage("--wait takes milliseconds from 0 to " + std::to_string(kMostWaitMs) +
                             ", got \"" + text + "\"");
        } else if (args[i] == "--string") {
            asString = true;
        } else {
            words.push_back(args[i]);
        }
    }
    if (words.empty())
        return Usage("say what to do");
    const std::string& verb = words[0];
    const std::size_t want = verb == "list" ? 1 : verb == "set" ? 3 : 2;
    if (verb != "get" && verb != "set" && verb != "delete" && verb != "list")
        return Usage("unknown action \"" + verb + "\"");
    if (words.size() != want)
        return Usage("\"" + verb + "\" takes " + std::to_string(want - 1) + " argument(s)");

    // Looking never changes, moves or creates a file; set and delete write, but leave a damaged file
    // for the game to move aside.
    const bool looks = verb == "list" || verb == "get";
    const std::filesystem::path storePath =
        path.empty() ? engine::DefaultPrefsPath() : std::filesystem::path(path);
    if (const auto problem = engine::PrefsFileProblem(storePath, waitMs)) {
        std::cerr << "crowdlight prefs: " << *problem << "\n";
        return 2;
    }
    int number = 0;
    bool isNumber = false;
    if (verb == "set") {
        // A value that reads as a whole number is stored as an integer unless --string says otherwise.
        const std::string& text = words[2];
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        isNumber = !asString && ec == std::errc() && ptr == text.data() + text.size();
        if (const NumberKey* numeric = FindNumberKey(words[1]);
            numeric != nullptr && (!isNumber || number < numeric->least || number > numeric->most))
            return Usage("\"" + words[1] + "\" holds a whole number from " + std::to_string(numeric->least) +
                         " to " + std::to_string(numeric->most) + ", got \"" + text + "\"");
    }
    engine::SqlitePrefs::Options options =
        looks ? engine::SqlitePrefs::Options::ForReading() : engine::SqlitePrefs::Options::ForEditing();
    options.busyTimeoutMs = waitMs;
    engine::SqlitePrefs prefs(storePath, options);
    if (looks && !prefs.WasRead())
        return 1;  // the store has said what is wrong with the file
    if (verb == "list") {
        for (const auto& key : prefs.Keys())
            if (auto v = prefs.Get(key))
                std::cout << key << " = " << Show(*v) << "\n";
        return 0;
    }
    const std::string& key = words[1];
    if (verb == "get") {
        auto v = prefs.Get(key);
        if (!v) {
            std::cerr << "crowdlight prefs: no key \"" << key << "\"\n";
            return 1;
        }
        std::cout << Show(*v) << "\n";
        return 0;
    }
    if (verb == "delete") {
        prefs.DeleteKey(key);
    } else {
        if (isNumber)
            prefs.SetInt(key, number);
        else
            prefs.SetString(key, words[2]);
    }
    // The store has said why when the change did not reach the file.
    return prefs.IsPersistent() ? 0 : 1;
}

}  // namespace app
