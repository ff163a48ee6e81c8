/*
 * Opens and closes the Window on its own object: Awake looks it up once, and SetState then drives
 * it through that reference.
 */
#include "game/progression/UnlockableTabView.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/shared/Window.h"

namespace game {

void UnlockableTabView::Awake() {
    _windowCached = GetComponent<Window>();
    if (!_windowCached)
        engine::log::Error("UnlockableTabView \"{}\": no Window on its object; the page never shows",
                           GetGameObject().GetName());
}

void UnlockableTabView::SetState(bool isActive) {
    Window* window = _windowCached.Get();
    // Without a window, or with nothing to change, the call ends here.
    if (window == nullptr || window->IsOpened() == isActive)
        return;
    if (isActive)
        window->Open();
    else
        window->Close();
}

}  // namespace game
