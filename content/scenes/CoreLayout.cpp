#include "content/scenes/CoreLayout.h"

#include <string>

#include "content/looks/LookAssets.h"
#include "content/scenes/ClashBannerLayout.h"
#include "content/scenes/FeatureTrackLayout.h"
#include "content/scenes/InterfaceKit.h"
#include "content/scenes/LightGantryLayout.h"
#include "content/scenes/PublisherLayout.h"
#include "content/scenes/ShopLayout.h"
#include "content/scenes/SoundLayout.h"
#include "content/scenes/TapFeedback.h"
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
#include "game/interfaces/IAnnouncementsService.h"
#include "game/interfaces/IClashingService.h"
#include "game/interfaces/IGateService.h"
#include "game/interfaces/ILightService.h"
#include "game/interfaces/IMovementService.h"
#include "game/interfaces/IPlayerControlService.h"
#include "game/interfaces/IPlayerService.h"
#include "game/interfaces/IStagesService.h"
#include "game/interfaces/ITranslationService.h"
#include "game/presentation/AnnouncementsConfig.h"
#include "game/presentation/AnnouncementsSpawner.h"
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
#include "game/ui/LightEdgePulseView.h"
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
#include "game/ui/StageLossCauseView.h"
#include "game/ui/StageProgressBar.h"
#include "game/ui/StageResultIconView.h"
#include "game/ui/StageResultLabel.h"
#include "game/ui/StageTrackProgressView.h"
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
using namespace kit;

// A portrait phone in reference pixels; the canvas fits its height to the screen.
constexpr Vec2 kReference{1080.0f, 1920.0f};

// The run's go and stop are the kit's green and red, the colours its buttons go on and stop in.
constexpr Color kLampGreen = kit::kGreen.face;
constexpr Color kStopRed = kit::kRed.face;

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

/// "Level 3" over the bar that fills towards the next red light, and the light itself at the bar's end:
/// one compact strip at the top that covers nothing of the track ahead.
void BuildHud(GameObject& root) {
    GameObject& hud = Element(root, "TopBar", {0.5f, 1.0f}, {940.0f, 190.0f}, {0.0f, -130.0f});
    Decor(hud, kHudBack, 60.0f);

    GameObject& stage = Element(hud, "HudStageLabel", {0.0f, 1.0f}, {560.0f, 84.0f}, {330.0f, -52.0f});
    engine::TextLabel& stageText = Text(stage, "", 64.0f, kWhite, true);
    stageText.SetAlignment(engine::TextAlignment::Left);
    stage.AddComponent<game::CurrentStageLabel>().prefixTranslationCode = "LEVEL";

    // The whole run, start to flag, with a mark where each red light waits.
    constexpr float kBarWidth = 600.0f;
    GameObject& progress = Element(hud, "StageProgress", {0.0f, 0.0f}, {kBarWidth, 40.0f}, {350.0f, 52.0f});
    Decor(progress, kTrack, 20.0f);
    GameObject& fill = progress.CreateChild("Fill");
    auto& fillRect = fill.AddComponent<engine::UiRect>();
    fillRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    fillRect.SetPivot({0.0f, 0.5f});
    fillRect.SetSize({0.0f, 0.0f});
    Decor(fill, kLampGreen, 20.0f);
    auto& bar = progress.AddComponent<game::StageTrackProgressView>();
    bar.fill = &fillRect;
    bar.maxWidth = kBarWidth;
    for (int i = 0; i < 6; ++i) {
        GameObject& mark = progress.CreateChild("RedLightMark" + std::to_string(i));
        auto& rect = mark.AddComponent<engine::UiRect>();
        rect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        rect.SetSize({22.0f, 56.0f});
        Decor(mark, kStopRed, 11.0f);
        bar.marks.push_back(&mark);
    }
    Icon(progress, "FinishFlag", "flag", {1.0f, 0.5f}, {64.0f, 64.0f}, {24.0f, 14.0f});

    // The level the run leads to, at the bar's end; its disc lights up while the bar stands full, in the
    // red phase, the one stretch the crowd must wait out before it can go on towards it.
    GameObject& next = Element(hud, "NextStage", {0.0f, 0.0f}, {72.0f, 72.0f}, {730.0f, 52.0f});
    Decor(next, kTrack, 36.0f);
    GameObject& nextLit = Element(next, "NextStageBackground", {0.5f, 0.5f}, {72.0f, 72.0f});
    Decor(nextLit, kStopRed, 36.0f);
    nextLit.AddComponent<game::NextStageLabelBackground>();
    GameObject& nextNumber = Element(next, "NextStageLabel", {0.5f, 0.5f}, {72.0f, 60.0f});
    Text(nextNumber, "", 44.0f, kWhite, true);
    nextNumber.AddComponent<game::NextStageLabel>();

    // The light the bar runs to, in its housing; its name stands small beneath it.
    GameObject& housing = Element(hud, "LightHousing", {1.0f, 0.5f}, {150.0f, 150.0f}, {-95.0f, 0.0f});
    Decor(housing, kRim, 75.0f);
    GameObject& lamp = Element(housing, "LightImage", {0.5f, 0.5f}, {120.0f, 120.0f});
    Decor(lamp, kLampGreen, 60.0f);
    lamp.AddComponent<game::LightView>();
    GameObject& lightName =
        Element(hud, "CurrentLightLabel", {1.0f, 0.0f}, {300.0f, 56.0f}, {-95.0f, -50.0f});
    Text(lightName, game::CurrentLightTextView::kGreenText, 40.0f, kWhite, true);
    lightName.AddComponent<game::CurrentLightTextView>();
}

void BuildGameplay(GameObject& canvas) {
    game::Window& window = ClosedWindow(canvas, "GameplayWindow");
    GameObject& root = window.GetGameObject();
    root.AddComponent<game::GameplayWindow>();

    // The warning pulses over the whole screen, under everything else of the overlay.
    GameObject& warning = Fill(root, "LightWarning");
    Decor(warning, Color{1.0f, 0.0f, 0.0f, 0.0f});
    warning.AddComponent<game::LightWarningView>().color = Color{1.0f, 0.1f, 0.1f, 0.3f};

    // "STOP!" flares a red frame round the screen's edge.
    GameObject& edge = Fill(root, "LightEdgePulse");
    struct Strip {
        const char* name;
        Vec2 min, max, pivot, size;
    };
    constexpr float kEdge = 56.0f;
    for (const Strip& s : {Strip{"Left", {0, 0}, {0, 1}, {0, 0.5f}, {kEdge, 0}},
                           Strip{"Right", {1, 0}, {1, 1}, {1, 0.5f}, {kEdge, 0}},
                           Strip{"Top", {0, 1}, {1, 1}, {0.5f, 1}, {0, kEdge}},
                           Strip{"Bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, kEdge}}}) {
        GameObject& strip = edge.CreateChild(s.name);
        auto& rect = strip.AddComponent<engine::UiRect>();
        rect.SetAnchors(s.min, s.max);
        rect.SetPivot(s.pivot);
        rect.SetSize(s.size);
        Decor(strip, kStopRed);
    }
    edge.AddComponent<game::LightEdgePulseView>();

    BuildHud(root);

    GameObject& countdown = Element(root, "Countdown", {0.5f, 0.5f}, {300.0f, 260.0f}, {0.0f, 560.0f});
    Text(countdown, "3", 200.0f, kWhite, true);
    countdown.AddComponent<game::LightCountdownTextView>();

    // The light service writes, colours and scales it; it starts at scale zero on every spawn. It
    // stands high, above the gate rows close to the crowd, on the kit's dark rim: the light's bright
    // green reads on it over a pale meadow as its red does over the warning's red wash.
    GameObject& stopGo = Element(root, "StopGoPopUp", {0.5f, 0.5f}, {900.0f, 260.0f}, {0.0f, 560.0f});
    Text(stopGo, "", 180.0f, kStopRed, true);
    stopGo.GetTransform().SetLocalScale(engine::Vec3(0.0f));
    stopGo.AddComponent<game::LightTextView>();
    // At the top right under the light's name, clear of the level panel and of the track ahead.
    BuildGoldCounter(root, -190.0f, -370.0f, {1.0f, 1.0f});
}

void BuildMainMenu(GameObject& canvas, game::Window*& settingsOpener) {
    game::Window& window = ClosedWindow(canvas, "MainMenuWindow");
    GameObject& root = window.GetGameObject();
    root.AddComponent<game::MainMenuWindow>();

    // The title stands high, between the top corners' buttons and the light over the far end of the
    // track; the level stands on the empty stretch between the first gate row and the crowd. Neither
    // covers the gates or the light.
    GameObject& title = Element(root, "Title", {0.5f, 1.0f}, {900.0f, 140.0f}, {0.0f, -220.0f});
    Text(title, "CROWDLIGHT", 120.0f, kWhite, true);

    GameObject& stagePill = Element(root, "StagePill", {0.5f, 1.0f}, {420.0f, 96.0f}, {0.0f, -830.0f});
    Decor(stagePill, kHudBack, 50.0f);
    GameObject& stage = Fill(stagePill, "CurrentStageLabel", {30.0f, 10.0f});
    Text(stage, "", 64.0f, kWhite, true);
    stage.AddComponent<game::CurrentStageLabel>().prefixTranslationCode = "LEVEL";

    engine::Button& start = CaptionButton(root, "StartButton", {0.5f, 0.0f}, {660.0f, 200.0f}, {0.0f, 430.0f},
                                          kit::kGreen, "START", "Tap to play", "play");
    start.GetGameObject().AddComponent<game::StartGameButton>();
    AddTapFeedback(start);

    // The hand rocks about its wrist beside the words.
    GameObject& hint = Element(root, "HoldToRunHint", {0.5f, 0.0f}, {760.0f, 120.0f}, {0.0f, 250.0f});
    Translated(Fill(hint, "Caption", {90.0f, 0.0f}), "HOLD_TO_RUN", "Hold to run", 56.0f, kWhite, true);
    GameObject& hand = Element(hint, "Hand", {0.0f, 0.5f}, {120.0f, 120.0f}, {60.0f, -10.0f});
    hand.GetComponent<engine::UiRect>()->SetPivot({0.5f, 0.1f});
    Decor(hand, kWhite).SetSpriteId("hand");
    hand.AddComponent<game::UIAnimationSwing>();

    engine::Button& settings =
        RoundButton(root, "SettingsButton", {1.0f, 1.0f}, 140.0f, {-110.0f, -120.0f}, kit::kBlue, "cog");
    settings.GetGameObject().AddComponent<game::SettingsOpenButton>();
    AddTapFeedback(settings);
    // A first-time player meets a bare menu; the settings appear from the second stage on.
    settings.GetGameObject().AddComponent<game::HideUIElementUntilStage>().showOnLevel = 1;
    settingsOpener = &window;
}

void BuildStageFinished(GameObject& canvas) {
    game::Window& window = ClosedWindow(canvas, "StageFinishedWindow");
    GameObject& root = window.GetGameObject();
    root.AddComponent<game::StageFinishedWindow>();
    Backdrop(root);

    GameObject& panel = Panel(root, "Panel", {0.5f, 0.5f}, {900.0f, 1300.0f}, {0.0f, -100.0f});
    panel.AddComponent<game::WindowPopUpAnimation>();

    // The finished stage's number heads the panel on a ribbon.
    GameObject& ribbon = Element(panel, "Ribbon", {0.5f, 1.0f}, {620.0f, 130.0f}, {0.0f, 0.0f});
    Decor(ribbon, kit::kBlue.face, 40.0f);
    GameObject& stage = Fill(ribbon, "ResultStageLabel", {30.0f, 12.0f});
    Text(stage, "", 72.0f, kWhite, true);
    stage.AddComponent<game::CurrentStageLabel>().prefixTranslationCode = "LEVEL";

    GameObject& shine = Element(panel, "Shine", {0.5f, 1.0f}, {540.0f, 540.0f}, {0.0f, -300.0f});
    engine::Image& rays = Decor(shine, kShine);
    rays.SetSpriteId("uilook-rays");
    shine.AddComponent<game::RotateUIView>();
    engine::Image& icon = Icon(panel, "ResultIcon", "crown", {0.5f, 1.0f}, {260.0f, 260.0f}, {0.0f, -300.0f});
    auto& iconView = icon.GetGameObject().AddComponent<game::StageResultIconView>();
    iconView.successSpriteId = "crown";
    iconView.failureSpriteId = "skull";
    iconView.shine = &rays;

    GameObject& result = Element(panel, "ResultLabel", {0.5f, 1.0f}, {820.0f, 140.0f}, {0.0f, -520.0f});
    Text(result, "", 110.0f, kInk);
    auto& resultLabel = result.AddComponent<game::StageResultLabel>();
    resultLabel.successTranslationCode = "WIN";
    resultLabel.failureTranslationCode = "LOSE";

    // Where the gold earned on the stage shows: the coin and the amount on a soft strip under the
    // verdict, clear of the buttons the bottom of the panel holds.
    GameObject& gold = Element(panel, "EarnedGoldSlot", {0.5f, 1.0f}, {520.0f, 110.0f}, {0.0f, -665.0f});
    Decor(gold, kPanelLine, 60.0f);
    BuildEarnedGold(gold);

    engine::Button& next = CaptionButton(panel, "ContinueButton", {0.5f, 0.0f}, {620.0f, 180.0f},
                                         {0.0f, 330.0f}, kit::kGreen, "CONTINUE", "Continue");
    next.GetGameObject().AddComponent<game::ContinueButton>();
    AddTapFeedback(next);

    engine::Button& skip = CaptionButton(panel, "SkipButton", {0.5f, 0.0f}, {520.0f, 130.0f}, {0.0f, 130.0f},
                                         kit::kGrey, "SKIP", "Skip level");
    auto& skipGroup = skip.GetGameObject().AddComponent<engine::FadingGroup>();
    skipGroup.SetAlpha(0.0f);
    skipGroup.SetInteractable(false);
    skipGroup.SetBlocksInput(false);
    skip.GetGameObject().AddComponent<game::SkipStageButton>();
    AddTapFeedback(skip);

    // Confetti rains from the top of the screen over everything of a won stage.
    GameObject& celebration = Element(root, "Celebration", {0.5f, 1.0f}, {10.0f, 10.0f}, {0.0f, -260.0f});
    auto& particles = celebration.AddComponent<engine::ParticleEffect>();
    particles.SetDuration(3.0f);
    particles.SetLookId(LookAssets::kConfetti);
    particles.SetInInterface(true);
    celebration.AddComponent<game::StageFinishedParticleSystem>();
}

game::Window& BuildQuitPrompt(GameObject& canvas) {
    game::Window& window = ClosedWindow(canvas, "QuitGameWindow");
    GameObject& root = window.GetGameObject();
    root.AddComponent<game::QuitGameWindow>();
    Backdrop(root);
    GameObject& panel = Panel(root, "Panel", {0.5f, 0.5f}, {860.0f, 620.0f});
    panel.AddComponent<game::WindowPopUpAnimation>();
    Translated(Element(panel, "Prompt", {0.5f, 1.0f}, {760.0f, 200.0f}, {0.0f, -170.0f}), "QUIT_PROMPT",
               "Quit the game?", 76.0f);
    engine::Button& yes = CaptionButton(panel, "YesButton", {0.5f, 0.0f}, {340.0f, 160.0f}, {-190.0f, 150.0f},
                                        kit::kRed, "YES", "Yes");
    yes.GetGameObject().AddComponent<game::QuitGameButton>();
    AddTapFeedback(yes);
    engine::Button& no = CaptionButton(panel, "NoButton", {0.5f, 0.0f}, {340.0f, 160.0f}, {190.0f, 150.0f},
                                       kit::kGreen, "NO", "No");
    no.GetGameObject().AddComponent<game::WindowCloseButton>();
    AddTapFeedback(no, TapSound::Negative);
    return window;
}

game::Window& BuildSettings(GameObject& canvas) {
    game::Window& window = ClosedWindow(canvas, "SettingsWindow");
    GameObject& root = window.GetGameObject();
    Backdrop(root);
    GameObject& panel = Panel(root, "Panel", {0.5f, 0.5f}, {920.0f, 1280.0f});
    panel.AddComponent<game::WindowPopUpAnimation>();
    GameObject& header = Element(panel, "Header", {0.5f, 1.0f}, {640.0f, 140.0f}, {0.0f, 0.0f});
    Decor(header, kit::kBlue.face, 44.0f);
    Translated(Fill(header, "Title", {30.0f, 12.0f}), "SETTINGS", "Settings", 84.0f, kWhite, true);

    Translated(Element(panel, "LanguageTitle", {0.5f, 1.0f}, {800.0f, 90.0f}, {0.0f, -190.0f}), "LANGUAGE",
               "Language", 56.0f);
    GameObject& row = Element(panel, "LanguageRow", {0.5f, 1.0f}, {800.0f, 140.0f}, {0.0f, -320.0f});
    Decor(row, kPanelLine, 70.0f);
    engine::Button& previous =
        RoundButton(row, "LanguagePrevious", {0.0f, 0.5f}, 130.0f, {70.0f, 4.0f}, kit::kBlue, "", "<");
    previous.GetGameObject().AddComponent<game::TranslationPreviousLanguageButton>();
    AddTapFeedback(previous);
    GameObject& language = Element(row, "LanguageName", {0.5f, 0.5f}, {480.0f, 120.0f});
    Text(language, "English", 64.0f);
    language.AddComponent<game::TranslationCurrentLanguageLabel>();
    engine::Button& next =
        RoundButton(row, "LanguageNext", {1.0f, 0.5f}, 130.0f, {-70.0f, 4.0f}, kit::kBlue, "", ">");
    next.GetGameObject().AddComponent<game::TranslationNextLanguageButton>();
    AddTapFeedback(next);

    // Room for the music, effects and vibration switches.
    BuildSoundToggles(Element(panel, "TogglesSlot", {0.5f, 0.5f}, {800.0f, 300.0f}, {0.0f, 0.0f}));

    engine::Button& privacy = CaptionButton(panel, "PrivacyButton", {0.5f, 0.0f}, {390.0f, 120.0f},
                                            {-205.0f, 330.0f}, kit::kGrey, "PRIVACY", "Privacy policy");
    engine::Button& terms = CaptionButton(panel, "TermsButton", {0.5f, 0.0f}, {390.0f, 120.0f},
                                          {205.0f, 330.0f}, kit::kGrey, "TERMS", "Terms of use");
    engine::Button& close = CaptionButton(panel, "CloseButton", {0.5f, 0.0f}, {520.0f, 160.0f},
                                          {0.0f, 140.0f}, kit::kGreen, "CLOSE", "Close");
    close.GetGameObject().AddComponent<game::WindowCloseButton>();
    AddTapFeedback(close, TapSound::Negative);
    AddTapFeedback(privacy);
    AddTapFeedback(terms);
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
    BuildClashBanner(canvas);
    // What the player is told floats over the run and the result, under the windows that pause.
    GameObject& announcements = Fill(canvas, "Announcements");
    announcements.AddComponent<game::AnnouncementsSpawner>();
    announcements.AddComponent<game::StageLossCauseView>();
    // Under the quit prompt, so that a step cannot be ended behind the prompt's own pause.
    BuildFeatureTrackLayout(canvas);
    BuildTutorialLayout(canvas);
    // The quit prompt hears the back key before the settings' close button does, so a press that
    // closes the settings does not also open the prompt.
    game::Window& quit = BuildQuitPrompt(canvas);
    game::Window& settings = BuildSettings(canvas);
    quit.GetComponent<game::QuitGameWindow>()->blockingPopUps.push_back(&settings);
    quit.GetComponent<game::QuitGameWindow>()->blockingPopUps.push_back(&BuildShop(canvas, *mainMenu));
    BuildPublisherLayout(scene, canvas);
    canvas.SetActive(true);

    scene.CreateGameObject("UiPointer").AddComponent<game::UiPointerView>();
    BuildLightGantry(scene);
}

}  // namespace content
