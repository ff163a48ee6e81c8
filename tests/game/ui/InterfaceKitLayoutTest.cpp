#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/scenes/CoreLayout.h"
#include "content/scenes/InterfaceKit.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace {

namespace kit = content::kit;

std::string Describe(engine::Color c) {
    return "{" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + "}";
}

/// The game scene's interface as authored, before anything is composed or woken.
class InterfaceKitLayout : public testing::Test {
protected:
    void SetUp() override { content::BuildCoreLayout(scene); }

    engine::GameObject* Named(const std::string& name) {
        for (auto* root : scene.GetRootObjects())
            for (auto* transform : root->GetComponentsInChildren<engine::Transform>(true))
                if (transform->GetGameObject().GetName() == name)
                    return &transform->GetGameObject();
        return nullptr;
    }

    static bool InPalette(engine::Color c) {
        const auto palette = kit::Palette();
        return std::find(palette.begin(), palette.end(), c) != palette.end();
    }

    engine::Engine engine;
    engine::Scene& scene = engine.GetScenes().CreateScene("Core");
};

// What the shop, the feature track, the tutorial, the adverts and the publisher's pieces show is the
// kit's: a colour of their own would drift from the result window's look.
TEST_F(InterfaceKitLayout, TheShopFeatureTutorialAdvertAndPublisherPiecesShowOnlyThePalettesColours) {
    const char* pieces[] = {"ShopWindow",          "ShopButton",       "GoldCounter",   "FeatureTrack",
                            "FeatureUnlockWindow", "TutorialWindow",   "TutorialPopUp", "SteeringHint",
                            "AdsBannerCanvas",     "AdsOverlayCanvas", "VersionLabel",  "RewardedGoldButton",
                            "TogglesSlot"};
    for (const char* name : pieces) {
        SCOPED_TRACE(name);
        engine::GameObject* piece = Named(name);
        ASSERT_NE(piece, nullptr);
        for (const engine::Image* image : piece->GetComponentsInChildren<engine::Image>(true))
            EXPECT_TRUE(InPalette(image->GetColor()))
                << image->GetGameObject().GetName() << " is " << Describe(image->GetColor());
        for (const engine::TextLabel* label : piece->GetComponentsInChildren<engine::TextLabel>(true))
            EXPECT_TRUE(InPalette(label->GetColor()))
                << label->GetGameObject().GetName() << "'s text is " << Describe(label->GetColor());
    }
}

// The windows stand on the kit's panel as the result does: a rounded body over a soft shadow.
TEST_F(InterfaceKitLayout, TheShopFeatureTutorialAndAdvertWindowsAreTheKitsRoundedShadowedPanels) {
    for (const char* window :
         {"StageFinishedWindow", "ShopWindow", "FeatureUnlockWindow", "TutorialWindow", "AdOverlay"}) {
        SCOPED_TRACE(window);
        engine::GameObject* root = Named(window);
        ASSERT_NE(root, nullptr);
        engine::GameObject* panel = root->FindChild("Panel");
        ASSERT_NE(panel, nullptr);
        engine::GameObject* body = panel->FindChild("Body");
        engine::GameObject* shadow = panel->FindChild("Shadow");
        ASSERT_NE(body, nullptr);
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(body->GetComponent<engine::Image>()->GetColor(), kit::kPanel);
        EXPECT_GT(body->GetComponent<engine::Image>()->CornerRadius(), 0.0f);
        EXPECT_GT(shadow->GetComponent<engine::Image>()->Softness(), 0.0f);
    }
}

// The shop opens from a raised button of the kit, its cart on the face that sinks when pressed.
TEST_F(InterfaceKitLayout, TheShopButtonIsARaisedKitButtonWithItsCart) {
    engine::GameObject* button = Named("ShopButton");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->GetComponent<engine::Button>(), nullptr);
    EXPECT_EQ(button->GetComponent<engine::Image>()->GetColor(), kit::kOrange.base);
    engine::GameObject* face = button->FindChild("Face");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->GetComponent<engine::Image>()->GetColor(), kit::kOrange.face);
    engine::GameObject* icon = face->FindChild("Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetComponent<engine::Image>()->SpriteId(), "shop-cart");
}

}  // namespace
