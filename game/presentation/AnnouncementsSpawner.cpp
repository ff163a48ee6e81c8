/*
 * Shows one announcement label at a time, made from the configured template and grown to full size
 * by a tween. Construct registers the spawner with the announcements service, whose Show calls
 * then end in SpawnAnnouncement. Clear removes the label when a newer one replaces it or a stage
 * spawns.
 */
#include "game/presentation/AnnouncementsSpawner.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRect.h"
#include "game/interfaces/IAnnouncementsService.h"
#include "game/interfaces/IStagesService.h"
#include "game/presentation/AnnouncementLabel.h"
#include "game/presentation/AnnouncementsConfig.h"

namespace game {

void AnnouncementsSpawner::Construct(const AnnouncementsConfig& config, IAnnouncementsService& service,
                                     const engine::Input& input, engine::Templates& templates,
                                     engine::Tweens& tweens, IStagesService& stagesService) {
    _tweens = &tweens;
    _connections.Add(stagesService.OnStageSpawned().Connect(
        [this](int /*id*/, const StageConfig& /*stage*/) { Clear(); }));
    _input = &input;
    _templates = &templates;
    _config = &config;
    _transformCached = &GetTransform();
    service.RegisterLabelSpawner(*this);
}

AnnouncementLabel* AnnouncementsSpawner::SpawnAnnouncement(const std::string& text,
                                                           const engine::Color& color,
                                                           const engine::Vec2& position) {
    // A null config means Construct has not run; the input and templates used below are set there
    // before it.
    if (_config == nullptr) {
        engine::log::Error("AnnouncementsSpawner: asked for \"{}\" before it was composed; nothing shown",
                           text);
        return nullptr;
    }
    const engine::Input& input = *_input;
    // Turns a fraction of the screen into pixels: {0.5, 0.5} on a 1080 by 1920 screen gives {540,
    // 960}.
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
    // Runs only once the new label is known to be usable, so a failed request leaves the old one
    // showing. It must also precede the line below, or it would destroy the new label too.
    Clear();
    _shown.emplace_back(*object);
    // The interface places a rectangle by its anchors, not by its transform: anchoring it at the same
    // fraction puts it where it was asked for at every screen size.
    if (auto* rect = object->GetComponent<engine::UiRect>()) {
        rect->SetAnchors(position, position);
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    label->Show(text, color);
    // The pop starts at 0.6 of full size and reaches 1 after kPopSeconds.
    object->GetTransform().SetLocalScale(engine::Vec3(0.6f));
    _tweens->ScaleTo(object->GetTransform(), 1.0f, kPopSeconds);
    return label;
}

void AnnouncementsSpawner::Clear() {
    // A label may already have been removed by its own template, so each reference is tested
    // before use.
    for (const engine::Ref<engine::GameObject>& shown : _shown)
        if (engine::GameObject* object = shown.Get()) {
            // The pop tween may still be running, so it is stopped before the transform it moves
            // is destroyed.
            _tweens->Kill(&object->GetTransform());
            object->Destroy();
        }
    _shown.clear();
}

}  // namespace game
