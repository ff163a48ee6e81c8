#pragma once

#include <string>
#include <vector>

#include "engine/core/Connections.h"
#include "engine/scene/Ref.h"

#include "engine/core/Math.h"
#include "engine/di/Injected.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"
#include "game/interfaces/IAnnouncementsService.h"
#include "game/interfaces/IStagesService.h"
#include "game/presentation/AnnouncementsConfig.h"

namespace engine {
class ContainerAccess;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class AnnouncementLabel;
struct StageConfig;

/// Lives in the interface and makes the announcement labels, as its own children, where they are asked for.
/// A new announcement takes the place of the one before, and a new stage clears them, so what the
/// player is told never piles up; each label pops in as it comes.
class AnnouncementsSpawner : public engine::Component, public engine::Injected<AnnouncementsSpawner> {
public:
    /// `position` is a fraction of the screen, (0.5, 0.5) its centre. Null after an error line when the
    /// label template is missing.
    static constexpr float kPopSeconds = 0.25f;

    AnnouncementLabel* SpawnAnnouncement(const std::string& text, const engine::Color& color,
                                         const engine::Vec2& position);

private:
    friend class engine::ContainerAccess;

    void Construct(const AnnouncementsConfig& config, IAnnouncementsService& service,
                   const engine::Input& input, engine::Templates& templates, engine::Tweens& tweens,
                   IStagesService& stagesService);
    void Clear();

    const AnnouncementsConfig* _config = nullptr;
    engine::Transform* _transformCached = nullptr;
    const engine::Input* _input = nullptr;
    engine::Templates* _templates = nullptr;
    engine::Tweens* _tweens = nullptr;
    std::vector<engine::Ref<engine::GameObject>> _shown;
    engine::Connections _connections;
};

}  // namespace game
