#include "game/progression/CrowdSkinService.h"

#include <memory>

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "game/interfaces/IPlayerService.h"
#include "game/interfaces/IStagesService.h"
#include "game/interfaces/IUnlockablesService.h"
#include "game/progression/CrowdSkinConfig.h"
#include "game/progression/UnlockableConfig.h"
#include "game/shared/CharacterView.h"
#include "game/shared/CrowdMap.h"

namespace game {

void CrowdSkinService::Construct(const CrowdSkinsConfig& config, IUnlockablesService& unlockablesService,
                                 IStagesService& stagesService, IPlayerService& playerService) {
    _unlockablesService = &unlockablesService;
    _playerService = &playerService;
    for (const CrowdSkinConfig& skin : config.skins)
        _looks.try_emplace(
            skin.itemId,
            CrowdSkinLook{
                skin.itemId, std::make_shared<engine::Material>("CrowdSkin-" + skin.itemId, skin.bodyColor),
                std::make_shared<engine::Material>("CrowdHat-" + skin.itemId, skin.hatColor), skin.hat});
    _connections.Add(stagesService.OnStageSpawned().Connect(this, &CrowdSkinService::OnStageSpawned));
    // A skin bought or picked in the shop is worn at once: the menu's character shows what was chosen.
    _connections.Add(unlockablesService.OnItemSelected().Connect(this, &CrowdSkinService::OnItemSelected));
    // The pool is made during the first spawn, perhaps after this service heard it.
    _connections.Add(playerService.OnSetupPlayers().Connect(this, &CrowdSkinService::DressCrowd));
}

void CrowdSkinService::OnStageSpawned(int /*stageId*/, const StageConfig& /*stage*/) {
    DressCrowd();
}

void CrowdSkinService::OnItemSelected(const UnlockableConfig& /*item*/) {
    DressCrowd();
}

void CrowdSkinService::DressCrowd() {
    const UnlockableConfig* selected = _unlockablesService->GetSelectedItem(EUnlockableType::None);
    const auto found = selected != nullptr ? _looks.find(selected->id) : _looks.end();
    // A default look has no materials, which makes Wear restore the member's own. It serves both
    // when nothing is selected and when the selected item has no skin.
    const CrowdSkinLook own;
    const CrowdSkinLook& look = found != _looks.end() ? found->second : own;
    // Pooled members too, so whoever a gate brings in later wears the same.
    for (const auto& entry : _playerService->Characters())
        if (auto* view = entry.view != nullptr ? entry.view->GetComponent<CrowdSkinView>() : nullptr)
            view->Wear(look);
    // Stored before the event, so a listener that asks WornSkinId gets the new id. The event is
    // raised on every dressing, even when the skin is unchanged.
    _wornSkinId = look.itemId;
    _onSkinWorn.Raise(_wornSkinId);
}

}  // namespace game
