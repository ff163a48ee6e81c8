/*
 * Pairs a press with its release by running the hit test at both ends and comparing the elements
 * found. Down remembers and marks the element; Up clears both before deciding whether to call
 * OnTap.
 */
#include "engine/ui/UiPointer.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiLayout.h"

namespace engine {

void UiPointer::Down(const Vec2& position, const Vec2& screenSize) {
    // A second Down without an Up must not leave the earlier element drawn pressed.
    if (Selectable* previous = _pressed.Get())
        previous->SetPressed(false);
    Selectable* pressed = UiHitTest::FindSelectable(_scenes, position, screenSize);
    if (pressed)
        pressed->SetPressed(true);
    _pressed = Ref<Selectable>(pressed);
}

Selectable* UiPointer::Up(const Vec2& position, const Vec2& screenSize) {
    Selectable* pressed = _pressed.Get();
    _pressed.Reset();
    if (pressed)
        pressed->SetPressed(false);
    // The fresh search also drops the tap if the element stopped being interactable during the
    // press.
    if (!pressed || UiHitTest::FindSelectable(_scenes, position, screenSize) != pressed)
        return nullptr;
    pressed->OnTap();
    return pressed;
}

Selectable* UiPointer::Tap(const Vec2& position, const Vec2& screenSize) {
    Down(position, screenSize);
    return Up(position, screenSize);
}

bool UiPointer::TapButton(const Button& button, const Vec2& screenSize) {
    const Vec2 centre = UiLayout::Of(button.GetGameObject(), screenSize).OnScreen().Center();
    // Another element found at the centre receives the tap and acts, though the result is false.
    return Tap(centre, screenSize) == &button;
}

}  // namespace engine
