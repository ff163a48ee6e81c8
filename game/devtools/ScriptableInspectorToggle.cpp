/*
 * Polls input each frame and switches the Window on the same object between open and closed. F1
 * does so at once; taps are counted in _taps and _lastTap until three in a row have landed in the
 * corner.
 */
#include "game/devtools/ScriptableInspectorToggle.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "game/shared/Window.h"

namespace game {

void ScriptableInspectorToggle::Awake() {
    _window = GetComponent<Window>();
}

void ScriptableInspectorToggle::Construct(const engine::Input& input, const engine::Time& time) {
    _input = &input;
    _time = &time;
}

// On a 1080 by 1920 screen the side is 0.12 * 1080 = 129.6, so a tap counts when x <= 129.6 and y
// >= 1790.4.
bool ScriptableInspectorToggle::TappedCorner() const {
    const float side =
        kCornerFraction * static_cast<float>(std::min(_input->ScreenWidth(), _input->ScreenHeight()));
    const engine::Vec2 at = _input->PointerPosition();
    // Positions count from the bottom-left.
    return at.x <= side && at.y >= static_cast<float>(_input->ScreenHeight()) - side;
}

void ScriptableInspectorToggle::Update() {
    if (_input == nullptr || _time == nullptr || _window == nullptr)
        return;
    if (_input->KeyDown(engine::Key::F1)) {
        _taps = 0;
        Toggle();
        return;
    }
    if (!_input->PointerDown())
        return;
    // Only three taps in a row count: one anywhere else starts the count afresh.
    if (!TappedCorner()) {
        _taps = 0;
        return;
    }
    const double now = _time->RealTime();
    // The limit applies to each pause, not to the whole run: taps at 10.0, 10.5 and 11.0 count 1,
    // 2, 3 and toggle. A second tap at 10.7 would come too late and count as 1.
    _taps = _taps > 0 && now - _lastTap <= kTapInterval ? _taps + 1 : 1;
    _lastTap = now;
    if (_taps == 3) {
        _taps = 0;
        Toggle();
    }
}

void ScriptableInspectorToggle::Toggle() {
    if (_window->IsOpened())
        _window->Close();
    else
        _window->Open();
}

}  // namespace game
