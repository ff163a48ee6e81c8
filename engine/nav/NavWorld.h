#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavCrowdSettings.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuildInput.h"

namespace engine {

class NavAgent;

/// The navigation of the loaded scenes: one mesh, one crowd, and every agent made with this world.
class NavWorld {
public:
    explicit NavWorld(const NavCrowdSettings& settings = {});
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    /// Builds the mesh for a freshly loaded scene and puts every active agent onto it. On failure logs
    /// one error line and leaves the world without a mesh (agents stay off it).
    bool Build(const NavMeshBuildInput& input);
    /// Drops the mesh; every agent leaves the crowd.
    void Clear();
    const NavMesh& Mesh() const { return _mesh; }
    /// See NavMesh::KeepMeshesIn.
    void KeepMeshesIn(const std::filesystem::path& folder) { _mesh.KeepMeshesIn(folder); }
    /// Nearest walkable point within `maxDistance`, over every area type.
    bool SamplePosition(const Vec3& point, float maxDistance, Vec3& out) const;
    /// See NavMesh::IsOpenAround.
    bool IsOpenAround(const Vec3& point, float radius, float maxDistance, Vec3& out) const {
        return _mesh.IsOpenAround(point, radius, maxDistance, out);
    }

    const NavCrowdSettings& CrowdSettings() const { return _settings; }
    /// Rebuilds the crowd with new settings; agents are put back where they stand.
    void SetCrowdSettings(const NavCrowdSettings& settings);

    /// Moves every navigation agent by `scaledDelta` seconds and writes positions back to transforms.
    void Update(float scaledDelta);

    int AgentCount() const { return static_cast<int>(_agents.size()); }
    /// Agents currently on the mesh, crowd and direct ones alike.
    int CrowdAgentCount() const;
    /// Full path requests made so far; a destination that stays put or moves a little adds none.
    std::uint64_t PathRequestCount() const { return _pathRequests; }

private:
    friend class NavAgent;
    struct Crowd;

    void Register(NavAgent& agent);
    void Unregister(NavAgent& agent);
    bool Enter(NavAgent& agent, const Vec3& position);
    void Leave(NavAgent& agent);
    // Leave, but keeping the agent's place in the list of agents on the mesh.
    void Detach(NavAgent& agent);
    bool EnterCrowd(NavAgent& agent, const Vec3& position);
    bool SetDestination(NavAgent& agent, const Vec3& target);
    void ResetPath(NavAgent& agent);
    void ApplyParams(NavAgent& agent);
    bool RequestPath(NavAgent& agent);
    void CreateCrowd();
    void PlaceActiveAgents();
    void ReadBack(NavAgent& agent);
    bool EnterDirect(NavAgent& agent, const Vec3& position);
    bool SetDirectDestination(NavAgent& agent, const Vec3& target);
    void StepDirect(NavAgent& agent, float scaledDelta);
    void WriteBack(NavAgent& agent, const Vec3& position);
    void List(NavAgent& agent);
    void Unlist(NavAgent& agent);

    NavCrowdSettings _settings;
    NavMesh _mesh;
    std::unique_ptr<Crowd> _crowd;
    std::vector<NavAgent*> _agents;
    // The agents on the mesh, in registration order: all a step visits, so switched-off ones (a crowd's
    // pool) cost nothing.
    std::vector<NavAgent*> _onMesh;
    // The step's own copy of `_onMesh`, which placing an agent may change meanwhile; kept for its capacity.
    std::vector<NavAgent*> _stepping;
    std::uint64_t _nextOrder = 0;
    std::uint64_t _pathRequests = 0;
};

}  // namespace engine
