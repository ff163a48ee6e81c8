/*
 * Limits a crowd by integer counts: the best size reachable over the rows sets a ceiling, and a
 * gate's result is then held between one member and that ceiling.
 */
#include "game/run/RivalStrength.h"

#include <algorithm>
#include <cmath>

#include "game/shared/GateDefinition.h"

namespace game::rival {

int PerfectCount(const std::vector<std::vector<GateDefinition>>& rows, int start, int pool,
                 const std::function<int(const GateDefinition&, int)>& apply) {
    int count = std::min(start, pool);
    for (const std::vector<GateDefinition>& row : rows) {
        if (row.empty())
            continue;
        // Seeded from a gate rather than from count, so a row whose gates all shrink the crowd
        // does shrink it.
        int best = apply(row.front(), count);
        for (const GateDefinition& def : row)
            best = std::max(best, apply(def, count));
        count = std::clamp(best, 0, pool);
    }
    return count;
}

int MostMembers(float strength, int perfectCount) {
    // Below a perfect run by at least one member: equal crowds lose for the player.
    const int share = static_cast<int>(std::floor(std::clamp(strength, 0.0f, 1.0f) * perfectCount));
    // At strength 1 a perfect count of 10 gives 9; a perfect count of 1 gives 0, raised to 1.
    return std::max(1, std::min(share, perfectCount - 1));
}

int KeptCount(int gateResult, int mostMembers) {
    return std::clamp(gateResult, 1, std::max(1, mostMembers));
}

}  // namespace game::rival
