#pragma once

#include <string>

namespace engine {

/// Outcome of reading authored data or a text edit. `error` is one line naming the file, the field
/// and the problem; `warning` is one line about things that were read but ignored.
struct DataResult {
    bool ok = true;
    std::string error;
    std::string warning;

    explicit operator bool() const { return ok; }

    static DataResult Success() { return {}; }
    static DataResult Failure(std::string error) { return {false, std::move(error), {}}; }
};

}  // namespace engine
