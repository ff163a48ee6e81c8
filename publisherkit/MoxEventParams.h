#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace publisherkit {

/// One parameter value of an analytics event.
using MoxParam = std::variant<int, std::string, bool>;
/// The parameters of one event in the order they were entered; keys are unique by convention.
using MoxEventParams = std::vector<std::pair<std::string, MoxParam>>;

/// The parameters as one JSON object text, in entry order.
std::string ToJsonText(const MoxEventParams& params);

}  // namespace publisherkit
