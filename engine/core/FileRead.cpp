/*
 * Reads a file into memory in two stages: its type and size are checked by path, then the content
 * is read in chunks with the limit checked again. The first refusal fills the error text and ends
 * the call. The texts are sentence fragments, so that a caller can put the path in front.
 */
#include "engine/core/FileRead.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

const char* KindOf(std::filesystem::file_type type) {
    switch (type) {
        case std::filesystem::file_type::directory:
            return "a folder";
        case std::filesystem::file_type::fifo:
            return "a pipe";
        case std::filesystem::file_type::character:
        case std::filesystem::file_type::block:
            return "a device";
        case std::filesystem::file_type::socket:
            return "a socket";
        default:
            return "not a regular file";
    }
}

// Whole MiB, rounded down: 33554432 bytes give "32 MiB".
std::string Megabytes(std::uintmax_t bytes) {
    return std::to_string(bytes / (1024u * 1024u)) + " MiB";
}

}  // namespace

bool CheckReadableFile(const std::filesystem::path& path, std::string& error, std::uintmax_t maxBytes) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || status.type() == std::filesystem::file_type::not_found) {
        error = "no such file";
        return false;
    }
    if (status.type() != std::filesystem::file_type::regular) {
        error = std::string("is ") + KindOf(status.type()) + ", not a file";
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot tell its size (" + ec.message() + ")";
        return false;
    }
    if (size > maxBytes) {
        error = "is larger than the " + Megabytes(maxBytes) + " a file may have";
        return false;
    }
    return true;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& out, std::string& error,
                   std::uintmax_t maxBytes) {
    if (!CheckReadableFile(path, error, maxBytes))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::string("cannot be opened (") + std::strerror(errno) + ")";
        return false;
    }
    std::string text;
    char buffer[64 * 1024];
    // The last chunk is usually short and fails the stream, yet its bytes count: 100 KiB comes as
    // 64 KiB, then 36 KiB through gcount, then nothing.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > maxBytes) {
            error = "grew past the " + Megabytes(maxBytes) + " a file may have while it was read";
            return false;
        }
    }
    // Reaching the end sets only eof and fail; bad means a real read error.
    if (in.bad()) {
        error = "cannot be read";
        return false;
    }
    // Assigned only here, so a failure leaves the caller's string as it was.
    out = std::move(text);
    return true;
}

}  // namespace engine
