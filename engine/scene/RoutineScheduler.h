#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Routine.h"
#include "engine/scene/RoutineHandle.h"

namespace engine {

class Component;
class GameObject;

/// The timed routines of every component, stepped once per frame after Update. Starting and stepping
/// run game code, so callers hold the component registry's StepGuard around them (SceneManager does).
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// A routine started during a frame takes its first step in the next one.
    void BeginFrame() { ++_frame; }
    void Run(float scaledDelta, float unscaledDelta);

    /// Runs the routine at once until its first wait. Invalid handle, with an error line, when the
    /// owner's object is inactive or the owner is destroyed.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    /// Every routine owned by a component of this object (not of its children).
    void StopAllOf(const GameObject& object);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const;

private:
    struct Slot {
        std::uint64_t id = 0;
        const Component* owner = nullptr;
        Routine routine;
        long long startFrame = 0;
        bool stopped = false;
    };

    std::vector<std::unique_ptr<Slot>> _slots;
    // Slots of ended routines, for the next ones.
    std::vector<std::unique_ptr<Slot>> _spare;
    std::uint64_t _nextId = 1;
    long long _frame = 0;
};

}  // namespace engine
