#pragma once

#include <cstdint>

#include "engine/core/Connections.h"
#include "engine/core/Event.h"
#include "game/interfaces/IGoldService.h"

namespace engine {
class ContainerAccess;
class Prefs;
}  // namespace engine

namespace game {

class IStagesService;
struct GoldConfig;
struct StageConfig;

/// The player's balance, kept in the store, and the reward of every finished stage.
class GoldService final : public IGoldService {
public:
    engine::Subscribable<int>& OnGoldAmountChanged() override { return _onGoldAmountChanged; }
    engine::Subscribable<int>& OnGoldEarned() override { return _onGoldEarned; }

    int GoldAmount() const override { return _goldAmount; }
    int GoldEarnedOnStage() const override { return _goldEarnedOnStage; }

    /// Neither tests the sign: a spender asks HasGold first. Sums stop at the ends of the 32-bit range
    /// instead of wrapping, so a huge balance never turns into a debt.
    void AddGold(int amount) override;
    void SpendGold(int amount) override;
    void AddEarnedGold(int amount) override;
    bool HasGold(int amount) override { return _goldAmount >= amount; }

    /// The balance a stored value stands for: a negative one (which no rule of the game can leave
    /// behind) reads as 0.
    static int ReadableBalance(std::int64_t stored);

private:
    friend class engine::ContainerAccess;

    void Construct(const GoldConfig& config, IStagesService& stagesService, engine::Prefs& prefs);
    void LoadGoldAmount();
    void ChangeGoldAmount(std::int64_t newAmount);
    void ResetEarnedGold(int stageId, const StageConfig& stageConfig);
    void CalculateGoldForStageFinished(int stageId, bool success);

    engine::Event<int> _onGoldAmountChanged;
    engine::Event<int> _onGoldEarned;
    const GoldConfig* _config = nullptr;
    IStagesService* _stagesService = nullptr;
    engine::Prefs* _prefs = nullptr;
    int _goldAmount = 0;
    int _goldEarnedOnStage = 0;
    // A service made again on the same conductor (a restart in tests and tools) leaves nothing behind.
    engine::Connections _connections;
};

}  // namespace game
