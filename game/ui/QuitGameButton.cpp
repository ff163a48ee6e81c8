#include "game/ui/QuitGameButton.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "game/ui/ButtonLookup.h"

namespace game {

void QuitGameButton::Awake() {
    _button = OwnButton(*this, "QuitGameButton");
    if (engine::Button* button = _button.Get())
        button->OnClick().Subscribe(this, &QuitGameButton::OnButtonClicked);
}

void QuitGameButton::OnDestroy() {
    if (engine::Button* button = _button.Get())
        button->OnClick().Unsubscribe(this, &QuitGameButton::OnButtonClicked);
}

void QuitGameButton::OnButtonClicked() {
    if (engine::Engine* engine = GetEngine())
        engine->GetApplication().Quit();
}

}  // namespace game
