#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "game/interfaces/IStagesService.h"
#include "game/shared/StageConfig.h"

namespace test {

/// The flags are set by the test; the operations raise the matching events with `id` and remember
/// what they were asked.
class FakeStagesService : public game::IStagesService {
public:
    /// What a finish call does once it is remembered.
    enum class Finishing {
        Announce,      // every call ends the stage again
        AnnounceOnce,  // later calls are ignored until the next spawn, as the conductor does
        RecordOnly,    // the stage goes on: for services that ask again every tick
    };

    explicit FakeStagesService(Finishing finishing = Finishing::Announce) : finishing(finishing) {}

    engine::Subscribable<int, const game::StageConfig&>& OnStageSpawning() override { return spawning; }
    engine::Subscribable<int, const game::StageConfig&>& OnStageSpawned() override { return spawned; }
    engine::Subscribable<int>& OnStageStarted() override { return started; }
    engine::Subscribable<float>& OnStageProgressChanged() override { return progressChanged; }
    engine::Subscribable<int, bool>& OnStageFinishing() override { return finishingStage; }
    engine::Subscribable<int, bool>& OnStageFinished() override { return finished; }
    engine::Subscribable<int>& OnStageSkipped() override { return skipped; }
    const game::StageConfig& CurrentStage() const override { return stage; }
    int CurrentStageId() const override { return id; }
    bool IsStagePlaying() const override { return playing; }
    bool IsStageFinished() const override { return isFinished; }
    void UpdateProgress(float value) override {
        progress.push_back(value);
        progressChanged.Raise(value);
    }
    void SpawnCurrentStage() override {
        ++spawnCalls;
        playing = false;
        isFinished = false;
        spawning.Raise(id, stage);
        spawned.Raise(id, stage);
        UpdateProgress(0.0f);
    }
    void StartCurrentStage() override {
        ++startCalls;
        playing = true;
        started.Raise(id);
    }
    void SkipCurrentStage() override { ++skipCalls; }
    void FinishStageSuccess(float delay) override {
        successDelays.push_back(delay);
        if (finishing != Finishing::RecordOnly)
            Finish(true);
    }
    void FinishStageFailure(float delay) override {
        failureDelays.push_back(delay);
        if (finishing != Finishing::RecordOnly)
            Finish(false);
    }

    /// Ends the stage as if the conductor decided it.
    void Finish(bool success) {
        if (finishing == Finishing::AnnounceOnce && isFinished)
            return;
        isFinished = true;
        results.push_back(success);
        finishingStage.Raise(id, success);
        finished.Raise(id, success);
    }

    Finishing finishing;
    game::StageConfig stage;
    int id = 0;
    bool playing = false;
    bool isFinished = false;
    int spawnCalls = 0;
    int startCalls = 0;
    int skipCalls = 0;
    std::vector<float> progress;
    std::vector<float> successDelays;
    std::vector<float> failureDelays;
    std::vector<bool> results;
    engine::Event<int, const game::StageConfig&> spawning, spawned;
    engine::Event<int> started;
    engine::Event<float> progressChanged;
    engine::Event<int, bool> finishingStage, finished;
    engine::Event<int> skipped;
};

}  // namespace test
