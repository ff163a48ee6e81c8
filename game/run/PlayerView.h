#pragma once

#include "engine/scene/Component.h"

namespace game {

class CharacterView;

/// Marks a member template as one of the player's; nothing reads it yet.
class PlayerView : public engine::Component {
public:
    /// The member on the same object, filled from it when left empty.
    CharacterView* characterCached = nullptr;

protected:
    void Awake() override;
};

}  // namespace game
