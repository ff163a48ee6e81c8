#pragma once

#include <vector>

#include "engine/data/AssetCheck.h"

namespace engine {

enum class UnknownFields {
    /// Loaded anyway; one warning line lists every ignored field (a typo then shows up in the log).
    Warn,
    Fail,
    Ignore,
};

struct LoadOptions {
    UnknownFields unknownFields = UnknownFields::Warn;
    std::vector<AssetCheck> assets;
};

}  // namespace engine
