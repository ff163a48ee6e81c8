#pragma once

#include <functional>
#include <vector>

namespace game {

struct GateDefinition;

/// How strong the rival is on a stage, free of the engine so it can be tested directly.
namespace rival {

/// The size of a crowd of `start` members after the better gate of every row, never beyond `pool`;
/// `apply` is the gates' arithmetic. A row without a gate leaves the crowd as it is.
int PerfectCount(const std::vector<std::vector<GateDefinition>>& rows, int start, int pool,
                 const std::function<int(const GateDefinition&, int)>& apply);

/// The most members the rival may have: `strength` (0..1) of a perfect run, and one at least, so that
/// a perfect run always beats it while it is below 1.
int MostMembers(float strength, int perfectCount);

/// What a gate leaves the rival with: its result kept between one member and `mostMembers`.
int KeptCount(int gateResult, int mostMembers);

}  // namespace rival
}  // namespace game
