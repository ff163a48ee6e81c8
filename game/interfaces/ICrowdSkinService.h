#pragma once

#include <string>

#include "engine/core/Event.h"

namespace game {

/// Dresses the player's crowd in the selected shop skin whenever a stage is spawned.
class ICrowdSkinService {
public:
    virtual ~ICrowdSkinService() = default;

    /// Raised after the crowd was dressed for a new stage, with the skin's item id (empty: the crowd's
    /// own look).
    virtual engine::Subscribable<const std::string&>& OnSkinWorn() = 0;
    /// The item id of what the crowd wears now; empty for its own look.
    virtual const std::string& WornSkinId() const = 0;
};

}  // namespace game
