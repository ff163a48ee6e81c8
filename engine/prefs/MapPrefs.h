#pragma once

#include <map>

#include "engine/prefs/Prefs.h"

namespace engine {

/// Prefs read from values held in memory; each store decides how a write and a delete land.
class MapPrefs : public Prefs {
public:
    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const override;
    std::optional<PrefValue> Get(const std::string& key) const override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    std::vector<std::string> Keys() const override;

protected:
    virtual void Set(const std::string& key, PrefValue value) = 0;

    std::map<std::string, PrefValue> _values;
};

}  // namespace engine
