/*
 * Moves JSON between disk and memory, reporting file and parse problems as a DataResult that
 * starts with the path. Reading loads the whole text under a size limit before parsing it; writing
 * fills a neighbouring file and then renames it over the target.
 */
#include "engine/data/JsonFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/FileRead.h"

namespace engine {

DataResult ReadJsonFile(const std::filesystem::path& path, nlohmann::ordered_json& out) {
    const std::string name = path.generic_string();
    std::string text;
    std::string problem;
    if (!ReadWholeFile(path, text, problem, kMaxRecordFileBytes)) {
        return DataResult::Failure(name + ": cannot read file: " + problem);
    }
    try {
        // The two flags turn on exceptions and comments. `out` is assigned only once parsing
        // succeeds, so malformed text leaves it unchanged.
        out = nlohmann::ordered_json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::exception& error) {
        // Drop the library's "[json.exception.parse_error.101] " prefix; authors want the position.
        std::string what = error.what();
        const auto close = what.find("] ");
        if (what.rfind("[json.exception", 0) == 0 && close != std::string::npos) {
            what = what.substr(close + 2);
        }
        return DataResult::Failure(name + ": malformed JSON: " + what);
    }
    return DataResult::Success();
}

DataResult WriteJsonFile(const std::filesystem::path& path, const nlohmann::ordered_json& json) {
    const std::string name = path.generic_string();
    std::filesystem::path temporary = path;
    // Appends to the file name, "a.json" giving "a.json.tmp", so both files share a directory and
    // the rename need not cross file systems.
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            return DataResult::Failure(name + ": cannot write file (" + std::strerror(errno) + ")");
        }
        // The replace handler substitutes invalid UTF-8 instead of throwing.
        out << json.dump(4, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        // Flushing brings out buffered write errors before the old file is replaced; the end of
        // the block then closes the stream ahead of the rename.
        if (!out.flush()) {
            return DataResult::Failure(name + ": cannot write file");
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return DataResult::Failure(name + ": cannot replace file (" + ec.message() + ")");
    }
    return DataResult::Success();
}

}  // namespace engine
