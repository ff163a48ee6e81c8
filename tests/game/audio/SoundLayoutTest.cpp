/*
 * Builds the core scene's layout and checks its sound wiring without playing anything. One test
 * collects the buttons under every root and compares their sound flags with what their names call
 * for. The other finds the settings window, checks its three switches in order and looks for their
 * sprites among the icon files on disk. The engine owns the scene, so the collected pointers are
 * valid only while the fixture lives.
 */
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "content/scenes/CoreLayout.h"
#include "engine/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/audio/SfxButton.h"
#include "game/haptics/HapticFeedbackButton.h"
#include "game/ui/SwitchToggle.h"

namespace {

class SoundLayout : public testing::Test {
protected:
    void SetUp() override { content::BuildCoreLayout(scene); }

    // Walks root by root, because the component search starts from an object and the scene has
    // several.
    std::vector<engine::Button*> Buttons() {
        std::vector<engine::Button*> buttons;
        for (auto* root : scene.GetRootObjects())
            for (auto* button : root->GetComponentsInChildren<engine::Button>(true))
                buttons.push_back(button);
        return buttons;
    }

    engine::Engine engine;
    // Has to stay below `engine`: members are initialised in the order of declaration, and this
    // one uses it.
    engine::Scene& scene = engine.GetScenes().CreateScene("Core");
};

TEST_F(SoundLayout, EveryButtonSoundsAndVibratesAndClosingOnesSoundNegative) {
    // Only the presence of a name counts below; the mapped value is not read.
    const std::map<std::string, bool> negative = {{"CloseButton", true}, {"NoButton", true}};
    const auto buttons = Buttons();
    // Keeps the loop from passing on an empty or nearly empty layout.
    ASSERT_GE(buttons.size(), 10u);
    for (engine::Button* button : buttons) {
        const std::string& name = button->GetGameObject().GetName();
        SCOPED_TRACE(name);
        const auto* sfx = button->GetComponent<game::SfxButton>();
        // Stops here on a missing component, since the flags are read through the pointer below.
        ASSERT_NE(sfx, nullptr);
        EXPECT_NE(button->GetComponent<game::HapticFeedbackButton>(), nullptr);
        const bool isNegative = negative.count(name) != 0;
        // Buying in the shop chimes instead of tapping.
        const bool isPurchase = name == "PurchaseButton";
        // Positive is what remains, so each button has exactly one flag. "CloseButton" gives
        // false, true, false and "PurchaseButton" false, false, true.
        EXPECT_EQ(sfx->isPositive, !isNegative && !isPurchase);
        EXPECT_EQ(sfx->isNegative, isNegative);
        EXPECT_EQ(sfx->isPurchase, isPurchase);
    }
}

TEST_F(SoundLayout, TheSettingsWindowHoldsTheMusicEffectsAndVibrationSwitches) {
    engine::GameObject* settings = nullptr;
    for (auto* root : scene.GetRootObjects())
        for (auto* object : root->GetComponentsInChildren<engine::Transform>(true))
            if (object->GetGameObject().GetName() == "SettingsWindow")
                settings = &object->GetGameObject();
    ASSERT_NE(settings, nullptr);
    // One toggle of each kind, in the order music, effects, vibration, on the objects the flags name.
    const auto toggles = settings->GetComponentsInChildren<game::SwitchToggle>(true);
    // Must hold before the indexed checks: fewer than three would be read out of range.
    ASSERT_EQ(toggles.size(), 3u);
    const game::SwitchKind kinds[] = {game::SwitchKind::Music, game::SwitchKind::Effects,
                                      game::SwitchKind::Vibration};
    const char* names[] = {"MusicToggle", "SfxToggle", "HapticsToggle"};
    // Kind and object name are compared by position, so swapping two rows in the layout fails even
    // if all three are there.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(toggles[i]->kind, kinds[i]) << i;
        EXPECT_EQ(toggles[i]->GetGameObject().GetName(), names[i]);
    }
    EXPECT_EQ(toggles[0]->activeSprite, "sound-music-on");
    EXPECT_EQ(toggles[1]->inactiveSprite, "sound-effects-off");
    EXPECT_EQ(toggles[2]->inactiveButtonSprite, "sound-toggle-off");
    // The content directory is a compile-time string. The id "sound-music-on" is looked up as
    // "sound-music-on.svg" in its icons folder.
    const std::filesystem::path icons = std::filesystem::path(CROWDLIGHT_CONTENT_DIR) / "icons";
    for (const game::SwitchToggle* toggle : toggles) {
        EXPECT_NE(toggle->image.Get(), nullptr);
        // Four ids for each of three toggles, so a misspelt or missing sprite shows up by its id.
        for (const std::string& id : {toggle->activeSprite, toggle->inactiveSprite,
                                      toggle->activeButtonSprite, toggle->inactiveButtonSprite})
            EXPECT_TRUE(std::filesystem::exists(icons / (id + ".svg"))) << id;
    }
}

}  // namespace
