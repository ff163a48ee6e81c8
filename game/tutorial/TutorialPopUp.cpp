/*
 * Puts a translated text on a label and opens or closes the Window on the same object. Construct
 * registers the pop-up with the tutorial service only when that Window exists, so the service
 * never gets a pop-up that had nothing to open.
 */
#include "game/tutorial/TutorialPopUp.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "game/interfaces/ITranslationService.h"
#include "game/interfaces/ITutorialService.h"
#include "game/shared/Window.h"

namespace game {

void TutorialPopUp::Construct(ITutorialService& tutorialService, ITranslationService& translationService) {
    _translationService = &translationService;
    _windowCached = GetComponent<Window>();
    if (!_windowCached)
        engine::log::Error("TutorialPopUp \"{}\": no Window on its object; the tutorial shows no pop-up",
                           GetGameObject().GetName());
    else
        tutorialService.RegisterPopUp(*this);
}

void TutorialPopUp::Show(const std::string& text) {
    // A translation code, or a text the table lacks, shown as written.
    if (engine::TextLabel* shown = label.Get())
        shown->SetText(_translationService->GetTranslatedString(text));
    if (Window* window = _windowCached.Get())
        window->Open();
}

void TutorialPopUp::Close() {
    if (Window* window = _windowCached.Get())
        window->Close();
}

// A missing window reads as closed. The service relies on this to end a showing step once no
// surface it put up is open.
bool TutorialPopUp::IsOpened() const {
    const Window* window = _windowCached.Get();
    return window != nullptr && window->IsOpened();
}

}  // namespace game
