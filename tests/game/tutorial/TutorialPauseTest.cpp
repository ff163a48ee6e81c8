/*
 * Plays the whole game from its content and checks that a pausing tutorial step holds it still,
 * alone and together with the quit prompt. `PausedGame` owns the engine and the game and must pass
 * `Start` before its other methods are used; `RunUntil` then runs frames until a condition holds.
 * `CarefulFinger` supplies the pointer and key events, steered by flags that `Start` ties to the
 * light and stage events. `Take` records the state that has to stand still, and two such records
 * are compared across the paused frames.
 */
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/scenes/CoreLayout.h"
#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/input/InputEvents.h"
#include "engine/input/InputSource.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiLayout.h"
#include "game/frame/Game.h"
#include "game/interfaces/ICharacterService.h"
#include "game/interfaces/IEnemyService.h"
#include "game/interfaces/IGateService.h"
#include "game/interfaces/IMovementService.h"
#include "game/interfaces/IPlayerService.h"
#include "game/interfaces/IStagesService.h"
#include "game/redlight/LightService.h"
#include "game/redlight/SniperService.h"
#include "game/run/ClashingService.h"
#include "game/run/GateRules.h"
#include "game/shared/CharacterView.h"
#include "game/shared/CrowdMap.h"
#include "game/shared/GateDefinition.h"
#include "game/shared/GateState.h"
#include "game/shared/Window.h"
#include "game/tutorial/TutorialService.h"
#include "tests/game/tutorial/TutorialFixture.h"
#include "tests/support/InstallersWithoutTutorial.h"

namespace {

// At this step 60 * 180 frames are three minutes and 180 frames are three seconds.
constexpr float kDt = 1.0f / 60.0f;

/// Holds the finger while the light lets it, as a careful player does, and leans it towards the better
/// gate of the next row: the gates of a row cover the whole track, so a finger that never steers takes
/// whatever the row's first gate does to its crowd.
class CarefulFinger final : public engine::InputSource {
public:
    // Sends Down or Up just when holding changes and Move while it lasts; a finger that stays up
    // sends nothing. A Move is placed from the press point, not from the last Move, so a lean of
    // 60 puts it at x 330 however many frames it goes on.
    void Poll(long long, engine::InputEvents& events) override {
        const bool hold = playing && !stopped;
        if (hold != _down)
            events.pointer.push_back(
                {hold ? engine::PointerEvent::Kind::Down : engine::PointerEvent::Kind::Up, kPress});
        else if (hold)
            events.pointer.push_back({engine::PointerEvent::Kind::Move, kPress + engine::Vec2{Lean(), 0.0f}});
        // Remembered for the next poll, which finds the change by comparing with it.
        _down = hold;
        for (engine::Key key : keys)
            events.keys.push_back(key);
        // Each queued key is handed over once; left in the list it would be pressed again every
        // frame.
        keys.clear();
    }
    std::vector<engine::Key> keys;
    bool playing = false;
    // True from the light's warning until its red phase ends; the finger is up meanwhile even
    // though `playing` holds.
    bool stopped = false;
    game::IGateService* gates = nullptr;
    game::IMovementService* mover = nullptr;
    // Gives the player's present crowd size, which `Lean` needs to work out what a gate would
    // leave.
    std::function<int()> living;

private:
    static constexpr engine::Vec2 kPress{270.0f, 300.0f};

    // Pixels sideways: towards whichever untaken gate of the nearest row ahead leaves the larger crowd.
    float Lean() const {
        // Until `Start` has filled these in, the finger holds straight on.
        if (gates == nullptr || mover == nullptr || !living)
            return 0.0f;
        const float z = mover->MoverPosition().z;
        float rowZ = 0.0f, bestX = 0.0f;
        // Lower than any crowd size, so a row's first gate becomes the best so far even if it
        // leaves nobody.
        int best = -1 << 30;
        bool found = false;
        for (std::size_t i = 0; i < gates->GateCount(); ++i) {
            const game::GateState g = gates->GateAt(i);
            // Leaves out gates that are hidden, taken, undefined or already behind the mover.
            if (!g.shown || g.triggered || g.definition == nullptr || g.position.z < z)
                continue;
            // Gates within 0.5 of each other in z count as one row. With gates at 28, 14 and 14.2
            // and the mover at 0, the first sets the row to 28, the second is nearer and starts
            // the row again at 14, and the third competes with the second.
            if (found && g.position.z > rowZ + 0.5f)
                continue;
            if (!found || g.position.z < rowZ - 0.5f) {
                found = true;
                rowZ = g.position.z;
                // The best of a farther row must not outbid the gates of this nearer one.
                best = -1 << 30;
            }
            // A tie keeps the gate met first.
            if (const int after = game::gates::Apply(*g.definition, living()); after > best) {
                best = after;
                bestX = g.position.x;
            }
        }
        // Just the side of the best gate counts, not its distance; a gate at x 0 leans left.
        return found ? (bestX > 0.0f ? 60.0f : -60.0f) : 0.0f;
    }

    bool _down = false;
};

/// The whole game from content, with the real interface and the given tutorial steps, played on stage 1.
class PausedGame {
public:
    explicit PausedGame(std::vector<game::TutorialStateConfig> steps) : game(engine, CROWDLIGHT_CONTENT_DIR) {
        // Preferences live in memory, so a game starts without values saved by an earlier one.
        engine.SetPrefs(std::make_unique<engine::MemoryPrefs>());
        auto source = std::make_unique<CarefulFinger>();
        // The plain pointer is taken before the move below hands the source to the engine;
        // afterwards `source` is empty.
        finger = source.get();
        engine.SetInputSource(std::move(source));
        content::RegisterAll(engine);
        game.SetLayoutBuilder(content::BuildCoreLayout);
        game.SetInstallers(
            test::InstallersWithTutorialSteps(engine, CROWDLIGHT_CONTENT_DIR, std::move(steps)));
    }

    // Returns false when the game refuses to start or is not composed within ten frames. The
    // pointers to services stay null in that case, so callers assert on the result before going
    // on.
    bool Start() {
        if (!game.Start())
            return false;
        for (int i = 0; i < 10 && !game.IsComposed(); ++i)
            engine.Frame(kDt);
        if (!game.IsComposed())
            return false;
        engine::Container& c = *game.GetContainer();
        stages = c.Resolve<game::IStagesService>();
        light = c.Resolve<game::LightService>();
        snipers = c.Resolve<game::SniperService>();
        clash = c.Resolve<game::ClashingService>();
        tutorial = c.Resolve<game::TutorialService>();
        finger->gates = c.Resolve<game::IGateService>();
        finger->mover = c.Resolve<game::IMovementService>();
        auto* characters = c.Resolve<game::ICharacterService>();
        auto* player = c.Resolve<game::IPlayerService>();
        finger->living = [characters, player] { return characters->GetLivingCount(player->Characters()); };
        // A careful player lets go as soon as the light warns.
        light->OnStartBlinking().Subscribe(this, [this] { finger->stopped = true; });
        // The finger has been up since the warning; the first poll after this puts it down again.
        light->OnEndRedLight().Subscribe(this, [this] { finger->stopped = false; });
        stages->OnStageFinished().Subscribe(this, [this](int, bool) { finger->playing = false; });
        engine.Frame(kDt);  // the first stage spawns
        stages->StartCurrentStage();
        finger->playing = true;
        // Taken from the game clock, which stands still under a pause, so `SinceStart` leaves
        // paused time out.
        startedAt = engine.GetTime().GameTime();
        return true;
    }

    /// Frames until `done` holds or the stage finishes; false when it never held.
    template <typename Predicate>
    bool RunUntil(Predicate done) {
        // The limit of three minutes of frames ends a run in which neither the condition nor the
        // finish comes.
        for (int i = 0; i < 60 * 180; ++i) {
            if (done())
                return true;
            // Checked after `done`, so a condition that comes true in the finishing frame still
            // counts.
            if (stages->IsStageFinished())
                return false;
            engine.Frame(kDt);
        }
        return false;
    }

    double SinceStart() const { return const_cast<engine::Engine&>(engine).GetTime().GameTime() - startedAt; }

    // Looks the button up in the core scene by name, so it needs a game that has started.
    engine::Button& FinishButton() {
        engine::Scene* core = engine.GetScenes().GetSceneByName(game::Game::kCoreSceneName);
        return *core->Find("FinishTutorialButton")->GetComponent<engine::Button>();
    }
    game::Window& TutorialWindow() {
        engine::Scene* core = engine.GetScenes().GetSceneByName(game::Game::kCoreSceneName);
        return *core->Find("TutorialWindow")->GetComponent<game::Window>();
    }

    /// Everything that must stand still while a step pauses the game.
    struct Snapshot {
        engine::Vec3 mover;
        std::vector<engine::Vec3> members;
        int completedRedLights, runningSequences, volleys;
        bool blinking, red, clashing, playerFinished, enemyFinished, finished;
        double gameTime;
        float pending;
        // Compares every field exactly, floats included, so the smallest drift counts as movement.
        // A field added here joins the comparison by itself but still has to be filled in `Take`.
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() {
        engine::Container& c = *game.GetContainer();
        Snapshot s{};
        s.mover = c.Resolve<game::IMovementService>()->MoverPosition();
        // Player's crowd first, then the enemy's, in one list; a member who is added or lost
        // changes its length and so fails the comparison as well.
        for (const game::CrowdMap* crowd : {&c.Resolve<game::IPlayerService>()->Characters(),
                                            &c.Resolve<game::IEnemyService>()->Characters()})
            for (std::size_t i = 0; i < crowd->Size(); ++i)
                s.members.push_back(crowd->ViewAt(i)->GetTransform().Position());
        s.completedRedLights = light->CompletedRedLights();
        s.runningSequences = light->RunningSequences();
        s.volleys = snipers->Volleys();
        s.blinking = light->IsBlinking();
        s.red = light->isRedLight();
        s.clashing = clash->isClashing();
        s.playerFinished = clash->PlayerFinished();
        s.enemyFinished = clash->EnemyFinished();
        s.finished = stages->IsStageFinished();
        s.gameTime = engine.GetTime().GameTime();
        // The delay still pending in the tutorial service must not run down while a step pauses
        // the game.
        s.pending = tutorial->TutorialDelay();
        return s;
    }

    // The key is only queued here; the frame that follows polls the finger and delivers it.
    void Key(engine::Key key) {
        finger->keys.push_back(key);
        engine.Frame(kDt);
    }
    game::Window& QuitPrompt() {
        engine::Scene* core = engine.GetScenes().GetSceneByName(game::Game::kCoreSceneName);
        return *core->Find("QuitGameWindow")->GetComponent<game::Window>();
    }
    /// What a finger on the finish button would hit.
    bool FinishButtonTakesTheTap() {
        const engine::Vec2 screen{static_cast<float>(engine.GetInput().ScreenWidth()),
                                  static_cast<float>(engine.GetInput().ScreenHeight())};
        engine::Button& button = FinishButton();
        // The layout and the hit test are given the same screen size, so the button's centre is
        // the very point that is tested. Another selectable lying on top is found instead of the
        // button and gives false.
        const engine::Vec2 at = engine::UiLayout::Of(button.GetGameObject(), screen).OnScreen().Center();
        return engine::UiHitTest::FindSelectable(engine.GetScenes(), at, screen) == &button;
    }

    // Declared before `game`, which is constructed from it and has to be destroyed first.
    engine::Engine engine;
    game::Game game;
    // Owned by the engine as its input source; this is a borrowed pointer for setting flags and
    // queueing keys.
    CarefulFinger* finger = nullptr;
    game::IStagesService* stages = nullptr;
    game::LightService* light = nullptr;
    game::SniperService* snipers = nullptr;
    game::ClashingService* clash = nullptr;
    game::TutorialService* tutorial = nullptr;
    double startedAt = 0.0;
};

TEST(TutorialPause, TheLightSnipersMoverCrowdsAndTheNextDelayStandStillWhileWindowsFade) {
    // A first run finds when the warning, the red phase and the clash come for this player.
    std::optional<double> stopAt, clashAt;
    {
        // No steps, so nothing pauses this run and its times can serve the second one. The block
        // destroys the first game before the second is built.
        PausedGame first({});
        ASSERT_TRUE(first.Start());
        ASSERT_TRUE(first.RunUntil([&] { return first.light->isRedLight(); }));
        stopAt = first.SinceStart();
        ASSERT_TRUE(first.RunUntil([&] { return first.clash->isClashing(); }))
            << "this player reaches the clash";
        clashAt = first.SinceStart();
    }
    // The same run again, paused by a chain of steps in the warning and in the red phase; a third, due in
    // the clash, never shows: once the crowds clash nothing is left to teach.
    const float warning = static_cast<float>(*stopAt) - 2.0f;
    // The delays are worked out from the stage's start on the game clock. Were the red phase to
    // come at 10 s and the clash at 30 s, the three would be 8, 11 and 30.3. The pauses do not
    // shift the later ones, since that clock stands still meanwhile.
    const float red = static_cast<float>(*stopAt) + 1.0f;
    const float clash = static_cast<float>(*clashAt) + 0.3f;
    PausedGame paused(
        {test::Step("warning", 0, warning), test::Step("red", 0, red), test::Step("clash", 0, clash)});
    ASSERT_TRUE(paused.Start());

    struct Phase {
        const char* name;
        bool (*holds)(PausedGame&);
    };
    // In the order in which the steps fall due, as the loop takes one showing step for each entry.
    // The lambdas capture nothing, so they convert to the plain function pointer in `Phase`.
    const Phase phases[] = {
        {"warning", [](PausedGame& g) { return g.light->IsBlinking() && g.light->RunningSequences() == 1; }},
        {"red", [](PausedGame& g) { return g.light->isRedLight(); }},
    };
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.name);
        ASSERT_TRUE(paused.RunUntil([&] { return paused.tutorial->IsTutorialShowing(); }));
        ASSERT_EQ(paused.engine.GetTime().TimeScale(), 0.0f);
        EXPECT_TRUE(phase.holds(paused)) << "the step lands in the phase it is meant to stop";
        // One frame passes before the first record, because the frame in which the step showed had
        // begun with the clock still running.
        paused.engine.Frame(kDt);
        const PausedGame::Snapshot before = paused.Take();
        for (int i = 0; i < 180; ++i)
            paused.engine.Frame(kDt);
        EXPECT_EQ(paused.Take(), before) << "three seconds paused change nothing";
        // Full opacity shows that the fade went on while the game's time scale was 0.
        EXPECT_EQ(paused.TutorialWindow().GetComponent<engine::FadingGroup>()->Alpha(), 1.0f)
            << "while the window has faded in";
        ASSERT_TRUE(paused.FinishButton().Invoke());
        // Checked without a frame in between: the finish itself has to restore the scale.
        EXPECT_EQ(paused.engine.GetTime().TimeScale(), 1.0f);
    }
    EXPECT_FALSE(paused.RunUntil([&] { return paused.tutorial->IsTutorialShowing(); }))
        << "the step due in the clash is dropped with it";
    // `RunUntil` also returns false when it runs out of frames, so this confirms that the stage
    // came to its end.
    EXPECT_TRUE(paused.stages->IsStageFinished());
    EXPECT_EQ(paused.engine.GetTime().TimeScale(), 1.0f);
}

// The quit prompt holds the game still too: neither pause may undo the other.
TEST(TutorialPause, TheQuitPromptOverAShowingStepCoversItsButtonAndLeavesItsPauseInPlace) {
    // Due at once in stage 0, the first stage played.
    PausedGame game({test::Step("run", 0, 0.0f)});
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.RunUntil([&] { return game.tutorial->IsTutorialShowing(); }));
    game.engine.Frame(kDt);
    ASSERT_TRUE(game.FinishButtonTakesTheTap());
    // The first Escape opens the prompt and the second, below, closes it; the step goes on showing
    // through both.
    game.Key(engine::Key::Escape);
    ASSERT_TRUE(game.QuitPrompt().IsOpened());
    EXPECT_FALSE(game.FinishButtonTakesTheTap()) << "the prompt lies over the step";
    game.Key(engine::Key::Escape);
    ASSERT_FALSE(game.QuitPrompt().IsOpened());
    EXPECT_EQ(game.engine.GetTime().TimeScale(), 0.0f) << "the step still shows, so the game still stands";
    ASSERT_TRUE(game.FinishButtonTakesTheTap());
    ASSERT_TRUE(game.FinishButton().Invoke());
    EXPECT_EQ(game.engine.GetTime().TimeScale(), 1.0f);
}

TEST(TutorialPause, AStepThatShowsUnderAnOpenQuitPromptStillPausesOnceThePromptCloses) {
    // Set for stage 1, so stage 0 opens the prompt with no step showing.
    PausedGame game({test::Step("run", 1, 0.0f)});
    ASSERT_TRUE(game.Start());
    game.Key(engine::Key::Escape);
    ASSERT_TRUE(game.QuitPrompt().IsOpened());
    // Moves on from stage 0, so that the start on the next line is for the stage that has the
    // step.
    game.stages->SkipCurrentStage();
    game.stages->StartCurrentStage();  // stage 1 starts with its step at once, the prompt still up
    game.engine.Frame(kDt);
    ASSERT_TRUE(game.tutorial->IsTutorialShowing());
    game.Key(engine::Key::Escape);
    ASSERT_FALSE(game.QuitPrompt().IsOpened());
    // Closing the prompt and the step's fresh hold on the clock do not fall together, so the scale
    // is read a frame later.
    game.engine.Frame(kDt);
    EXPECT_EQ(game.engine.GetTime().TimeScale(), 0.0f) << "the prompt handed back 1, the step takes it again";
}

}  // namespace
