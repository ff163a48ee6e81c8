/*
 * Forwards stage and rewarded-advert events to the Firebase target of the publisher's kit.
 * Construct makes all the subscriptions; after that each handler builds the common level
 * parameters, adds its own and passes them to Send. The level comes from the last spawned stage
 * and not from the event being reported, so a stage must be spawned before its start, result or
 * adverts for them to carry its number.
 */
#include "game/publisher/AnalyticsService.h"

#include <boost/describe/enum_to_string.hpp>

#include "game/interfaces/IAdsService.h"
#include "game/interfaces/IStagesService.h"
#include "game/publisher/RewardedVideoButton.h"
#include "game/publisher/RewardedVideoCanvasGroup.h"
#include "publisherkit/MoxAnalytics.h"

namespace game {

namespace {

// A bare const char* can convert to bool in C++, and parameters are made from bools too, so the
// text becomes a std::string first.
publisherkit::MoxParam Text(const char* text) {
    return publisherkit::MoxParam(std::string(text));
}

}  // namespace

void AnalyticsService::Construct(IStagesService& stagesService, IAdsService& adsService) {
    _stagesService = &stagesService;
    _adsService = &adsService;
    _stagesService->OnStageSpawned().Subscribe(this, &AnalyticsService::OnStageSpawned);
    _stagesService->OnStageStarted().Subscribe(this, &AnalyticsService::OnStageStarted);
    _stagesService->OnStageFinished().Subscribe(this, &AnalyticsService::OnStageFinished);
    _stagesService->OnStageSkipped().Subscribe(this, &AnalyticsService::OnStageSkipped);
    // Buttons and canvas groups raise two separate class-level events; both lead to one handler,
    // so analytics sees a single kind of location event.
    RewardedVideoButton::RewardedLocation().Subscribe(this, &AnalyticsService::OnRewardedLocation);
    RewardedVideoCanvasGroup::RewardedLocation().Subscribe(this, &AnalyticsService::OnRewardedLocation);
    _adsService->OnRewardedVideoImpression().Subscribe(this, &AnalyticsService::OnRewardedImpression);
    _adsService->OnRewardedVideoCompleted().Subscribe(this, &AnalyticsService::OnRewardedCompleted);
}

// The class-level events outlive the game scene; the services' own go with it.
AnalyticsService::~AnalyticsService() {
    // Each subscription Construct makes on a class-level event needs its match here, or the event
    // would keep calling a destroyed listener.
    RewardedVideoButton::RewardedLocation().Unsubscribe(this, &AnalyticsService::OnRewardedLocation);
    RewardedVideoCanvasGroup::RewardedLocation().Unsubscribe(this, &AnalyticsService::OnRewardedLocation);
}

publisherkit::MoxEventParams AnalyticsService::BaseParameters() const {
    // Both numbers are the same one-based level: after stage 0 spawns, userLevel and missionID are
    // 1.
    return {{"userLevel", _currentStageId}, {"missionType", Text("Levels")}, {"missionID", _currentStageId}};
}

void AnalyticsService::Send(const char* name, const publisherkit::MoxEventParams& parameters) {
    publisherkit::MoxAnalytics::LogEvent(publisherkit::MoxAnalytics::kFirebaseTarget, name, parameters, false,
                                         false);
}

void AnalyticsService::OnStageSpawned(int stageId, const StageConfig& /*config*/) {
    // Stage ids count from zero and reported levels from one.
    _currentStageId = stageId + 1;
}

void AnalyticsService::OnStageStarted(int /*stageId*/) {
    Send(_missionStartedEventName, BaseParameters());
}

void AnalyticsService::OnStageFinished(int /*stageId*/, bool success) {
    // The event's own stage id is ignored; the level is the one stored at spawn.
    Send(success ? _missionFinishedEventName : _missionFailedEventName, BaseParameters());
}

void AnalyticsService::OnStageSkipped(int stageId) {
    // A skip goes out as a plain missionCompleted with no mark of its own. ComputeFunnel can
    // recognise it only by the lack of a missionStarted since the level's last result, so sending
    // a start here would turn skips into wins.
    OnStageFinished(stageId, true);
}

void AnalyticsService::OnRewardedLocation(RewardedVideoType type, bool available) {
    publisherkit::MoxEventParams parameters = BaseParameters();
    // "None" is also the text for a value that has no described enumerator, so the parameter is
    // present in every case.
    parameters.emplace_back("rvType", Text(boost::describe::enum_to_string(type, "None")));
    parameters.emplace_back("rvAvailable", publisherkit::MoxParam(available));
    Send(_rvLocationEventName, parameters);
}

void AnalyticsService::OnRewardedImpression(RewardedVideoType type) {
    publisherkit::MoxEventParams parameters = BaseParameters();
    parameters.emplace_back("rvType", Text(boost::describe::enum_to_string(type, "None")));
    Send(_rvImpressionEventName, parameters);
}

void AnalyticsService::OnRewardedCompleted(RewardedVideoType type) {
    publisherkit::MoxEventParams parameters = BaseParameters();
    parameters.emplace_back("rvType", Text(boost::describe::enum_to_string(type, "None")));
    Send(_rvCompletedEventName, parameters);
}

}  // namespace game
