/*
 * Builds an ordered JSON object so that keys keep their entry order; no parameters give "{}", and
 * a repeated key keeps its first position with the last value.
 */
#include "publisherkit/MoxEventParams.h"

#include <nlohmann/json.hpp>

namespace publisherkit {

std::string ToJsonText(const MoxEventParams& params) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& entry : params) {
        const auto& key = entry.first;
        std::visit([&json, &key](const auto& v) { json[key] = v; }, entry.second);
    }
    return json.dump();
}

}  // namespace publisherkit
