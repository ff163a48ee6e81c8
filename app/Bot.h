#pragma once

#include <optional>
#include <random>

#include "engine/core/Math.h"
#include "engine/input/InputSource.h"

namespace engine {
class Button;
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
class IUnlockablesService;
class ITutorialService;
struct PlayerControlConfig;
}  // namespace game

namespace app {

/// Plays like a careful player: holds the finger while the light is green, lifts it a set time after the
/// warning begins, presses again at "GO!", and steers towards the gate of the next row that leaves the
/// biggest crowd. One that never lifts runs through every red light.
class Bot final : public engine::InputSource {
public:
    /// `liftSeconds` counts from the start of the warning; "STOP!" comes when the warning ends.
    /// With `mistakes` above 0 it takes the worse gate of a row that often, drawn from `seed`, like a
    /// player who misjudges a row now and then.
    Bot(engine::Engine& engine, float liftSeconds, bool neverLifts = false, float mistakes = 0.0f,
        unsigned long long seed = 1)
        : _engine(engine), _lift(liftSeconds), _neverLifts(neverLifts), _mistakes(mistakes), _draws(seed) {}

    /// Finds the services it watches; missing ones leave the bot idle in that respect.
    void Attach(engine::Container& container);

    void Poll(long long frame, engine::InputEvents& events) override;

    /// On the main menu, before starting, visit the shop whenever the next item is affordable: buy
    /// while the balance allows, select another owned item by tapping its tile, and close the shop.
    void SetShopping(bool shopping) { _shopping = shopping; }

    /// While held the bot taps nothing and keeps no finger down, like a player reading the screen.
    void Hold(bool held) { _held = held; }

private:
    /// Presses the button of the first visible T a finger could hit; released on the next frame.
    template <typename T>
    bool TapButtonOf(engine::InputEvents& events);
    void OnWarning();
    /// Presses `button` if a finger could hit it now; released on the next frame.
    bool TapButton(engine::Button* button, engine::InputEvents& events);
    /// One tap of the shop visit, or false when there is nothing (more) to do in the shop.
    bool VisitShop(engine::InputEvents& events);
    /// Lifts the finger, reads the step for a moment, then taps its finish button. False when no step is
    /// showing.
    bool EndTutorialStep(engine::InputEvents& events);
    void OnGo();
    float SteerTowards();

    engine::Engine& _engine;
    float _lift;
    bool _neverLifts;
    float _mistakes;
    std::mt19937_64 _draws;
    // The row the bot has made up its mind about, and whether it errs there.
    float _judgedRowZ = -1.0f;
    bool _errs = false;
    game::IStagesService* _stages = nullptr;
    game::ITutorialService* _tutorial = nullptr;
    game::ILightService* _light = nullptr;
    game::IGateService* _gates = nullptr;
    game::IMovementService* _movement = nullptr;
    game::ICharacterService* _characters = nullptr;
    game::IPlayerService* _player = nullptr;
    const game::PlayerControlConfig* _controls = nullptr;
    bool _holding = false;
    bool _held = false;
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
    enum class ShopVisit { NotYet, Buying, Selecting, Closing, Done };
    bool _shopping = false;
    ShopVisit _shopVisit = ShopVisit::NotYet;
    game::IUnlockablesService* _unlockables = nullptr;
};

}  // namespace app
