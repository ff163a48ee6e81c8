#pragma once

#include "engine/prefs/MapPrefs.h"

namespace engine {

/// A store that forgets everything when it goes away; tests and throwaway runs use it.
class MemoryPrefs final : public MapPrefs {
public:
    void DeleteKey(const std::string& key) override;

private:
    void Set(const std::string& key, PrefValue value) override;
};

}  // namespace engine
