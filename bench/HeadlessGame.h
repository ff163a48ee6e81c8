#pragma once

#include <memory>
#include <string>

#include "app/Bot.h"
#include "content/Content.h"
#include "content/scenes/CoreLayout.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/prefs/MemoryPrefs.h"
#include "game/frame/Game.h"
#include "game/interfaces/IStagesService.h"
#include "game/run/CharacterConfig.h"

namespace bench {

/// The whole game as the headless runner plays it: every authored service composed from content, the
/// interface laid out, the bot tapping Start and Continue and steering, an in-memory store.
class HeadlessGame {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    /// `pool`, when above 0, replaces the authored number of members each crowd is made with.
    explicit HeadlessGame(unsigned long long seed = 1, int pool = 0) : engine(seed) {
        engine::log::SetConsoleEnabled(false);
        auto source = std::make_unique<app::Bot>(engine, 0.3f);
        bot = source.get();
        engine.SetInputSource(std::move(source));
        engine.SetPrefs(std::make_unique<engine::MemoryPrefs>());
        engine.GetApplication().SetUrlOpener([](const std::string&) { return true; });
        content::RegisterAll(engine);
        game = std::make_unique<game::Game>(engine, CROWDLIGHT_CONTENT_DIR);
        game->SetLayoutBuilder(content::BuildCoreLayout);
        if (pool > 0 && game->Prepare())
            if (auto* characters = game->AuthoredRecord<game::CharacterConfig>())
                characters->initialCount = pool;
        game->OnComposed().Subscribe(this, [this](engine::Container& composed) {
            container = &composed;
            bot->Attach(composed);
            stages = composed.Resolve<game::IStagesService>();
            if (stages)
                stages->OnStageFinished().Subscribe(this, [this](int, bool won) {
                    ++finished;
                    won ? ++wins : ++losses;
                });
        });
        started = game->Start();
    }

    /// One frame of the whole game; false once the game cannot go on.
    bool Frame() {
        engine.Frame(kStep);
        return started && !game->CompositionFailed();
    }

    /// Plays until one more stage has a result, or `frameLimit` frames have passed; the frames played.
    long long PlayStage(long long frameLimit) {
        const int before = finished;
        long long frames = 0;
        while (finished == before && frames < frameLimit && Frame())
            ++frames;
        return frames;
    }

    engine::Engine engine;
    app::Bot* bot = nullptr;
    std::unique_ptr<game::Game> game;
    engine::Container* container = nullptr;
    game::IStagesService* stages = nullptr;
    bool started = false;
    int finished = 0;
    int wins = 0;
    int losses = 0;
};

}  // namespace bench
