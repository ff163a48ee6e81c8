#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/shared/GateState.h"

namespace game {

class GateView;
struct GateDefinition;

/// The gate rows of both tracks. Entries 2k and 2k+1 of either list are the two gates of row k,
/// and entry i of both lists shows the same definition.
class IGateService {
public:
    virtual ~IGateService() = default;

    /// Once per gate of the player's track that the crowd reaches, after the gate is marked.
    virtual engine::Subscribable<const GateDefinition&>& OnGateTriggered() = 0;
    /// Once per stage, after its gates are shown.
    virtual engine::Subscribable<>& OnSetupGates() = 0;

    virtual const std::vector<GateView*>& Gates() const = 0;
    virtual const std::vector<GateView*>& OppositeGates() const = 0;

    /// The player's track gate by gate, for those outside the crowd run that read it.
    virtual std::size_t GateCount() const = 0;
    virtual GateState GateAt(std::size_t index) const = 0;
    /// The rows of the player's track, nearest first; they count whether or not a stage shows their
    /// gates, and never move along the track.
    virtual int RowCount() const = 0;
    /// Where row `row` stands along the track (world z); 0 outside 0..RowCount() − 1.
    virtual float RowZ(int row) const = 0;
    /// Where the gate nearest to `position` along z stands; nothing when the track has no gates.
    virtual std::optional<engine::Vec3> NearestGatePosition(const engine::Vec3& position) = 0;
    virtual std::optional<engine::Vec3> NearestOppositeGatePosition(const engine::Vec3& position) = 0;

    /// The gate nearest to `position` along z; null when the track has no gates.
    virtual GateView* GetGate(const engine::Vec3& position) = 0;
    virtual GateView* GetOppositeGate(const engine::Vec3& position) = 0;
};

}  // namespace game
