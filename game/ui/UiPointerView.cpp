#include "game/ui/UiPointerView.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiPointer.h"

namespace game {

UiPointerView::UiPointerView() = default;
UiPointerView::~UiPointerView() = default;

void UiPointerView::Awake() {
    _pointer = std::make_unique<engine::UiPointer>(GetScenes());
}

void UiPointerView::Update() {
    engine::Engine* engine = GetEngine();
    if (engine == nullptr || !_pointer)
        return;
    const engine::Input& input = engine->GetInput();
    const engine::Vec2 screen(static_cast<float>(input.ScreenWidth()),
                              static_cast<float>(input.ScreenHeight()));
    // A press and its release may fall in one frame; the press comes first.
    if (input.PointerDown())
        _pointer->Down(input.PointerPosition(), screen);
    if (input.PointerUp())
        _pointer->Up(input.PointerPosition(), screen);
}

}  // namespace game
