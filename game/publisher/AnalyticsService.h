/*
 * Declares the listener between game events and the publisher's analytics, together with the event
 * names that the funnel reader shares. The handlers are private and reached only through the
 * subscriptions made in Construct, which engine::ContainerAccess can call as a friend. Its one
 * piece of changing state is the current level, written on spawn and read by every event sent.
 */
#pragma once

#include <string>

#include "engine/di/ContainerAccess.h"
#include "game/shared/RewardedVideoType.h"
#include "publisherkit/MoxEventParams.h"

namespace game {

class IAdsService;
class IStagesService;
struct StageConfig;

/// Turns the stage lifecycle and the rewarded-advert moments into the publisher's analytics events.
/// It has no interface: nothing calls it, it only listens.
class AnalyticsService final {
public:
    // ComputeFunnel compares logged rows with the three mission names. Changing one of these
    // strings drops the rows logged under the old name from the funnel.
    static constexpr const char* _missionStartedEventName = "missionStarted";
    static constexpr const char* _missionFinishedEventName = "missionCompleted";
    static constexpr const char* _missionFailedEventName = "missionFailed";
    static constexpr const char* _rvLocationEventName = "rvLocation";
    static constexpr const char* _rvImpressionEventName = "rvImpression";
    static constexpr const char* _rvCompletedEventName = "rvWatched";

    ~AnalyticsService();

    // One-based, unlike the stage ids in the events; 0 until the first stage spawns.
    int CurrentStageId() const { return _currentStageId; }

private:
    friend class engine::ContainerAccess;

    void Construct(IStagesService& stagesService, IAdsService& adsService);
    void OnStageSpawned(int stageId, const StageConfig& config);
    void OnStageStarted(int stageId);
    void OnStageFinished(int stageId, bool success);
    void OnStageSkipped(int stageId);
    void OnRewardedLocation(RewardedVideoType type, bool available);
    void OnRewardedImpression(RewardedVideoType type);
    void OnRewardedCompleted(RewardedVideoType type);

    publisherkit::MoxEventParams BaseParameters() const;
    static void Send(const char* name, const publisherkit::MoxEventParams& parameters);

    // Neither service is owned: both pointers are set from the references given to Construct.
    IStagesService* _stagesService = nullptr;
    IAdsService* _adsService = nullptr;
    int _currentStageId = 0;
};

}  // namespace game
