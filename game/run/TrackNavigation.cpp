#include "game/run/TrackNavigation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/SceneManager.h"

namespace game {

namespace {

bool SameBox(const engine::NavBox& a, const engine::NavBox& b) {
    return a.min == b.min && a.max == b.max && a.area == b.area;
}

bool SameGround(const std::vector<engine::NavBox>& a, const std::vector<engine::NavBox>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameBox);
}

// The same piece of ground shown by two scenes at once (the game's own and a stage's) walks the same:
// counted once, in the order first met, so the hand-over between scenes finds the ground it already has.
void DropRepeatedBoxes(std::vector<engine::NavBox>& ground) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < ground.size(); ++i) {
        const auto end = ground.begin() + static_cast<std::ptrdiff_t>(kept);
        if (std::none_of(ground.begin(), end,
                         [&](const engine::NavBox& box) { return SameBox(box, ground[i]); }))
            ground[kept++] = ground[i];
    }
    ground.resize(kept);
}

}  // namespace

engine::NavMeshBuildInput TrackNavigation::DefaultBuildSettings() {
    engine::NavMeshBuildInput settings;
    // The track is hundreds of units long: coarser cells keep the build short, and the ground has no
    // edges finer than a cell to follow.
    settings.cellSize = 0.2f;
    settings.cellHeight = 0.05f;
    // Members are small; a larger radius would eat the sides of a narrow track.
    settings.agentRadius = 0.1f;
    settings.agentHeight = 1.0f;
    settings.maxClimb = 0.2f;
    return settings;
}

TrackNavigation::TrackNavigation(engine::SceneManager& scenes, engine::NavWorld& nav,
                                 const engine::NavMeshBuildInput& settings)
    : _scenes(scenes), _nav(nav), _settings(settings) {
    _connections.Add(scenes.OnSceneLoaded().Connect(this, &TrackNavigation::OnSceneLoaded));
    _connections.Add(scenes.OnSceneUnloaded().Connect(this, &TrackNavigation::OnSceneUnloaded));
    Rebuild();
}

bool TrackNavigation::Rebuild() {
    std::vector<engine::NavBox> ground = engine::NavSurface::CollectWalkables(_scenes);
    DropRepeatedBoxes(ground);
    if (ground.empty()) {
        // A mesh someone else built (a test's, a tool's) is not ours to drop.
        if (_ownsMesh) {
            _nav.Clear();
            _ownsMesh = false;
            _built.clear();
        }
        return true;
    }
    if (_ownsMesh && SameGround(ground, _built))
        return true;
    engine::NavMeshBuildInput input = _settings;
    input.walkables = ground;
    ++_buildCount;
    _built = std::move(ground);
    _ownsMesh = true;
    if (!_nav.Build(input)) {
        engine::log::Error(
            "TrackNavigation: the walkable ground of the loaded scenes gave no navigation mesh; "
            "crowd members are placed without walking");
        return false;
    }
    return true;
}

void TrackNavigation::OnSceneLoaded(engine::Scene& /*scene*/, engine::LoadSceneMode /*mode*/) {
    Rebuild();
}

void TrackNavigation::OnSceneUnloaded(engine::Scene& /*scene*/) {
    Rebuild();
}

}  // namespace game
