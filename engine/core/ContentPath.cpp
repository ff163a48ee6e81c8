/*
 * Judges an authored name by its text alone, without touching the disk.
 */
#include "engine/core/ContentPath.h"

#include <filesystem>

namespace engine {

std::optional<std::string> ContentPathProblem(const std::string& name) {
    const std::filesystem::path path(name);
    if (name.empty())
        return "names no file";
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory())
        return "\"" + name + "\" is an absolute path; files are named from the content folder";
    // Whole parts are compared: "a/../b" is refused even though it stays inside, while "a..b"
    // passes.
    for (const auto& part : path)
        if (part == "..")
            return "\"" + name + "\" climbs out of the content folder";
    return std::nullopt;
}

}  // namespace engine
