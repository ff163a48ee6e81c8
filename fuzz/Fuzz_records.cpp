// Authored records: any text as a stage set (the deepest record) and as a gate record must give
// a clean result, never a crash, a hang or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/RecordJson.h"
#include "game/run/GateConfig.h"
#include "game/stages/StagesSet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::log::SetConsoleEnabled(false), true);
    (void)quiet;
    const auto json = nlohmann::ordered_json::parse(data, data + size, nullptr, false, true);
    if (json.is_discarded())
        return 0;
    game::StagesSet stages;
    (void)engine::LoadRecordJson(json, stages, "fuzz");
    game::GateConfig gates;
    (void)engine::LoadRecordJson(json, gates, "fuzz");
    return 0;
}
