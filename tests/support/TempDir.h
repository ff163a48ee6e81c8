#pragma once

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace test {

/// A fresh folder under the system's temporary folder, removed with everything in it. The system makes
/// the name, so two runs of the suite at once, or a folder left by an earlier run, never share one.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "crowdlight-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            _path = pattern;
            return;
        }
        static std::atomic<int> counter{0};
        _path = std::filesystem::temp_directory_path() /
                ("crowdlight-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

}  // namespace test
