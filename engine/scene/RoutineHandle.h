#pragma once

#include <cstdint>

namespace engine {

/// Names one started routine so it can be stopped; 0 is no routine.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool IsValid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
