#pragma once

#include "engine/core/Event.h"

namespace game {

struct StageConfig;

/// The conductor: which stage is current, and every step of its life.
class IStagesService {
public:
    virtual ~IStagesService() = default;

    /// The reset phase of a spawn, raised just before `OnStageSpawned` with the same arguments. The
    /// conductor has stopped every tween and delayed call of the game just before, so whatever a handler
    /// of `OnStageSpawned` starts is safe whatever order the services were made in; handlers here clear
    /// what the last stage left behind. Nothing that starts a tween or a delayed call subscribes here.
    virtual engine::Subscribable<int, const StageConfig&>& OnStageSpawning() = 0;
    /// Raised before the stage's scene has finished loading; its contents may not exist yet.
    virtual engine::Subscribable<int, const StageConfig&>& OnStageSpawned() = 0;
    virtual engine::Subscribable<int>& OnStageStarted() = 0;
    virtual engine::Subscribable<float>& OnStageProgressChanged() = 0;
    /// The reset phase of a finish, raised just before `OnStageFinished` with the same arguments; the
    /// same rule as for `OnStageSpawning`.
    virtual engine::Subscribable<int, bool>& OnStageFinishing() = 0;
    /// Carries the number of the finished stage; a win advances the number only after the handlers ran.
    virtual engine::Subscribable<int, bool>& OnStageFinished() = 0;
    virtual engine::Subscribable<int>& OnStageSkipped() = 0;

    /// The authored stage being played: the stage list repeats while the number keeps counting.
    virtual const StageConfig& CurrentStage() const = 0;
    /// Counts from 0 and never wraps; what players see is this plus one.
    virtual int CurrentStageId() const = 0;
    virtual bool IsStagePlaying() const = 0;
    virtual bool IsStageFinished() const = 0;

    /// Passed on unchanged, not clamped.
    virtual void UpdateProgress(float progress) = 0;
    virtual void SpawnCurrentStage() = 0;
    virtual void StartCurrentStage() = 0;
    virtual void SkipCurrentStage() = 0;
    /// A delay of 0 or less finishes at once; later finish calls are ignored until the next spawn.
    virtual void FinishStageSuccess(float delay) = 0;
    virtual void FinishStageFailure(float delay) = 0;
};

}  // namespace game
