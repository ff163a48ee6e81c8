// The player's store file may be damaged by anything: opening it, reading every key and writing one
// must never crash, whatever the bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::log::SetConsoleEnabled(false), true);
    (void)quiet;
    namespace fs = std::filesystem;
    static const fs::path dir = fs::temp_directory_path() / ("crowdlight-fuzz-store-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.sqlite3";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        engine::SqlitePrefs prefs(file);
        for (const std::string& key : prefs.Keys())
            (void)prefs.Get(key);
        prefs.SetInt("CurrentStage", 3);
        (void)prefs.GetInt("CurrentStage");
    }
    return 0;
}
