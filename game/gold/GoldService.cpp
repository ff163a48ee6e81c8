/*
 * Holds the gold balance and the sum earned on the current stage. After loading, every change of
 * the balance goes through ChangeGoldAmount, which limits it to the range of int, stores it and
 * then announces it. A finished stage and AddEarnedGold raise the earned sum first, then the
 * balance, then announce the earned sum; a spawned stage sets that sum back to zero.
 */
#include "game/gold/GoldService.h"

#include <algorithm>
#include <limits>
#include <string>
#include <variant>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/gold/GoldConfig.h"
#include "game/gold/GoldPrefsStrings.h"
#include "game/interfaces/IStagesService.h"

namespace game {

namespace {

// The sum must still be 64 bits wide here: 2147483600 + 100 arrives as 2147483700 and leaves as
// 2147483647.
int Saturated(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

int GoldService::ReadableBalance(std::int64_t stored) {
    return stored < 0 ? 0 : Saturated(stored);
}

void GoldService::Construct(const GoldConfig& config, IStagesService& stagesService, engine::Prefs& prefs) {
    _config = &config;
    _stagesService = &stagesService;
    _prefs = &prefs;
    // Needs the config and the store set above, and comes before the first event, which carries
    // the loaded balance.
    LoadGoldAmount();
    _connections.Add(
        _stagesService->OnStageFinished().Connect(this, &GoldService::CalculateGoldForStageFinished));
    _connections.Add(_stagesService->OnStageSpawned().Connect(this, &GoldService::ResetEarnedGold));
    _onGoldAmountChanged.Raise(_goldAmount);
}

void GoldService::LoadGoldAmount() {
    // Stays in place when the balance is absent or held as text; only a stored number replaces it.
    _goldAmount = _config->startingGold;
    const std::optional<engine::PrefValue> stored = _prefs->Get(GoldPrefsStrings::GOLD_AMOUNT);
    if (!stored)
        return;
    // The store is left as it is: the next change of the balance writes a sound value over it.
    if (const int* number = std::get_if<int>(&*stored)) {
        _goldAmount = ReadableBalance(*number);
        if (*number < 0)
            engine::log::Warning("gold: the stored balance \"{}\" is negative ({}); it reads as 0",
                                 GoldPrefsStrings::GOLD_AMOUNT, *number);
        return;
    }
    engine::log::Warning(
        "gold: the stored balance \"{}\" holds text, not a number; the starting gold {} "
        "stands in",
        GoldPrefsStrings::GOLD_AMOUNT, _config->startingGold);
}

void GoldService::AddGold(int amount) {
    ChangeGoldAmount(static_cast<std::int64_t>(_goldAmount) + amount);
}

void GoldService::SpendGold(int amount) {
    ChangeGoldAmount(static_cast<std::int64_t>(_goldAmount) - amount);
}

void GoldService::AddEarnedGold(int amount) {
    // With 100 earned so far, a bonus of 200 adds 200 to the balance, but the event carries 300,
    // the stage's total.
    _goldEarnedOnStage = Saturated(static_cast<std::int64_t>(_goldEarnedOnStage) + amount);
    AddGold(amount);
    _onGoldEarned.Raise(_goldEarnedOnStage);
}

void GoldService::ChangeGoldAmount(std::int64_t newAmount) {
    _goldAmount = Saturated(newAmount);
    // Stored before the event, so a listener is called only after the new balance has been
    // written.
    _prefs->SetInt(GoldPrefsStrings::GOLD_AMOUNT, _goldAmount);
    _onGoldAmountChanged.Raise(_goldAmount);
}

void GoldService::ResetEarnedGold(int /*stageId*/, const StageConfig& /*stageConfig*/) {
    _goldEarnedOnStage = 0;
}

void GoldService::CalculateGoldForStageFinished(int /*stageId*/, bool success) {
    _goldEarnedOnStage = Saturated(static_cast<std::int64_t>(_goldEarnedOnStage) +
                                   (success ? _config->stageSuccessGold : _config->stageFailureGold));
    AddGold(_goldEarnedOnStage);
    _onGoldEarned.Raise(_goldEarnedOnStage);
}

}  // namespace game
