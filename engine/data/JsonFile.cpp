/*
 * Moves JSON between disk and ordered JSON values, turning failures into a DataResult that begins
 * with the file's name. A read passes through a size-limited whole-file read, then the shape
 * check, then the parser, and stops at the first that refuses. A write goes the other way: the
 * text is completed in a sibling file, flushed, and only then renamed over the target, so the
 * target's name leads to the old content or the new.
 */
#include "engine/data/JsonFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/FileRead.h"
#include "engine/core/JsonLimits.h"

namespace engine {

DataResult ParseJsonText(std::string_view text, const std::string& name, nlohmann::ordered_json& out) {
    // A refusal here returns before `out` is touched, so the caller's value stays as it was.
    if (const auto problem = JsonShapeProblem(text)) {
        return DataResult::Failure(name + ": " + *problem);
    }
    try {
        // The first `true` makes syntax errors throw, which the catch below relies on; the second
        // skips comments. The null is an absent parser callback.
        out = nlohmann::ordered_json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::exception& error) {
        // Drop the library's "[json.exception.parse_error.101] " prefix; authors want the position.
        std::string what = error.what();
        const auto close = what.find("] ");
        // Both tests must pass, so a "] " that is part of an unprefixed message cuts nothing.
        if (what.rfind("[json.exception", 0) == 0 && close != std::string::npos) {
            what = what.substr(close + 2);
        }
        return DataResult::Failure(name + ": malformed JSON: " + what);
    }
    return DataResult::Success();
}

DataResult ReadJsonFile(const std::filesystem::path& path, nlohmann::ordered_json& out) {
    const std::string name = path.generic_string();
    std::string text;
    std::string problem;
    if (!ReadWholeFile(path, text, problem, kMaxRecordFileBytes)) {
        return DataResult::Failure(name + ": cannot read file: " + problem);
    }
    return ParseJsonText(text, name, out);
}

DataResult WriteJsonFile(const std::filesystem::path& path, const nlohmann::ordered_json& json) {
    const std::string name = path.generic_string();
    std::error_code ec;
    // A link in the target's place would have the rename replace the link, and a planted link at the
    // temporary name would have the write land wherever it points.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
        return DataResult::Failure(name + ": is a link; nothing is written through it");
    }
    std::filesystem::path temporary = path;
    // Staying in the target's directory keeps the rename on one file system: "a/b.json" is written
    // as "a/b.json.tmp".
    temporary += ".tmp";
    // A temporary left by a crash is ours to remove, never to follow.
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(temporary, ec))) {
        std::filesystem::remove(temporary, ec);
    }
    // O_EXCL refuses a name that still exists, so the descriptor belongs to a file created by this
    // call.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        return DataResult::Failure(name + ": cannot create the temporary file " + temporary.generic_string() +
                                   " (" + std::strerror(errno) + ")");
    }
    // Invalid UTF-8 in a string is written as the replacement character; the default handler would
    // throw instead.
    const std::string text = json.dump(4, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::size_t written = 0;
    // One write may take only part of the text: if 4096 of 10000 bytes go out, the next pass
    // starts at 4096 with 5904 left.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // Saved first, because the close and the remove may change errno.
            const std::string reason = std::strerror(errno);
            ::close(fd);
            std::filesystem::remove(temporary, ec);
            return DataResult::Failure(name + ": cannot write file (" + reason + ")");
        }
        written += static_cast<std::size_t>(n);
    }
    // The flush comes before the rename, so the target's name is not given to data still waiting
    // in memory.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        std::filesystem::remove(temporary, ec);
        return DataResult::Failure(name + ": cannot write file (" + std::strerror(errno) + ")");
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return DataResult::Failure(name + ": cannot replace file (" + ec.message() + ")");
    }
    return DataResult::Success();
}

}  // namespace engine
