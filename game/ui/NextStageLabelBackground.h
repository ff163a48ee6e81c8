#pragma once

#include "engine/core/Connections.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/interfaces/IStagesService.h"

namespace engine {
class Image;
}

namespace game {

/// Lights up behind the next-stage label once the progress towards the red light is full.
class NextStageLabelBackground final : public engine::Component,
                                       public engine::Injected<NextStageLabelBackground> {
private:
    friend class engine::ContainerAccess;

    void Construct(IStagesService& stagesService);
    void OnProgressChanged(float progress);

    IStagesService* _stagesService = nullptr;
    engine::Ref<engine::Image> _image;
    engine::Connections _connections;
};

}  // namespace game
