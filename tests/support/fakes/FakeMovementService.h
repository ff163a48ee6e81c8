#pragma once

#include "engine/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/interfaces/IMovementService.h"
#include "game/run/MovementView.h"

namespace test {

/// A bare mover that tests put where they like; without an engine there is no mover at all.
class FakeMovementService : public game::IMovementService {
public:
    FakeMovementService() = default;
    explicit FakeMovementService(engine::Engine& engine, const engine::Vec3& end = {0.0f, 0.0f, 363.0f})
        : mover(&engine.GetScenes().CreateGameObject("Mover").AddComponent<game::MovementView>()), end(end) {}

    engine::Subscribable<>& OnReset() override { return reset; }
    engine::Subscribable<>& OnReachedEnd() override { return reachedEnd; }
    engine::Vec3 EndPosition() const override { return end; }
    engine::Vec3 MoverPosition() const override {
        // Without a mover this falls back to a default vector, so callers can ask for the position
        // either way.
        return mover != nullptr ? mover->GetTransform().Position() : engine::Vec3{};
    }
    game::MovementView* Movement() const override { return mover; }

    // Needs the engine constructor, since the mover is used without a null check.
    void MoveTo(const engine::Vec3& position) { mover->GetTransform().SetPosition(position); }
    /// Along the middle of the track.
    void MoveTo(float z) { MoveTo({0.0f, 0.0f, z}); }

    game::MovementView* mover = nullptr;
    engine::Vec3 end{0.0f, 0.0f, 363.0f};
    engine::Event<> reset, reachedEnd;
};

}  // namespace test
