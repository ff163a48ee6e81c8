#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"

namespace engine {

class Scene;

/// A requested scene load or unload. It completes at the scene step of a later frame; Completed is
/// raised then (after the scene-loaded notification of a load). A request that cannot be met (unknown
/// scene) is failed at once and never raises Completed.
class SceneOperation {
public:
    enum class Kind { Load, Unload };

    SceneOperation(Kind kind, std::string sceneName) : _kind(kind), _sceneName(std::move(sceneName)) {}

    Kind GetKind() const { return _kind; }
    const std::string& SceneName() const { return _sceneName; }
    bool IsDone() const { return _done; }
    bool Failed() const { return _failed; }
    /// Raised once with this operation on completion; subscribe before the scene step that completes it.
    Subscribable<SceneOperation&>& Completed() { return _completed; }
    /// The scene a completed load made, while it stays loaded.
    Scene* GetScene() const { return _scene.Get(); }

private:
    friend class SceneLoader;

    Kind _kind;
    std::string _sceneName;
    bool _done = false;
    bool _failed = false;
    Ref<Scene> _scene;
    Event<SceneOperation&> _completed;
};

}  // namespace engine
