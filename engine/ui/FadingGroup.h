#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class GameObject;

/// Fades everything below it and decides whether it takes taps. Nested groups multiply their alpha
/// and must all be interactable (and all block input) for an element inside to be; a group that
/// ignores its parents starts the chain afresh. Alpha only changes the look: a transparent group
/// that blocks input still takes taps. A disabled group counts for nothing.
class FadingGroup final : public Component {
public:
    float Alpha() const { return _alpha; }
    /// Clamped to 0..1.
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksInput() const { return _blocksInput; }
    void SetBlocksInput(bool blocks) { _blocksInput = blocks; }
    bool IgnoresParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoresParentGroups(bool ignores) { _ignoreParentGroups = ignores; }

    /// What every group on `object` and above it says together.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksInput = true;
    };
    static Effect EffectOn(const GameObject& object);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksInput = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine
