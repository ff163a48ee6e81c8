/*
 * Turns the mover's position into the red-light cycle. Spawning a stage filters its listed counts
 * and resets the state; each tick then compares the rows passed with that list, reports progress
 * and repaints the lamp. A match starts a routine that owns the timed part, and tick and routine
 * communicate through shared fields such as _isBlinking, _isRedLight, _color and _index. Spawning
 * and finishing a stage both stop the running routines before resetting those fields, because a
 * waiting routine would otherwise write to them later.
 */
#include "game/redlight/LightService.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Assets.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/interfaces/IGateService.h"
#include "game/interfaces/IMovementService.h"
#include "game/interfaces/IPlayerLoop.h"
#include "game/interfaces/IStagesService.h"
#include "game/interfaces/ITranslationService.h"
#include "game/redlight/LightConfig.h"
#include "game/redlight/LightRules.h"
#include "game/redlight/LightTextView.h"
#include "game/redlight/LightView.h"
#include "game/redlight/SniperConfig.h"
#include "game/shared/StageConfig.h"

namespace game {

namespace {
// The pop-up's thirds are this, not an exact third, so its three phases end just short of the whole.
constexpr float kPopUpThird = 0.3333f;

/// Carries the red-light sequences while no pop-up is registered.
class LightSequenceHost final : public engine::Component {};
}  // namespace

void LightService::Construct(const LightConfig& config, const SniperConfig& sniperConfig,
                             IGateService& gateService, IMovementService& movementService,
                             IStagesService& stagesService, IPlayerLoop& playerLoop, engine::Assets& assets,
                             engine::Scene& scene, engine::SceneManager& scenes, engine::Tweens& tweens,
                             const engine::Time& time, ITranslationService& translationService) {
    _translationService = &translationService;
    _config = &config;
    _sniperConfig = &sniperConfig;
    _gateService = &gateService;
    _movementService = &movementService;
    _stagesService = &stagesService;
    _scene = &scene;
    _scenes = &scenes;
    _tweens = &tweens;
    _time = &time;
    _color = config.green;

    // Content loading refuses a record that names a material nobody registered.
    _lightMat = assets.Find<engine::Material>(config.lightMat, "LightConfig.lightMat");
    assert(_lightMat != nullptr);

    // Created up front, so StartSequence has a host even when the text view is absent or inactive.
    engine::GameObject& host = scenes.CreateGameObject(scene, "LightSequences");
    host.AddComponent<LightSequenceHost>();
    _fallbackHost = &host;

    stagesService.OnStageSpawned().Subscribe(this, &LightService::Reset);
    stagesService.OnStageFinished().Subscribe(this, &LightService::Kill);
    playerLoop.OnUpdateTick().Subscribe(this, &LightService::OnUpdateTick);
}

void LightService::Register(LightView& light) {
    _light = engine::Ref<LightView>(light);
}

void LightService::Register(LightTextView& text) {
    _text = engine::Ref<LightTextView>(text);
}

// Finished sequences stay in the list until the next StartSequence, so the list's size is no
// answer and each host is asked instead.
int LightService::RunningSequences() const {
    int running = 0;
    for (const Sequence& sequence : _sequences)
        if (engine::Component* host = sequence.host.Get(); host && host->IsRoutineRunning(sequence.handle))
            ++running;
    return running;
}

void LightService::Reset(int id, const StageConfig& stage) {
    // Raised even when no red light was running, so listeners begin every stage from the green
    // state.
    _onEndRedLight.Raise();
    if (!_rowsBuilt)
        BuildRows();
    // A sequence left over from the previous stage would otherwise fire its "STOP!" into this one.
    StopSequences();
    _isRedLight = false;
    _isBlinking = false;
    _warningDigit = 0;
    _blinkingTimer = 0.0f;
    _gateCount = 0;
    _index = 0;
    _currentGateZ = 0.0f;
    _totalZ = 0.0f;
    _color = _config->green;
    if (LightTextView* text = _text.Get(); text && text->transformCached)
        text->transformCached->SetLocalScale(engine::Vec3{0.0f});

    _counts.clear();
    const int rows = static_cast<int>(_rowZs.size());
    for (int count : stage.gateCountsUntilRedLight) {
        // A count is a 1-based row number, and SetupCurrentGate uses count - 1 as an index, so
        // this range keeps that lookup in bounds. With 10 rows, {3, 0, 12} leaves {3}, and _index
        // then runs over the filtered list.
        if (count >= 1 && count <= rows) {
            _counts.push_back(count);
            continue;
        }
        engine::log::Warning(
            "LightService: stage {} lists a red light after {} gate rows, but the track has {} rows (entries "
            "must lie in 1..{}); that red light is skipped",
            id, count, rows, rows);
    }
    if (!_counts.empty())
        SetupCurrentGate();
    PaintLamp(_color);
}

void LightService::Kill(int /*id*/, bool /*success*/) {
    // The stage is over: its red light must not go on raising events into the finished stage or the next.
    StopSequences();
    _isRedLight = false;
    _isBlinking = false;
    _warningDigit = 0;
    _color = _config->green;
    _onEndRedLight.Raise();
}

void LightService::BuildRows() {
    // The gate service owns the rows; they never move, so they are read once.
    _rowsBuilt = true;
    _rowZs.clear();
    for (int row = 0; row < _gateService->RowCount(); ++row)
        _rowZs.push_back(_gateService->RowZ(row));
}

// Moves the progress segment on: the old target becomes its start. With rows at z 20, 40 and 60, a
// zero offset and counts {1, 3}, the segments are 0 to 20 and then 20 to 60. _index must be below
// the size of _counts.
void LightService::SetupCurrentGate() {
    const int row = _counts[static_cast<std::size_t>(_index)] - 1;
    const float a = _rowZs[static_cast<std::size_t>(row)] + _sniperConfig->offset.z;
    // An unchanged target keeps its segment; shifting it would make start and end equal and the
    // length zero.
    if (a == _currentGateZ)
        return;
    _totalZ = _currentGateZ;
    _currentGateZ = a;
}

// Counting comes first, so a warning that starts on this tick is already painted as a blink by
// HandleWarning.
void LightService::OnUpdateTick() {
    HandleCount();
    HandleProgress();
    HandleWarning();
}

float LightService::MoverZ() const {
    return _movementService->MoverPosition().z;
}

bool LightService::IsListed(int count) const {
    return std::find(_counts.begin(), _counts.end(), count) != _counts.end();
}

void LightService::HandleCount() {
    const int n = light::RowsPassed(_rowZs, MoverZ());
    // _gateCount holds the count that last triggered, not the current one. With {2, 5} it stays 2
    // while three and four rows are passed, so each tick spent at 2 does not start another
    // sequence.
    if (n == _gateCount || !IsListed(n))
        return;
    _onStartBlinking.Raise();
    _blinkingTimer = 0.0f;
    _gateCount = n;
    _isBlinking = true;
    StartSequence();
    _warningDigit = light::kWarningDigits;
    _onWarningDigit.Raise(_warningDigit);
}

// Prefers the text view as host, then drops entries whose host is gone or whose routine has ended,
// so the list does not grow over a stage.
void LightService::StartSequence() {
    engine::Component* host = _text.Get();
    if (host == nullptr || !host->IsActiveAndEnabled())
        host = _fallbackHost->GetComponent<LightSequenceHost>();
    const engine::RoutineHandle handle = host->StartRoutine(TriggerRedLight());
    std::erase_if(_sequences, [](const Sequence& s) {
        engine::Component* owner = s.host.Get();
        return owner == nullptr || !owner->IsRoutineRunning(s.handle);
    });
    if (handle.IsValid())
        _sequences.push_back({engine::Ref<engine::Component>(host), handle});
}

void LightService::StopSequences() {
    // A routine must be stopped on the component that started it, hence the host kept beside each
    // handle; a host already gone is skipped.
    for (const Sequence& sequence : _sequences)
        if (engine::Component* host = sequence.host.Get())
            host->StopRoutine(sequence.handle);
    _sequences.clear();
}

// With waits of 2, 1 and 3 seconds, "STOP!" comes at 2 s, _isRedLight is set at 3 s and "GO!"
// follows at 6 s. Between the first two the lamp is already red while isRedLight() still returns
// false.
engine::Routine LightService::TriggerRedLight() {
    co_await engine::WaitSeconds{_config->waitAfterTriggeringGate};
    _onTriggerRedLight.Raise();
    // Ends the blink branch of HandleWarning, which would otherwise paint over the red on the next
    // tick.
    _isBlinking = false;
    _warningDigit = 0;
    _onWarningDigit.Raise(0);
    _color = _config->red;
    // The lamp switches with the word, the 3D light and the ground, on this very frame.
    PaintLamp(_color);
    _onBlinkLight.Raise(0.0f);
    ShowText("STOP", _config->red);

    co_await engine::WaitSeconds{_config->waitBeforeRedLight};
    _isRedLight = true;

    co_await engine::WaitSeconds{_config->redLightDuration};
    _isRedLight = false;
    _color = _config->green;
    PaintLamp(_color);
    _onEndRedLight.Raise();
    // Must precede SetupCurrentGate, which reads the count at _index. After the last red light the
    // index equals the list's size, and HandleProgress reports nothing more.
    ++_index;
    _stagesService->UpdateProgress(0.0f);
    if (_index < static_cast<int>(_counts.size()))
        SetupCurrentGate();
    ShowText("GO", _config->green);
    _onGo.Raise();
}

void LightService::ShowText(const char* code, engine::Color color) {
    LightTextView* view = _text.Get();
    if (view == nullptr || view->transformCached == nullptr)
        return;
    if (view->textMeshCached != nullptr) {
        view->textMeshCached->SetText(_translationService->GetTranslatedString(code));
        view->textMeshCached->SetColor(color);
    }
    // A scaleDuration of 1 grows the text for 0.3333 s, starts shrinking it at 0.6666 s and ends
    // at 0.9999 s.
    const float d = _config->scaleDuration * kPopUpThird;
    engine::Tweens& tweens = *_tweens;
    tweens.ScaleTo(*view->transformCached, 1.0f, d);
    // The link ends the call with the text, so the view is alive whenever it runs; two pointers keep the
    // call within the callback's own room, off the heap.
    tweens
        .DelayedCall(
            2.0f * d,
            [this, view] {
                _tweens->ScaleTo(*view->transformCached, 0.0f, _config->scaleDuration * kPopUpThird);
            },
            true)
        .SetLink(*view);
}

void LightService::PaintLamp(engine::Color c) {
    _lightMat->SetColor(c);
    if (LightView* light = _light.Get(); light && light->colorImage)
        light->colorImage->SetColor(c);
}

void LightService::HandleProgress() {
    if (_index >= static_cast<int>(_counts.size()))
        return;
    // The red phase holds the bar full; otherwise it is the share of the segment covered, so a
    // mover at 30 between 20 and 60 gives 0.25.
    float progress = 1.0f;
    if (!_isRedLight) {
        const float length = _currentGateZ - _totalZ;
        const float z = MoverZ();
        // A segment of no length is either not reached yet or done.
        progress = length != 0.0f ? (z - _totalZ) / length : (z >= _currentGateZ ? 1.0f : 0.0f);
    }
    _stagesService->UpdateProgress(progress);
}

void LightService::HandleWarning() {
    const float dt = _time->DeltaTime();
    const float p = light::BlinkStep(_blinkingTimer, _config->blinkingSpeed);
    engine::Color c;
    if (_isBlinking) {
        c = engine::math::Lerp(_config->green, _config->yellow, p);
    } else {
        const engine::Color m = _lightMat->GetColor();
        // The material's present colour is the starting point, so the fade needs no timer. Speed 5
        // and a 0.02 s tick cover a tenth of the remaining difference; the clamp keeps a long
        // frame from overshooting.
        c = engine::math::Lerp(m, _color, engine::math::Clamp01(_config->speed * dt));
    }
    PaintLamp(c);
    if (_isBlinking) {
        _onBlinkLight.Raise(p);
        _blinkingTimer += dt;
        const int digit = light::WarningDigit(_blinkingTimer, _config->waitAfterTriggeringGate);
        // Tells each digit once and only downwards; 0 is left to TriggerRedLight. In a 2 s warning
        // HandleCount has told 3, and 2 and 1 follow after about 0.67 s and 1.33 s.
        if (digit < _warningDigit && digit > 0) {
            _warningDigit = digit;
            _onWarningDigit.Raise(digit);
        }
    }
}

}  // namespace game
