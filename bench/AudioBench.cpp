// What the game's sound costs the frame: the audio step with eight effects overlapping, a frame that
// starts one more on top, and (for contrast) loading a MIDI theme, which is why themes are preloaded.
// Mixing runs on the device's own thread, so it is timed apart: how long that thread takes to mix a
// second of the theme and eight effects. The dummy driver stands in for a sound card.
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "content/audio/SoundAssets.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/data/RecordJson.h"
#include "engine/di/Container.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/audio/MusicConfig.h"
#include "game/audio/MusicService.h"
#include "game/audio/SfxConfig.h"
#include "game/audio/SfxService.h"
#include "game/frame/Game.h"
#include "game/interfaces/IStagesService.h"
#include "game/shared/StageConfig.h"

namespace {

const std::filesystem::path kContent = CROWDLIGHT_CONTENT_DIR;
constexpr int kOverlapping = 8;

std::unique_ptr<engine::SdlMixerAudioBackend> OpenMixer() {
    // A run without a sound card (or a shared build machine) keeps quiet; AUDIODRIVER chooses.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::SdlMixerSettings settings;
    settings.soundFont = engine::SdlMixerSettings::kDebianSoundFont;
    return std::make_unique<engine::SdlMixerAudioBackend>(settings);
}

std::shared_ptr<engine::AudioClip> Sound(const char* name) {
    return engine::AudioClip::FromFile(kContent / "sounds" / (std::string(name) + ".wav"));
}

struct Stage {
    Stage() : audio(OpenMixer()), scene(scenes.CreateScene("Core")) {
        music = &Source("AudioMusicSource");
        music->SetLoop(true);
        music->SetClip(engine::AudioClip::FromFile(kContent / "music" / "theme-gameplay.mid"));
        audio.Preload(*music->Clip());
        music->Play();
        // Looping, so all eight are still sounding however long the benchmark runs.
        const char* names[] = {"tap-positive", "tap-negative", "tap-purchase", "stage-success",
                               "stage-failure"};
        for (int i = 0; i < kOverlapping; ++i) {
            engine::AudioSource& effect = Source("Effect " + std::to_string(i));
            effect.SetLoop(true);
            effect.SetClip(Sound(names[i % 5]));
            effect.Play();
        }
    }

    engine::AudioSource& Source(const std::string& name) {
        return scene.CreateGameObject(name).AddComponent<engine::AudioSource>(audio);
    }

    engine::Audio audio;
    engine::SceneManager scenes;
    engine::Scene& scene;
    engine::AudioSource* music = nullptr;
};

void AudioStepWithEightEffectsAndMusic(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) {
        stage.audio.Update(1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    state.counters["sources"] = stage.audio.SourceCount();
}
BENCHMARK(AudioStepWithEightEffectsAndMusic);

void FrameThatStartsATapOverEightEffects(benchmark::State& state) {
    Stage stage;
    engine::AudioSource& sfx = stage.Source("AudioSfxSource");
    const auto tap = Sound("tap-positive");
    stage.audio.Preload(*tap);
    int frame = 0;
    for (auto _ : state) {
        sfx.PlayOneShot(tap);
        stage.audio.Update(1.0f / 60.0f);
        // Taps end by themselves in play; here they are cleared so the channels never run out.
        if (++frame % 8 == 0) {
            sfx.Stop();
        }
    }
}
BENCHMARK(FrameThatStartsATapOverEightEffects);

void LoadingAMidiTheme(benchmark::State& state) {
    const auto theme = engine::AudioClip::FromFile(kContent / "music" / "theme-main-menu.mid");
    for (auto _ : state) {
        state.PauseTiming();
        auto mixer = OpenMixer();
        state.ResumeTiming();
        benchmark::DoNotOptimize(mixer->Preload(*theme));
        state.PauseTiming();
        mixer.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(LoadingAMidiTheme)->Iterations(5)->Unit(benchmark::kMillisecond);

// The disk driver with no delay mixes as fast as it can into a file; the file's length says how many
// seconds of sound a stretch of wall time made. Reported as time per second of sound.
void MixingASecondOfTheThemeAndEightEffects(benchmark::State& state) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("crowdlight-mix-bench-" + std::to_string(::getpid()) + ".raw");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "0", 1);
    constexpr double kWall = 0.5;
    for (auto _ : state) {
        Stage stage;
        // Counted from here: loading the theme above is not mixing.
        const auto before = std::filesystem::file_size(file);
        std::this_thread::sleep_for(std::chrono::duration<double>(kWall));
        const auto bytes = static_cast<double>(std::filesystem::file_size(file) - before);
        state.SetIterationTime(kWall / (bytes / (44100.0 * 4.0)));
    }
    std::filesystem::remove(file);
    ::unsetenv("SDL_DISKAUDIODELAY");
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}
BENCHMARK(MixingASecondOfTheThemeAndEightEffects)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The game's side: its music and effects services on the mixer, with the game's own clips and records.
struct NoStages : game::IStagesService {
    engine::Subscribable<int, const game::StageConfig&>& OnStageSpawning() override { return spawned; }
    engine::Subscribable<int, const game::StageConfig&>& OnStageSpawned() override { return spawned; }
    engine::Subscribable<int>& OnStageStarted() override { return started; }
    engine::Subscribable<float>& OnStageProgressChanged() override { return progress; }
    engine::Subscribable<int, bool>& OnStageFinishing() override { return finished; }
    engine::Subscribable<int, bool>& OnStageFinished() override { return finished; }
    engine::Subscribable<int>& OnStageSkipped() override { return started; }
    const game::StageConfig& CurrentStage() const override { return stage; }
    int CurrentStageId() const override { return 0; }
    bool IsStagePlaying() const override { return true; }
    bool IsStageFinished() const override { return false; }
    void UpdateProgress(float) override {}
    void SpawnCurrentStage() override {}
    void StartCurrentStage() override { started.Raise(0); }
    void SkipCurrentStage() override {}
    void FinishStageSuccess(float) override { finished.Raise(0, true); }
    void FinishStageFailure(float) override { finished.Raise(0, false); }

    game::StageConfig stage;
    engine::Event<int, const game::StageConfig&> spawned;
    engine::Event<int> started;
    engine::Event<float> progress;
    engine::Event<int, bool> finished;
};

struct GameSound {
    GameSound() {
        engine.SetPrefs(std::make_unique<engine::MemoryPrefs>());
        content::SoundAssets::Register(engine.GetAssets(), kContent.string());
        engine::ReadRecordFile(kContent / "audio" / "music.json", music);
        engine::ReadRecordFile(kContent / "audio" / "sfx.json", sfx);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine.GetAudio().SetBackend(std::make_unique<engine::SdlMixerAudioBackend>(
            content::SoundAssets::MixerSettings(kContent.string())));
        game::Game::BindFacilities(container, engine);
        container.BindInstance<game::IStagesService>(stages);
        container.BindInstance(music);
        container.BindInstance(sfx);
        container.Bind<game::IMusicService, game::MusicService>().Eager();
        container.Bind<game::ISfxService, game::SfxService>().Eager();
        container.Compose();
        effects = container.Resolve<game::ISfxService>();
        // The gameplay theme under eight effects still sounding: results and taps of every kind.
        stages.StartCurrentStage();
        for (int i = 0; i < kOverlapping / 4; ++i) {
            stages.FinishStageSuccess(0.0f);
            stages.FinishStageFailure(0.0f);
            effects->PlayUiTapPurchase();
            effects->PlayUiTapNegative();
        }
        stages.StartCurrentStage();
    }

    NoStages stages;
    game::MusicConfig music;
    game::SfxConfig sfx;
    engine::Engine engine;
    engine::Container container;
    game::ISfxService* effects = nullptr;
};

// One frame of the game's audio with eight effects over the theme: the engine's audio step.
void GameAudioFrameWithEightEffects(benchmark::State& state) {
    GameSound sound;
    for (auto _ : state) {
        sound.engine.GetAudio().Update(1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(GameAudioFrameWithEightEffects);

// A frame in which the player taps a button over the eight: the service's one-shot and the step.
void GameFrameThatTapsOverEightEffects(benchmark::State& state) {
    GameSound sound;
    int frame = 0;
    for (auto _ : state) {
        sound.effects->PlayUiTapPositive();
        sound.engine.GetAudio().Update(1.0f / 60.0f);
        // Taps end by themselves in play; here the channels are freed now and then so they never run out.
        if (++frame % 16 == 0) {
            state.PauseTiming();
            static_cast<game::SfxService*>(sound.effects)->Source()->Stop();
            for (int i = 0; i < kOverlapping; ++i)
                sound.effects->PlayUiTapPurchase();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(GameFrameThatTapsOverEightEffects);

}  // namespace

BENCHMARK_MAIN();
