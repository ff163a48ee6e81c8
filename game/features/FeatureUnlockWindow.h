#pragma once

#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/interfaces/IFeatureUnlockService.h"
#include "game/interfaces/ITranslationService.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

namespace game {

struct FeatureUnlockConfig;
class Window;

/// The window that announces a feature with its name, in the player's language, and its picture.
class FeatureUnlockWindow final : public engine::Component, public engine::Injected<FeatureUnlockWindow> {
public:
    /// Set when the layout is built.
    engine::Ref<engine::TextLabel> featureNameLabel;
    engine::Ref<engine::Image> featureImage;

    void ShowFeatureUnlock(const FeatureUnlockConfig& featureConfig);

private:
    friend class engine::ContainerAccess;

    void Construct(IFeatureUnlockService& service, ITranslationService& translationService);

    engine::Ref<Window> _windowCached;
    ITranslationService* _translationService = nullptr;
};

}  // namespace game
