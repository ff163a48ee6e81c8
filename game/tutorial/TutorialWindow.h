#pragma once

#include <string>

#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/interfaces/ITranslationService.h"
#include "game/interfaces/ITutorialService.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

namespace game {

class Window;

/// The tutorial's window: a title, a text and a picture, shown by the tutorial service.
class TutorialWindow final : public engine::Component, public engine::Injected<TutorialWindow> {
public:
    /// Set when the layout is built.
    engine::Ref<engine::TextLabel> title;
    engine::Ref<engine::TextLabel> body;
    engine::Ref<engine::Image> icon;

    /// Writes the texts and the picture, then opens.
    void Show(const std::string& titleText, const std::string& bodyText, const std::string& iconSprite);
    void Show();
    void Close();
    bool IsOpened() const;

private:
    friend class engine::ContainerAccess;

    void Construct(ITutorialService& tutorialService, ITranslationService& translationService);

    engine::Ref<Window> _windowCached;
    ITranslationService* _translationService = nullptr;
};

}  // namespace game
