/*
 * Draws the editor's ImGui panel over real rows with no window or renderer, and checks that
 * drawing alone produces output but no edits, export or close request. The fixture adds an ImGui
 * context to the inspector scene, and DrawFrame wraps the panel in one complete ImGui frame.
 */
#include <gtest/gtest.h>

#include <imgui.h>

#include <string>

#include "game/devtools/ScriptableInspectorPanel.h"
#include "tests/game/devtools/InspectorScene.h"

namespace {

/// An ImGui context of the test's own, with no window and nothing drawn to the screen.
class ScriptableInspectorPanelTest : public test::InspectorScene {
protected:
    void SetUp() override {
        InspectorScene::SetUp();
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // A null name keeps ImGui from reading or writing its settings file, so runs do not affect
        // each other.
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(540.0f, 960.0f);
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        // Asking for the pixels builds the font atlas, which NewFrame needs when no renderer has
        // done it; the pixels themselves are not used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    void TearDown() override { ImGui::DestroyContext(context); }

    game::ScriptableInspectorPanel::Result DrawFrame(std::string& filter) {
        ImGui::NewFrame();
        const auto result =
            game::ScriptableInspectorPanel::Draw(*scrollView->FindChild("Content"), filter, "");
        // Ends the frame and produces the draw data that the test counts vertices in; nothing is
        // sent to a screen.
        ImGui::Render();
        return result;
    }

    ImGuiContext* context = nullptr;
};

using game::ScriptableInspectorPanel;

TEST_F(ScriptableInspectorPanelTest, EveryKindOfRowDrawsAndDrawingAloneEditsNothing) {
    Build({"MovementConfig", "MovementConfig"});
    OpenAndDraw();
    // A copy, so that an edit made by drawing would show up as a difference.
    const game::MovementConfig before = Movement();
    for (const char* text : {"", "speed", "-prefab", "no such field"}) {
        std::string filter = text;
        // ImGui carries window state from frame to frame, so later frames can behave differently
        // from the first.
        for (int frame = 0; frame < 3; ++frame) {
            const ScriptableInspectorPanel::Result result = DrawFrame(filter);
            EXPECT_TRUE(result.exportRecord.empty()) << text;
            EXPECT_FALSE(result.closeRequested) << text;
        }
        // Holds even for the filter that matches no field: the panel itself still draws.
        EXPECT_GT(ImGui::GetDrawData()->TotalVtxCount, 0) << text;
    }
    EXPECT_EQ(Movement().forwardSpeed, before.forwardSpeed);
    EXPECT_EQ(Movement().levelEndPosition, before.levelEndPosition);
    EXPECT_EQ(Movement().prefab, before.prefab);
}

}  // namespace
