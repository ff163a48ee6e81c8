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

/// The number of the stage after the one being played; blank until the first start.
class NextStageLabel final : public engine::Component, public engine::Injected<NextStageLabel> {
public:
    bool addPrefix = false;
    /// Empty for the plain "Level " prefix.
    std::string prefixTranslationCode;

private:
    friend class engine::ContainerAccess;

    void Construct(ITranslationService& translationService, IStagesService& stagesService);
    void OnStageStarted(int stageIndex);
    void OnLanguageChanged(const std::string& languageCode);
    void Show();

    ITranslationService* _translationService = nullptr;
    IStagesService* _stagesService = nullptr;
    engine::Ref<engine::TextLabel> _label;
    int _currentStageIndex = 0;
    engine::Connections _connections;
};

}  // namespace game
