#pragma once

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace game {

/// One piece of a stage's surroundings (its ground or a side); shown and hidden by switching its object.
class EnvironmentView : public engine::Component {
public:
    engine::GameObject* gameObjectCached = nullptr;

    /// The cached object, or this component's own when the cache was never filled.
    engine::GameObject& Object();

protected:
    void Awake() override;
};

}  // namespace game
