/*
 * Keeps the started routines in start order and steps them once per Run. Stopping only sets a flag
 * on the slot, so a routine can stop itself or others while it is running; Run destroys the
 * flagged coroutines after its stepping loop and keeps their slots for Start to reuse. Owners are
 * held as plain pointers, compared or followed but never owned.
 */
#include "engine/scene/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() = default;

void RoutineScheduler::Run(float scaledDelta, float unscaledDelta) {
    // Routines started by a step are appended and wait for the next frame, so indices stay valid.
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        // Refers to the slot itself, not to the vector's element, so it stays valid when a step
        // starts a routine and _slots grows.
        Slot& slot = *_slots[i];
        if (slot.stopped || slot.startFrame >= _frame)
            continue;
        if (!slot.routine.Step(scaledDelta, unscaledDelta))
            slot.stopped = true;
    }
    // Nothing runs a routine now, so their frames can go; the slots are kept, the running keeping order.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        if (_slots[i]->stopped) {
            _slots[i]->routine = Routine();
            _spare.push_back(std::move(_slots[i]));
            continue;
        }
        // With A, stopped B and C, B moves to the spares and C swaps into index 1; the emptied
        // pointers collect at the end and are erased.
        if (kept != i)
            std::swap(_slots[kept], _slots[i]);
        ++kept;
    }
    _slots.erase(_slots.begin() + static_cast<std::ptrdiff_t>(kept), _slots.end());
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    // An empty or already finished routine yields an invalid handle without an error line.
    if (!routine.IsValid() || routine.IsDone())
        return {};
    if (owner._destroyed || !owner._gameObject->ActiveInHierarchy()) {
        log::Error(
            "StartRoutine: object \"{}\" is inactive, so the routine does not start; switch the object on "
            "first.",
            owner._gameObject->GetName());
        return {};
    }
    std::unique_ptr<Slot> slot;
    if (_spare.empty()) {
        slot = std::make_unique<Slot>();
    } else {
        slot = std::move(_spare.back());
        _spare.pop_back();
        *slot = Slot{};
    }
    slot->id = _nextId++;
    slot->owner = &owner;
    slot->routine = std::move(routine);
    slot->startFrame = _frame;
    Slot& started = *slot;
    // Listed before its first run, so a stop called from within that run finds it.
    _slots.push_back(std::move(slot));
    started.routine.Begin();
    // A routine that ended in its first run still returns a valid handle, but IsRunning says
    // false; the next Run clears its slot.
    if (started.routine.IsDone())
        started.stopped = true;
    return RoutineHandle{started.id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& slot : _slots)
        if (slot->id == handle.id)
            slot->stopped = true;
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& slot : _slots)
        if (slot->owner == &owner)
            slot->stopped = true;
}

void RoutineScheduler::StopAllOf(const GameObject& object) {
    // The flag is tested first so that the owner of a stopped slot, which may be gone by then, is
    // not followed.
    for (auto& slot : _slots)
        if (!slot->stopped && &slot->owner->GetGameObject() == &object)
            slot->stopped = true;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& slot : _slots)
        if (slot->id == handle.id)
            return !slot->stopped;
    return false;
}

// Stopped slots stay listed until the next Run, so the list's size would count too many.
std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(_slots.begin(), _slots.end(), [](const auto& slot) { return !slot->stopped; }));
}

}  // namespace engine
