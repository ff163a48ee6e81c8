#pragma once

#include "engine/scene/Component.h"

namespace game {

class IStagesService;

/// Spawns the first stage on the first frame after composition, when every subscription is in place.
class StageSpawner final : public engine::Component {
public:
    void Initialize(IStagesService& stagesService) { _stagesService = &stagesService; }

protected:
    void Start() override;

private:
    IStagesService* _stagesService = nullptr;
};

}  // namespace game
