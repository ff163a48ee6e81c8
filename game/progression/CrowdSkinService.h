#pragma once

#include <map>
#include <string>

#include "engine/core/Connections.h"
#include "engine/core/Event.h"
#include "game/interfaces/ICrowdSkinService.h"
#include "game/progression/CrowdSkinView.h"

namespace engine {
class ContainerAccess;
}

namespace game {

class IPlayerService;
class IStagesService;
class IUnlockablesService;
struct CrowdSkinsConfig;
struct StageConfig;
struct UnlockableConfig;

/// Puts the shop's selected skin on every member of the player's crowd when a stage is spawned and as
/// soon as the shop's selection changes, so a skin bought over the menu is worn by the character there.
/// The shop itself never reads it.
class CrowdSkinService final : public ICrowdSkinService {
public:
    engine::Subscribable<const std::string&>& OnSkinWorn() override { return _onSkinWorn; }
    const std::string& WornSkinId() const override { return _wornSkinId; }

private:
    friend class engine::ContainerAccess;

    void Construct(const CrowdSkinsConfig& config, IUnlockablesService& unlockablesService,
                   IStagesService& stagesService, IPlayerService& playerService);
    void OnStageSpawned(int stageId, const StageConfig& stage);
    void OnItemSelected(const UnlockableConfig& item);
    void DressCrowd();

    engine::Event<const std::string&> _onSkinWorn;
    IUnlockablesService* _unlockablesService = nullptr;
    IPlayerService* _playerService = nullptr;
    // By item id; made once, so every member of a skin shares its materials.
    std::map<std::string, CrowdSkinLook> _looks;
    std::string _wornSkinId;
    engine::Connections _connections;
};

}  // namespace game
