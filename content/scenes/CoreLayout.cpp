#include "content/scenes/CoreLayout.h"

#include <string>

#include "content/looks/LookAssets.h"
#include "content/scenes/FeatureTrackLayout.h"
#include "content/scenes/TutorialLayout.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/frame/interfaces/IClashingService.h"
#include "game/frame/interfaces/ILightService.h"
#include "game/frame/interfaces/IPlayerControlService.h"
#include "game/frame/interfaces/IStagesService.h"
#include "game/frame/interfaces/ITranslationService.h"
#include "game/redlight/LightTextView.h"
#include "game/redlight/LightView.h"
#include "game/shared/Window.h"
#include "game/translation/TranslatableUILabel.h"
#include "game/translation/TranslationCurrentLanguageLabel.h"
#include "game/translation/TranslationNextLanguageButton.h"
#include "game/translation/TranslationPreviousLanguageButton.h"
#include "game/ui/ContinueButton.h"
#include "game/ui/CurrentLightTextView.h"
#include "game/ui/CurrentStageLabel.h"
#include "game/ui/GameplayWindow.h"
#include "game/ui/HideUIElementUntilStage.h"
#include "game/ui/LightCountdownTextView.h"
#include "game/ui/LightWarningView.h"
#include "game/ui/MainMenuWindow.h"
#include "game/ui/NextStageLabel.h"
#include "game/ui/NextStageLabelBackground.h"
#include "game/ui/PhysicalButton.h"
#include "game/ui/QuitGameButton.h"
#include "game/ui/QuitGameWindow.h"
#include "game/ui/RotateUIView.h"
#include "game/ui/SettingsOpenButton.h"
#include "game/ui/SettingsPagesConfig.h"
#include "game/ui/SettingsWindow.h"
#include "game/ui/SkipStageButton.h"
#include "game/ui/StageFinishedParticleSystem.h"
#include "game/ui/StageFinishedWindow.h"
#include "game/ui/StageProgressBar.h"
#include "game/ui/StageResultLabel.h"
#include "game/ui/StartGameButton.h"
#include "game/ui/UIAnimationSwing.h"
#include "game/ui/UiPointerView.h"
#include "game/ui/WindowCloseButton.h"
#include "game/ui/WindowPopUpAnimation.h"

// Injecting a component names its services, so their types are complete here.
namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// A portrait phone in reference pixels; the canvas fits its height to the screen.
constexpr Vec2 kReference{1080.0f, 1920.0f};

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kInk{0.12f, 0.12f, 0.16f, 1.0f};
const Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
const Color kPanel{0.96f, 0.95f, 0.92f, 1.0f};
const Color kGreen{0.18f, 0.72f, 0.36f, 1.0f};
const Color kBlue{0.22f, 0.47f, 0.86f, 1.0f};
const Color kGrey{0.55f, 0.57f, 0.6f, 1.0f};
const Color kRed{0.86f, 0.24f, 0.22f, 1.0f};
const Color kGold{1.0f, 0.78f, 0.2f, 1.0f};

/// A rectangle anchored at one point of its parent (fractions), `position` from that point.
GameObject& Element(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size,
                    Vec2 position = {0, 0}) {
    GameObject& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<engine::UiRect>();
    rect.SetAnchors(anchor, anchor);
    rect.SetSize(size);
    rect.SetAnchoredPosition(position);
    return object;
}

/// A rectangle filling its parent.
GameObject& Fill(GameObject& parent, const std::string& name) {
    GameObject& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<engine::UiRect>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSize({0.0f, 0.0f});
    return object;
}

/// A picture that lets taps through to what lies under it.
engine::Image& Decor(GameObject& object, Color color) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetTapTarget(false);
    return image;
}

engine::TextLabel& Text(GameObject& object, const std::string& text, float size, Color color = kInk) {
    auto& label = object.AddComponent<engine::TextLabel>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    return label;
}

/// Text whose code is translated from the first language change on; `text` is the English until then.
void Translated(GameObject& object, const std::string& code, const std::string& text, float size,
                Color color = kInk) {
    Text(object, text, size, color);
    object.AddComponent<game::TranslatableUILabel>().translationCode = code;
}

/// A coloured button with a translated caption.
engine::Button& CaptionButton(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size,
                              Vec2 position, Color color, const std::string& code,
                              const std::string& caption) {
    GameObject& object = Element(parent, name, anchor, size, position);
    object.AddComponent<engine::Image>().SetColor(color);
    auto& button = object.AddComponent<engine::Button>();
    Translated(Fill(object, "Caption"), code, caption, 56.0f, kWhite);
    return button;
}

/// A full-screen window that starts closed: transparent and taking no input.
game::Window& ClosedWindow(GameObject& parent, const std::string& name) {
    GameObject& object = Fill(parent, name);
    auto& group = object.AddComponent<engine::FadingGroup>();
    group.SetAlpha(0.0f);
    group.SetInteractable(false);
    group.SetBlocksInput(false);
    return object.AddComponent<game::Window>();
}

/// A dimmed backdrop that keeps taps from the screens under a modal window.
void Backdrop(GameObject& window) {
    Fill(window, "Backdrop").AddComponent<engine::Image>().SetColor(kDim);
}

void BuildGameplay(GameObject& canvas) {
    game::Window& window = ClosedWindow(canvas, "GameplayWindow");
    GameObject& root = window.GetGameObject();
    root.AddComponent<game::GameplayWindow>();

    // The warning pulses over the whole screen, under everything else of the overlay.
    GameObject& warning = Fill(root, "LightWarning");
    Decor(warning, Color{1.0f, 0.0f, 0.0f, 0.0f});
    warning.AddComponent<game::LightWarningView>().color = Color{1.0f, 0.1f, 0.1f, 0.35f};

    GameObject& progress = Element(root, "StageProgress", {0.5f, 1.0f}, {640.0f, 44.0f}, {-40.0f, -140.0f});
    Decor(progress, kGrey);
    GameObject& fill = progress.CreateChild("Fill");
    auto& fillRect = fill.AddComponent<engine::UiRect>();
    fillRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    fillRect.SetPivot({0.0f, 0.5f});
    fillRect.SetSize({0.0f, 0.0f});
    Decor(fill, kGreen);
    auto& bar = fill.AddComponent<game::StageProgressBar>();
    bar.minWidth = 0.0f;
    bar.maxWidth = 640.0f;

    GameObject& next = Element(root, "NextStage", {0.5f, 1.0f}, {120.0f, 120.0f}, {360.0f, -140.0f});
    Decor(next, kGold);
    next.AddComponent<game::NextStageLabelBackground>();
    GameObject& nextLabel = Fill(next, "NextStageLabel");
    Text(nextLabel, "", 56.0f);
    nextLabel.AddComponent<game::NextStageLabel>();

    GameObject& lightImage = Element(root, "LightImage", {0.5f, 1.0f}, {150.0f, 150.0f}, {0.0f, -300.0f});
    Decor(lightImage, kGreen);
    lightImage.AddComponent<game::LightView>();

    GameObject& lightName =
        Element(root, "CurrentLightLabel", {0.5f, 1.0f}, {600.0f, 80.0f}, {0.0f, -430.0f});
    Text(lightName, game::CurrentLightTextView::kGreenText, 64.0f, kWhite);
    lightName.AddComponent<game::CurrentLightTextView>();

    GameObject& countdown = Element(root, "Countdown", {0.5f, 0.5f}, {300.0f, 300.0f}, {0.0f, 200.0f});
    Text(countdown, "3", 220.0f, kWhite);
    countdown.AddComponent<game::LightCountdownTextView>();

    // The light service writes, colours and scales it; it starts at scale zero on every spawn.
    GameObject& stopGo = Element(root, "StopGoPopUp", {0.5f, 0.5f}, {900.0f, 260.0f}, {0.0f, 420.0f});
    Text(stopGo, "", 180.0f, kRed);
    stopGo.GetTransform().SetLocalScale(engine::Vec3(0.0f));
    stopGo.AddComponent<game::LightTextView>();
}

void BuildMainMenu(GameObject& canvas, game::Window*& settingsOpener) {
    game::Window& window = ClosedWindow(canvas, "MainMenuWindow");
    GameObject& root = window.GetGameObject();
    root.AddComponent<game::MainMenuWindow>();

    GameObject& title = Element(root, "Title", {0.5f, 1.0f}, {1000.0f, 200.0f}, {0.0f, -300.0f});
    Text(title, "CROWDLIGHT", 120.0f, kWhite);

    GameObject& stage = Element(root, "CurrentStageLabel", {0.5f, 1.0f}, {700.0f, 100.0f}, {0.0f, -460.0f});
    Text(stage, "", 72.0f, kWhite);
    stage.AddComponent<game::CurrentStageLabel>().prefixTranslationCode = "LEVEL";

    CaptionButton(root, "StartButton", {0.5f, 0.0f}, {640.0f, 180.0f}, {0.0f, 480.0f}, kGreen, "START",
                  "Tap to play")
        .GetGameObject()
        .AddComponent<game::StartGameButton>();

    GameObject& hint = Element(root, "HoldToRunHint", {0.5f, 0.0f}, {700.0f, 90.0f}, {0.0f, 300.0f});
    Translated(hint, "HOLD_TO_RUN", "Hold to run", 52.0f, kWhite);
    hint.AddComponent<game::UIAnimationSwing>();

    engine::Button& settings = CaptionButton(root, "SettingsButton", {1.0f, 1.0f}, {300.0f, 110.0f},
                                             {-190.0f, -100.0f}, kBlue, "SETTINGS", "Settings");
    settings.GetGameObject().AddComponent<game::SettingsOpenButton>();
    // A first-time player meets a bare menu; the settings appear from the second stage on.
    settings.GetGameObject().AddComponent<game::HideUIElementUntilStage>().showOnLevel = 1;
    settingsOpener = &window;
}

void BuildStageFinished(GameObject& canvas) {
    game::Window& window = ClosedWindow(canvas, "StageFinishedWindow");
    GameObject& root = window.GetGameObject();
    root.AddComponent<game::StageFinishedWindow>();
    Backdrop(root);

    GameObject& celebration = Element(root, "Celebration", {0.5f, 1.0f}, {10.0f, 10.0f}, {0.0f, -200.0f});
    auto& particles = celebration.AddComponent<engine::ParticleEffect>();
    particles.SetDuration(1.5f);
    particles.SetLookId(LookAssets::kSparks);
    celebration.AddComponent<game::StageFinishedParticleSystem>();

    GameObject& panel = Element(root, "Panel", {0.5f, 0.5f}, {900.0f, 1100.0f});
    panel.AddComponent<engine::Image>().SetColor(kPanel);
    panel.AddComponent<game::WindowPopUpAnimation>();

    GameObject& shine = Element(panel, "Shine", {0.5f, 1.0f}, {420.0f, 420.0f}, {0.0f, -260.0f});
    Decor(shine, Color{1.0f, 0.85f, 0.3f, 0.5f});
    shine.AddComponent<game::RotateUIView>();

    GameObject& result = Element(panel, "ResultLabel", {0.5f, 1.0f}, {860.0f, 140.0f}, {0.0f, -260.0f});
    Text(result, "", 96.0f);
    auto& resultLabel = result.AddComponent<game::StageResultLabel>();
    resultLabel.successTranslationCode = "WIN";
    resultLabel.failureTranslationCode = "LOSE";

    // Where the gold earned on the stage will show.
    Element(panel, "EarnedGoldSlot", {0.5f, 0.5f}, {600.0f, 120.0f}, {0.0f, 60.0f});

    CaptionButton(panel, "ContinueButton", {0.5f, 0.0f}, {600.0f, 160.0f}, {0.0f, 330.0f}, kGreen, "CONTINUE",
                  "Continue")
        .GetGameObject()
        .AddComponent<game::ContinueButton>();

    engine::Button& skip = CaptionButton(panel, "SkipButton", {0.5f, 0.0f}, {600.0f, 130.0f}, {0.0f, 140.0f},
                                         kGrey, "SKIP", "Skip level");
    auto& skipGroup = skip.GetGameObject().AddComponent<engine::FadingGroup>();
    skipGroup.SetAlpha(0.0f);
    skipGroup.SetInteractable(false);
    skipGroup.SetBlocksInput(false);
    skip.GetGameObject().AddComponent<game::SkipStageButton>();
}

game::Window& BuildQuitPrompt(GameObject& canvas) {
    game::Window& window = ClosedWindow(canvas, "QuitGameWindow");
    GameObject& root = window.GetGameObject();
    root.AddComponent<game::QuitGameWindow>();
    Backdrop(root);
    GameObject& panel = Element(root, "Panel", {0.5f, 0.5f}, {860.0f, 600.0f});
    panel.AddComponent<engine::Image>().SetColor(kPanel);
    panel.AddComponent<game::WindowPopUpAnimation>();
    Translated(Element(panel, "Prompt", {0.5f, 1.0f}, {800.0f, 160.0f}, {0.0f, -150.0f}), "QUIT_PROMPT",
               "Quit the game?", 72.0f);
    CaptionButton(panel, "YesButton", {0.5f, 0.0f}, {340.0f, 150.0f}, {-190.0f, 150.0f}, kRed, "YES", "Yes")
        .GetGameObject()
        .AddComponent<game::QuitGameButton>();
    CaptionButton(panel, "NoButton", {0.5f, 0.0f}, {340.0f, 150.0f}, {190.0f, 150.0f}, kGreen, "NO", "No")
        .GetGameObject()
        .AddComponent<game::WindowCloseButton>();
    return window;
}

game::Window& BuildSettings(GameObject& canvas) {
    game::Window& window = ClosedWindow(canvas, "SettingsWindow");
    GameObject& root = window.GetGameObject();
    Backdrop(root);
    GameObject& panel = Element(root, "Panel", {0.5f, 0.5f}, {900.0f, 1200.0f});
    panel.AddComponent<engine::Image>().SetColor(kPanel);
    panel.AddComponent<game::WindowPopUpAnimation>();
    Translated(Element(panel, "Title", {0.5f, 1.0f}, {800.0f, 140.0f}, {0.0f, -120.0f}), "SETTINGS",
               "Settings", 88.0f);

    Translated(Element(panel, "LanguageTitle", {0.5f, 1.0f}, {800.0f, 90.0f}, {0.0f, -300.0f}), "LANGUAGE",
               "Language", 56.0f);
    GameObject& previous =
        Element(panel, "LanguagePrevious", {0.5f, 1.0f}, {120.0f, 120.0f}, {-330.0f, -420.0f});
    previous.AddComponent<engine::Image>().SetColor(kBlue);
    previous.AddComponent<engine::Button>();
    Text(Fill(previous, "Caption"), "<", 72.0f, kWhite);
    previous.AddComponent<game::TranslationPreviousLanguageButton>();
    GameObject& language = Element(panel, "LanguageName", {0.5f, 1.0f}, {480.0f, 120.0f}, {0.0f, -420.0f});
    Text(language, "English", 64.0f);
    language.AddComponent<game::TranslationCurrentLanguageLabel>();
    GameObject& next = Element(panel, "LanguageNext", {0.5f, 1.0f}, {120.0f, 120.0f}, {330.0f, -420.0f});
    next.AddComponent<engine::Image>().SetColor(kBlue);
    next.AddComponent<engine::Button>();
    Text(Fill(next, "Caption"), ">", 72.0f, kWhite);
    next.AddComponent<game::TranslationNextLanguageButton>();

    // Room for the music, effects and vibration switches.
    Element(panel, "TogglesSlot", {0.5f, 0.5f}, {800.0f, 300.0f}, {0.0f, 0.0f});

    engine::Button& privacy = CaptionButton(panel, "PrivacyButton", {0.5f, 0.0f}, {380.0f, 110.0f},
                                            {-200.0f, 330.0f}, kGrey, "PRIVACY", "Privacy policy");
    engine::Button& terms = CaptionButton(panel, "TermsButton", {0.5f, 0.0f}, {380.0f, 110.0f},
                                          {200.0f, 330.0f}, kGrey, "TERMS", "Terms of use");
    engine::Button& close = CaptionButton(panel, "CloseButton", {0.5f, 0.0f}, {500.0f, 140.0f},
                                          {0.0f, 140.0f}, kGreen, "CLOSE", "Close");
    close.GetGameObject().AddComponent<game::WindowCloseButton>();
    // The back key closes the settings as the close button does.
    close.GetGameObject().AddComponent<game::PhysicalButton>().triggerKey = engine::Key::Escape;

    auto& settings = root.AddComponent<game::SettingsWindow>();
    settings.privacyPolicyButton = &privacy;
    settings.termsOfUseButton = &terms;
    return window;
}

}  // namespace

void BuildCoreLayout(engine::Scene& scene) {
    GameObject& canvas = scene.CreateGameObject("CoreCanvas");
    // Everything is authored before anything wakes up, so components find their fields set.
    canvas.SetActive(false);
    auto& canvasComponent = canvas.AddComponent<engine::Canvas>();
    canvasComponent.SetReferenceResolution(kReference);
    canvasComponent.SetScaleMode(engine::CanvasScaleMode::ScaleWithHeight);

    BuildGameplay(canvas);
    game::Window* mainMenu = nullptr;
    BuildMainMenu(canvas, mainMenu);
    BuildStageFinished(canvas);
    // Under the quit prompt, so that a step cannot be ended behind the prompt's own pause.
    BuildFeatureTrackLayout(canvas);
    BuildTutorialLayout(canvas);
    // The quit prompt hears the back key before the settings' close button does, so a press that
    // closes the settings does not also open the prompt.
    game::Window& quit = BuildQuitPrompt(canvas);
    game::Window& settings = BuildSettings(canvas);
    quit.GetComponent<game::QuitGameWindow>()->blockingPopUps.push_back(&settings);
    canvas.SetActive(true);

    scene.CreateGameObject("UiPointer").AddComponent<game::UiPointerView>();
}

}  // namespace content
