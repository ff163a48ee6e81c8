/*
 * Settles the feature flags once per controller and announces it. A stored override wins and is
 * applied in Awake; otherwise the kit's fetch event and a once-a-second poll with a timeout
 * compete, and the first to arrive sets _resolved and shuts out the other. Either way the flags
 * are written into the shared record before the loaded event is raised, so a listener can read
 * them at once. The event's value says whether the publisher answered: false means an override or
 * a timeout.
 */
#include "game/publisher/VornRemoteConfigController.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/publisher/VornRemoteConfig.h"
#include "publisherkit/MoxAnalytics.h"

namespace game {

namespace {

engine::Event<bool>& LoadedEvent() {
    static engine::Event<bool> event;
    return event;
}

// Static, so IsResolved can answer without a controller at hand. Awake and OnDestroy both clear
// it, so a new controller does not inherit an earlier answer.
bool& ResolvedNow() {
    static bool resolved = false;
    return resolved;
}

const char* Word(bool value) {
    return value ? "True" : "False";
}

std::string Lower(std::string text) {
    // The character passes as unsigned char because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\f\v");
    // Blank text has no first character to keep; without this return substr would be given npos
    // and throw.
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n\f\v");
    return text.substr(first, last - first + 1);
}

std::vector<std::string> SplitKeepingEmpty(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const auto at = text.find(separator, from);
        // Empty parts are kept because the position of an entry selects the flag: "1;;0" gives
        // "1", "" and "0", so the 0 still belongs to the third flag.
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            return parts;
        from = at + 1;
    }
}

// The override as text, whichever way it was written to the store.
std::optional<std::string> OverrideText(const engine::Prefs* prefs) {
    if (prefs == nullptr || !prefs->HasKey(VornRemoteConfigController::kOverrideKey))
        return std::nullopt;
    const auto value = prefs->Get(VornRemoteConfigController::kOverrideKey);
    if (!value)
        return std::nullopt;
    // A whole number is turned into text, so a stored 1 works like "1" and switches the first flag
    // on.
    if (const int* number = std::get_if<int>(&*value))
        return std::to_string(*number);
    return std::get<std::string>(*value);
}

}  // namespace

engine::Subscribable<bool>& VornRemoteConfigController::RemoteConfigLoaded() {
    return LoadedEvent();
}

bool VornRemoteConfigController::IsResolved() {
    return ResolvedNow();
}

void VornRemoteConfigController::Construct(const engine::Prefs& prefs) {
    _prefs = &prefs;
}

void VornRemoteConfigController::Awake() {
    ResolvedNow() = false;
    if (const auto text = OverrideText(_prefs)) {
        _overridden = true;
        const std::vector<std::string> entries = SplitKeepingEmpty(*text, ';');
        if (remoteConfigFile != nullptr) {
            // A flag without an entry keeps its authored state: a short override settles only what it names.
            const auto& features = remoteConfigFile->configurableFeatures;
            // Entries match flags by position, and only an exact "1" means on. With three flags,
            // "1;0" turns the first on and the second off and leaves the third alone. Surplus
            // entries are ignored.
            for (std::size_t i = 0; i < features.size() && i < entries.size(); ++i)
                remoteConfigFile->SetFeatureState(features[i].featureId, entries[i] == "1");
        }
        engine::log::Info("RemoteConfig: overriden by App");
        _resolved = true;
        // Set already in Awake, although the event waits for Start, so a loader that checks
        // IsResolved in its own Start need not have heard the event.
        ResolvedNow() = true;
        return;
    }
    StartRoutine(TimeoutRoutine(_timeoutInSeconds));
    // The routine may find the fetch complete on its first step and resolve right there; then
    // there is nothing left to listen for.
    if (!_resolved) {
        publisherkit::MoxAnalytics::OnRemoteFetchCompletedEvent().Subscribe(
            this, &VornRemoteConfigController::OnRemoteConfigReady);
        _subscribed = true;
    }
}

void VornRemoteConfigController::Start() {
    // Raised here and not in Awake, so that components which subscribe in their Awake can hear it.
    if (_overridden)
        LoadedEvent().Raise(false);
}

void VornRemoteConfigController::OnDestroy() {
    // False after an override or an immediate answer, when no subscription was made.
    if (_subscribed)
        publisherkit::MoxAnalytics::OnRemoteFetchCompletedEvent().Unsubscribe(
            this, &VornRemoteConfigController::OnRemoteConfigReady);
    _subscribed = false;
    ResolvedNow() = false;
}

engine::Routine VornRemoteConfigController::TimeoutRoutine(float remaining) {
    // Counts down in whole steps, checking before each wait: from 3 it looks at 3, 2, 1 and 0 and
    // times out after three waits. A start of 2.5 also takes three waits, since 0.5 is still above
    // zero.
    for (;; remaining -= 1.0f) {
        // Checked before the timeout, so a fetch that completes during the last wait still counts
        // as an answer. If the event has resolved the flags by then, OnRemoteConfigReady returns
        // at once.
        if (publisherkit::MoxAnalytics::IsRemoteFetchComplete()) {
            engine::log::Info("RemoteConfig: Remote ready : {} remaining time: {}", Word(true), remaining);
            OnRemoteConfigReady(true);
            co_return;
        }
        if (remaining <= 0.0f) {
            // The kit's event may have resolved the flags between two checks; applying and raising
            // again would announce them twice.
            if (_resolved)
                co_return;
            engine::log::Info("RemoteConfig: OnRemoteConfigTimeout");
            _resolved = true;
            // Values are read even on a timeout: a flag takes what the kit returns for it, or
            // keeps its authored state if that is empty.
            ApplyRemoteConfiguration();
            engine::log::Info("RemoteConfig: Remote Configuration applied on timeout!");
            Resolve(false);
            co_return;
        }
        co_await engine::WaitSeconds{1.0f};
    }
}

void VornRemoteConfigController::OnRemoteConfigReady(bool isReady) {
    // Both the kit's event and the poll lead here; the second to come is dropped.
    if (_resolved)
        return;
    engine::log::Info("RemoteConfig: OnRemoteConfigReady - {}", Word(isReady));
    _resolved = true;
    ApplyRemoteConfiguration();
    engine::log::Info("RemoteConfig: Remote Configuration applied succesfully!");
    Resolve(true);
}

void VornRemoteConfigController::Resolve(bool throughPublisher) {
    // Set before the event is raised, so a listener that asks IsResolved during the call gets
    // true.
    ResolvedNow() = true;
    LoadedEvent().Raise(throughPublisher);
}

void VornRemoteConfigController::ApplyRemoteConfiguration() {
    if (remoteConfigFile == nullptr) {
        engine::log::Info(
            "RemoteConfig: Remote Config File is missing. Please create and provide remote config file to "
            "the "
            "controller.");
        // Without a record no flag changes, but the caller still resolves, so a loader waiting for
        // the flags is not held up.
        return;
    }
    // Read by index: SetFeatureState replaces entries, never the list's length.
    auto& features = remoteConfigFile->configurableFeatures;
    for (std::size_t i = 0; i < features.size(); ++i) {
        const std::string id = features[i].featureId;
        // The present state is the fallback, so a flag with no usable remote value keeps what was
        // authored.
        remoteConfigFile->SetFeatureState(id, GetBool(id, features[i].featureState));
    }
}

bool VornRemoteConfigController::IsFlagText(const std::string& value) {
    const std::string word = Lower(Trim(value));
    // Accepts the same texts as GetBool, and the two must stay in step. Words may have blanks and
    // any case, but digits must match exactly: " True " passes and " 1" does not.
    return word == "true" || word == "false" || value == "1" || value == "0";
}

bool VornRemoteConfigController::GetBool(const std::string& key, bool defaultVal) {
    engine::log::Info("SetDefaultConfig:: Enter");
    const std::string value = publisherkit::MoxAnalytics::GetStringValue(key);
    // An empty string is taken as no remote value for the key, so the default stands.
    if (value.empty()) {
        engine::log::Warning("Can't find firebase value for key {}, returning default value ({})", key,
                             Word(defaultVal));
        return defaultVal;
    }
    const std::string word = Lower(Trim(value));
    if (word == "true" || word == "false") {
        const bool result = word == "true";
        engine::log::Info("Returning remote bool value : {} , {}", key, Word(result));
        return result;
    }
    // Compared with the raw value, not the trimmed word, so "1 " falls through to the default.
    if (value == "1") {
        engine::log::Info("Returning remote string value : {} , 1", key);
        return true;
    }
    if (value == "0") {
        engine::log::Info("Returning remote string value : {} , 0", key);
        return false;
    }
    engine::log::Warning("Can't parse firebase value {} for key {}, returning default value ({})", value, key,
                         Word(defaultVal));
    engine::log::Info("SetDefaultConfig:: Exit: Key = {} Value ={}", key, Word(defaultVal));
    return defaultVal;
}

}  // namespace game
