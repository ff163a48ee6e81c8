#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/RecordJson.h"
#include "engine/di/Installer.h"

namespace game {

/// Reads `record` from `path`; false with `error` naming the file, the field and the problem.
template <typename T>
bool ReadInstallerRecord(const std::string& path, T& record, std::string& error) {
    const engine::DataResult read = engine::ReadRecordFile(path, record);
    if (!read.ok) {
        error = read.error;
        return false;
    }
    if (!read.warning.empty())
        engine::log::Warning(read.warning);
    return true;
}

/// An installer with no authored data.
template <typename T>
std::unique_ptr<engine::Installer> MakePlainInstaller(const nlohmann::ordered_json&, const std::string&,
                                                      std::string&) {
    return std::make_unique<T>();
}

/// An installer whose `config` record is read from the file named by the entry's "config".
template <typename T>
std::unique_ptr<engine::Installer> MakeConfigInstaller(const nlohmann::ordered_json& entry,
                                                       const std::string& contentDir, std::string& error) {
    auto installer = std::make_unique<T>();
    if (!entry.contains("config") || !entry["config"].is_string()) {
        error = "field \"config\": expected the name of the record's file";
        return nullptr;
    }
    if (!ReadInstallerRecord(contentDir + "/" + entry["config"].get<std::string>(), installer->config, error))
        return nullptr;
    return installer;
}

/// An installer that is itself an authored record, read whole from the file named by the entry's "file".
template <typename T>
std::unique_ptr<engine::Installer> MakeRecordInstaller(const nlohmann::ordered_json& entry,
                                                       const std::string& contentDir, std::string& error) {
    auto installer = std::make_unique<T>();
    if (!entry.contains("file") || !entry["file"].is_string()) {
        error = "field \"file\": expected the name of the installer's file";
        return nullptr;
    }
    if (!ReadInstallerRecord(contentDir + "/" + entry["file"].get<std::string>(), *installer, error))
        return nullptr;
    return installer;
}

}  // namespace game
