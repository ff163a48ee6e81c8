/*
 * Starts the whole game without a window, types a new speed into the inspector's row and checks
 * that the mover covers the matching distance on the next frame. SetUp gives the engine its prefs,
 * input source and content, and the game its installers and layout, before Start, then steps
 * frames until the game is composed. The test drives everything by stepping frames of a fixed
 * length, so the change in the mover's z over one frame measures its speed.
 */
#include <imgui.h>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/scenes/CoreLayout.h"
#include "engine/di/Container.h"
#include "game/interfaces/IMovementService.h"
#include "game/interfaces/IStagesService.h"
#include "tests/game/devtools/InspectorScene.h"
#include "tests/support/InstallersWithoutTutorial.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// The whole game, headless, with the editor built as the window build builds it.
class LiveEditTest : public testing::Test {
protected:
    void SetUp() override {
        engine.SetPrefs(std::make_unique<engine::MemoryPrefs>());
        // The engine takes ownership of the source; the raw pointer stays behind so the test can
        // queue input for later frames.
        auto source = std::make_unique<test::QueuedInput>();
        input = source.get();
        engine.SetInputSource(std::move(source));
        ASSERT_TRUE(content::RegisterAll(engine, CROWDLIGHT_CONTENT_DIR));
        // No tutorial step pauses the run the test drives.
        game.SetInstallers(test::InstallersWithTutorialSteps(engine, CROWDLIGHT_CONTENT_DIR, {}));
        game.SetLayoutBuilder([](engine::Scene& scene) {
            content::BuildCoreLayout(scene);
            content::BuildInspectorLayout(scene);
        });
        ASSERT_TRUE(game.Start());
        // Composing may take a few frames. The limit of three makes a game that never composes
        // fail the check below instead of looping forever.
        for (int i = 0; i < 3 && !game.IsComposed(); ++i)
            engine.Frame(kFrame);
        ASSERT_TRUE(game.IsComposed());
        engine.Frame(kFrame);
        editor = engine.GetScenes().GetSceneByName(game::Game::kCoreSceneName)->Find("ScriptableInspector");
        ASSERT_NE(editor, nullptr);
    }

    game::ScriptableInspectorFieldWidget& Row(const std::string& record, const std::string& field) {
        std::string heading;
        engine::GameObject* rows = editor->FindChild("ScrollView")->FindChild("Content");
        // The list is flat: a name row is the heading of the field rows after it, up to the next
        // name row. A field of the same name under another record is therefore passed over.
        for (std::size_t i = 0; i < rows->ChildCount(); ++i) {
            engine::GameObject& row = rows->GetChild(i);
            if (auto* name = row.GetComponent<game::ScriptableInspectorNameWidget>())
                heading = name->Name();
            else if (auto* widget = row.GetComponent<game::ScriptableInspectorFieldWidget>();
                     widget && heading == record && widget->TargetField()->Name() == field)
                return *widget;
        }
        // The function returns a reference and has no null to give back, so a missing row ends the
        // test with its name.
        throw std::runtime_error("no row " + record + "." + field);
    }

    float MoverZ() { return game.GetContainer()->Resolve<game::IMovementService>()->MoverPosition().z; }

    engine::Engine engine;
    test::QueuedInput* input = nullptr;
    // Declared after the engine it is built on, so it is destroyed before it.
    game::Game game{engine, CROWDLIGHT_CONTENT_DIR};
    engine::GameObject* editor = nullptr;
};

TEST_F(LiveEditTest, TheMoversSpeedTypedInTheEditorDrivesTheVeryNextTick) {
    auto& stages = *game.GetContainer()->Resolve<game::IStagesService>();
    stages.StartCurrentStage();
    input->next.pointer.push_back({engine::PointerEvent::Kind::Down, {270.0f, 300.0f}});
    for (int i = 0; i < 5; ++i)
        engine.Frame(kFrame);

    const float authored = game.GetContainer()->Resolve<game::MovementConfig>()->forwardSpeed;
    // One frame is measured at a time: at the edited speed of 12 the mover should advance 12 / 60
    // = 0.2.
    float before = MoverZ();
    engine.Frame(kFrame);
    EXPECT_NEAR(MoverZ() - before, authored * kFrame, 1e-4f) << "the authored speed";

    input->next.keys.push_back(engine::Key::F1);
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    Row("MovementConfig", "forwardSpeed").field->SetText("12");
    // Read again, because the mover went on moving during the two frames after the key press.
    before = MoverZ();
    engine.Frame(kFrame);
    EXPECT_NEAR(MoverZ() - before, 12.0f * kFrame, 1e-4f) << "the edited speed, on the next tick";
    EXPECT_EQ(ImGui::GetCurrentContext(), nullptr) << "a headless run never makes an ImGui context";
}

}  // namespace
