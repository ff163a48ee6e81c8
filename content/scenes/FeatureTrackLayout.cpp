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
#include "game/ui/RotateUIView.h"
#include "game/ui/WindowCloseButton.h"

// Injecting a component names its services, so their types are complete here.
namespace content {

namespace {

using engine::GameObject;

using kit::Decor;
using kit::Element;
using kit::Fill;
using kit::Text;
using kit::Translated;

// Under the stage label, inside the main menu so it comes and goes with it.
void BuildTrack(GameObject& canvas) {
    GameObject* menu = canvas.FindChild("MainMenuWindow");
    GameObject& track =
        Element(menu ? *menu : canvas, "FeatureTrack", {0.5f, 1.0f}, {960.0f, 110.0f}, {0.0f, -950.0f});
    track.AddComponent<game::FeatureUnlockLayoutView>();
}

// A panel of the kit like the result's: the news on a ribbon, the feature's picture over turning rays,
// its name, and one raised button to go on.
void BuildWindow(GameObject& canvas) {
    GameObject& root = Fill(canvas, "FeatureUnlockWindow");
    kit::HiddenGroup(root);
    root.AddComponent<game::Window>();
    Decor(Fill(root, "Backdrop"), kit::kDim).SetTapTarget(true);

    GameObject& panel = kit::Panel(root, "Panel", {0.5f, 0.5f}, {900.0f, 1100.0f});
    GameObject& ribbon = Element(panel, "Ribbon", {0.5f, 1.0f}, {760.0f, 130.0f}, {0.0f, 0.0f});
    Decor(ribbon, kit::kBlue.face, 40.0f);
    Translated(Fill(ribbon, "Heading", {30.0f, 12.0f}), "NEW_FEATURE", "New feature unlocked!", 68.0f,
               kit::kWhite, true);
    GameObject& shine = Element(panel, "Shine", {0.5f, 1.0f}, {520.0f, 520.0f}, {0.0f, -400.0f});
    Decor(shine, kit::kShine).SetSpriteId("uilook-rays");
    shine.AddComponent<game::RotateUIView>();
    GameObject& picture = Element(panel, "Picture", {0.5f, 1.0f}, {360.0f, 360.0f}, {0.0f, -400.0f});
    engine::Image& image = Decor(picture, kit::kWhite);
    GameObject& name = Element(panel, "FeatureName", {0.5f, 0.0f}, {820.0f, 130.0f}, {0.0f, 370.0f});
    auto& label = Text(name, "", 72.0f, kit::kInk);

    engine::Button& close = kit::CaptionButton(panel, "CloseButton", {0.5f, 0.0f}, {520.0f, 170.0f},
                                               {0.0f, 150.0f}, kit::kGreen, "FEATURE_OK", "Great!");
    AddTapFeedback(close, TapSound::Negative);
    close.GetGameObject().AddComponent<game::WindowCloseButton>();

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
