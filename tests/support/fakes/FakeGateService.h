/*
 * Builds gates in the engine's scene and answers list, index, row and nearest-gate queries from
 * two flat lists, one per track. The row queries rely on each row being two neighbouring entries.
 * Nothing here raises the events or marks a gate as triggered.
 */
#pragma once

#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/interfaces/IGateService.h"
#include "game/run/GateView.h"
#include "game/shared/GateDefinition.h"

namespace test {

/// No gates unless the test asks for rows of two at the given z on both tracks; the rival's rows
/// mirror the player's.
class FakeGateService : public game::IGateService {
public:
    FakeGateService() = default;
    FakeGateService(engine::Engine& engine, const std::vector<float>& rowZs,
                    const std::vector<float>& oppositeRowZs = {}) {
        // Row r fills indices 2r and 2r + 1: for z values {10, 20}, gates 0 and 1 stand at z 10,
        // gates 2 and 3 at z 20.
        for (float z : rowZs)
            for (float x : {-1.5f, 1.5f})
                gates.push_back(Make(engine, {x, 0.0f, z}));
        // The x order is reversed, so equal indices face each other across x = 0.
        for (float z : oppositeRowZs)
            for (float x : {1.5f, -1.5f})
                opposite.push_back(Make(engine, {x, 0.0f, z}));
    }
    // The fake never frees the gate, so the pointer is good only while the scene keeps the object.
    static game::GateView* Make(engine::Engine& engine, const engine::Vec3& position) {
        engine::GameObject& object = engine.GetScenes().CreateGameObject("Gate");
        object.GetTransform().SetPosition(position);
        return &object.AddComponent<game::GateView>();
    }
    /// Shows gate `i` of the rival's track with `def`.
    void ShowOpposite(std::size_t i, const game::GateDefinition& def) {
        // The index counts gates, not rows, and is unchecked: the second row starts at 2.
        opposite[i]->GetGameObject().SetActive(true);
        opposite[i]->gateDef = def;
    }
    // The definition stays on the gate, and Closest can still return it while hidden.
    void HideOpposite(std::size_t i) { opposite[i]->GetGameObject().SetActive(false); }

    engine::Subscribable<const game::GateDefinition&>& OnGateTriggered() override { return triggered; }
    engine::Subscribable<>& OnSetupGates() override { return setup; }
    const std::vector<game::GateView*>& Gates() const override { return gates; }
    const std::vector<game::GateView*>& OppositeGates() const override { return opposite; }
    std::size_t GateCount() const override { return gates.size(); }
    game::GateState GateAt(std::size_t index) const override {
        const game::GateView& gate = *gates.at(index);
        game::GateState state;
        state.position = gate.GetTransform().Position();
        state.shown = gate.IsShown();
        state.triggered = gate.isTriggered;
        // Points at the gate's own definition, and is null for a hidden gate even if one is still
        // set.
        state.definition = state.shown && gate.gateDef ? &*gate.gateDef : nullptr;
        return state;
    }
    // Rounds up, so three gates make two rows and none make zero.
    int RowCount() const override { return static_cast<int>((gates.size() + 1) / 2); }
    float RowZ(int row) const override {
        // The row's first gate gives its z. The range check comes before the cast, which would
        // turn a negative row into a huge index.
        return row >= 0 && row < RowCount() ? GateAt(2 * static_cast<std::size_t>(row)).position.z : 0.0f;
    }
    std::optional<engine::Vec3> NearestGatePosition(const engine::Vec3& position) override {
        if (const game::GateView* gate = Closest(gates, position))
            return gate->GetTransform().Position();
        return std::nullopt;
    }
    std::optional<engine::Vec3> NearestOppositeGatePosition(const engine::Vec3& position) override {
        if (const game::GateView* gate = Closest(opposite, position))
            return gate->GetTransform().Position();
        return std::nullopt;
    }
    game::GateView* GetGate(const engine::Vec3& position) override { return Closest(gates, position); }
    game::GateView* GetOppositeGate(const engine::Vec3& position) override {
        return Closest(opposite, position);
    }

    // Only z counts, so both gates of a row tie and the strict comparison keeps the earlier one.
    // From z 14, rows at 10 and 20 are 4 and 6 away, so the first gate at 10 wins. An empty list
    // gives null.
    static game::GateView* Closest(const std::vector<game::GateView*>& list, const engine::Vec3& position) {
        game::GateView* best = nullptr;
        float bestDistance = 0.0f;
        for (game::GateView* gate : list) {
            const float d = std::abs(gate->GetTransform().Position().z - position.z);
            if (best == nullptr || d < bestDistance) {
                best = gate;
                bestDistance = d;
            }
        }
        return best;
    }

    std::vector<game::GateView*> gates;
    std::vector<game::GateView*> opposite;
    engine::Event<const game::GateDefinition&> triggered;
    engine::Event<> setup;
};

}  // namespace test
