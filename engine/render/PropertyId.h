#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

/// A named material or animator property, hashed once so per-frame writes skip the string work.
/// The hash depends only on the name, so ids computed anywhere agree without a shared table.
struct PropertyId {
    std::uint32_t value = 0;

    static constexpr PropertyId Of(std::string_view name) {
        // FNV-1a: cheap, stable across runs and good enough for a few dozen authored names.
        std::uint32_t hash = 2166136261u;
        for (char c : name) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
        return PropertyId{hash};
    }

    constexpr bool operator==(const PropertyId&) const = default;
};

}  // namespace engine
