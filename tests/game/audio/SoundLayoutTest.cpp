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
#include "game/audio/MusicEnabledToggle.h"
#include "game/audio/SfxButton.h"
#include "game/audio/SfxEnabledToggle.h"
#include "game/haptics/HapticFeedbackButton.h"
#include "game/haptics/ToggleHapticsButton.h"
#include "game/interfaces/IMusicService.h"
#include "game/interfaces/ISfxService.h"

namespace {

class SoundLayout : public testing::Test {
protected:
    void SetUp() override { content::BuildCoreLayout(scene); }

    std::vector<engine::Button*> Buttons() {
        std::vector<engine::Button*> buttons;
        for (auto* root : scene.GetRootObjects())
            for (auto* button : root->GetComponentsInChildren<engine::Button>(true))
                buttons.push_back(button);
        return buttons;
    }

    engine::Engine engine;
    engine::Scene& scene = engine.GetScenes().CreateScene("Core");
};

TEST_F(SoundLayout, EveryButtonSoundsAndVibratesAndClosingOnesSoundNegative) {
    const std::map<std::string, bool> negative = {{"CloseButton", true}, {"NoButton", true}};
    const auto buttons = Buttons();
    ASSERT_GE(buttons.size(), 10u);
    for (engine::Button* button : buttons) {
        const std::string& name = button->GetGameObject().GetName();
        SCOPED_TRACE(name);
        const auto* sfx = button->GetComponent<game::SfxButton>();
        ASSERT_NE(sfx, nullptr);
        EXPECT_NE(button->GetComponent<game::HapticFeedbackButton>(), nullptr);
        const bool isNegative = negative.count(name) != 0;
        // Buying in the shop chimes instead of tapping.
        const bool isPurchase = name == "PurchaseButton";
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
    const auto music = settings->GetComponentsInChildren<game::MusicEnabledToggle>(true);
    const auto sfx = settings->GetComponentsInChildren<game::SfxEnabledToggle>(true);
    const auto haptics = settings->GetComponentsInChildren<game::ToggleHapticsButton>(true);
    ASSERT_EQ(music.size(), 1u);
    ASSERT_EQ(sfx.size(), 1u);
    ASSERT_EQ(haptics.size(), 1u);
    EXPECT_EQ(music[0]->activeSprite, "sound-music-on");
    EXPECT_EQ(sfx[0]->inactiveSprite, "sound-effects-off");
    EXPECT_EQ(haptics[0]->inactiveButtonSprite, "sound-toggle-off");
    EXPECT_NE(music[0]->image.Get(), nullptr);
    const std::filesystem::path icons = std::filesystem::path(CROWDLIGHT_CONTENT_DIR) / "icons";
    auto drawn = [&](const auto& toggle) {
        for (const std::string& id : {toggle.activeSprite, toggle.inactiveSprite, toggle.activeButtonSprite,
                                      toggle.inactiveButtonSprite})
            EXPECT_TRUE(std::filesystem::exists(icons / (id + ".svg"))) << id;
    };
    drawn(*music[0]);
    drawn(*sfx[0]);
    drawn(*haptics[0]);
}

}  // namespace
