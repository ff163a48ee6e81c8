/*
 * Checks which announcements a loss-cause view makes when a stage is lost, and which cause it
 * remembers. The fixture wires the view to fake services in a real container and engine, and a
 * recording announcer keeps what is shown. Tests raise events on the fakes to play out a stage,
 * then call Finish on the stages fake and compare the recorded texts with the expected ones. The
 * view must be injected before events are raised, since it learns about the stage only through its
 * services.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/frame/Game.h"
#include "game/interfaces/IAnnouncementsService.h"
#include "game/ui/StageLossCauseView.h"
#include "tests/support/fakes/FakeClashingService.h"
#include "tests/support/fakes/FakeLightService.h"
#include "tests/support/fakes/FakePlayerService.h"
#include "tests/support/fakes/FakeStagesService.h"
#include "tests/support/fakes/FakeTranslationService.h"

namespace {

struct Shown {
    std::string text;
    engine::Vec2 position;
};

// Each Show overload forwards to the one taking text, colour and position, so an announcement is
// recorded exactly once whichever overload is called. Colour is dropped; the shorter forms fill in
// white or the position (0.5, 0.5).
class RecordingAnnouncements final : public game::IAnnouncementsService {
public:
    void RegisterLabelSpawner(game::AnnouncementsSpawner&) override {}
    void Show(const std::string& text) override { Show(text, engine::Color{1, 1, 1, 1}, {0.5f, 0.5f}); }
    void Show(const std::string& text, const engine::Color& color) override {
        Show(text, color, {0.5f, 0.5f});
    }
    void Show(const std::string& text, const engine::Vec2& position) override {
        Show(text, engine::Color{1, 1, 1, 1}, position);
    }
    void Show(const std::string& text, const engine::Color&, const engine::Vec2& position) override {
        shown.push_back({text, position});
    }
    std::vector<Shown> shown;
};

class LossCause : public testing::Test {
protected:
    void SetUp() override {
        // The texts differ from their keys, so an expected string proves that the key was looked
        // up. The last one has placeholders to be filled in as well.
        translation.texts = {{"CROWD_WIPED", "Menge ausgelöscht!"},
                             {"LOSS_SHOT", "Bei Rot erwischt"},
                             {"LOSS_RAN_OUT", "Deine Menge ist weg"},
                             {"LOSS_RIVAL_BIGGER", "Der Gegner war größer: {player} zu {rival}"}};
        game::Game::BindFacilities(container, engine);
        container.BindInstance<game::IStagesService>(stages);
        container.BindInstance<game::IPlayerService>(player);
        container.BindInstance<game::IClashingService>(clashing);
        container.BindInstance<game::ILightService>(light);
        container.BindInstance<game::IAnnouncementsService>(announcements);
        container.BindInstance<game::ITranslationService>(translation);
        // Bindings come before Compose, and Compose before the view is injected from the
        // container.
        ASSERT_TRUE(container.Compose());
        view = &engine.GetScenes().CreateGameObject("Cause").AddComponent<game::StageLossCauseView>();
        ASSERT_TRUE(container.Inject(*view));
        // The stage is spawned after injection, so each test starts with the view already wired
        // up.
        stages.SpawnCurrentStage();
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Shown& s : announcements.shown)
            texts.push_back(s.text);
        return texts;
    }

public:
    // Members are destroyed in reverse order, so the fakes declared here outlive the container and
    // the engine whose view refers to them.
    test::FakeStagesService stages;
    test::FakePlayerService player;
    test::FakeClashingService clashing;
    test::FakeLightService light;
    RecordingAnnouncements announcements;
    test::FakeTranslationService translation;
    engine::Engine engine;
    engine::Container container;
    // Points at a component created in the engine's scene; the fixture does not own it.
    game::StageLossCauseView* view = nullptr;
};

struct CauseCase {
    const char* name;
    std::function<void(LossCause&)> play;
    // The complete list of announcements in order, so an extra text fails the case as much as a
    // missing one.
    std::vector<std::string> told;
};

class LossCauses : public LossCause, public testing::WithParamInterface<CauseCase> {};

TEST_P(LossCauses, TheLossScreenNamesWhatLostTheStageInThePlayersLanguage) {
    GetParam().play(*this);
    stages.Finish(false);
    EXPECT_EQ(Texts(), GetParam().told);
    // back() on an empty vector is undefined, and the case where nothing happens records nothing.
    // Only the height of the last text, the cause, is compared.
    if (!announcements.shown.empty()) {
        EXPECT_EQ(announcements.shown.back().position.y, game::StageLossCauseView::kCauseAt.y);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LossCauses,
                         testing::Values(CauseCase{"ShotDuringTheRedLight",
                                                   [](LossCause& t) {
                                                       t.light.triggerRed.Raise();
                                                       t.player.wiped.Raise();
                                                   },
                                                   {"Menge ausgelöscht!", "Bei Rot erwischt"}},
                                         CauseCase{"WipedByAGateAfterTheRedLightEnded",
                                                   [](LossCause& t) {
                                                       // The same wipe as in the case above, but the red
                                                       // light has ended, so the cause changes from being
                                                       // shot to running out.
                                                       t.light.triggerRed.Raise();
                                                       t.light.endRed.Raise();
                                                       t.player.wiped.Raise();
                                                   },
                                                   {"Menge ausgelöscht!", "Deine Menge ist weg"}},
                                         CauseCase{"OutnumberedInTheClash",
                                                   [](LossCause& t) { t.clashing.began.Raise(87, 120, 87); },
                                                   {"Der Gegner war größer: 87 zu 120"}},
                                         CauseCase{"NothingKnownSaysNothing", [](LossCause&) {}, {}}),
                         [](const testing::TestParamInfo<CauseCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(LossCause, AWinSaysNothingAndANewStageForgetsTheLastCause) {
    // Player 120 against rival 87 is a clash the player leads, and Finish(true) must then leave
    // the record empty.
    clashing.began.Raise(120, 87, 87);
    stages.Finish(true);
    EXPECT_TRUE(announcements.shown.empty());
    // This wipe falls under a red light and the stage is never finished, so a cause is pending
    // when the next stage spawns.
    light.triggerRed.Raise();
    player.wiped.Raise();
    stages.SpawnCurrentStage();
    EXPECT_EQ(view->LastCause(), game::StageLossCauseView::Cause::None);
    // The red light of the last stage does not count against a gate of this one.
    player.wiped.Raise();
    EXPECT_EQ(view->LastCause(), game::StageLossCauseView::Cause::CrowdRanOut);
}

}  // namespace
