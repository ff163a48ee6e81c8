/*
 * Pure functions for the gates: spreading a stage's definitions over the slots, placing a moving
 * gate in its sweep, testing reach, finding the nearest slot and changing a crowd's count. They
 * keep no state between calls; chance and time come in as arguments, so equal inputs and draws
 * give equal results.
 */
#include "game/run/GateRules.h"

#include <cmath>
#include <limits>

#include "game/shared/GateDefinition.h"

namespace game::gates {

// Slot i is offered definition i minus the slots skipped so far. With four slots, three
// definitions of which only the first moves, and no draw below skipRate, slot 0 takes definition
// 0, slot 1 stays empty, and slots 2 and 3 take definitions 1 and 2.
std::vector<int> AssignDefinitions(int slotCount, const std::vector<GateDefinition>& definitions,
                                   float skipRate, const std::function<float()>& draw) {
    std::vector<int> assigned(slotCount > 0 ? static_cast<std::size_t>(slotCount) : 0u, kEmptySlot);
    int skipped = 0;
    bool previousMoving = false;
    for (int i = 0; i < slotCount; ++i) {
        const int j = i - skipped;
        if (j >= static_cast<int>(definitions.size()))
            continue;
        const float r = draw();
        if (r < skipRate || previousMoving) {
            ++skipped;
            // One empty slot is enough after a moving gate; left set, the flag would empty all
            // later slots too.
            previousMoving = false;
            continue;
        }
        assigned[static_cast<std::size_t>(i)] = j;
        previousMoving = definitions[static_cast<std::size_t>(j)].isMoving;
    }
    return assigned;
}

// At time 0.5 and speed 3 the phase is 1.5, so the gate is halfway back and the result is 0.5.
float SweepFraction(double gameTime, float sideMoveSpeed) {
    const double s = gameTime * static_cast<double>(sideMoveSpeed);
    double phase = std::fmod(s, 2.0);
    // fmod keeps the sign of its dividend, so a negative product has to be shifted into 0..2.
    if (phase < 0.0)
        phase += 2.0;
    return engine::math::Clamp01(static_cast<float>(1.0 - std::abs(phase - 1.0)));
}

bool IsWithinReach(const engine::Vec3& gate, const engine::Vec3& player, float triggerDistance) {
    return std::abs(gate.x - player.x) <= triggerDistance && std::abs(gate.z - player.z) <= triggerDistance;
}

int ClosestIndex(const std::vector<float>& slotZs, float z) {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < slotZs.size(); ++i) {
        const float distance = std::abs(slotZs[i] - z);
        // The strict comparison keeps the first of equally near slots; a NaN distance never wins.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

int Apply(const GateDefinition& def, int count) {
    // Wrapping arithmetic: authored values are small, and an overflow must not be undefined behaviour.
    const auto start = static_cast<unsigned>(count);
    const auto value = static_cast<unsigned>(def.value);
    switch (def.type) {
        case GateType::Add:
            return static_cast<int>(start + value);
        case GateType::Subtract:
            return static_cast<int>(start - value);
        case GateType::Multiply:
            return static_cast<int>(start * value);
        case GateType::Divide:
            if (def.value == 0)
                return 0;
            // The one quotient that does not fit; everything else truncates toward zero.
            if (def.value == -1)
                return static_cast<int>(0u - start);
            return count / def.value;
    }
    return count;
}

bool Grows(const GateDefinition& def) {
    return def.type == GateType::Add || def.type == GateType::Multiply;
}

}  // namespace game::gates
