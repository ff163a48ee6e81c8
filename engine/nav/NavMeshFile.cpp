/*
 * Keeps packed navigation meshes on disk and finds them again by the exact build input they came
 * from. Key turns an input into bytes, PathFor hashes those bytes into a file name, and the whole
 * key is stored in the file as well. Write lays the file out and Read walks the same layout in the
 * same order, giving up at the first mismatch, so the two must change together.
 */
#include "engine/nav/NavMeshFile.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace engine {
namespace {

// Has no terminating zero, so it is copied and compared by its size. Changing it makes Read ignore
// every file kept before.
constexpr char kMagic[8] = {'C', 'L', 'N', 'A', 'V', 'M', '0', '1'};
// Far beyond any track's packed mesh; a larger length is a broken file, not a mesh.
constexpr std::uint64_t kMaxData = 64ull * 1024 * 1024;

template <typename T>
void Append(std::vector<unsigned char>& out, const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

// Every field the mesh depends on, bit for bit: equal keys build equal meshes.
std::vector<unsigned char> Key(const NavMeshBuildInput& input) {
    std::vector<unsigned char> key;
    for (const float value :
         {input.cellSize, input.cellHeight, input.agentRadius, input.agentHeight, input.maxClimb,
          input.maxSlopeDegrees, input.maxEdgeLength, input.minRegionArea})
        Append(key, value);
    // The settings take 32 bytes, this count 8 and each box 28, so a ground of two boxes has a
    // 96-byte key.
    Append(key, static_cast<std::uint64_t>(input.walkables.size()));
    for (const NavBox& box : input.walkables) {
        for (const float value : {box.min.x, box.min.y, box.min.z, box.max.x, box.max.y, box.max.z})
            Append(key, value);
        Append(key, static_cast<std::int32_t>(box.area));
    }
    return key;
}

std::uint64_t Fnv1a(const unsigned char* bytes, std::size_t size,
                    std::uint64_t hash = 14695981039346656037ull) {
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

std::filesystem::path NavMeshFile::PathFor(const std::vector<unsigned char>& key) const {
    char name[32];
    // Digits, suffix and terminator take 25 of the 32 bytes. Two keys with one hash share a name:
    // Read tells them apart by the stored key, and the later Write replaces the earlier file.
    std::snprintf(name, sizeof(name), "%016llx.navmesh",
                  static_cast<unsigned long long>(Fnv1a(key.data(), key.size())));
    return _folder / name;
}

std::optional<std::vector<unsigned char>> NavMeshFile::Read(const NavMeshBuildInput& input) const {
    const std::vector<unsigned char> key = Key(input);
    std::ifstream in(PathFor(key), std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::vector<unsigned char> file{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    // Magic, key length, key, data length, data, checksum of all before it.
    std::size_t at = 0;
    const auto take = [&](void* out, std::size_t size) {
        // `at` never passes the end of the file, so this subtraction cannot wrap, while `at +
        // size` could.
        if (file.size() - at < size)
            return false;
        std::memcpy(out, file.data() + at, size);
        at += size;
        return true;
    };
    char magic[sizeof(kMagic)];
    std::uint64_t keySize = 0;
    if (!take(magic, sizeof(magic)) || std::memcmp(magic, kMagic, sizeof(kMagic)) != 0 ||
        !take(&keySize, sizeof(keySize)) || keySize != key.size() || file.size() - at < key.size() ||
        std::memcmp(file.data() + at, key.data(), key.size()) != 0)
        return std::nullopt;
    at += key.size();
    std::uint64_t dataSize = 0;
    // The limit is tested before the sum, so a huge stored length cannot overflow it. Data and
    // checksum must fill the rest exactly; extra bytes at the end are refused too.
    if (!take(&dataSize, sizeof(dataSize)) || dataSize == 0 || dataSize > kMaxData ||
        file.size() - at != dataSize + sizeof(std::uint64_t))
        return std::nullopt;
    std::uint64_t checksum = 0;
    std::memcpy(&checksum, file.data() + at + dataSize, sizeof(checksum));
    if (checksum != Fnv1a(file.data(), at + dataSize))
        return std::nullopt;
    return std::vector<unsigned char>(file.begin() + static_cast<std::ptrdiff_t>(at),
                                      file.begin() + static_cast<std::ptrdiff_t>(at + dataSize));
}

void NavMeshFile::Write(const NavMeshBuildInput& input, const unsigned char* data, std::size_t size) const {
    const std::vector<unsigned char> key = Key(input);
    std::vector<unsigned char> file(kMagic, kMagic + sizeof(kMagic));
    Append(file, static_cast<std::uint64_t>(key.size()));
    file.insert(file.end(), key.begin(), key.end());
    Append(file, static_cast<std::uint64_t>(size));
    file.insert(file.end(), data, data + size);
    // The hash is worked out before Append adds it, so it covers all the bytes up to here, as Read
    // expects.
    Append(file, Fnv1a(file.data(), file.size()));

    std::error_code ec;
    std::filesystem::create_directories(_folder, ec);
    const std::filesystem::path path = PathFor(key);
    std::filesystem::path beside = path;
    // The process id gives each run its own temporary name, in the same folder as the final file.
    beside += "." + std::to_string(::getpid());
    {
        // The block ends before the rename, so the stream is flushed and closed by then.
        std::ofstream out(beside, std::ios::binary | std::ios::trunc);
        if (!out)
            return;
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        if (!out) {
            out.close();
            std::filesystem::remove(beside, ec);
            return;
        }
    }
    std::filesystem::rename(beside, path, ec);
    if (ec)
        std::filesystem::remove(beside, ec);
}

}  // namespace engine
