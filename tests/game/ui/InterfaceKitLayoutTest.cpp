#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "content/scenes/CoreLayout.h"
#include "content/scenes/InterfaceKit.h"
#include "content/templates/AnnouncementLabelTemplate.h"
#include "content/templates/FeatureUnlockWidgetTemplate.h"
#include "content/templates/ShopTileTemplate.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/redlight/LightConfig.h"
#include "game/ui/StageLossCauseView.h"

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

    static void ExpectOnlyPaletteColours(const engine::GameObject& piece) {
        for (const engine::Image* image : piece.GetComponentsInChildren<engine::Image>(true))
            EXPECT_TRUE(InPalette(image->GetColor()))
                << image->GetGameObject().GetName() << " is " << Describe(image->GetColor());
        for (const engine::TextLabel* label : piece.GetComponentsInChildren<engine::TextLabel>(true))
            EXPECT_TRUE(InPalette(label->GetColor()))
                << label->GetGameObject().GetName() << "'s text is " << Describe(label->GetColor());
    }

    /// A template as the game makes it at run time, under the layout's canvas.
    engine::GameObject& Instance(const char* id) {
        engine::GameObject* made =
            engine.GetTemplates().Instantiate(id, scene, &Named("CoreCanvas")->GetTransform());
        EXPECT_NE(made, nullptr) << id;
        return *made;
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
        ExpectOnlyPaletteColours(*piece);
    }
}

// The shop's tiles and the feature track's marks are made while the game runs, one per skin and per
// stage; in every state they can show they keep to the palette of the windows they stand in.
TEST_F(InterfaceKitLayout, TheShopTilesAndFeatureMarksMadeAtRunTimeShowOnlyThePalettesColours) {
    content::ShopTileTemplate::Register(engine.GetTemplates());
    content::FeatureUnlockWidgetTemplate::Register(engine.GetTemplates());
    for (const char* id : {content::ShopTileTemplate::kId, content::FeatureUnlockWidgetTemplate::kId}) {
        SCOPED_TRACE(id);
        engine::GameObject& made = Instance(id);
        // Every state's picture is there, shown or not, so each look is checked.
        EXPECT_GE(made.GetComponentsInChildren<engine::Image>(true).size(), 4u);
        ExpectOnlyPaletteColours(made);
    }
}

// The HUD's bar, marks and light and the menu over the track are on the kit's colours too.
TEST_F(InterfaceKitLayout, TheHudAndMenuShowOnlyThePalettesColours) {
    for (const char* name : {"TopBar", "LightEdgePulse", "Countdown", "MainMenuWindow"}) {
        SCOPED_TRACE(name);
        engine::GameObject* piece = Named(name);
        ASSERT_NE(piece, nullptr);
        ExpectOnlyPaletteColours(*piece);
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

namespace {

// Relative luminance of an sRGB colour, alpha set aside.
double Luminance(engine::Color c) {
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double Contrast(engine::Color a, engine::Color b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What keeps a text off the world: a flat colour at least this solid under it; a shadow's soft edge or
// a picture does not count. A rim parts the text from whatever is under it by this contrast at least.
constexpr float kSolid = 0.5f;
constexpr double kParted = 3.0;

bool Backs(const engine::GameObject& object) {
    const engine::Image* image = object.GetComponent<engine::Image>();
    return image != nullptr && image->SpriteId().empty() && image->Softness() == 0.0f &&
           image->GetColor().a >= kSolid;
}

// A piece that fades in and out on its own (a window) is not always under what follows it.
bool FillsItsParent(const engine::GameObject& object) {
    const engine::UiRect* rect = object.GetComponent<engine::UiRect>();
    return rect != nullptr && object.GetComponent<engine::FadingGroup>() == nullptr &&
           rect->AnchorMin() == engine::Vec2{0.0f, 0.0f} && rect->AnchorMax() == engine::Vec2{1.0f, 1.0f} &&
           rect->Size().x >= 0.0f && rect->Size().y >= 0.0f;
}

/// What a text stands on inside the interface, if anything: the plain image of the text's object or of
/// one holding it, or a plain image filling one holding it and drawn before it (a panel's body, a
/// window's backdrop).
std::optional<std::string> Backing(const engine::GameObject& label) {
    for (const engine::GameObject* at = &label; at != nullptr; at = at->GetParent()) {
        if (Backs(*at))
            return at->GetName();
        const engine::GameObject* parent = at->GetParent();
        if (parent == nullptr)
            break;
        for (std::size_t i = 0; i < parent->ChildCount() && &parent->GetChild(i) != at; ++i)
            if (FillsItsParent(parent->GetChild(i)) && Backs(parent->GetChild(i)))
                return parent->GetChild(i).GetName();
    }
    return std::nullopt;
}

bool Rimmed(const engine::TextLabel& label) {
    return label.OutlineColor().a >= kSolid && label.OutlineWidth() >= kit::kRimWidth * 0.99f &&
           Contrast(label.OutlineColor(), label.GetColor()) >= kParted;
}

std::string PathOf(const engine::GameObject& object) {
    std::string path = object.GetName();
    for (const engine::GameObject* at = object.GetParent(); at != nullptr; at = at->GetParent())
        path = at->GetName() + "/" + path;
    return path;
}

}  // namespace

// A text of the interface stands either on something of its own (a panel, a plate, a button) or
// straight over the world, where the ground under it may be a pale meadow as well as dark water:
// there it carries the kit's dark rim. Hints, "Hold to run", the light's words and the version alike.
TEST_F(InterfaceKitLayout, EveryTextOverTheWorldHasTheKitsRimAndEveryOtherStandsOnABacking) {
    std::vector<std::string> overWorld;
    for (auto* root : scene.GetRootObjects())
        for (const engine::TextLabel* label : root->GetComponentsInChildren<engine::TextLabel>(true)) {
            const engine::GameObject& object = label->GetGameObject();
            if (Backing(object))
                continue;
            overWorld.push_back(PathOf(object));
            EXPECT_TRUE(Rimmed(*label))
                << PathOf(object) << " (\"" << label->Text() << "\") stands over the world with outline "
                << Describe(label->OutlineColor()) << " of width " << label->OutlineWidth();
        }
    // The texts the player reads over the track are among those held to the rim, not let off as
    // standing on something.
    for (const std::string end : {"SteeringHint/Caption", "HoldToRunHint/Caption", "MainMenuWindow/Title",
                                  "VersionLabel", "StopGoPopUp", "Countdown"})
        EXPECT_TRUE(std::any_of(overWorld.begin(), overWorld.end(), [&](const std::string& path) {
            return path.ends_with("/" + end);
        })) << end;
}

// The words that flash up over the track take their colour only when they show: "Crowd wiped!", and
// the light's "STOP!" and "GO!" in the light's own red and green. In each of those colours the rim
// still parts them from the ground. (What lost the stage stands on the result's light panel.)
TEST_F(InterfaceKitLayout, TheWordsFlashedOverTheTrackKeepTheirRimInEveryColourTheyAreShownIn) {
    content::AnnouncementLabelTemplate::Register(engine.GetTemplates());
    engine::TextLabel* announcement =
        Instance(content::AnnouncementLabelTemplate::kId).GetComponent<engine::TextLabel>();
    engine::GameObject* light = Named("StopGoPopUp");
    ASSERT_NE(announcement, nullptr);
    ASSERT_NE(light, nullptr);
    engine::TextLabel* lightWord = light->GetComponent<engine::TextLabel>();
    const game::LightConfig lightColours;
    const struct {
        const char* shown;
        engine::TextLabel* label;
        engine::Color color;
    } cases[] = {
        {"crowd wiped", announcement, game::StageLossCauseView::kWipedColor},
        {"STOP", lightWord, lightColours.red},
        {"GO", lightWord, lightColours.green},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        c.label->SetColor(c.color);
        EXPECT_TRUE(Rimmed(*c.label)) << "outline " << Describe(c.label->OutlineColor()) << " of width "
                                      << c.label->OutlineWidth() << " on " << Describe(c.color);
    }
}
