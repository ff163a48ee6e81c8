#include "app/Gallery.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "app/GalleryMeasure.h"
#include "content/looks/LookAssets.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/render/gl/RenderedImage.h"
#include "engine/scene/SceneManager.h"
#include "game/features/FeatureUnlockWindow.h"
#include "game/features/FeaturesUnlockConfig.h"
#include "game/interfaces/ICharacterService.h"
#include "game/interfaces/IClashingService.h"
#include "game/interfaces/IFeatureUnlockService.h"
#include "game/interfaces/IGateService.h"
#include "game/interfaces/ILightService.h"
#include "game/interfaces/IPlayerService.h"
#include "game/interfaces/IStagesService.h"
#include "game/interfaces/ITranslationService.h"
#include "game/interfaces/ITutorialService.h"
#include "game/progression/ShopOpenButton.h"
#include "game/shared/CrowdMap.h"
#include "game/shared/Window.h"
#include "game/ui/SettingsPagesConfig.h"
#include "game/ui/SettingsWindow.h"
#include "publisherkit/MoxInterstitials.h"

namespace app {

namespace {

// Frames each moment waits after its event: long enough for windows to fade in and pop-ups to grow,
// short enough that the next event has not come.
constexpr int kMenuFrames = 26;
constexpr int kRunFrames = 330;
constexpr int kWarningFrames = 40;
constexpr int kRedFrames = 40;
constexpr int kClashFrames = 150;
constexpr int kResultFrames = 70;
// A result is drawn this long after the stage's interstitial has gone, once the bot has closed it.
constexpr int kAfterAdvertFrames = 20;
constexpr int kSettingsFrames = 45;
// A gate is caught at the height of its pop; a shot member halfway through its fall.
constexpr int kGateFrames = 8;
constexpr int kShotFrames = 8;
// The crowd has run out this long before its moment: long enough for a held word to have come up.
constexpr int kWipedFrames = 30;
// A red light the bot stops for in time costs nobody: this long after "STOP!" the gallery takes a few
// members itself, as the snipers would, so their fall is seen.
constexpr int kStagedShotFrames = 60;
constexpr int kStagedShots = 3;
// The result the first stage did not give is finished by hand this far into the next one.
constexpr int kForcedFinishFrames = 150;

/// Draws only the frames asked for; the others cost nothing on the GPU.
class DrawWhenAsked final : public engine::RenderBackend {
public:
    explicit DrawWhenAsked(std::unique_ptr<engine::GlRenderBackend> renderer)
        : _renderer(std::move(renderer)) {}
    void Render(engine::SceneManager& scenes, const engine::RenderSettings& settings) override {
        if (draw)
            _renderer->Render(scenes, settings);
    }
    engine::GlRenderBackend& Renderer() { return *_renderer; }
    bool draw = false;

private:
    std::unique_ptr<engine::GlRenderBackend> _renderer;
};

}  // namespace

struct Gallery::State {
    DrawWhenAsked* renderer = nullptr;
    game::IStagesService* stages = nullptr;
    game::ITranslationService* translation = nullptr;
    game::ITutorialService* tutorial = nullptr;
    std::set<std::string> written;
    std::vector<std::pair<std::string, long long>> pending;
    std::optional<std::string> drawing;
    std::optional<std::pair<bool, long long>> forcedFinish;
    engine::Container* container = nullptr;
    game::IPlayerService* player = nullptr;
    game::ICharacterService* characters = nullptr;
    std::unique_ptr<engine::FontAtlas> font;
    nlohmann::ordered_json measures = {{"moments", nlohmann::ordered_json::object()}};
    bool redLight = false;
    std::optional<long long> stagedShotAt;
    bool started = false;
    bool settingsAsked = false;
    /// The windows shown over the menu after the win and the loss, one after another: the shop, a
    /// feature announced, then the settings in German.
    std::vector<std::string> menuWindows;
    /// The frame at whose end the settings open over the menu: after every handler of the spawn, since
    /// the menu's opening closes the other windows.
    std::optional<long long> settingsOpenAt;
};

Gallery::Gallery(engine::Engine& engine, std::string folder)
    : _engine(engine), _folder(std::move(folder)), _state(std::make_unique<State>()) {
    std::error_code error;
    if (!_folder.empty())
        std::filesystem::create_directories(_folder, error);
    _engine.OnFrameEnd().Subscribe(this, &Gallery::FrameEnd);
}

Gallery::~Gallery() {
    _engine.OnFrameEnd().Unsubscribe(this, &Gallery::FrameEnd);
}

std::unique_ptr<engine::RenderBackend> Gallery::Wrap(std::unique_ptr<engine::GlRenderBackend> renderer) {
    auto wrapped = std::make_unique<DrawWhenAsked>(std::move(renderer));
    _state->renderer = wrapped.get();
    return wrapped;
}

bool Gallery::IsDone() const {
    return Missing().empty();
}

std::vector<std::string> Gallery::Missing() const {
    std::vector<std::string> missing;
    for (const char* moment : kMoments)
        if (!_state->written.contains(moment))
            missing.emplace_back(moment);
    return missing;
}

void Gallery::Due(const std::string& moment, int frames) {
    State& s = *_state;
    const bool known =
        s.written.contains(moment) ||
        std::any_of(s.pending.begin(), s.pending.end(), [&](const auto& p) { return p.first == moment; });
    if (!known)
        s.pending.emplace_back(moment, _engine.FrameCount() + frames);
}

void Gallery::Attach(engine::Container& container) {
    State& s = *_state;
    s.stages = container.Resolve<game::IStagesService>();
    s.translation = container.Resolve<game::ITranslationService>();
    if (container.IsBound<game::ITutorialService>())
        s.tutorial = container.Resolve<game::ITutorialService>();
    auto* light = container.Resolve<game::ILightService>();
    auto* clashing = container.Resolve<game::IClashingService>();
    if (!s.stages || !s.translation || !light || !clashing) {
        engine::log::Error("gallery: the game binds no stages, translation, light or clash service");
        _failed = true;
        return;
    }
    s.container = &container;
    s.player = container.Resolve<game::IPlayerService>();
    s.characters = container.Resolve<game::ICharacterService>();
    const char* fontPath = std::filesystem::exists(content::LookAssets::kFontPath)
                               ? content::LookAssets::kFontPath
                               : content::LookAssets::kFallbackFontPath;
    s.font = engine::FontAtlas::Load(fontPath);
    s.stages->OnStageSpawned().Subscribe(this, [this](int, const game::StageConfig&) {
        Due("menu", kMenuFrames);
        if (_state->written.contains("win") && _state->written.contains("loss") && !_state->settingsAsked) {
            // The shop, a feature and the settings in German over the menu of the next stage.
            _state->settingsAsked = true;
            _state->menuWindows = {"shop", "feature", "settings-de"};
            _state->settingsOpenAt = _engine.FrameCount();
        }
    });
    if (auto* gates = container.Resolve<game::IGateService>())
        gates->OnGateTriggered().Subscribe(this,
                                           [this](const game::GateDefinition&) { Due("gate", kGateFrames); });
    if (s.characters != nullptr && s.player != nullptr)
        s.characters->OnLivingCountChanged().Subscribe(this, [this](const game::CrowdMap& crowd, int count) {
            State& st = *_state;
            if (&crowd != &st.player->Characters())
                return;
            if (st.redLight && st.stages->IsStagePlaying() && !st.stages->IsStageFinished())
                Due("shot", kShotFrames);
            if (count == 0 && st.stages->IsStagePlaying() && !st.stages->IsStageFinished())
                Due("wiped", kWipedFrames);
        });
    light->OnEndRedLight().Subscribe(this, [this] { _state->redLight = false; });
    s.stages->OnStageStarted().Subscribe(this, [this](int) {
        Due("run", kRunFrames);
        State& st = *_state;
        if (st.started && !st.forcedFinish && (st.written.contains("win") != st.written.contains("loss")))
            st.forcedFinish =
                std::make_pair(!st.written.contains("win"), _engine.FrameCount() + kForcedFinishFrames);
        st.started = true;
    });
    light->OnStartBlinking().Subscribe(this, [this] { Due("warning", kWarningFrames); });
    light->OnTriggerRedLight().Subscribe(this, [this] {
        _state->redLight = true;
        Due("red", kRedFrames);
        if (!_state->stagedShotAt)
            _state->stagedShotAt = _engine.FrameCount() + kStagedShotFrames;
    });
    clashing->OnStartedClashing().Subscribe(this, [this] { Due("clash", kClashFrames); });
    s.stages->OnStageFinished().Subscribe(this, [this](int, bool success) {
        Due(success ? "win" : "loss", kResultFrames);
        _state->forcedFinish.reset();
    });
}

void Gallery::FrameEnd() {
    State& s = *_state;
    if (!s.renderer)
        return;
    if (s.drawing) {
        const engine::RenderedImage frame = s.renderer->Renderer().ReadPixels();
        if (!_folder.empty()) {
            const std::string path = _folder + "/" + *s.drawing + ".png";
            if (frame.SavePng(path)) {
                // The frame's cost beside its picture, so a look that adds draws shows it at once.
                const auto& stats = s.renderer->Renderer().LastFrameStats();
                std::printf("gallery: %s (%d draw calls, %d mesh instances)\n", path.c_str(), stats.drawCalls,
                            stats.meshInstances);
            } else {
                engine::log::Error("gallery: moment \"{}\" could not be written to \"{}\"", *s.drawing, path);
                _failed = true;
            }
        }
        if (s.container != nullptr) {
            s.measures["moments"][*s.drawing] =
                MeasureMoment(_engine.GetScenes(), *s.container, s.font.get(), frame.width, frame.height);
            if (!_folder.empty()) {
                std::ofstream out(_folder + "/gallery.json");
                out << s.measures.dump(2) << "\n";
                if (!out) {
                    engine::log::Error("gallery: \"{}/gallery.json\" could not be written", _folder);
                    _failed = true;
                }
            }
        }
        if (_listener)
            _listener(*s.drawing, frame);
        s.written.insert(*s.drawing);
        if (!s.menuWindows.empty() && *s.drawing == s.menuWindows.front()) {
            s.menuWindows.erase(s.menuWindows.begin());
            if (s.menuWindows.empty()) {
                if (_hold)
                    _hold(false);
            } else {
                s.settingsOpenAt = _engine.FrameCount();
            }
        }
        s.drawing.reset();
        s.renderer->draw = false;
    }
    if (s.forcedFinish && _engine.FrameCount() >= s.forcedFinish->second && s.stages->IsStagePlaying()) {
        const bool success = s.forcedFinish->first;
        s.forcedFinish.reset();
        if (success) {
            s.stages->FinishStageSuccess(0.0f);
        } else if (s.player != nullptr && s.characters != nullptr) {
            // The loss the bot did not give is the crowd running out, as at a gate that takes them all;
            // the game itself then fails the stage and says why.
            while (s.player->Characters().LivingCount() > 0)
                s.characters->HideCharacter(s.player->Characters());
        } else {
            s.stages->FinishStageFailure(0.0f);
        }
    }
    const bool shotKnown =
        s.written.contains("shot") ||
        std::any_of(s.pending.begin(), s.pending.end(), [](const auto& p) { return p.first == "shot"; });
    if (s.stagedShotAt && _engine.FrameCount() >= *s.stagedShotAt && !shotKnown) {
        s.stagedShotAt.reset();
        if (s.redLight && s.player != nullptr && s.characters != nullptr &&
            s.player->Characters().LivingCount() > kStagedShots * 2)
            for (int i = 0; i < kStagedShots; ++i)
                s.characters->HideCharacter(s.player->Characters());
    }
    if (s.settingsOpenAt && _engine.FrameCount() >= *s.settingsOpenAt && !s.menuWindows.empty()) {
        s.settingsOpenAt.reset();
        if (_hold)
            _hold(true);
        OpenMenuWindow(s.menuWindows.front());
        Due(s.menuWindows.front(), kSettingsFrames);
    }
    // The interstitial of a finished stage covers its result until the bot closes it; the result is
    // the moment, not the advert.
    if (publisherkit::MoxInterstitials::IsShowing())
        for (auto& [moment, frame] : s.pending)
            if (moment == "win" || moment == "loss" || moment == "wiped")
                frame = std::max(frame, _engine.FrameCount() + kAfterAdvertFrames);
    // The first warning brings its hint, which stops the game over it; the moment is the light's warning,
    // taken where the crowd stands as it begins, so the hint is read and ended at once.
    if (s.tutorial != nullptr && s.tutorial->IsTutorialShowing() &&
        std::any_of(s.pending.begin(), s.pending.end(), [](const auto& p) { return p.first == "warning"; }))
        s.tutorial->EndTutorial();
    // The frame drawn is the next one, so a moment is asked for one frame early.
    auto due = std::find_if(s.pending.begin(), s.pending.end(),
                            [&](const auto& p) { return p.second <= _engine.FrameCount() + 1; });
    if (due != s.pending.end()) {
        s.drawing = due->first;
        s.renderer->draw = true;
        s.pending.erase(due);
    }
}

void Gallery::OpenMenuWindow(const std::string& moment) {
    State& s = *_state;
    auto& registries = _engine.GetScenes().GetRegistries();
    // Each window over the menu alone: the one before it is closed.
    for (game::ShopOpenButton* button : registries.Of<game::ShopOpenButton>())
        if (game::Window* shop = button->shopWindow.Get(); shop && moment != "shop" && shop->IsOpened())
            shop->Close();
    for (game::FeatureUnlockWindow* feature : registries.Of<game::FeatureUnlockWindow>())
        if (auto* window = feature->GetComponent<game::Window>();
            window && moment != "feature" && window->IsOpened())
            window->Close();
    if (moment == "shop") {
        for (game::ShopOpenButton* button : registries.Of<game::ShopOpenButton>())
            if (game::Window* shop = button->shopWindow.Get())
                shop->Open();
    } else if (moment == "feature") {
        const auto* features = s.container->IsBound<game::FeaturesUnlockConfig>()
                                   ? s.container->Resolve<game::FeaturesUnlockConfig>()
                                   : nullptr;
        if (features != nullptr && !features->unlockableFeatures.empty())
            for (game::FeatureUnlockWindow* feature : registries.Of<game::FeatureUnlockWindow>())
                feature->ShowFeatureUnlock(features->unlockableFeatures.front());
    } else {
        for (int i = 0; i < 8 && s.translation->GetTranslatedString("LANGUAGE_NAME") != "Deutsch"; ++i)
            s.translation->ChangeLanguageToNext();
        for (game::SettingsWindow* settings : registries.Of<game::SettingsWindow>())
            if (auto* window = settings->GetComponent<game::Window>())
                window->Open();
    }
}

}  // namespace app
