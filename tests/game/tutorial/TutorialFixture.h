/*
 * Builds a small canvas around the real tutorial service and player loop, with fakes for the
 * services beside them, so a test can drive stages frame by frame. `Compose` comes first: it binds
 * the fakes, composes the container, builds the chosen surfaces on an inactive canvas, activates
 * it and injects the components. After that `Start` begins a stage and `Frames` or `Seconds` moves
 * the engine on. The pointers to service, canvas, windows and buttons are null until `Compose`
 * sets them, and those of a surface left out stay null.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/frame/Game.h"
#include "game/interfaces/ITutorialService.h"
#include "game/shared/Window.h"
#include "game/tutorial/CTRHandConfig.h"
#include "game/tutorial/FinishTutorialButton.h"
#include "game/tutorial/TutorialConfig.h"
#include "game/tutorial/TutorialPopUp.h"
#include "game/tutorial/TutorialService.h"
#include "game/tutorial/TutorialWindow.h"
#include "tests/support/TableInstaller.h"
#include "tests/support/fakes/FakeClashingService.h"
#include "tests/support/fakes/FakeGateService.h"
#include "tests/support/fakes/FakeLightService.h"
#include "tests/support/fakes/FakeMovementService.h"
#include "tests/support/fakes/FakePlayerControlService.h"
#include "tests/support/fakes/FakeStagesService.h"
#include "tests/support/fakes/FakeTranslationService.h"

namespace test {

/// A window step of `stageId` at `delay` seconds, or a pop-up step when `popUp`.
inline game::TutorialStateConfig Step(const std::string& id, int stageId, float delay, bool popUp = false,
                                      bool pause = true) {
    // The id seeds the texts and the image name: `Step("pause", 2, 0.0f)` gives the title "pause
    // title", the image "tutorial-pause" and a window step that pauses the game.
    game::TutorialStateConfig step;
    step.id = id;
    step.stageId = stageId;
    step.startDelay = delay;
    step.pauseGame = pause;
    // Set opposite to `showPopUp` below, so a step from here uses exactly one of the two surfaces.
    step.showWindow = !popUp;
    step.windowTitle = id + " title";
    step.windowBody = id + " body";
    step.windowImage = "tutorial-" + id;
    step.showPopUp = popUp;
    step.popUpText = id + " text";
    return step;
}

/// The real tutorial service, ticked by the real player loop, with a window and a pop-up on a canvas;
/// the stage conductor, the light and the controls are fakes the test drives.
class TutorialFixture : public testing::Test {
protected:
    // A power of two, so sums of frame times are exact.
    static constexpr float kDt = 1.0f / 16.0f;

    /// Composes with these steps; `window` and `popUp` say which surfaces are built and registered; a gate
    /// row is in view `sight` units ahead of the mover.
    void Compose(std::vector<game::TutorialStateConfig> states, bool window = true, bool popUp = true,
                 float sight = 12.0f) {
        // Facilities and fakes are bound before `container.Compose()`, so that what the installers
        // set up can find them.
        game::Game::BindFacilities(container, engine);
        container.BindInstance<game::IStagesService>(stages);
        container.BindInstance<game::ILightService>(light);
        container.BindInstance<game::IGateService>(gates);
        container.BindInstance<game::IMovementService>(movement);
        container.BindInstance<game::IClashingService>(clashing);
        container.BindInstance<game::IPlayerControlService>(control);
        container.BindInstance<game::ITranslationService>(translation);
        loopInstaller = TableInstaller<engine::NoRecord>("PlayerLoopInstaller");
        tutorialInstaller = TableInstaller<game::TutorialConfig>("TutorialInstaller");
        tutorialInstaller->config.states = std::move(states);
        tutorialInstaller->config.gateRowViewDistance = sight;
        handInstaller = TableInstaller<game::CTRHandConfig>("CTRHandInstaller");
        // Copies `hand` as it is now, so a test that wants other values changes it before calling
        // `Compose`.
        handInstaller->config = hand;
        container.Install(*loopInstaller);
        container.Install(*tutorialInstaller);
        container.Install(*handInstaller);
        // A failed ASSERT returns from `Compose` alone, with `service` and `canvas` still null.
        ASSERT_TRUE(container.Compose());
        service = container.Resolve<game::TutorialService>();
        ASSERT_NE(service, nullptr);
        canvas = &engine.GetScenes().CreateGameObject("Canvas");
        canvas->AddComponent<engine::Canvas>().SetReferenceResolution({540.0f, 960.0f});
        // Kept inactive while the tree is built, so its components become active together, after
        // fields such as `title` and `icon` have been filled.
        canvas->SetActive(false);
        // `window` and `popUp` are the parameters here and hide the members of the same names,
        // which `BuildWindow` and `BuildPopUp` set.
        if (window)
            BuildWindow();
        if (popUp)
            BuildPopUp();
        // Runs before activation and injection, so components added by a derived fixture go
        // through both like the rest.
        BuildExtras();
        canvas->SetActive(true);
        for (auto* c : canvas->GetComponentsInChildren<engine::Component>(true)) {
            // The cast gives null for a component that takes no injection, and it is passed over.
            if (auto* injectable = dynamic_cast<engine::Injectable*>(c)) {
                ASSERT_TRUE(injectable->InjectFrom(container));
            }
        }
    }

    /// Further components for the canvas, built inactive before injection.
    virtual void BuildExtras() {}

    // The rectangle is added first, so components that callers add afterwards already find it on
    // the object.
    engine::GameObject& Make(const std::string& name, engine::GameObject& parent,
                             engine::Vec2 size = {200.0f, 100.0f}) {
        engine::GameObject& object = parent.CreateChild(name);
        object.AddComponent<engine::UiRect>().SetSize(size);
        return object;
    }

    // Puts the fading group into its closed state, transparent and deaf to input, before `Window`
    // is added beside it. Needs `canvas`, so a derived fixture can call it from `BuildExtras` but
    // not before `Compose`.
    game::Window& ClosedWindow(const std::string& name) {
        engine::GameObject& object = Make(name, *canvas, {540.0f, 960.0f});
        auto& group = object.AddComponent<engine::FadingGroup>();
        group.SetAlpha(0.0f);
        group.SetInteractable(false);
        group.SetBlocksInput(false);
        return object.AddComponent<game::Window>();
    }

    // Returns the button so that a test can call `Invoke` on it in place of a tap.
    engine::Button& FinishButton(engine::GameObject& parent) {
        engine::GameObject& object = Make("Finish", parent);
        object.AddComponent<engine::Image>();
        auto& button = object.AddComponent<engine::Button>();
        object.AddComponent<game::FinishTutorialButton>();
        return button;
    }

    void BuildWindow() {
        window = &ClosedWindow("TutorialWindow");
        auto& tutorialWindow = window->GetGameObject().AddComponent<game::TutorialWindow>();
        tutorialWindow.title = &Make("Title", window->GetGameObject()).AddComponent<engine::TextLabel>();
        tutorialWindow.body = &Make("Body", window->GetGameObject()).AddComponent<engine::TextLabel>();
        tutorialWindow.icon = &Make("Icon", window->GetGameObject()).AddComponent<engine::Image>();
        windowFinish = &FinishButton(window->GetGameObject());
    }

    void BuildPopUp() {
        popUp = &ClosedWindow("TutorialPopUp");
        auto& tutorialPopUp = popUp->GetGameObject().AddComponent<game::TutorialPopUp>();
        tutorialPopUp.label = &Make("Label", popUp->GetGameObject()).AddComponent<engine::TextLabel>();
        popUpFinish = &FinishButton(popUp->GetGameObject());
    }

    // `Seconds` counts through this: `Seconds(0.5f)` works out 0.5 / 0.0625 + 0.5 = 8.5, cut to 8
    // frames. The added half makes the cast round to the nearest frame.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Frame(kDt);
    }
    /// Frames covering `seconds` of unscaled time.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }

    float TimeScale() { return engine.GetTime().TimeScale(); }
    // Takes a path of two names, such as `TutorialWindow/Title`: the part before the slash is
    // looked up under the canvas, the rest under what that finds. Both objects and the label must
    // exist, as the results are used directly.
    std::string Text(const std::string& path) {
        engine::GameObject* object = canvas->FindChild(path.substr(0, path.find('/')));
        object = object->FindChild(path.substr(path.find('/') + 1));
        return object->GetComponent<engine::TextLabel>()->Text();
    }

    // The id goes in before the start, so that the start is for that stage.
    void Start(int stageId) {
        stages.id = stageId;
        stages.StartCurrentStage();
    }

    // The fakes outlive the engine: components let go of them when the scenes go.
    FakeStagesService stages;
    FakeLightService light;
    FakeClashingService clashing;
    FakePlayerControlService control;
    FakeTranslationService translation;
    game::CTRHandConfig hand;
    // `gates` and `movement` are built from the engine, so they have to be declared after it.
    engine::Engine engine;
    // Gate rows every 14 units from z 14, as the shipped tracks stand; the mover starts at 0.
    FakeGateService gates{engine, {14.0f, 28.0f, 42.0f, 56.0f}};
    FakeMovementService movement{engine};
    // Declared after the fakes and the engine it is given, so it is destroyed before them.
    engine::Container container;
    std::unique_ptr<engine::RecordInstaller<engine::NoRecord>> loopInstaller;
    std::unique_ptr<engine::RecordInstaller<game::TutorialConfig>> tutorialInstaller;
    std::unique_ptr<engine::RecordInstaller<game::CTRHandConfig>> handInstaller;
    // This pointer and the ones below are borrowed; the fixture deletes none of them.
    game::TutorialService* service = nullptr;
    engine::GameObject* canvas = nullptr;
    game::Window* window = nullptr;
    game::Window* popUp = nullptr;
    engine::Button* windowFinish = nullptr;
    engine::Button* popUpFinish = nullptr;
};

}  // namespace test
