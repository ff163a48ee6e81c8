#pragma once

#include <string>

#include "engine/core/Connections.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "game/interfaces/ITranslationService.h"

namespace engine {
class ContainerAccess;
class TextLabel3D;
}  // namespace engine

namespace game {

/// World text showing its code's translation; refreshed on every language change and, when asked,
/// on its first frame (the language was chosen before it could listen).
class Translatable3DLabel : public engine::Component, public engine::Injected<Translatable3DLabel> {
public:
    std::string translationCode;
    bool updateOnStart = false;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    friend class engine::ContainerAccess;

    void Construct(ITranslationService& translationService);
    void HandleLanguageChanged(const std::string& languageCode);
    void UpdateText();

    ITranslationService* _translationService = nullptr;
    engine::Ref<engine::TextLabel3D> _label;
    bool _reportedMissingLabel = false;
    engine::Connections _connections;
};

}  // namespace game
