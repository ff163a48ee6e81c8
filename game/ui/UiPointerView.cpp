/*
 * Passes presses and releases from the input to a UI pointer, along with the current screen size.
 * Update waits until both the injected input and the pointer made in Awake exist.
 */
#include "game/ui/UiPointerView.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiPointer.h"

namespace game {

void UiPointerView::Construct(const engine::Input& input) {
    _input = &input;
}

// Both are defined here because the header only forward-declares UiPointer, and unique_ptr needs
// the complete type to delete it.
UiPointerView::UiPointerView() = default;
UiPointerView::~UiPointerView() = default;

void UiPointerView::Awake() {
    _pointer = std::make_unique<engine::UiPointer>(GetScenes());
}

void UiPointerView::Update() {
    if (_input == nullptr || !_pointer)
        return;
    const engine::Input& input = *_input;
    const engine::Vec2 screen(static_cast<float>(input.ScreenWidth()),
                              static_cast<float>(input.ScreenHeight()));
    // A press and its release may fall in one frame; the press comes first.
    if (input.PointerDown())
        _pointer->Down(input.PointerPosition(), screen);
    if (input.PointerUp())
        _pointer->Up(input.PointerPosition(), screen);
}

}  // namespace game
