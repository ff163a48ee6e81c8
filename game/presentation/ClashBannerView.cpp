/*
 * Puts the two crowd sizes on a banner for the length of a clash. Construct subscribes to the
 * services; the clash start leads to Show, which reads both counts afresh, and from then on each
 * change of a living count rewrites one label. A stage spawning or finishing hides the banner
 * again. The shown flag gates the count updates, so the labels stand still between clashes.
 */
#include "game/presentation/ClashBannerView.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextLabel.h"
#include "game/interfaces/ICharacterService.h"
#include "game/interfaces/IClashingService.h"
#include "game/interfaces/IEnemyService.h"
#include "game/interfaces/IPlayerService.h"
#include "game/interfaces/IStagesService.h"
#include "game/shared/CrowdMap.h"

namespace game {

void ClashBannerView::Construct(IClashingService& clashingService, ICharacterService& characterService,
                                IPlayerService& playerService, IEnemyService& enemyService,
                                IStagesService& stagesService, engine::Tweens& tweens) {
    _tweens = &tweens;
    _characterService = &characterService;
    _playerService = &playerService;
    _enemyService = &enemyService;
    // Hides the plate before any event can arrive and sets its scale to 1, the size Show relies on
    // when no pop is played.
    SetShown(false);
    _connections.Add(clashingService.OnStartedClashing().Connect([this] { Show(); }));
    _connections.Add(
        characterService.OnLivingCountChanged().Connect(this, &ClashBannerView::OnLivingCountChanged));
    _connections.Add(
        stagesService.OnStageSpawned().Connect([this](int, const StageConfig&) { SetShown(false); }));
    _connections.Add(stagesService.OnStageFinished().Connect([this](int, bool) { SetShown(false); }));
}

// Reads the counts anew because changes are ignored while the banner is hidden. With popSeconds at
// 0 the plate keeps the full scale that the last hide left; otherwise it jumps to 0.6 and grows to
// 1.
void ClashBannerView::Show() {
    // The crowds are complete when they meet: nobody falls in the wait before the fighting.
    _player = _characterService->GetLivingCount(_playerService->Characters());
    _rival = _characterService->GetLivingCount(_enemyService->Characters());
    Write(playerText, _player);
    Write(rivalText, _rival);
    SetShown(true);
    if (plate != nullptr && popSeconds > 0.0f) {
        engine::Transform& transform = plate->GetTransform();
        transform.SetLocalScale(engine::Vec3{0.6f});
        _tweens->ScaleTo(transform, 1.0f, popSeconds);
    }
}

void ClashBannerView::SetShown(bool shown) {
    // Set before the plate check, so the counts are still followed when no plate is assigned.
    _shown = shown;
    if (plate == nullptr)
        return;
    plate->SetActive(shown);
    // A pop cut short by the finish's stop of every tween must not leave the next banner small.
    if (!shown)
        plate->GetTransform().SetLocalScale(engine::Vec3{1.0f});
}

void ClashBannerView::OnLivingCountChanged(const CrowdMap& crowd, int count) {
    if (!_shown)
        return;
    // The crowds are told apart by address, not content, so the event must pass the same object
    // that Characters() returns. A crowd that is neither of the two changes nothing.
    if (&crowd == &_playerService->Characters()) {
        _player = count;
        Write(playerText, count);
    } else if (&crowd == &_enemyService->Characters()) {
        _rival = count;
        Write(rivalText, count);
    }
}

void ClashBannerView::Write(engine::TextLabel* label, int count) {
    // A few digits stay within the string's own buffer: counting down costs no allocation.
    if (label != nullptr)
        label->SetText(std::to_string(count));
}

}  // namespace game
