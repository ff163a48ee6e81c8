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

struct StageConfig;

/// The number of the spawned stage, counted from 1 ("Level 3").
class CurrentStageLabel final : public engine::Component, public engine::Injected<CurrentStageLabel> {
public:
    bool addPrefix = true;
    /// Empty for the plain "Level " prefix.
    std::string prefixTranslationCode;

private:
    friend class engine::ContainerAccess;

    void Construct(ITranslationService& translationService, IStagesService& stagesService);
    // Called on every spawn, whatever the name says.
    void OnStageStarted(int stageIndex, const StageConfig& config);
    void OnLanguageChanged(const std::string& languageCode);
    void Show();

    ITranslationService* _translationService = nullptr;
    IStagesService* _stagesService = nullptr;
    engine::Ref<engine::TextLabel> _label;
    int _currentStageIndex = 0;
    engine::Connections _connections;
};

}  // namespace game
