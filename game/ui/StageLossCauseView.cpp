/*
 * Records why a stage is being lost and announces it at the finish. Light, wipe and clash events
 * update the cause during the run, and a spawn clears it for the next stage.
 */
#include "game/ui/StageLossCauseView.h"

#include "game/interfaces/IAnnouncementsService.h"
#include "game/interfaces/IClashingService.h"
#include "game/interfaces/ILightService.h"
#include "game/interfaces/IPlayerService.h"
#include "game/interfaces/IStagesService.h"
#include "game/interfaces/ITranslationService.h"

namespace game {

namespace {
// The search resumes after the inserted value, so a value that contains the key is not replaced
// again. The key must not be empty, as an empty one matches everywhere and the loop would not end.
void ReplaceAll(std::string& text, const std::string& key, const std::string& value) {
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}
}  // namespace

void StageLossCauseView::Construct(IStagesService& stagesService, IPlayerService& playerService,
                                   IClashingService& clashingService, ILightService& lightService,
                                   IAnnouncementsService& announcementsService,
                                   ITranslationService& translationService) {
    _announcements = &announcementsService;
    _translation = &translationService;
    _connections.Add(stagesService.OnStageSpawned().Connect(this, &StageLossCauseView::OnStageSpawned));
    _connections.Add(stagesService.OnStageFinished().Connect(this, &StageLossCauseView::OnStageFinished));
    _connections.Add(playerService.OnCrowdWiped().Connect(this, &StageLossCauseView::OnCrowdWiped));
    _connections.Add(clashingService.OnClashBegan().Connect(this, &StageLossCauseView::OnClashBegan));
    _connections.Add(lightService.OnTriggerRedLight().Connect([this] { _shooting = true; }));
    _connections.Add(lightService.OnEndRedLight().Connect([this] { _shooting = false; }));
}

void StageLossCauseView::OnStageSpawned(int /*id*/, const StageConfig& /*stage*/) {
    _cause = Cause::None;
    // Cleared as well, so a red light still open when the last stage ended cannot mark the next
    // crowd as shot.
    _shooting = false;
    _player = _rival = 0;
}

void StageLossCauseView::OnCrowdWiped() {
    // A wipe overrides an earlier clash as the cause.
    _cause = _shooting ? Cause::ShotAtRedLight : Cause::CrowdRanOut;
    _announcements->Show(_translation->GetTranslatedString("CROWD_WIPED"), kWipedColor, kWipedAt);
}

void StageLossCauseView::OnClashBegan(int player, int rival, int /*pairs*/) {
    _player = player;
    _rival = rival;
    // A clash fills only an empty cause, so a wipe that came first stands. The counts above are
    // stored regardless.
    if (_cause == Cause::None)
        _cause = Cause::RivalBigger;
}

void StageLossCauseView::OnStageFinished(int /*id*/, bool success) {
    // A won stage can still carry a cause, since a clash sets RivalBigger before its outcome is
    // known.
    if (success)
        return;
    // A loss without a recorded cause yields empty text and shows nothing.
    if (const std::string text = CauseText(); !text.empty())
        _announcements->Show(text, kCauseColor, kCauseAt);
}

std::string StageLossCauseView::CauseText() const {
    switch (_cause) {
        case Cause::ShotAtRedLight:
            return _translation->GetTranslatedString("LOSS_SHOT");
        case Cause::CrowdRanOut:
            return _translation->GetTranslatedString("LOSS_RAN_OUT");
        case Cause::RivalBigger: {
            std::string text = _translation->GetTranslatedString("LOSS_RIVAL_BIGGER");
            // With counts 12 and 20, "{player} against {rival}" becomes "12 against 20".
            ReplaceAll(text, "{player}", std::to_string(_player));
            ReplaceAll(text, "{rival}", std::to_string(_rival));
            return text;
        }
        case Cause::None:
            break;
    }
    return {};
}

}  // namespace game
