#pragma once

#include <memory>

#include "engine/di/Injected.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"

namespace engine {
class UiPointer;
}

namespace game {

/// Hands the finger to the interface every frame, so a press that comes up over the button it went
/// down on taps that button.
class UiPointerView final : public engine::Component, public engine::Injected<UiPointerView> {
public:
    UiPointerView();
    ~UiPointerView() override;

protected:
    void Awake() override;
    void Update() override;

private:
    friend class engine::ContainerAccess;

    void Construct(const engine::Input& input);
    std::unique_ptr<engine::UiPointer> _pointer;
    const engine::Input* _input = nullptr;
};

}  // namespace game
