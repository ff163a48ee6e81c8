#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/di/Injected.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/Templates.h"

namespace engine {
class ContainerAccess;
class Transform;
}  // namespace engine

namespace game {

class AnnouncementLabel;
class IAnnouncementsService;
struct AnnouncementsConfig;

/// Lives in the interface and makes the announcement labels, as its own children, where they are asked for.
class AnnouncementsSpawner : public engine::Component, public engine::Injected<AnnouncementsSpawner> {
public:
    /// `position` is a fraction of the screen, (0.5, 0.5) its centre. Null after an error line when the
    /// label template is missing.
    AnnouncementLabel* SpawnAnnouncement(const std::string& text, const engine::Color& color,
                                         const engine::Vec2& position);

private:
    friend class engine::ContainerAccess;

    void Construct(const AnnouncementsConfig& config, IAnnouncementsService& service,
                   const engine::Input& input, engine::Templates& templates);

    const AnnouncementsConfig* _config = nullptr;
    engine::Transform* _transformCached = nullptr;
    const engine::Input* _input = nullptr;
    engine::Templates* _templates = nullptr;
};

}  // namespace game
