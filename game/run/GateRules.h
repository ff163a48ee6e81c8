#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace game {

struct GateDefinition;

/// The gates' rules, free of the engine so the layout of a stage and its
/// triggers can be tested directly.
namespace gates {

/// Slot index → index of the definition it shows, or kEmptySlot.
inline constexpr int kEmptySlot = -1;

/// Offers the definitions to the slots in order. A slot is left empty when its
/// draw falls below `skipRate` or when the gate before it moves, so moving
/// gates never stand side by side; an empty slot pushes the rest one slot on,
/// and definitions that no longer fit are dropped. `draw` is called once for
/// every slot that is offered a definition and returns a value in [0, 1].
std::vector<int> AssignDefinitions(int slotCount, const std::vector<GateDefinition>& definitions,
                                   float skipRate, const std::function<float()>& draw);

/// Fraction 0..1 across the row for a moving gate: a triangle wave, the same
/// phase for every gate.
float SweepFraction(double gameTime, float sideMoveSpeed);

/// The gate's panel reach: within `triggerDistance` of the gate across the track (half the panel's
/// drawn width) and along it; height is ignored. A square, not a circle, so the panel's whole width
/// counts at the moment the crowd runs through it.
bool IsWithinReach(const engine::Vec3& gate, const engine::Vec3& player, float triggerDistance);

/// Index of the slot nearest to `z` along the track; ties go to the earliest,
/// -1 when there is none.
int ClosestIndex(const std::vector<float>& slotZs, float z);

/// What a gate leaves of a crowd of `count`, the one rule for both crowds: 32-bit arithmetic on the
/// gate's value with no floor and no cap (the pool bounds it in effect); a quotient truncates toward
/// zero and ÷0 leaves nobody. It wraps instead of overflowing; an unknown type leaves the count.
int Apply(const GateDefinition& def, int count);

/// Whether the gate grows a crowd (+ and ×): such a gate only ever shows members, the others only kill.
bool Grows(const GateDefinition& def);

}  // namespace gates
}  // namespace game
