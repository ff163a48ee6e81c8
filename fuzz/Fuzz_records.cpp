// Authored records: any text as a stage set (the deepest record) and as a gate record must give
// a clean result, never a crash, a hang or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/JsonFile.h"
#include "engine/data/RecordJson.h"
#include "game/run/GateConfig.h"
#include "game/stages/StagesSet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::log::SetConsoleEnabled(false), true);
    (void)quiet;
    // The game's own reader, with its limits on nesting and keys, as every record file is read.
    nlohmann::ordered_json json;
    if (!engine::ParseJsonText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", json).ok)
        return 0;
    game::StagesSet stages;
    (void)engine::LoadRecordJson(json, stages, "fuzz");
    game::GateConfig gates;
    (void)engine::LoadRecordJson(json, gates, "fuzz");
    return 0;
}
