/*
 * Passes announcements to the registered spawner while showing is switched on. Construct copies
 * the switch from the config, so SetCanShow changes only the service's copy.
 */
#include "game/presentation/AnnouncementsService.h"

#include "engine/core/Log.h"
#include "game/presentation/AnnouncementsConfig.h"
#include "game/presentation/AnnouncementsSpawner.h"

namespace game {

void AnnouncementsService::Construct(const AnnouncementsConfig& config, IStagesService& /*stagesService*/) {
    _config = &config;
    _canShow = config.canShow;
}

void AnnouncementsService::Show(const std::string& text, const engine::Color& color,
                                const engine::Vec2& position) {
    // Tested before the spawner, so a switched-off game logs no warning about a missing one.
    if (!_canShow)
        return;
    if (_spawner == nullptr) {
        engine::log::Warning("AnnouncementsService: no spawner is registered; \"{}\" is not shown", text);
        return;
    }
    _spawner->SpawnAnnouncement(text, color, position);
}

}  // namespace game
