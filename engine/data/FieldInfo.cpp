#include "engine/data/FieldInfo.h"

namespace engine {

FieldInfo& FieldInfo::Guard(const std::function<DataResult()>& check) {
    // The text form reads back to the same value, so the old text restores the old value exactly.
    _set = [get = _get, set = std::move(_set), check](std::string_view text) {
        const std::string before = get();
        DataResult result = set(text);
        if (!result.ok)
            return result;
        if (DataResult checked = check(); !checked.ok) {
            set(before);
            return checked;
        }
        return result;
    };
    for (FieldInfo& part : _parts)
        part.Guard(check);
    return *this;
}

}  // namespace engine
