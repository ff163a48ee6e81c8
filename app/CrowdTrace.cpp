/*
 * Looks the crowd services up once, then samples them from a frame-end handler on frames whose
 * count divides by thirty. Each crowd is reduced to a few rounded numbers, gathered into one JSON
 * object and handed to the trace writer as a single line. Nothing is carried from one sample to
 * the next, so each line stands on its own.
 */
#include "app/CrowdTrace.h"

#include <algorithm>
#include <cmath>

#include "app/TraceWriter.h"
#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "engine/scene/Transform.h"
#include "game/interfaces/IEnemyService.h"
#include "game/interfaces/IMovementService.h"
#include "game/interfaces/IPlayerService.h"
#include "game/shared/CharacterView.h"
#include "game/shared/CrowdMap.h"

namespace app {

namespace {

// Thirty frames: half a second at the headless step.
constexpr long long kEveryFrames = 30;

double Rounded(double value) {
    // Keeps three decimals: 1.23456 becomes 1234.56, rounds to 1235 and gives 1.235.
    return std::round(value * 1000.0) / 1000.0;
}

/// Mean and spread of the living members; `place` given, also the farthest from its formation place.
bool Describe(const game::CrowdMap& crowd, const engine::Vec3* centre, nlohmann::json& out) {
    engine::Vec3 sum(0.0f);
    int living = 0;
    for (const game::CharacterView* member : crowd.Views())
        if (member->IsLiving()) {
            sum += member->GetTransform().Position();
            ++living;
        }
    // Leaves before the division by zero, with `out` untouched, so callers may read it only after
    // true.
    if (living == 0)
        return false;
    const engine::Vec3 mean = sum / static_cast<float>(living);
    float spread = 0.0f;
    float lag = 0.0f;
    for (auto [member, data] : crowd) {
        if (!member->IsLiving())
            continue;
        const engine::Vec3 p = member->GetTransform().Position();
        // Needs the finished mean, hence the second pass. Height is left out: a member 3 off in x
        // and 4 in z counts as 5 away.
        spread = std::max(spread, std::hypot(p.x - mean.x, p.z - mean.z));
        if (centre != nullptr) {
            const engine::Vec3 place = *centre + data.offset;
            lag = std::max(lag, std::hypot(p.x - place.x, p.z - place.z));
        }
    }
    // Replaces the whole object, so the rival's entry cannot inherit "farthestFromPlace" from the
    // player's when the caller reuses it.
    out = {{"living", living}, {"x", Rounded(mean.x)}, {"z", Rounded(mean.z)}, {"spread", Rounded(spread)}};
    if (centre != nullptr)
        out["farthestFromPlace"] = Rounded(lag);
    return true;
}

}  // namespace

void AttachCrowdTrace(const void* owner, engine::Container& container, engine::Engine& engine,
                      TraceWriter& trace) {
    auto* player = container.Find<game::IPlayerService>();
    auto* rival = container.Find<game::IEnemyService>();
    auto* movement = container.Find<game::IMovementService>();
    if (player == nullptr && rival == nullptr)
        return;
    // The engine and trace are held by reference and the services by pointer, so all must outlive
    // the subscription.
    engine.OnFrameEnd().Subscribe(owner, [&engine, &trace, player, rival, movement] {
        // With no trace file the line is not built at all: the run phase allocates nothing for it.
        if (!trace.IsOpen() || engine.FrameCount() % kEveryFrames != 0)
            return;
        nlohmann::json fields = nlohmann::json::object();
        nlohmann::json crowd;
        if (player != nullptr) {
            const engine::Vec3 centre = movement != nullptr ? movement->MoverPosition() : engine::Vec3(0.0f);
            if (Describe(player->Characters(), movement != nullptr ? &centre : nullptr, crowd))
                fields["player"] = crowd;
        }
        if (rival != nullptr && Describe(rival->Characters(), nullptr, crowd))
            fields["rival"] = crowd;
        // When neither crowd has a living member, no line is written.
        if (!fields.empty())
            trace.Line(engine.FrameCount(), "crowds", fields);
    });
}

}  // namespace app
