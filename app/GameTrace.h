#pragma once

#include <vector>

#include "game/shared/GateDefinition.h"

namespace engine {
class Container;
class Engine;
}  // namespace engine

namespace game {
class ICharacterService;
class IClashingService;
class IEnemyService;
class IPlayerService;
}  // namespace game

namespace app {

class TraceWriter;

/// Writes what happens on the track to the trace: both crowds' gates with the size after them, the light,
/// the ends of both runs and the clash. Services that are not part of the game are skipped.
class GameTrace {
public:
    GameTrace(engine::Engine& engine, TraceWriter& trace) : _engine(engine), _trace(trace) {}

    void Attach(engine::Container& container);

private:
    void GateTriggered(const game::GateDefinition& def);
    void RivalGatePassed(const game::GateDefinition& def);
    void ClashStarted();
    void FrameEnd();
    int Living(bool player) const;

    engine::Engine& _engine;
    TraceWriter& _trace;
    game::ICharacterService* _characters = nullptr;
    game::IPlayerService* _player = nullptr;
    game::IEnemyService* _enemy = nullptr;
    game::IClashingService* _clash = nullptr;
    struct PendingGate {
        game::GateDefinition def;
        bool player = true;
    };
    // Written at the end of the frame, once the crowd has applied them.
    std::vector<PendingGate> _pendingGates;
};

}  // namespace app
