/*
 * Turns game events into trace lines stamped with the engine's frame count. Attach looks up the
 * services once, keeps the pointers that Living needs and subscribes the handlers. Most handlers
 * write at once, but gates wait in _pendingGates until FrameEnd, so their lines carry the crowd
 * size at the end of that frame.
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
#include "game/frame/interfaces/ICharacterService.h"
#include "game/frame/interfaces/IClashingService.h"
#include "game/frame/interfaces/IEnemyService.h"
#include "game/frame/interfaces/IGateService.h"
#include "game/frame/interfaces/ILightService.h"
#include "game/frame/interfaces/IMovementService.h"
#include "game/frame/interfaces/IPlayerService.h"
#include "game/shared/CrowdMap.h"

namespace app {

namespace {

template <typename T>
T* Find(engine::Container& container) {
    // Asking IsBound first lets a service that is not part of this game come back as null, which
    // callers test before use.
    return container.IsBound<T>() ? container.Resolve<T>() : nullptr;
}

}  // namespace

void GameTrace::Attach(engine::Container& container) {
    _characters = Find<game::ICharacterService>(container);
    _player = Find<game::IPlayerService>(container);
    _enemy = Find<game::IEnemyService>(container);
    _clash = Find<game::IClashingService>(container);
    // Makes a handler for an event without arguments, written with an empty array. It keeps the
    // bare name pointer, so pass string literals, and it captures this, so the GameTrace must
    // outlive the subscriptions.
    auto event = [this](const char* name) {
        return [this, name] {
            if (_trace.IsOpen())
                _trace.Event(_engine.FrameCount(), name, nlohmann::json::array());
        };
    };
    if (auto* gates = Find<game::IGateService>(container))
        gates->OnGateTriggered().Subscribe(this, &GameTrace::GateTriggered);
    if (auto* light = Find<game::ILightService>(container)) {
        light->OnStartBlinking().Subscribe(this, event("OnStartBlinking"));
        light->OnTriggerRedLight().Subscribe(this, event("OnTriggerRedLight"));
        light->OnEndRedLight().Subscribe(this, event("OnEndRedLight"));
    }
    if (auto* movement = Find<game::IMovementService>(container))
        movement->OnReachedEnd().Subscribe(this, event("OnReachedEnd"));
    // The rival raises the same event name as the player's movement, so its line gets a name of
    // its own.
    if (_enemy)
        _enemy->OnReachedEnd().Subscribe(this, event("OnRivalReachedEnd"));
    if (_clash)
        _clash->OnStartedClashing().Subscribe(this, &GameTrace::ClashStarted);
    _engine.OnFrameEnd().Subscribe(this, &GameTrace::FrameEnd);
    AttachSniperTrace(this, container, _engine, _trace);
    AttachShopTrace(container, _engine, _trace);
    TraceSound(container, _engine, _trace);
    AttachTutorialTrace(_engine, _trace, container);
    AttachCrowdTrace(this, container, _engine, _trace);
}

// Returns -1 when a needed service is absent, which keeps "unknown" apart from a real count of 0.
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
    // Stores a copy, so the entry does not depend on the reference after the call.
    _pendingGates.push_back(def);
}

void GameTrace::ClashStarted() {
    if (!_trace.IsOpen())
        return;
    // Unlike gates, the counts here are taken at the moment the event fires.
    _trace.Line(_engine.FrameCount(), "clash", {{"player", Living(true)}, {"rival", Living(false)}});
}

void GameTrace::FrameEnd() {
    // Two gates hit in one frame give two lines in trigger order, both with the same final living
    // count.
    for (const auto& def : _pendingGates) {
        const char* type = boost::describe::enum_to_string(def.type, "");
        _trace.Line(
            _engine.FrameCount(), "gate",
            {{"type", type}, {"value", def.value}, {"isMoving", def.isMoving}, {"living", Living(true)}});
    }
    // Without this the same gates would be written again on the next frame.
    _pendingGates.clear();
}

}  // namespace app
