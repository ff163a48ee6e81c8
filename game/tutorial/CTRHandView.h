#pragma once

#include "engine/core/Time.h"
#include "engine/di/Injected.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/interfaces/IStagesService.h"
#include "game/interfaces/ITutorialService.h"
#include "game/tutorial/CTRHandConfig.h"

namespace engine {
class Canvas;
class FadingGroup;
class Image;
class UiRect;
}  // namespace engine

namespace game {

/// A hand that follows the finger on screen and shrinks while it presses, so that touches show on a
/// recording. Its fade and press animation count scaled time, so they stand still while a step pauses.
class CTRHandView final : public engine::Component, public engine::Injected<CTRHandView> {
public:
    /// 0 (hidden) to 1 (pressed all the way).
    float AnimateTimer() const { return _animateTimer; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    friend class engine::ContainerAccess;

    void Construct(const CTRHandConfig& config, const engine::Input& input, const engine::Time& time,
                   IStagesService& stagesService, ITutorialService& tutorialService);
    void SetUpHand();
    bool HandWanted() const;

    const CTRHandConfig* _config = nullptr;
    const engine::Input* _input = nullptr;
    const engine::Time* _time = nullptr;
    IStagesService* _stagesService = nullptr;
    ITutorialService* _tutorialService = nullptr;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::UiRect> _rectTransform;
    engine::Ref<engine::FadingGroup> _canvasGroup;
    engine::Ref<engine::Image> _handImage;
    float _animateTimer = 0.0f;
};

}  // namespace game
