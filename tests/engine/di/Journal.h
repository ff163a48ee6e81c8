#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace test {

/// What the test services did, in order. Constructors cannot be handed anything, so they write here.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

inline long JournalCount(const std::string& line) {
    const auto& lines = Journal();
    return std::count(lines.begin(), lines.end(), line);
}

inline bool JournalHas(const std::string& line) {
    return JournalCount(line) > 0;
}

/// Index of the first line, or -1.
inline long JournalIndex(const std::string& line) {
    const auto& lines = Journal();
    auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? -1 : it - lines.begin();
}

}  // namespace test
