#pragma once

#include "engine/core/Time.h"
#include "engine/di/Injected.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"

namespace game {

class Window;

/// Opens and closes the record editor's window with F1, or with three quick taps in the top-left
/// corner of the screen, so a developer on a phone can reach it too.
class ScriptableInspectorToggle final : public engine::Component,
                                        public engine::Injected<ScriptableInspectorToggle> {
public:
    /// The corner's side, as a fraction of the screen's shorter side.
    static constexpr float kCornerFraction = 0.12f;
    /// Longest pause, in real seconds, between two taps of the three.
    static constexpr double kTapInterval = 0.6;

protected:
    void Awake() override;
    void Update() override;

private:
    friend class engine::ContainerAccess;

    void Construct(const engine::Input& input, const engine::Time& time);
    bool TappedCorner() const;
    void Toggle();

    Window* _window = nullptr;
    const engine::Input* _input = nullptr;
    const engine::Time* _time = nullptr;
    int _taps = 0;
    double _lastTap = 0.0;
};

}  // namespace game
