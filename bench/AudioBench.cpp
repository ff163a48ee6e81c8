// What the game's sound costs the frame: the audio step with eight effects overlapping, a frame that
// starts one more on top, and (for contrast) loading a MIDI theme, which is why themes are preloaded.
// Mixing itself runs on the device's own thread; the dummy driver stands in for a sound card.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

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
        stage.audio.Update();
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
        stage.audio.Update();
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

}  // namespace

BENCHMARK_MAIN();
