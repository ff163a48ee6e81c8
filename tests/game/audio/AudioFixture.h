#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/di/Container.h"
#include "engine/haptics/Haptics.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/render/Assets.h"
#include "engine/scene/Scene.h"
#include "game/audio/MusicConfig.h"
#include "game/audio/MusicService.h"
#include "game/audio/SfxConfig.h"
#include "game/audio/SfxService.h"
#include "game/frame/Game.h"
#include "tests/support/fakes/FakeStagesService.h"

namespace test {

/// The music and effects services on the engine's silent backend, which keeps every voice asked of
/// it, with clips named after their ids and an in-memory store the test fills before `Compose`.
class AudioFixture : public testing::Test {
protected:
    void SetUp() override {
        auto store = std::make_unique<engine::MemoryPrefs>();
        prefs = store.get();
        engine.SetPrefs(std::move(store));
        for (const char* id : {"menu", "gameplay"})
            engine.GetAssets().Register(id, std::make_shared<engine::AudioClip>(
                                                id, std::string(id) + ".mid", engine::AudioClipKind::Music));
        for (const char* id : {"positive", "negative", "purchase", "success", "failure"})
            engine.GetAssets().Register(id, std::make_shared<engine::AudioClip>(
                                                id, std::string(id) + ".wav", engine::AudioClipKind::Effect));
        music = {"menu", "gameplay", 0.5f};
        sfx = {"positive", "negative", "purchase", "success", "failure"};
    }

    /// Binds and creates both services as the game does: eagerly, at composition.
    void Compose() {
        game::Game::BindFacilities(container, engine);
        container.BindInstance<game::IStagesService>(stages);
        container.BindInstance(music);
        container.BindInstance(sfx);
        container.Bind<game::IMusicService, game::MusicService>().Eager();
        container.Bind<game::MusicService, game::MusicService>().Eager();
        container.Bind<game::ISfxService, game::SfxService>().Eager();
        container.Bind<game::SfxService, game::SfxService>().Eager();
        ASSERT_TRUE(container.Compose());
        musicService = container.Resolve<game::MusicService>();
        sfxService = container.Resolve<game::SfxService>();
    }

    engine::NullAudioBackend& Backend() {
        return static_cast<engine::NullAudioBackend&>(engine.GetAudio().Backend());
    }
    /// The one music voice playing now; fails the test when there is not exactly one.
    engine::NullAudioVoice PlayingMusic() {
        engine::NullAudioVoice found;
        int count = 0;
        for (const auto& voice : Backend().Playing())
            if (voice.kind == engine::AudioClipKind::Music) {
                found = voice;
                ++count;
            }
        EXPECT_EQ(count, 1) << "music voices playing";
        return found;
    }

    FakeStagesService stages;
    game::MusicConfig music;
    game::SfxConfig sfx;
    engine::Engine engine;
    engine::Container container;
    engine::MemoryPrefs* prefs = nullptr;
    game::MusicService* musicService = nullptr;
    game::SfxService* sfxService = nullptr;
};

}  // namespace test
