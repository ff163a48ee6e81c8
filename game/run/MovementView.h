#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace game {

/// The mover the player's crowd runs after; others read its transform's position.
class MovementView : public engine::Component {
public:
    /// This object's own transform, kept from the moment the component is added.
    engine::Transform* transformCached = nullptr;

protected:
    void Awake() override;
};

}  // namespace game
