#pragma once

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

/// One bullet of a gun; the sniper service moves, shows and hides it.
class SniperBulletView : public engine::Component {
public:
    engine::Transform* transformCached = nullptr;
    engine::GameObject* gameObjectCached = nullptr;

protected:
    void Awake() override;
};

}  // namespace game
