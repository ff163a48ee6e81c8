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

/// Interface text naming the current language in that language, from the first change it hears on.
class TranslationCurrentLanguageLabel : public engine::Component,
                                        public engine::Injected<TranslationCurrentLanguageLabel> {
public:
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class engine::ContainerAccess;

    void Construct(ITranslationService& translationService);
    void HandleLanguageChanged(const std::string& languageCode);
    void UpdateLanguageLabel(const std::string& languageName);

    ITranslationService* _translationService = nullptr;
    engine::Ref<engine::TextLabel> _label;
    bool _reportedMissingLabel = false;
    engine::Connections _connections;
};

}  // namespace game
