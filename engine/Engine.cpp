#include "engine/Engine.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/Input.h"
#include "engine/input/InputSource.h"
#include "engine/nav/NavWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"

namespace engine {

Engine::Engine(std::uint64_t seed)
    : _random(seed),
      _input(std::make_unique<Input>()),
      _scenes(std::make_unique<SceneManager>(this)),
      _templates(std::make_unique<Templates>(*_scenes)),
      _tweens(std::make_unique<Tweens>()),
      _nav(std::make_unique<NavWorld>()),
      _render(std::make_unique<NullRenderBackend>()),
      _audio(std::make_unique<Audio>()),
      _haptics(std::make_unique<Haptics>()) {}

Engine::~Engine() {
    // Components let go of tweens, agents, audio and the store in OnDestroy, so the scenes go first.
    _scenes.reset();
}

void Engine::SetPrefs(std::unique_ptr<Prefs> prefs) {
    _prefs = std::move(prefs);
}

void Engine::SetRenderBackend(std::unique_ptr<RenderBackend> backend) {
    _render = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

void Engine::SetInputSource(std::unique_ptr<InputSource> source) {
    _input->SetSource(std::move(source));
}

void Engine::Frame(float unscaledDelta) {
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0.0f) {
        log::Warning("Engine.Frame: delta {:f} is not a time; the frame runs with 0 seconds.", unscaledDelta);
        unscaledDelta = 0.0f;
    }
    _input->Poll(_time.FrameCount() + 1);
    const int fixedSteps = _time.Advance(unscaledDelta);
    // Clocks beside the game (the publisher's kit) advance before any game code of the frame runs.
    _onTimeAdvanced.Raise(_time.UnscaledDeltaTime());
    // A store that another program holds locked takes what waits when it lets go, never mid-frame.
    if (_prefs)
        _prefs->RetryPending();
    _scenes->BeginFrame();
    for (int i = 0; i < fixedSteps; ++i)
        _scenes->RunFixedUpdate();
    _scenes->RunUpdate();
    _scenes->RunRoutines(_time.DeltaTime(), _time.UnscaledDeltaTime());
    {
        // Tween callbacks and agents reach game code; what they destroy goes at the end of their step.
        SceneManager::StepGuard guard(*_scenes);
        _tweens->Update(_time.DeltaTime(), _time.UnscaledDeltaTime());
    }
    {
        SceneManager::StepGuard guard(*_scenes);
        _nav->Update(_time.DeltaTime());
    }
    _scenes->RunLateUpdate();
    _scenes->CompleteSceneOperations();
    {
        SceneManager::StepGuard guard(*_scenes);
        if (_render->DrawsFrames())
            _scenes->RunBeforeDraw();
        _render->Render(*_scenes, _renderSettings);
    }
    _audio->Update(_time.UnscaledDeltaTime());
    _onFrameEnd.Raise();
}

}  // namespace engine
