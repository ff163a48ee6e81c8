#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace game {

struct PlayerControlConfig;
struct PlayerControlPointer;

/// Reports how far the finger moved since the previous frame, in screen heights
/// times the amplitude.
class PlayerControlDragModule {
public:
    explicit PlayerControlDragModule(const PlayerControlConfig& config) : _config(config) {}
    PlayerControlDragModule(const PlayerControlDragModule&) = delete;
    PlayerControlDragModule& operator=(const PlayerControlDragModule&) = delete;

    engine::Subscribable<engine::Vec3>& OnDragStarted() { return _onDragStarted; }
    engine::Subscribable<engine::Vec3>& OnDrag() { return _onDrag; }
    engine::Subscribable<engine::Vec3>& OnDragEnded() { return _onDragEnded; }

    /// One frame of the gesture; the service calls it.
    void Tick(const PlayerControlPointer& pointer);

private:
    const PlayerControlConfig& _config;
    engine::Vec3 _previousTouchPosition{0.0f, 0.0f, 0.0f};
    engine::Event<engine::Vec3> _onDragStarted;
    engine::Event<engine::Vec3> _onDrag;
    engine::Event<engine::Vec3> _onDragEnded;
};

}  // namespace game
