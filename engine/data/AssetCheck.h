#pragma once

#include <functional>
#include <string>

namespace engine {

/// Marks a string field of a record as an asset id, so a load that names an asset nobody
/// registered fails there instead of at first use.
struct AssetCheck {
    /// Field path with list indices left out: "stages.environment" checks every stage's
    /// `environment`, and a list of ids ("sprites") checks each entry.
    std::string field;
    /// What the id names, for the message: "template", "material", "sprite".
    std::string kind = "asset";
    /// True when an asset with this id exists. An empty id means "none" and is not checked.
    std::function<bool(const std::string&)> exists;
};

/// True when an asset of `kind` ("template", "material", "scene") is registered under `id`: what the
/// asset ids of records are checked against when content loads.
using AssetLookup = std::function<bool(const std::string& kind, const std::string& id)>;

}  // namespace engine
