#include "game/presentation/AnnouncementsSpawner.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/interfaces/IAnnouncementsService.h"
#include "game/presentation/AnnouncementLabel.h"
#include "game/presentation/AnnouncementsConfig.h"

namespace game {

void AnnouncementsSpawner::Construct(const AnnouncementsConfig& config, IAnnouncementsService& service,
                                     const engine::Input& input, engine::Templates& templates) {
    _input = &input;
    _templates = &templates;
    _config = &config;
    _transformCached = &GetTransform();
    service.RegisterLabelSpawner(*this);
}

AnnouncementLabel* AnnouncementsSpawner::SpawnAnnouncement(const std::string& text,
                                                           const engine::Color& color,
                                                           const engine::Vec2& position) {
    if (_config == nullptr) {
        engine::log::Error("AnnouncementsSpawner: asked for \"{}\" before it was composed; nothing shown",
                           text);
        return nullptr;
    }
    const engine::Input& input = *_input;
    const engine::Vec3 pixels{position.x * static_cast<float>(input.ScreenWidth()),
                              position.y * static_cast<float>(input.ScreenHeight()), 0.0f};
    engine::GameObject* object = _templates->Instantiate(
        _config->labelPrefab, pixels, engine::Quat{1.0f, 0.0f, 0.0f, 0.0f}, _transformCached);
    AnnouncementLabel* label = object != nullptr ? object->GetComponent<AnnouncementLabel>() : nullptr;
    if (label == nullptr) {
        engine::log::Error(
            "AnnouncementsConfig.labelPrefab: template \"{}\" carries no AnnouncementLabel; \"{}\" is not "
            "shown",
            _config->labelPrefab, text);
        return nullptr;
    }
    label->Show(text, color);
    return label;
}

}  // namespace game
