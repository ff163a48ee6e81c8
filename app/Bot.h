#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/input/InputSource.h"

namespace engine {
class Container;
class Engine;
}  // namespace engine

namespace game {
class ICharacterService;
class IGateService;
class ILightService;
class IMovementService;
class IPlayerService;
class IStagesService;
class ITutorialService;
struct PlayerControlConfig;
}  // namespace game

namespace app {

/// Plays like a careful player: holds the finger while the light is green, lifts it a reaction time after
/// "STOP!", presses again at "GO!", and steers towards the gate of the next row that leaves the biggest
/// crowd.
class Bot final : public engine::InputSource {
public:
    Bot(engine::Engine& engine, float reactionSeconds) : _engine(engine), _reaction(reactionSeconds) {}

    /// Finds the services it watches; missing ones leave the bot idle in that respect.
    void Attach(engine::Container& container);

    void Poll(long long frame, engine::InputEvents& events) override;

private:
    /// Presses the button of the first visible T a finger could hit; released on the next frame.
    template <typename T>
    bool TapButtonOf(engine::InputEvents& events);
    /// Lifts the finger, reads the step for a moment, then taps its finish button. False when no step is
    /// showing.
    bool EndTutorialStep(engine::InputEvents& events);
    void OnStop();
    void OnGo();
    float SteerTowards() const;

    engine::Engine& _engine;
    float _reaction;
    game::IStagesService* _stages = nullptr;
    game::ITutorialService* _tutorial = nullptr;
    game::ILightService* _light = nullptr;
    game::IGateService* _gates = nullptr;
    game::IMovementService* _movement = nullptr;
    game::ICharacterService* _characters = nullptr;
    game::IPlayerService* _player = nullptr;
    const game::PlayerControlConfig* _controls = nullptr;
    bool _holding = false;
    bool _stopped = false;
    std::optional<double> _liftAt;
    float _anchorX = 0.0f;
    float _anchorY = 0.0f;
    float _lastX = 0.0f;
    static constexpr double kMenuPause = 0.5;
    static constexpr double kResultPause = 1.5;
    // Seconds a player takes to read a tutorial step, in real time: the step has stopped the game clock.
    static constexpr double kReadPause = 1.0;
    double _tutorialShownAt = 0.0;
    double _spawnedAt = 0.0;
    double _finishedAt = 0.0;
    std::optional<engine::Vec2> _releaseAt;
};

}  // namespace app
