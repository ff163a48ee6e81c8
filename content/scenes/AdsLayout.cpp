/*
 * Builds the advert placeholders as two separate canvases, a banner strip and a full-screen
 * overlay, and reserves the strip's height on the game's canvas. Each canvas root is switched off
 * while its children and components are put together and switched on as the last step. The
 * overlay's view receives pointers to the countdown and the groups it works with, so those parts
 * are built before it is wired.
 */
#include "content/scenes/AdsLayout.h"

#include <string>

#include "content/scenes/InterfaceKit.h"
#include "content/scenes/TapFeedback.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/interfaces/ITranslationService.h"
#include "game/publisher/AdBannerView.h"
#include "game/publisher/AdOverlayCloseButton.h"
#include "game/publisher/AdOverlayView.h"
#include "game/translation/TranslatableUILabel.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec2;

// The same reference and scale mode as the core canvas in CoreLayout.cpp. The inset reserved there
// and the strip drawn here match on screen only while both canvases scale alike.
constexpr Vec2 kReference{1080.0f, 1920.0f};
// Over the game's canvas (0); the overlay over the banner too.
constexpr int kBannerSortOrder = 50;
constexpr int kOverlaySortOrder = 100;

using kit::Decor;
using kit::Element;
using kit::Fill;
using kit::HiddenGroup;
using kit::Text;
using kit::Translated;

// Scaling follows height alone: on a screen 2400 pixels tall the factor is 2400 / 1920 = 1.25, so
// the 100-unit banner takes 125 pixels. The root comes back still active, and the caller switches
// it off before adding to it.
GameObject& CanvasRoot(engine::Scene& scene, const std::string& name, int sortOrder) {
    GameObject& root = scene.CreateGameObject(name);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution(kReference);
    canvas.SetScaleMode(engine::CanvasScaleMode::ScaleWithHeight);
    canvas.SetSortOrder(sortOrder);
    return root;
}

void BuildBanner(engine::Scene& scene) {
    GameObject& root = CanvasRoot(scene, "AdsBannerCanvas", kBannerSortOrder);
    root.SetActive(false);
    GameObject& strip = root.CreateChild("BannerStrip");
    auto& rect = strip.AddComponent<engine::UiRect>();
    // The anchors span the parent's full width along its bottom edge, so the zero width below
    // means no extra width rather than an empty strip. The pivot on the lower edge makes the
    // height grow upwards.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSize({0.0f, kBannerHeight});
    strip.AddComponent<engine::Image>().SetColor(kit::kInk);
    // The strip is active but fully transparent until its group's alpha is raised.
    strip.AddComponent<engine::FadingGroup>().SetAlpha(0.0f);
    strip.AddComponent<game::AdBannerView>();
    Translated(Fill(strip, "Label"), "ADS_BANNER", "Advert placeholder", 44.0f, kit::kFaint);
    root.SetActive(true);
}

// The stand-in advert is a panel of the kit over a curtain, so it reads as part of the game's own look.
void BuildOverlay(engine::Scene& scene) {
    GameObject& root = CanvasRoot(scene, "AdsOverlayCanvas", kOverlaySortOrder);
    // Must stay off until the view's pointers are set at the end, or components could wake with
    // those fields still unset.
    root.SetActive(false);
    // The curtain is a tap target over the whole screen: while an advert shows, no tap reaches the game.
    GameObject& overlay = Fill(root, "AdOverlay");
    HiddenGroup(overlay);
    overlay.AddComponent<engine::Image>().SetColor(kit::kCurtain);

    GameObject& panel = kit::Panel(overlay, "Panel", {0.5f, 0.5f}, {900.0f, 900.0f});
    GameObject& interstitial =
        Element(panel, "InterstitialText", {0.5f, 1.0f}, {820.0f, 200.0f}, {0.0f, -160.0f});
    // Both captions occupy the same place on the panel, so each has a group of its own and one can
    // be shown without the other.
    auto& interstitialGroup = HiddenGroup(interstitial);
    Translated(interstitial, "ADS_INTERSTITIAL", "Advert", 110.0f);
    GameObject& rewarded = Element(panel, "RewardedText", {0.5f, 1.0f}, {820.0f, 200.0f}, {0.0f, -160.0f});
    auto& rewardedGroup = HiddenGroup(rewarded);
    Translated(rewarded, "ADS_REWARDED", "Watch to the end for your reward", 60.0f);

    GameObject& countdown = Element(panel, "Countdown", {0.5f, 0.5f}, {300.0f, 240.0f}, {0.0f, 20.0f});
    auto& countdownLabel = Text(countdown, "", 200.0f, kit::kInk);

    engine::Button& closeButton = kit::CaptionButton(panel, "CloseButton", {0.5f, 0.0f}, {480.0f, 150.0f},
                                                     {0.0f, 150.0f}, kit::kGreen, "CLOSE", "Close");
    GameObject& close = closeButton.GetGameObject();
    // A group separate from the overlay's lets the button stay hidden while the advert around it
    // is already showing.
    auto& closeGroup = HiddenGroup(close);
    AddTapFeedback(closeButton, TapSound::Negative);
    close.AddComponent<game::AdOverlayCloseButton>();

    auto& view = overlay.AddComponent<game::AdOverlayView>();
    view.countdownLabel = &countdownLabel;
    view.closeGroup = &closeGroup;
    view.interstitialGroup = &interstitialGroup;
    view.rewardedGroup = &rewardedGroup;
    root.SetActive(true);
}

}  // namespace

void BuildAdsLayout(engine::Scene& scene, engine::Canvas& gameCanvas) {
    // Uses the same constant as the strip's height, leaving the game's interface 1820 of the 1920
    // reference units.
    gameCanvas.SetBottomInset(kBannerHeight);
    BuildBanner(scene);
    BuildOverlay(scene);
}

}  // namespace content
