#pragma once

#include <string>

#include "engine/core/Connections.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/interfaces/IStagesService.h"

namespace engine {
class Image;
}

namespace game {

/// The picture of the finished stage's result on its own image (a crown for a win, a skull for a
/// loss), and the shine behind it shown only for a win.
class StageResultIconView final : public engine::Component, public engine::Injected<StageResultIconView> {
public:
    std::string successSpriteId;
    std::string failureSpriteId;
    /// Shown behind a won stage's picture, hidden behind a lost one's; may be null.
    engine::Image* shine = nullptr;

private:
    friend class engine::ContainerAccess;

    void Construct(IStagesService& stagesService);
    void OnStageFinished(int stageId, bool success);

    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Image> _shine;
    engine::Connections _connections;
};

}  // namespace game
