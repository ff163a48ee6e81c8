#pragma once

#include "engine/core/Event.h"

namespace game {

/// The player's gold and what the current stage has earned.
class IGoldService {
public:
    virtual ~IGoldService() = default;

    virtual engine::Subscribable<int>& OnGoldAmountChanged() = 0;
    virtual engine::Subscribable<int>& OnGoldEarned() = 0;

    virtual int GoldAmount() const = 0;
    virtual int GoldEarnedOnStage() const = 0;

    virtual void AddGold(int amount) = 0;
    /// Pays `amount` more for the stage just finished (a rewarded advert's bonus): the balance and the
    /// stage's earnings both grow, and `OnGoldEarned` carries the new total earned on the stage.
    virtual void AddEarnedGold(int amount) = 0;
    virtual void SpendGold(int amount) = 0;
    virtual bool HasGold(int amount) = 0;
};

}  // namespace game
