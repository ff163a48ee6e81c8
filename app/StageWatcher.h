#pragma once

#include "app/TraceWriter.h"
#include "engine/Engine.h"
#include "game/interfaces/IStagesService.h"
#include "game/interfaces/ITutorialService.h"
#include "game/shared/StageConfig.h"

namespace app {

/// Watches the stage events: writes them to the trace and counts results. With autostart it stands
/// in for the player at the menus.
class StageWatcher {
public:
    StageWatcher(engine::Engine& engine, TraceWriter& trace, bool autostart, bool narrate)
        : _engine(engine), _trace(trace), _autostart(autostart), _narrate(narrate) {}

    void Attach(game::IStagesService& stages, game::ITutorialService* tutorial);

    int Won() const { return _won; }
    int Lost() const { return _lost; }
    int Results() const { return _won + _lost; }

private:
    long long Frame() const { return _engine.FrameCount(); }
    void Spawned(int id, const game::StageConfig& stage);
    void Started(int id);
    void Progress(float p);
    void Finished(int id, bool success);
    void Skipped(int id);
    void FrameEnd();

    engine::Engine& _engine;
    TraceWriter& _trace;
    bool _autostart;
    bool _narrate;
    game::IStagesService* _stages = nullptr;
    game::ITutorialService* _tutorial = nullptr;
    // Like a player who looks at the menu before starting.
    static constexpr double kStartDelay = 0.5;
    double _spawnedAt = 0.0;
    bool _startPending = false;
    bool _continuePending = false;
    int _won = 0;
    int _lost = 0;
};

}  // namespace app
