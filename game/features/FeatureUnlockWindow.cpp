/*
 * Fills the name label and the picture from a feature's config and then opens the Window component
 * on the same object. It registers with the unlock service during injection, and only when that
 * Window exists, so the service is never given a window that cannot open.
 */
#include "game/features/FeatureUnlockWindow.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/features/FeatureUnlockConfig.h"
#include "game/interfaces/IFeatureUnlockService.h"
#include "game/interfaces/ITranslationService.h"
#include "game/shared/Window.h"

namespace game {

void FeatureUnlockWindow::Construct(IFeatureUnlockService& service, ITranslationService& translationService) {
    _translationService = &translationService;
    _windowCached = GetComponent<Window>();
    if (!_windowCached)
        engine::log::Error("FeatureUnlockWindow \"{}\": no Window on its object; features are not announced",
                           GetGameObject().GetName());
    else
        service.RegisterWindow(*this);
}

void FeatureUnlockWindow::ShowFeatureUnlock(const FeatureUnlockConfig& featureConfig) {
    // Label, picture and Window are each optional here; without a translation service the label
    // shows the raw translation code.
    if (engine::TextLabel* label = featureNameLabel.Get())
        label->SetText(_translationService != nullptr
                           ? _translationService->GetTranslatedString(featureConfig.featureName)
                           : featureConfig.featureName);
    if (engine::Image* image = featureImage.Get())
        image->SetSpriteId(featureConfig.featureSprite);
    if (Window* window = _windowCached.Get())
        window->Open();
}

}  // namespace game
