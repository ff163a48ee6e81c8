#pragma once

#include <string>

#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/interfaces/ITranslationService.h"
#include "game/interfaces/ITutorialService.h"

namespace engine {
class TextLabel;
}

namespace game {

class Window;

/// The tutorial's short pop-up text, shown by the tutorial service.
class TutorialPopUp final : public engine::Component, public engine::Injected<TutorialPopUp> {
public:
    /// Set when the layout is built.
    engine::Ref<engine::TextLabel> label;

    /// Writes the text, then opens.
    void Show(const std::string& text);
    void Close();
    bool IsOpened() const;

private:
    friend class engine::ContainerAccess;

    void Construct(ITutorialService& tutorialService, ITranslationService& translationService);

    engine::Ref<Window> _windowCached;
    ITranslationService* _translationService = nullptr;
};

}  // namespace game
