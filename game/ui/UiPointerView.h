#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace engine {
class UiPointer;
}

namespace game {

/// Hands the finger to the interface every frame, so a press that comes up over the button it went
/// down on taps that button.
class UiPointerView final : public engine::Component {
public:
    UiPointerView();
    ~UiPointerView() override;

protected:
    void Awake() override;
    void Update() override;

private:
    std::unique_ptr<engine::UiPointer> _pointer;
};

}  // namespace game
