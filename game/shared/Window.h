#pragma once

#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "engine/di/Injected.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Component.h"

namespace engine {
class FadingGroup;
}

namespace game {

/// One screen of the interface. It shows and hides its content only by fading the group on its own
/// object, never by switching objects off: a closed window is a transparent group that takes no input.
/// Fades run in unscaled time, so windows still open and close while the game is paused.
class Window final : public engine::Component, public engine::Injected<Window> {
public:
    /// Fade speed: the whole opacity range in a third of a second.
    static constexpr float kAnimationSpeed = 3.0f;

    /// Starts open (fading in over the first third of a second).
    bool openOnStart = false;

    /// Raised by Open() only; the delayed open raises nothing.
    engine::Subscribable<>& Opened() { return _opened; }
    /// Raised by both forms of Close, at the call.
    engine::Subscribable<>& Closed() { return _closed; }

    bool IsOpened() const { return _isOpened; }

    /// Takes input at once and fades in from transparent, even when already open.
    void Open();
    /// Stays transparent for `delay` seconds, then fades in; takes input only once fully opaque.
    void Open(float delay);
    /// Stops taking input at once and fades out from the opacity it has; a closed window stays unseen.
    void Close();
    /// Stops taking input at once but stays fully visible for `delay` seconds before fading out.
    void Close(float delay);

    /// The fade position; the opacity is this clamped to 0..1. For tests and tools.
    float AnimationTimer() const { return _animationTimer; }

protected:
    void Awake() override;
    void Update() override;

private:
    friend class engine::ContainerAccess;

    void Construct(const engine::Time& time, const engine::Prefs& prefs);
    void SetTakesInput(bool takesInput);

    engine::Event<> _opened;
    engine::Event<> _closed;
    engine::FadingGroup* _canvasGroup = nullptr;
    bool _isOpened = false;
    // Not clamped: below 0 it delays a fade-in, above 1 a fade-out.
    float _animationTimer = 0.0f;
    const engine::Time* _time = nullptr;
    const engine::Prefs* _prefs = nullptr;
};

}  // namespace game
