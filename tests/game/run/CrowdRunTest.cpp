/*
 * Plays a single-stage run frame by frame through the real run services and checks how gate
 * arithmetic changes the living count and when the stage finishes. A test passes its gates as a
 * flat list, two per row, to a CrowdRun, which hands them to the game fixture together with the
 * installers. Compose must succeed before the service pointers are used. StartAndHold then starts
 * the stage, and the test steps frames until the mover is past the last row.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "content/templates/CharacterTemplate.h"
#include "content/templates/CounterTemplate.h"
#include "content/templates/TrackGroundTemplate.h"
#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "engine/di/Installer.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/Transform.h"
#include "game/interfaces/ICharacterService.h"
#include "game/interfaces/IGateService.h"
#include "game/interfaces/IMovementService.h"
#include "game/interfaces/IPlayerService.h"
#include "game/run/CharacterConfig.h"
#include "game/run/GateConfig.h"
#include "game/run/GateTemplate.h"
#include "game/run/MovementConfig.h"
#include "game/run/MovementTemplate.h"
#include "game/run/MovementView.h"
#include "game/run/PlayerConfig.h"
#include "game/run/PlayerControlConfig.h"
#include "game/shared/CharacterView.h"
#include "game/shared/CrowdMap.h"
#include "tests/game/frame/GameFixture.h"
#include "tests/game/run/CrowdTestHelpers.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/TableInstaller.h"
#include "tests/support/fakes/FakeCameraService.h"
#include "tests/support/fakes/FakeClashingService.h"

namespace {

using crowdtest::Gate;
using game::GateDefinition;
using game::GateType;

/// The camera and the clash are not built yet; the run only needs somewhere to send the centre and a
/// clash that never starts.
class StandInsInstaller : public engine::Installer {
public:
    void InstallBindings(engine::Container& container) override {
        container.BindInstance<game::ICameraService>(camera);
        container.BindInstance<game::IClashingService>(clashing);
    }
    test::FakeCameraService camera;
    test::FakeClashingService clashing;
};

/// The Core scene composed from the real run installers: steering, mover, gates, members and the
/// player's crowd, on the shipped track ground. Gate rows at z 10, 20 and 30 with their first gate on
/// the mover's line (x 0) and the second far to the side.
class CrowdRun {
public:
    // Installers(*this) runs while the fixture is still being built, so it may touch only members
    // declared before fixture.
    explicit CrowdRun(std::vector<GateDefinition> gates)
        : fixture(Stages(std::move(gates)), Installers(*this)) {
        auto& engine = fixture.engine;
        game::MovementTemplate::Register(engine.GetTemplates());
        game::GateTemplate::Register(engine.GetTemplates());
        game::GateTemplate::RegisterMaterials(engine.GetAssets());
        content::CharacterTemplate::Register(engine.GetTemplates(), engine.GetAssets(), engine.GetTime());
        content::CounterTemplate::Register(engine.GetTemplates());
        content::TrackGroundTemplate::Register(engine.GetTemplates());
    }

    // False when composition fails or one of the four services does not resolve. Tests assert on
    // it, because the pointers stay null until this has run.
    bool Compose() {
        if (!fixture.Compose())
            return false;
        auto* container = fixture.game.GetContainer();
        player = container->Resolve<game::IPlayerService>();
        characters = container->Resolve<game::ICharacterService>();
        gates = container->Resolve<game::IGateService>();
        movement = container->Resolve<game::IMovementService>();
        return player && characters && gates && movement;
    }

    /// Waits for the spawn and its first member, starts the stage and puts the finger down in the middle
    /// of the screen, where it stays.
    void StartAndHold() {
        Frames(10);
        fixture.Stages().StartCurrentStage();
        auto finger = std::make_unique<engine::ScriptedInputSource>();
        finger->SetScreen(540, 960);
        // The press is scheduled relative to the current frame count, since frames have already
        // run by now. x 270 is half of the 540 wide screen, and no later move or release is
        // scripted.
        finger->PointerDownAt(fixture.engine.FrameCount() + 1, {270.0f, 300.0f});
        fixture.engine.SetInputSource(std::move(finger));
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            fixture.Frame();
    }
    int Living() { return characters->GetLivingCount(player->Characters()); }
    float MoverZ() const { return movement->Movement()->GetTransform().Position().z; }

    game::IPlayerService* player = nullptr;
    game::ICharacterService* characters = nullptr;
    game::IGateService* gates = nullptr;
    game::IMovementService* movement = nullptr;
    // Set by Installers during the construction of fixture. It has to be declared before fixture:
    // initialised later, the nullptr here would wipe the pointer just stored.
    StandInsInstaller* standIns = nullptr;
    // Last: its game holds the installers above.
    test::GameFixture fixture;

private:
    static std::vector<game::StageConfig> Stages(std::vector<GateDefinition> gates) {
        std::vector<game::StageConfig> stages = test::MakeStages(1);
        stages[0].gates = std::move(gates);
        return stages;
    }

    static std::vector<std::unique_ptr<engine::Installer>> Installers(CrowdRun& run) {
        std::vector<std::unique_ptr<engine::Installer>> installers;
        auto standIns = std::make_unique<StandInsInstaller>();
        // The raw pointer is taken before ownership moves into the list. Moving the unique_ptr
        // leaves the installer where it is, so tests can read the fakes through it while the
        // fixture lives.
        run.standIns = standIns.get();
        installers.push_back(std::move(standIns));
        installers.push_back(test::TableInstaller<game::PlayerControlConfig>("PlayerControlInstaller"));

        auto movement = test::TableInstaller<game::MovementConfig>("MovementInstaller");
        movement->config.forwardSpeed = 7.0f;
        installers.push_back(std::move(movement));

        auto gates = test::TableInstaller<game::GateConfig>("GateInstaller");
        // Rows start at z 10 and lie 10 apart, against a trigger distance of 1, so two rows are
        // not in reach together.
        gates->config.startPosition = {0.0f, 0.0f, 10.0f};
        gates->config.endPosition = {3.0f, 0.0f, 40.0f};
        gates->config.enemyStartPosition = {0.0f, 0.0f, 700.0f};
        gates->config.enemyEndPosition = {3.0f, 0.0f, 400.0f};
        gates->config.zDistance = 10.0f;
        gates->config.triggerDistance = 1.0f;
        gates->config.skipRate = 0.0f;
        installers.push_back(std::move(gates));

        auto characters = test::TableInstaller<game::CharacterConfig>("CharacterInstaller");
        // This is not the number of living members: the run still begins with one.
        characters->config.initialCount = 40;
        characters->config.spacingMultiplier = 0.12f;
        characters->config.navigationGround = content::TrackGroundTemplate::kId;
        installers.push_back(std::move(characters));
        installers.push_back(test::TableInstaller<game::PlayerConfig>("PlayerInstaller"));
        return installers;
    }
};

// The sizes trace as 1 + 5 = 6, 6 - 2 = 4 and 4 * 3 = 12. Touching a side gate would add 100 and
// spoil the sequence.
TEST(CrowdRun, AHeldFingerRunsTheCrowdThroughThreeGatesAndItsSizeFollowsTheirArithmetic) {
    // The second gate of every row stands beside the track and is never reached.
    CrowdRun run({Gate(GateType::Add, 5), Gate(GateType::Add, 100), Gate(GateType::Subtract, 2),
                  Gate(GateType::Add, 100), Gate(GateType::Multiply, 3), Gate(GateType::Add, 100)});
    ASSERT_TRUE(run.Compose());
    std::vector<int> livingAfterGate;
    // The count is read inside the handler, so the test also demands that a gate's change is
    // already in effect when the event is raised.
    run.gates->OnGateTriggered().Subscribe(
        &livingAfterGate, [&](const GateDefinition&) { livingAfterGate.push_back(run.Living()); });
    test::EventRecorder<int, bool> finished(run.fixture.Stages().OnStageFinished());
    run.StartAndHold();
    EXPECT_EQ(run.Living(), 1);
    // 35 lies past the last row at z 30. The frame limit keeps a run that stalls from looping
    // forever.
    while (run.MoverZ() < 35.0f && run.fixture.engine.FrameCount() < 600)
        run.fixture.Frame();
    EXPECT_EQ(livingAfterGate, (std::vector<int>{6, 4, 12}));
    // The whole crowd came along with the mover.
    run.Frames(30);
    // The pool also holds members that are not living, and these are skipped. A living one must
    // stand within 1 of the mover's z plus its own offset.
    for (auto [member, data] : run.player->Characters()) {
        if (!member->IsLiving())
            continue;
        const engine::Vec3 at = member->GetTransform().Position();
        EXPECT_NEAR(at.z, run.MoverZ() + data.offset.z, 1.0f);
    }
    EXPECT_EQ(finished.Count(), 0u);
    // The camera was kept on the run, on the track's middle line.
    ASSERT_FALSE(run.standIns->camera.centers.empty());
    EXPECT_FLOAT_EQ(run.standIns->camera.centers.back().x, 0.0f);
    EXPECT_GT(run.standIns->camera.centers.back().z, 35.0f);
}

// 1 + 2 = 3 members meet a gate that takes 5, which leaves 0 rather than -2.
TEST(CrowdRun, ACrowdThatDiesOutAtAGateFailsTheStageOnce) {
    CrowdRun run({Gate(GateType::Add, 2), Gate(GateType::Add, 100), Gate(GateType::Subtract, 5),
                  Gate(GateType::Add, 100)});
    ASSERT_TRUE(run.Compose());
    test::EventRecorder<int, bool> finished(run.fixture.Stages().OnStageFinished());
    run.StartAndHold();
    // 25 lies past the second row at z 20. The frame limit also ends the loop if the mover stops
    // once the crowd is gone.
    while (run.MoverZ() < 25.0f && run.fixture.engine.FrameCount() < 600)
        run.fixture.Frame();
    EXPECT_EQ(run.Living(), 0);
    // Further frames with an empty crowd give a second finish the chance to appear before the
    // count is checked.
    run.Frames(20);
    ASSERT_EQ(finished.Count(), 1u);
    EXPECT_FALSE(std::get<1>(finished.Last()));
    EXPECT_TRUE(run.fixture.Stages().IsStageFinished());
}

}  // namespace
