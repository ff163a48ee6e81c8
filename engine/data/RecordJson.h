#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/data/DataResult.h"
#include "engine/data/JsonFile.h"
#include "engine/data/JsonReader.h"
#include "engine/data/JsonWrite.h"
#include "engine/data/LoadOptions.h"

namespace engine {

/// Reads a described record from JSON by field name. Fields the JSON leaves out keep the value the
/// record had (its on-creation values for a fresh one); list elements start from on-creation
/// values. On any error the record is left exactly as it was and the result names `context` (the
/// file), the field path and the problem. Logs nothing but, while an authoring check asks for it
/// (ReportMissingFields), one error line per field the JSON leaves out that is not optional.
template <class T>
DataResult LoadRecordJson(const nlohmann::ordered_json& json, T& out, const std::string& context,
                          const LoadOptions& options = {}) {
    T staged = out;
    detail::JsonReader reader(context, options);
    reader.Read(json, staged);
    DataResult result = reader.Result();
    if (result.ok) {
        out = std::move(staged);
        for (const std::string& field : reader.Missing())
            log::Error("content: {}: record {}: field \"{}\" is missing", context, TypeName<T>(), field);
    }
    return result;
}

/// Reads a described record from a JSON file, as LoadRecordJson does, and leaves the telling to the
/// caller: a failure or ignored fields come back in the result only.
template <class T>
DataResult ReadRecordFile(const std::filesystem::path& path, T& out, const LoadOptions& options = {}) {
    nlohmann::ordered_json json;
    DataResult result = ReadJsonFile(path, json);
    if (result.ok) {
        result = LoadRecordJson(json, out, path.generic_string(), options);
    }
    return result;
}

/// Reads a described record from a JSON file. A failure is logged as one error line and the record
/// is untouched; ignored fields are logged as one warning line.
template <class T>
DataResult LoadRecordFile(const std::filesystem::path& path, T& out, const LoadOptions& options = {}) {
    DataResult result = ReadRecordFile(path, out, options);
    if (!result.ok) {
        log::Error(result.error);
    } else if (!result.warning.empty()) {
        log::Warning(result.warning);
    }
    return result;
}

}  // namespace engine
