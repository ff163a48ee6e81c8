#pragma once

#include <string>

#include "engine/core/Connections.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/interfaces/IStagesService.h"
#include "game/interfaces/ITranslationService.h"

namespace engine {
class TextLabel;
}

namespace game {

/// The translated result of the finished stage. Written once per finish; a language change while it
/// is shown leaves it as it is.
class StageResultLabel final : public engine::Component, public engine::Injected<StageResultLabel> {
public:
    std::string successTranslationCode;
    std::string failureTranslationCode;

private:
    friend class engine::ContainerAccess;

    void Construct(ITranslationService& translationService, IStagesService& stagesService);
    void OnStageFinished(int stageId, bool success);

    ITranslationService* _translationService = nullptr;
    IStagesService* _stagesService = nullptr;
    engine::Ref<engine::TextLabel> _label;
    engine::Connections _connections;
};

}  // namespace game
