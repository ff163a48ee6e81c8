#pragma once

#include <string>

#include "engine/core/Connections.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "game/interfaces/ITranslationService.h"

namespace engine {
class ContainerAccess;
class TextLabel;
}  // namespace engine

namespace game {

/// Interface text showing its code's translation from the first language change it hears; until then
/// it keeps its authored text.
class TranslatableUILabel : public engine::Component, public engine::Injected<TranslatableUILabel> {
public:
    std::string translationCode;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class engine::ContainerAccess;

    void Construct(ITranslationService& translationService);
    void HandleLanguageChanged(const std::string& languageCode);
    void UpdateText();

    ITranslationService* _translationService = nullptr;
    engine::Ref<engine::TextLabel> _label;
    bool _reportedMissingLabel = false;
    engine::Connections _connections;
};

}  // namespace game
