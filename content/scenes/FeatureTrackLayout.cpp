#include "content/scenes/FeatureTrackLayout.h"

#include <string>

#include "content/scenes/InterfaceKit.h"
#include "content/scenes/TapFeedback.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/features/FeatureUnlockLayoutView.h"
#include "game/features/FeatureUnlockWindow.h"
#include "game/features/FeaturesUnlockConfig.h"
#include "game/interfaces/IFeatureUnlockService.h"
#include "game/interfaces/IStagesService.h"
#include "game/interfaces/ITranslationService.h"
#include "game/shared/Window.h"
#include "game/translation/TranslatableUILabel.h"
#include "game/ui/WindowCloseButton.h"

// Injecting a component names its services, so their types are complete here.
namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kInk{0.12f, 0.12f, 0.16f, 1.0f};
const Color kPanel{0.96f, 0.95f, 0.92f, 1.0f};
const Color kGreen{0.18f, 0.72f, 0.36f, 1.0f};
const Color kGold{1.0f, 0.78f, 0.2f, 1.0f};
const Color kShade{0.0f, 0.0f, 0.0f, 0.55f};

using kit::Element;
using kit::Fill;
using kit::Text;
using kit::Translated;

// Under the stage label, inside the main menu so it comes and goes with it.
void BuildTrack(GameObject& canvas) {
    GameObject* menu = canvas.FindChild("MainMenuWindow");
    GameObject& track =
        Element(menu ? *menu : canvas, "FeatureTrack", {0.5f, 1.0f}, {960.0f, 110.0f}, {0.0f, -590.0f});
    track.AddComponent<game::FeatureUnlockLayoutView>();
}

void BuildWindow(GameObject& canvas) {
    GameObject& root = Fill(canvas, "FeatureUnlockWindow");
    auto& group = root.AddComponent<engine::FadingGroup>();
    group.SetAlpha(0.0f);
    group.SetInteractable(false);
    group.SetBlocksInput(false);
    root.AddComponent<game::Window>();
    Fill(root, "Backdrop").AddComponent<engine::Image>().SetColor(kShade);

    GameObject& panel = Element(root, "Panel", {0.5f, 0.5f}, {900.0f, 1100.0f});
    panel.AddComponent<engine::Image>().SetColor(kPanel);
    Translated(Element(panel, "Heading", {0.5f, 1.0f}, {840.0f, 120.0f}, {0.0f, -110.0f}), "NEW_FEATURE",
               "New feature unlocked!", 68.0f, kInk);
    GameObject& shine = Element(panel, "Shine", {0.5f, 1.0f}, {470.0f, 470.0f}, {0.0f, -450.0f});
    auto& shineImage = shine.AddComponent<engine::Image>();
    shineImage.SetColor(Color{kGold.r, kGold.g, kGold.b, 0.45f});
    shineImage.SetTapTarget(false);
    GameObject& picture = Element(panel, "Picture", {0.5f, 1.0f}, {400.0f, 400.0f}, {0.0f, -450.0f});
    auto& image = picture.AddComponent<engine::Image>();
    image.SetColor(kWhite);
    image.SetTapTarget(false);
    GameObject& name = Element(panel, "FeatureName", {0.5f, 0.0f}, {840.0f, 130.0f}, {0.0f, 380.0f});
    auto& label = Text(name, "", 72.0f, kInk);

    GameObject& close = Element(panel, "CloseButton", {0.5f, 0.0f}, {520.0f, 150.0f}, {0.0f, 150.0f});
    close.AddComponent<engine::Image>().SetColor(kGreen);
    AddTapFeedback(close.AddComponent<engine::Button>(), TapSound::Negative);
    Translated(Fill(close, "Caption"), "FEATURE_OK", "Great!", 60.0f, kWhite);
    close.AddComponent<game::WindowCloseButton>();

    auto& window = root.AddComponent<game::FeatureUnlockWindow>();
    window.featureNameLabel = &label;
    window.featureImage = &image;
}

}  // namespace

void BuildFeatureTrackLayout(GameObject& canvas) {
    BuildTrack(canvas);
    BuildWindow(canvas);
}

}  // namespace content
