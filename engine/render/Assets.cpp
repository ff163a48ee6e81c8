/*
 * Keeps assets of many types in one registry by erasing them to shared_ptr<void>, with a separate
 * id table per type. The header's templates pass the same type to registration and lookup, which
 * is what makes their cast back to the real type valid.
 */
#include "engine/render/Assets.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

bool Assets::RegisterErased(std::type_index type, const char* kind, const std::string& id,
                            std::shared_ptr<void> asset) {
    if (id.empty()) {
        log::Error("[ASSETS] Cannot register a {} without an id.", kind);
        return false;
    }
    if (!asset) {
        log::Error("[ASSETS] Cannot register {} \"{}\": the asset is null.", kind, id);
        return false;
    }
    // The type's table is created on first use. emplace never overwrites, so a duplicate id leaves
    // the first asset in place.
    auto [it, inserted] = _tables[type].emplace(id, std::move(asset));
    if (!inserted) {
        log::Error(
            "[ASSETS] {} \"{}\" is already registered; keeping the first one. Give each asset its own id.",
            kind, id);
        return false;
    }
    return true;
}

// Returns a pointer into the table and logs nothing, which lets Has probe quietly while FindErased
// adds the error line.
const std::shared_ptr<void>* Assets::Lookup(std::type_index type, std::string_view id) const {
    auto table = _tables.find(type);
    if (table == _tables.end())
        return nullptr;
    auto it = table->second.find(std::string(id));
    return it == table->second.end() ? nullptr : &it->second;
}

std::shared_ptr<void> Assets::FindErased(std::type_index type, const char* kind, std::string_view id,
                                         std::string_view where) const {
    if (const auto* asset = Lookup(type, id))
        return *asset;
    std::string line = std::string("[ASSETS] Missing ") + kind + " \"" + std::string(id) + "\"";
    if (!where.empty())
        line += " (asked for by " + std::string(where) + ")";
    line += ". Register it before content names it.";
    log::Error(line);
    return nullptr;
}

std::vector<std::string> Assets::IdsErased(std::type_index type) const {
    std::vector<std::string> ids;
    auto table = _tables.find(type);
    if (table != _tables.end()) {
        ids.reserve(table->second.size());
        for (const auto& [id, asset] : table->second)
            ids.push_back(id);
    }
    // Hash table order is unspecified, so sorting gives a stable list; an unknown type gives an
    // empty one.
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace engine
