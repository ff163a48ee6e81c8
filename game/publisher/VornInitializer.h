#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Sets the publisher's kit up when the start-up scene is made.
class VornInitializer final : public engine::Component {
protected:
    void Awake() override;
};

}  // namespace game
