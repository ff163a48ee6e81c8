#pragma once

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/DevPanels.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Assets.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class Audio;
class Haptics;
class Input;
class InputSource;
class NavWorld;
class Prefs;
class RenderBackend;
class SceneManager;
class Templates;
class Tweens;

/// One running game: its clock, input, scenes and systems, and the frame that drives them.
/// Not a singleton; tests make as many as they like.
class Engine {
public:
    explicit Engine(std::uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// One frame of `unscaledDelta` seconds, in this order: 1 input poll, 2 time advance (then
    /// OnTimeAdvanced),
    /// 3 fixed steps, 4 Start then Update, 5 routines then tweens, 6 navigation, 7 LateUpdate,
    /// 8 scene loads and unloads complete, 9 BeforeDraw (only when the backend draws frames) and render;
    /// then audio forgets ended sounds, then OnFrameEnd.
    void Frame(float unscaledDelta);
    /// Frames run so far (the frame being run, while inside Frame).
    long long FrameCount() const { return _time.FrameCount(); }

    Time& GetTime() { return _time; }
    Input& GetInput() { return *_input; }
    Random& GetRandom() { return _random; }
    Application& GetApplication() { return _application; }
    SceneManager& GetScenes() { return *_scenes; }
    Templates& GetTemplates() { return *_templates; }
    Tweens& GetTweens() { return *_tweens; }
    NavWorld& GetNav() { return *_nav; }
    /// The key-value store; null until one is set.
    Prefs* GetPrefs() { return _prefs.get(); }
    void SetPrefs(std::unique_ptr<Prefs> prefs);
    RenderBackend& GetRenderBackend() { return *_render; }
    /// Null restores the null backend.
    void SetRenderBackend(std::unique_ptr<RenderBackend> backend);
    /// Fog and ambient light of the world being drawn; the stage's environment sets them.
    RenderSettings& GetRenderSettings() { return _renderSettings; }
    /// Materials, meshes, sprites and clips that content names by id.
    Assets& GetAssets() { return _assets; }
    void SetInputSource(std::unique_ptr<InputSource> source);
    /// Sound: the null backend until the app sets one; audio sources in the scenes play through it.
    Audio& GetAudio() { return *_audio; }
    /// Vibration: the null backend (unsupported) until the app sets one.
    Haptics& GetHaptics() { return *_haptics; }

    /// What the window's developer overlay draws; nothing draws them headless.
    DevPanels& GetDevPanels() { return _devPanels; }

    /// Raised with the frame's unscaled delta right after time advances, before any fixed step or game
    /// code, for what keeps a clock of its own on the game thread.
    Subscribable<float>& OnTimeAdvanced() { return _onTimeAdvanced; }
    /// Raised at the very end of every frame, after rendering.
    Subscribable<>& OnFrameEnd() { return _onFrameEnd; }

private:
    Time _time;
    Random _random;
    Application _application;
    std::unique_ptr<Input> _input;
    std::unique_ptr<Prefs> _prefs;
    std::unique_ptr<SceneManager> _scenes;
    std::unique_ptr<Templates> _templates;
    std::unique_ptr<Tweens> _tweens;
    std::unique_ptr<NavWorld> _nav;
    std::unique_ptr<RenderBackend> _render;
    std::unique_ptr<Audio> _audio;
    std::unique_ptr<Haptics> _haptics;
    RenderSettings _renderSettings;
    Assets _assets;
    DevPanels _devPanels;
    Event<float> _onTimeAdvanced;
    Event<> _onFrameEnd;
};

}  // namespace engine
