#pragma once

#include <vector>

#include "engine/core/Connections.h"
#include "engine/nav/NavBox.h"
#include "engine/nav/NavMeshBuildInput.h"
#include "engine/scene/LoadSceneMode.h"

namespace engine {
class NavWorld;
class Scene;
class SceneManager;
}  // namespace engine

namespace game {

/// Keeps the navigation mesh of the engine's world made from the walkable ground (NavSurface boxes) of
/// the loaded scenes: built at once, and again whenever a scene loads or unloads and the ground changed.
class TrackNavigation {
public:
    /// The voxel and agent sizes of the mesh; `walkables` is ignored, the scenes supply them.
    static engine::NavMeshBuildInput DefaultBuildSettings();

    TrackNavigation(engine::SceneManager& scenes, engine::NavWorld& nav,
                    const engine::NavMeshBuildInput& settings = DefaultBuildSettings());
    TrackNavigation(const TrackNavigation&) = delete;
    TrackNavigation& operator=(const TrackNavigation&) = delete;

    /// Builds when the ground differs from the last build; a world without ground pieces is left as it
    /// is unless this helper built its mesh. False when a build was needed and failed.
    bool Rebuild();
    /// Meshes built so far, for tests.
    int BuildCount() const { return _buildCount; }

private:
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    void OnSceneUnloaded(engine::Scene& scene);

    engine::SceneManager& _scenes;
    engine::NavWorld& _nav;
    engine::NavMeshBuildInput _settings;
    std::vector<engine::NavBox> _built;
    bool _ownsMesh = false;
    int _buildCount = 0;
    engine::Connections _connections;
};

}  // namespace game
