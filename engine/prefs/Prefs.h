#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

using PrefValue = std::variant<int, std::string>;

/// The persistent key-value store of integers and strings.
class Prefs {
public:
    virtual ~Prefs() = default;

    /// Each key holds an integer or a string; reading it as the other type gives the default.
    virtual bool HasKey(const std::string& key) const = 0;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = {}) const = 0;
    virtual std::optional<PrefValue> Get(const std::string& key) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual std::vector<std::string> Keys() const = 0;
    /// The file the store lives in; empty for a store in memory.
    virtual std::filesystem::path FilePath() const { return {}; }

    /// Writes made between these two calls land in the file together or not at all (calls nest; the
    /// outermost end writes). A stage result is several keys, and a kill between them would pay twice.
    virtual void BeginBatch() {}
    virtual void EndBatch() {}
    /// Called once a frame: a store whose file refused a write tries again here, never waiting for it.
    virtual void RetryPending() {}

    /// Raised after each committed write (key, new value); the headless trace listens.
    Subscribable<const std::string&, const PrefValue&>& OnWritten() { return _onWritten; }
    /// Raised after a key is deleted.
    Subscribable<const std::string&>& OnDeleted() { return _onDeleted; }

protected:
    Event<const std::string&, const PrefValue&> _onWritten;
    Event<const std::string&> _onDeleted;
};

/// Groups the writes of one scope into one commit of `prefs`.
class PrefsBatch {
public:
    explicit PrefsBatch(Prefs& prefs) : _prefs(prefs) { _prefs.BeginBatch(); }
    ~PrefsBatch() { _prefs.EndBatch(); }
    PrefsBatch(const PrefsBatch&) = delete;
    PrefsBatch& operator=(const PrefsBatch&) = delete;

private:
    Prefs& _prefs;
};

}  // namespace engine
