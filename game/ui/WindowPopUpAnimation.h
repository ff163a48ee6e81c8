#pragma once

#include "engine/core/Connections.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class Window;

/// Slides a window's content up into place when the window opens and down when it closes. Unlike the
/// fade it runs in scaled time, so it stands still while the game is paused.
class WindowPopUpAnimation final : public engine::Component, public engine::Injected<WindowPopUpAnimation> {
public:
    /// Per second: the slide takes a tenth of a second.
    static constexpr float kAnimationSpeed = 10.0f;
    /// Interface units the content sits below its place when hidden.
    static constexpr float kPositionDisplacement = 30.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    friend class engine::ContainerAccess;

    void Construct(const engine::Time& time);
    void OnWindowOpened();
    void OnWindowClosed();

    engine::Transform* _transformCached = nullptr;
    engine::Ref<Window> _parentWindow;
    engine::Vec3 _startingLocalPosition{0.0f};
    bool _animating = false;
    bool _showing = false;
    // 0 = fully down, 1 = in place.
    float _animationTimer = 0.0f;
    const engine::Time* _time = nullptr;
    engine::Connections _connections;
};

}  // namespace game
