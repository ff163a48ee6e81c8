/*
 * Fills a title, a body text and a picture, then opens the Window on the same object. Construct
 * registers with the tutorial service only when that Window exists. The service then calls Show
 * for a step, asks IsOpened on each tick while the step is showing, and calls Close when it ends.
 */
#include "game/tutorial/TutorialWindow.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/interfaces/ITranslationService.h"
#include "game/interfaces/ITutorialService.h"
#include "game/shared/Window.h"

namespace game {

void TutorialWindow::Construct(ITutorialService& tutorialService, ITranslationService& translationService) {
    _translationService = &translationService;
    _windowCached = GetComponent<Window>();
    if (!_windowCached)
        engine::log::Error("TutorialWindow \"{}\": no Window on its object; the tutorial shows no window",
                           GetGameObject().GetName());
    else
        tutorialService.RegisterWindow(*this);
}

void TutorialWindow::Show(const std::string& titleText, const std::string& bodyText,
                          const std::string& iconSprite) {
    // A step's texts are codes of the translation table; one the table lacks shows as written.
    if (engine::TextLabel* label = title.Get())
        label->SetText(_translationService->GetTranslatedString(titleText));
    if (engine::TextLabel* label = body.Get())
        label->SetText(_translationService->GetTranslatedString(bodyText));
    // Each reference is checked on its own, so a layout without a picture still gets its texts and
    // opens.
    if (engine::Image* image = icon.Get())
        image->SetSpriteId(iconSprite);
    Show();
}

// Opens the window with whatever content it already holds.
void TutorialWindow::Show() {
    if (Window* window = _windowCached.Get())
        window->Open();
}

void TutorialWindow::Close() {
    if (Window* window = _windowCached.Get())
        window->Close();
}

// A missing window reads as closed, so the service does not count it as a surface on screen.
bool TutorialWindow::IsOpened() const {
    const Window* window = _windowCached.Get();
    return window != nullptr && window->IsOpened();
}

}  // namespace game
