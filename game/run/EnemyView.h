#pragma once

#include "engine/scene/Component.h"

namespace game {

class CharacterView;

/// Marks a member template as the rival's.
class EnemyView : public engine::Component {
public:
    /// The member on this object, found when the template leaves it empty.
    CharacterView* characterCached = nullptr;

protected:
    void Awake() override;
};

}  // namespace game
