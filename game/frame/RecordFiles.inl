#pragma once

#include "engine/core/Log.h"
#include "engine/data/JsonFile.h"
#include "engine/data/RecordJson.h"

namespace game {

template <typename T>
bool ReadRecordFile(const std::string& path, T& record, std::string& error) {
    nlohmann::ordered_json json;
    engine::DataResult result = engine::ReadJsonFile(path, json);
    if (result.ok) result = engine::LoadRecordJson(json, record, path);
    if (!result.ok) {
        error = result.error;
        return false;
    }
    if (!result.warning.empty()) engine::log::Warning(result.warning);
    return true;
}

}  // namespace game
