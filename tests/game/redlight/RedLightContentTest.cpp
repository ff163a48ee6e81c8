/*
 * Reads the shipped JSON records and checks that they make sense alone and together. Each test
 * loads afresh what it needs through one helper, so no loaded record passes between tests. The
 * last test goes furthest: it combines speed, waits and offset from several records with the
 * collider of the sniper group template, and bounds where the zone may begin and end along the
 * track.
 */
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/templates/SniperTemplates.h"
#include "engine/Engine.h"
#include "engine/data/RecordJson.h"
#include "engine/render/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/redlight/LightConfig.h"
#include "game/redlight/SniperConfig.h"
#include "game/run/CharacterConfig.h"
#include "game/run/ClashingConfig.h"
#include "game/run/EnemyConfig.h"
#include "game/run/GateConfig.h"
#include "game/run/GateLayout.h"
#include "game/run/MovementConfig.h"
#include "game/stages/StagesInstaller.h"

namespace {

const std::string kContent = CROWDLIGHT_CONTENT_DIR;

// A failed read is reported but does not stop the caller, which goes on with the record as it
// stands, so one bad file can cause several failures. The fatal ASSERT_ macros cannot be used
// here, because they need a function returning void.
template <typename T>
T Load(const std::string& file) {
    T record;
    const engine::DataResult read = engine::ReadRecordFile(kContent + "/" + file, record);
    EXPECT_TRUE(read.ok) << read.error;
    return record;
}

TEST(RedLightContent, RecordsLoadWithPlayableValues) {
    const auto light = Load<game::LightConfig>("redlight/light.json");
    EXPECT_EQ(light.lightMat, "TrafficLight");
    EXPECT_GT(light.waitAfterTriggeringGate, 0.0f);
    const auto sniper = Load<game::SniperConfig>("redlight/sniper.json");
    EXPECT_GE(sniper.bulletsPerSniper, 1);
    EXPECT_LE(sniper.killMinRate, sniper.killMaxRate);
    EXPECT_GT(sniper.killMinRate, 0.0f);
    const auto enemy = Load<game::EnemyConfig>("run/enemy.json");
    EXPECT_FALSE(enemy.prefabs.empty());
    EXPECT_GE(enemy.successRate, 0.0f);
    EXPECT_LE(enemy.successRate, 1.0f);
    const auto clash = Load<game::ClashingConfig>("run/clashing.json");
    EXPECT_LE(clash.minDuration, clash.maxDuration);
    EXPECT_GT(clash.enemyWaitLimit, 0.0f);
}

TEST(RedLightContent, EveryStageHasOneToThreeRedLightsOnRowsOfTheTrack) {
    const auto gates = Load<game::GateConfig>("run/gates.json");
    const game::GateLayout layout = game::GateLayout::Build(gates);
    // Gates that share a z collapse into one row: z values 10, 10 and 20 make two rows. This
    // relies on the layout giving gates of a row exactly equal floats.
    std::set<float> rows;
    for (const auto& slot : layout.gates)
        rows.insert(slot.z);
    ASSERT_FALSE(rows.empty());
    const auto stages = Load<game::StagesInstaller>("stages/stages.json");
    ASSERT_FALSE(stages.stagesSets.empty());
    for (const auto& set : stages.stagesSets)
        for (std::size_t i = 0; i < set.stages.size(); ++i) {
            const auto& counts = set.stages[i].gateCountsUntilRedLight;
            EXPECT_GE(counts.size(), 1u) << set.setId << " stage " << i;
            EXPECT_LE(counts.size(), 3u) << set.setId << " stage " << i;
            for (int count : counts) {
                EXPECT_GE(count, 1) << set.setId << " stage " << i;
                EXPECT_LE(count, static_cast<int>(rows.size())) << set.setId << " stage " << i;
            }
        }
}

TEST(RedLightContent, TheZoneLiesBeyondAnyStopDuringTheWarningAndOverARunningCrowdUntilGo) {
    const auto light = Load<game::LightConfig>("redlight/light.json");
    const auto sniper = Load<game::SniperConfig>("redlight/sniper.json");
    const auto movement = Load<game::MovementConfig>("run/movement.json");
    const auto gates = Load<game::GateConfig>("run/gates.json");
    const auto characters = Load<game::CharacterConfig>("run/character.json");
    engine::Engine engine;
    // The zone's size is taken from the template's collider and not from a record, so the template
    // must be registered and then instantiated to measure it.
    content::SniperTemplates::Register(engine.GetTemplates(), engine.GetAssets());
    engine::GameObject* group = engine.GetTemplates().Instantiate(content::SniperTemplates::kGroupId);
    ASSERT_NE(group, nullptr);
    const auto* box = group->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // Measured from the row that set off the warning, along the track.
    const float zoneStart = sniper.offset.z + box->Center().z - box->Size().z * 0.5f;
    // With an offset of 5, a centre of 0 and a depth of 2, the zone runs from 5 - 1 = 4 to 5 + 1 =
    // 6.
    const float zoneEnd = sniper.offset.z + box->Center().z + box->Size().z * 0.5f;
    // How far the formation of a full crowd reaches from its centre.
    const float reach = std::sqrt(static_cast<float>(characters.initialCount)) * characters.spacingMultiplier;
    const float speed = movement.forwardSpeed;
    const float atStop = speed * light.waitAfterTriggeringGate;
    const float atGo =
        speed * (light.waitAfterTriggeringGate + light.waitBeforeRedLight + light.redLightDuration);
    // The formation's front edge counts, not just its centre: with atStop 10, 25 members and
    // spacing 0.5, reach is 5 * 0.5 = 2.5 and the zone must begin beyond 12.5.
    EXPECT_GT(zoneStart, atStop + reach)
        << "a crowd stopped at the end of the warning would stand in the zone";
    // Together with the check above this leaves a window for the zone's start: speed 5, a 2 s
    // warning and a 1 s wait put the upper bound at 15.
    EXPECT_LT(zoneStart, speed * (light.waitAfterTriggeringGate + light.waitBeforeRedLight))
        << "a crowd still running would reach the zone only after the red phase began";
    EXPECT_GE(zoneEnd, atGo) << "a crowd still running would leave the zone before \"GO!\"";
    // The rival stops at "STOP!" within half a row of the row its group is placed by.
    EXPECT_GT(zoneStart, gates.zDistance * 0.5f + reach) << "a rival that stopped could stand in its zone";
}

}  // namespace
