/*
 * Applies writes and deletes to the map first, then notifies listeners.
 */
#include "engine/prefs/MemoryPrefs.h"

#include <utility>

namespace engine {

void MemoryPrefs::Set(const std::string& key, PrefValue value) {
    auto& slot = _values[key];
    slot = std::move(value);
    // Listeners get a copy, since one that rewrites or deletes the key would change or destroy
    // `slot`.
    const PrefValue written = slot;
    _onWritten.Raise(key, written);
}

void MemoryPrefs::DeleteKey(const std::string& key) {
    if (_values.erase(key) > 0) {
        _onDeleted.Raise(key);
    }
}

}  // namespace engine
