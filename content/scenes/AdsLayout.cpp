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

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kReference{1080.0f, 1920.0f};
// Over the game's canvas (0); the overlay over the banner too.
constexpr int kBannerSortOrder = 50;
constexpr int kOverlaySortOrder = 100;

const Color kStrip{0.16f, 0.16f, 0.2f, 1.0f};
const Color kStripText{0.85f, 0.85f, 0.9f, 1.0f};
const Color kCurtain{0.05f, 0.05f, 0.08f, 0.96f};
const Color kPanel{0.2f, 0.22f, 0.3f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kGreen{0.18f, 0.72f, 0.36f, 1.0f};

GameObject& Rect(GameObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 size,
                 Vec2 position = {0.0f, 0.0f}) {
    GameObject& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<engine::UiRect>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSize(size);
    rect.SetAnchoredPosition(position);
    return object;
}

engine::TextLabel& Caption(GameObject& object, const std::string& code, const std::string& text, float size,
                           Color color) {
    auto& label = object.AddComponent<engine::TextLabel>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetTapTarget(false);
    if (!code.empty())
        object.AddComponent<game::TranslatableUILabel>().translationCode = code;
    return label;
}

using kit::HiddenGroup;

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
    GameObject& strip = Rect(root, "BannerStrip", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, kBannerHeight});
    strip.GetComponent<engine::UiRect>()->SetPivot({0.5f, 0.0f});
    strip.AddComponent<engine::Image>().SetColor(kStrip);
    strip.AddComponent<engine::FadingGroup>().SetAlpha(0.0f);
    strip.AddComponent<game::AdBannerView>();
    Caption(Rect(strip, "Label", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}), "ADS_BANNER",
            "Advert placeholder", 44.0f, kStripText);
    root.SetActive(true);
}

void BuildOverlay(engine::Scene& scene) {
    GameObject& root = CanvasRoot(scene, "AdsOverlayCanvas", kOverlaySortOrder);
    root.SetActive(false);
    // The curtain is a tap target over the whole screen: while an advert shows, no tap reaches the game.
    GameObject& overlay = Rect(root, "AdOverlay", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f});
    HiddenGroup(overlay);
    overlay.AddComponent<engine::Image>().SetColor(kCurtain);

    GameObject& panel = Rect(overlay, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {900.0f, 900.0f});
    panel.AddComponent<engine::Image>().SetColor(kPanel);
    GameObject& interstitial =
        Rect(panel, "InterstitialText", {0.5f, 1.0f}, {0.5f, 1.0f}, {820.0f, 200.0f}, {0.0f, -160.0f});
    auto& interstitialGroup = HiddenGroup(interstitial);
    Caption(interstitial, "ADS_INTERSTITIAL", "Advert", 110.0f, kWhite);
    GameObject& rewarded =
        Rect(panel, "RewardedText", {0.5f, 1.0f}, {0.5f, 1.0f}, {820.0f, 200.0f}, {0.0f, -160.0f});
    auto& rewardedGroup = HiddenGroup(rewarded);
    Caption(rewarded, "ADS_REWARDED", "Watch to the end for your reward", 60.0f, kWhite);

    GameObject& countdown =
        Rect(panel, "Countdown", {0.5f, 0.5f}, {0.5f, 0.5f}, {300.0f, 240.0f}, {0.0f, 20.0f});
    auto& countdownLabel = Caption(countdown, "", "", 200.0f, kWhite);

    GameObject& close =
        Rect(panel, "CloseButton", {0.5f, 0.0f}, {0.5f, 0.0f}, {480.0f, 150.0f}, {0.0f, 150.0f});
    auto& closeGroup = HiddenGroup(close);
    close.AddComponent<engine::Image>().SetColor(kGreen);
    AddTapFeedback(close.AddComponent<engine::Button>(), TapSound::Negative);
    close.AddComponent<game::AdOverlayCloseButton>();
    Caption(Rect(close, "Caption", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}), "CLOSE", "Close", 64.0f,
            kWhite);

    auto& view = overlay.AddComponent<game::AdOverlayView>();
    view.countdownLabel = &countdownLabel;
    view.closeGroup = &closeGroup;
    view.interstitialGroup = &interstitialGroup;
    view.rewardedGroup = &rewardedGroup;
    root.SetActive(true);
}

}  // namespace

void BuildAdsLayout(engine::Scene& scene, engine::Canvas& gameCanvas) {
    gameCanvas.SetBottomInset(kBannerHeight);
    BuildBanner(scene);
    BuildOverlay(scene);
}

}  // namespace content
