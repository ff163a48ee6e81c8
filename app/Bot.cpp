#include "app/Bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiRect.h"
#include "game/interfaces/ICharacterService.h"
#include "game/interfaces/IGateService.h"
#include "game/interfaces/IGoldService.h"
#include "game/interfaces/ILightService.h"
#include "game/interfaces/IMovementService.h"
#include "game/interfaces/IPlayerService.h"
#include "game/interfaces/IStagesService.h"
#include "game/interfaces/ITutorialService.h"
#include "game/interfaces/IUnlockablesService.h"
#include "game/progression/ShopOpenButton.h"
#include "game/progression/UnlockablePurchaseButtonView.h"
#include "game/progression/UnlockableWidgetView.h"
#include "game/publisher/AdOverlayCloseButton.h"
#include "game/run/PlayerControlConfig.h"
#include "game/shared/Window.h"
#include "game/tutorial/FinishTutorialButton.h"
#include "game/tutorial/TutorialStateConfig.h"
#include "game/ui/ContinueButton.h"
#include "game/ui/SkipStageButton.h"
#include "game/ui/StartGameButton.h"
#include "game/ui/WindowCloseButton.h"
#include "publisherkit/MoxInterstitials.h"

namespace app {

void Bot::Attach(engine::Container& container) {
    _stages = container.Find<game::IStagesService>();
    _light = container.Find<game::ILightService>();
    _gates = container.Find<game::IGateService>();
    _movement = container.Find<game::IMovementService>();
    _characters = container.Find<game::ICharacterService>();
    _player = container.Find<game::IPlayerService>();
    _controls = container.Find<game::PlayerControlConfig>();
    _unlockables = container.Find<game::IUnlockablesService>();
    if (_stages) {
        _stages->OnStageSpawned().Subscribe(this, [this](int, const game::StageConfig&) {
            _spawnedAt = _engine.GetTime().RealTime();
            _shopVisit = ShopVisit::NotYet;
        });
        _stages->OnStageFinished().Subscribe(
            this, [this](int, bool) { _finishedAt = _engine.GetTime().GameTime(); });
    }
    _tutorial = container.Find<game::ITutorialService>();
    if (_tutorial)
        _tutorial->OnTutorialShown().Subscribe(this, [this](int, const game::TutorialStateConfig&) {
            _tutorialShownAt = _engine.GetTime().RealTime();
        });
    if (_light) {
        _light->OnStartBlinking().Subscribe(this, &Bot::OnWarning);
        _light->OnEndRedLight().Subscribe(this, &Bot::OnGo);
    }
}

// The finger is not lifted at once: Poll does it when game time reaches the warning plus `_lift`,
// which acts as the bot's reaction time. With `_neverLifts` the warning is ignored and the bot
// keeps steering through the red light.
void Bot::OnWarning() {
    if (_neverLifts)
        return;
    _stopped = true;
    _liftAt = _engine.GetTime().GameTime() + _lift;
}

void Bot::OnGo() {
    _stopped = false;
    _liftAt.reset();
}

// Gives the stick's sideways deflection from -1 to 1, with 0 when there is nothing to steer by. A
// first pass over the gates finds the next row, a second picks the gate in it.
float Bot::SteerTowards() {
    if (!_gates || !_movement || !_movement->Movement() || !_characters)
        return 0.0f;
    const engine::Vec3 mover = _movement->MoverPosition();
    auto open = [](const game::GateState& gate) { return gate.shown && !gate.triggered && gate.definition; };
    // The next row ahead of the mover: the nearest z of a shown gate not yet passed.
    float rowZ = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < _gates->GateCount(); ++i) {
        const game::GateState gate = _gates->GateAt(i);
        // The half unit of slack keeps a row as the target while the mover is just going through
        // it, instead of turning to the next one early.
        if (open(gate) && gate.position.z >= mover.z - 0.5f && gate.position.z < rowZ)
            rowZ = gate.position.z;
    }
    if (rowZ == std::numeric_limits<float>::max())
        return 0.0f;
    // The mistake is drawn once per row, when its z first comes up. This runs on many polls for
    // the same row, and a new draw each time would make the bot waver between gates.
    if (rowZ != _judgedRowZ) {
        _judgedRowZ = rowZ;
        _errs = _mistakes > 0.0f && std::uniform_real_distribution<float>(0.0f, 1.0f)(_draws) < _mistakes;
    }
    // Of that row, the gate that leaves the biggest crowd, or on a misjudged row the smallest.
    const int living = _player ? _characters->GetLivingCount(_player->Characters()) : 1;
    // Negating the results lets one search for the maximum serve both cases: gates leaving 30 and
    // 12 score 30 and 12 normally, and -30 and -12 on a misjudged row, where 12 wins.
    const int sign = _errs ? -1 : 1;
    float targetX = mover.x;
    int best = std::numeric_limits<int>::min();
    for (std::size_t i = 0; i < _gates->GateCount(); ++i) {
        const game::GateState gate = _gates->GateAt(i);
        if (!open(gate) || std::fabs(gate.position.z - rowZ) > 0.01f)
            continue;
        const int result = _characters->GetModifiedCount(*gate.definition, living);
        // Nobody misjudges a gate that would leave nobody.
        const int after = _errs && result <= 0 ? std::numeric_limits<int>::min() + 1 : sign * result;
        if (after > best) {
            best = after;
            targetX = gate.position.x;
        }
    }
    // Full deflection from half a unit away, less when closer: a gate 0.2 to the right gives 0.4,
    // so the crowd eases in rather than overshooting.
    return std::clamp((targetX - mover.x) / 0.5f, -1.0f, 1.0f);
}

// Finds buttons by the component that sits beside them. It goes on past those that cannot be hit
// now and stops at the first tap made.
template <typename T>
bool Bot::TapButtonOf(engine::InputEvents& events) {
    for (T* owner : _engine.GetScenes().GetRegistries().Of<T>())
        if (TapButton(owner->template GetComponent<engine::Button>(), events))
            return true;
    return false;
}

bool Bot::TapButton(engine::Button* button, engine::InputEvents& events) {
    // A button a finger could not hit anyway (switched off, or in a closed window) needs no search of
    // the interface: the search would not return it.
    if (button == nullptr || !button->IsEnabled() || !button->GetGameObject().ActiveInHierarchy() ||
        !button->IsInteractableInHierarchy())
        return false;
    auto* rect = button->GetComponent<engine::UiRect>();
    if (!rect)
        return false;
    auto& scenes = _engine.GetScenes();
    const auto& input = _engine.GetInput();
    const engine::Vec2 screen{static_cast<float>(input.ScreenWidth()),
                              static_cast<float>(input.ScreenHeight())};
    const engine::ScreenRect r = rect->ComputeScreenRect(screen);
    const engine::Vec2 centre = r.min + r.size * 0.5f;
    // Only what a finger would really hit: nothing over it, and it may act.
    if (engine::UiHitTest::Find(scenes, centre, screen).selectable != button)
        return false;
    events.pointer.push_back({engine::PointerEvent::Kind::Down, centre});
    _releaseAt = centre;
    return true;
}

// Walks through the shop by at most one tap per call, with `_shopVisit` holding the place in
// between. True means a tap was sent and the poll is used up; false lets Poll go on to the menu's
// other buttons.
bool Bot::VisitShop(engine::InputEvents& events) {
    const auto& registries = _engine.GetScenes().GetRegistries();
    const auto& openers = registries.Of<game::ShopOpenButton>();
    const auto& purchases = registries.Of<game::UnlockablePurchaseButtonView>();
    game::Window* shop = openers.begin() != openers.end() ? (*openers.begin())->shopWindow.Get() : nullptr;
    engine::Button* purchase =
        purchases.begin() != purchases.end() ? (*purchases.begin())->GetComponent<engine::Button>() : nullptr;
    // Going to Done here is what allows the cases below to use the opener, the purchase button and
    // `_unlockables` without testing them again.
    if (shop == nullptr || purchase == nullptr || _unlockables == nullptr)
        _shopVisit = ShopVisit::Done;
    switch (_shopVisit) {
        case ShopVisit::NotYet:
            // A player goes in only when something can be bought.
            if (!purchase->Interactable() ||
                !TapButton((*openers.begin())->GetComponent<engine::Button>(), events)) {
                _shopVisit = ShopVisit::Done;
                return false;
            }
            _shopVisit = ShopVisit::Buying;
            return true;
        case ShopVisit::Buying:
            // Stays in this state after a tap, so the bot buys again on later polls until the
            // button can no longer be tapped.
            if (purchase->Interactable() && TapButton(purchase, events))
                return true;
            _shopVisit = ShopVisit::Selecting;
            [[fallthrough]];
        case ShopVisit::Selecting:
            // The state moves on before the search, so that the call to VisitShop below, made when
            // the tile cannot be tapped, goes to closing instead of coming back here.
            _shopVisit = ShopVisit::Closing;
            // Tries on another owned skin: the first tile that is unlocked but not worn.
            for (game::UnlockableWidgetView* tile : registries.Of<game::UnlockableWidgetView>()) {
                const game::UnlockableConfig* item = tile->Item();
                if (item != nullptr && _unlockables->IsItemUnlocked(*item) &&
                    !_unlockables->IsItemSelected(*item))
                    return TapButton(tile->GetComponent<engine::Button>(), events) || VisitShop(events);
            }
            [[fallthrough]];
        case ShopVisit::Closing:
            // Closing is tried once. Only a close button inside the shop's own window counts, as
            // other windows may be open too.
            _shopVisit = ShopVisit::Done;
            for (game::WindowCloseButton* close : registries.Of<game::WindowCloseButton>())
                if (close->GetComponentInParent<game::Window>(true) == shop &&
                    TapButton(close->GetComponent<engine::Button>(), events))
                    return true;
            return false;
        case ShopVisit::Done:
            return false;
    }
    return false;
}

// Returns true as long as a tutorial is showing, even when it sends nothing, which keeps Poll from
// steering or tapping elsewhere. A steering finger is lifted first, and the finish button is
// tapped on a later poll, once `kReadPause` has passed.
bool Bot::EndTutorialStep(engine::InputEvents& events) {
    if (!_tutorial || !_tutorial->IsTutorialShowing())
        return false;
    if (_holding) {
        events.pointer.push_back({engine::PointerEvent::Kind::Up, {_lastX, _anchorY}});
        _holding = false;
        return true;
    }
    if (_engine.GetTime().RealTime() - _tutorialShownAt >= kReadPause)
        TapButtonOf<game::FinishTutorialButton>(events);
    return true;
}

void Bot::Poll(long long, engine::InputEvents& events) {
    const auto& input = _engine.GetInput();
    const float width = static_cast<float>(input.ScreenWidth());
    const float height = static_cast<float>(input.ScreenHeight());
    if (_releaseAt) {
        events.pointer.push_back({engine::PointerEvent::Kind::Up, *_releaseAt});
        _releaseAt.reset();
        return;
    }
    if (_held) {
        if (_holding) {
            events.pointer.push_back({engine::PointerEvent::Kind::Up, {_lastX, _anchorY}});
            _holding = false;
        }
        return;
    }
    if (EndTutorialStep(events))
        return;
    const double now = _engine.GetTime().RealTime();
    if (_stages && !_holding) {
        // An interstitial covers the result: the bot waits for its close button and taps it.
        if (publisherkit::MoxInterstitials::IsShowing()) {
            TapButtonOf<game::AdOverlayCloseButton>(events);
            return;
        }
        // One is on its way: the result stays on screen until it comes, and the player waits for it.
        if (publisherkit::MoxInterstitials::IsPending())
            return;
        // The buttons, as a player taps them: a window a new stage brought over the menu is closed
        // first, so that Start comes as soon after the spawn as without it; Continue once the result
        // has been read.
        const bool inMenu = !_stages->IsStagePlaying() && !_stages->IsStageFinished();
        const bool onMenu = inMenu && now - _spawnedAt >= kMenuPause;
        // A shop visit in progress owns the taps: the shop's own close button is part of it.
        if (onMenu && _shopping && VisitShop(events))
            return;
        if (inMenu && now - _spawnedAt >= kMenuPause * 0.5 && TapButtonOf<game::WindowCloseButton>(events))
            return;
        if (onMenu && TapButtonOf<game::StartGameButton>(events))
            return;
        // After two losses in a row the result offers Skip, and a player stuck on a stage takes it.
        // The result is read in game time, which stands still behind an interstitial.
        if (_stages->IsStageFinished() && _engine.GetTime().GameTime() - _finishedAt >= kResultPause &&
            (TapButtonOf<game::SkipStageButton>(events) || TapButtonOf<game::ContinueButton>(events)))
            return;
    }
    const bool playing = _stages && _stages->IsStagePlaying() && !_stages->IsStageFinished();
    const bool lift = !playing || (_stopped && _liftAt && _engine.GetTime().GameTime() >= *_liftAt);
    if (lift) {
        if (_holding) {
            events.pointer.push_back({engine::PointerEvent::Kind::Up, {_lastX, _anchorY}});
            _holding = false;
        }
        return;
    }
    if (!_holding) {
        if (_stopped)
            return;  // waiting for "GO!"
        _anchorX = width * 0.5f;
        _anchorY = height * 0.3f;
        _lastX = _anchorX;
        events.pointer.push_back({engine::PointerEvent::Kind::Down, {_anchorX, _anchorY}});
        _holding = true;
        return;
    }
    const float radius = (_controls ? _controls->joystickSize : 0.2f) * height;
    const float x = _anchorX + SteerTowards() * radius * 0.99f;
    if (std::fabs(x - _lastX) > 0.5f) {
        _lastX = x;
        events.pointer.push_back({engine::PointerEvent::Kind::Move, {x, _anchorY}});
    }
}

}  // namespace app
