/*
 * Turns events of the game's services into trace lines stamped with the engine's frame count.
 * Attach looks the services up in the container and subscribes to them, and hands the sniper,
 * shop, sound, tutorial and crowd traces their own hooks. Light, track-end and clash events are
 * written as they fire, while gate events wait in a queue that FrameEnd empties.
 */
#include "app/GameTrace.h"

#include <boost/describe/enum_to_string.hpp>

#include "app/CrowdTrace.h"
#include "app/ShopTrace.h"
#include "app/SniperTrace.h"
#include "app/SoundTrace.h"
#include "app/TraceWriter.h"
#include "app/TutorialTrace.h"
#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "game/interfaces/ICharacterService.h"
#include "game/interfaces/IClashingService.h"
#include "game/interfaces/IEnemyService.h"
#include "game/interfaces/IGateService.h"
#include "game/interfaces/ILightService.h"
#include "game/interfaces/IMovementService.h"
#include "game/interfaces/IPlayerService.h"
#include "game/run/EnemyService.h"
#include "game/shared/CrowdMap.h"

namespace app {

void GameTrace::Attach(engine::Container& container) {
    _characters = container.Find<game::ICharacterService>();
    _player = container.Find<game::IPlayerService>();
    _enemy = container.Find<game::IEnemyService>();
    _clash = container.Find<game::IClashingService>();
    // Builds a handler that writes an event with no arguments. The handler keeps only the pointer
    // to the name, so pass a string literal or text that outlives the subscription.
    auto event = [this](const char* name) {
        return [this, name] {
            if (_trace.IsOpen())
                _trace.Event(_engine.FrameCount(), name, nlohmann::json::array());
        };
    };
    if (auto* gates = container.Find<game::IGateService>())
        gates->OnGateTriggered().Subscribe(this, &GameTrace::GateTriggered);
    if (auto* light = container.Find<game::ILightService>()) {
        light->OnStartBlinking().Subscribe(this, event("OnStartBlinking"));
        light->OnTriggerRedLight().Subscribe(this, event("OnTriggerRedLight"));
        light->OnEndRedLight().Subscribe(this, event("OnEndRedLight"));
    }
    if (auto* movement = container.Find<game::IMovementService>())
        movement->OnReachedEnd().Subscribe(this, event("OnReachedEnd"));
    if (_enemy) {
        _enemy->OnReachedEnd().Subscribe(this, event("OnRivalReachedEnd"));
        // Gate passes are subscribed to on the concrete EnemyService, so another implementation of
        // the interface still traces its end of track but no rival gates.
        if (auto* rival = dynamic_cast<game::EnemyService*>(_enemy))
            rival->OnGatePassed().Subscribe(this, &GameTrace::RivalGatePassed);
    }
    if (_clash)
        _clash->OnStartedClashing().Subscribe(this, &GameTrace::ClashStarted);
    _engine.OnFrameEnd().Subscribe(this, &GameTrace::FrameEnd);
    AttachSniperTrace(this, container, _engine, _trace);
    AttachShopTrace(container, _engine, _trace);
    TraceSound(container, _engine, _trace);
    AttachTutorialTrace(_engine, _trace, container);
    AttachCrowdTrace(this, container, _engine, _trace);
}

// Gives -1 when a needed service is absent, which keeps "unknown" apart from 0, a crowd with
// nobody left.
int GameTrace::Living(bool player) const {
    if (!_characters)
        return -1;
    if (player)
        return _player ? _characters->GetLivingCount(_player->Characters()) : -1;
    return _enemy ? _characters->GetLivingCount(_enemy->Characters()) : -1;
}

void GameTrace::GateTriggered(const game::GateDefinition& def) {
    // Lines are built only for a trace being written: the run itself allocates nothing per frame.
    if (!_trace.IsOpen())
        return;
    _pendingGates.push_back({def, true});
}

void GameTrace::RivalGatePassed(const game::GateDefinition& def) {
    if (!_trace.IsOpen())
        return;
    _pendingGates.push_back({def, false});
}

// Counts both crowds at the moment the event fires. A gate queued earlier in the same frame is
// therefore written after this line.
void GameTrace::ClashStarted() {
    if (!_trace.IsOpen())
        return;
    _trace.Line(_engine.FrameCount(), "clash", {{"player", Living(true)}, {"rival", Living(false)}});
}

// Two gates one crowd passes in the same frame both show the same living count, the one left after
// both.
void GameTrace::FrameEnd() {
    // Each crowd's gates are written alike, so its arithmetic can be checked line by line.
    for (const PendingGate& gate : _pendingGates) {
        // A type value without a described name is written as an empty string.
        const char* type = boost::describe::enum_to_string(gate.def.type, "");
        _trace.Line(_engine.FrameCount(), "gate",
                    {{"crowd", gate.player ? "player" : "rival"},
                     {"type", type},
                     {"value", gate.def.value},
                     {"isMoving", gate.def.isMoving},
                     {"living", Living(gate.player)}});
    }
    _pendingGates.clear();
}

}  // namespace app
