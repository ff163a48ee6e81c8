/*
 * Draws a hand picture at the pointer, fading and shrinking it with each press. Awake finds the
 * interface parts, Construct stores the config and services, and Start applies the settings that
 * Update does not touch, such as rotation and sprite. Update then decides each frame whether the
 * picture is drawn, moves opacity and scale toward their pressed or released ends, and places the
 * hand. Both Start and Update do nothing until the config and the parts they use are present.
 */
#include "game/tutorial/CTRHandView.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/interfaces/IStagesService.h"
#include "game/interfaces/ITutorialService.h"
#include "game/tutorial/CTRHandConfig.h"

namespace game {

void CTRHandView::Awake() {
    _rectTransform = GetComponent<engine::UiRect>();
    _canvasGroup = GetComponent<engine::FadingGroup>();
    engine::Image* image = GetComponent<engine::Image>();
    // An image on this object is preferred; otherwise the first one found in the children serves
    // as the hand.
    if (image == nullptr) {
        const auto below = GetComponentsInChildren<engine::Image>(true);
        image = below.empty() ? nullptr : below.front();
    }
    _handImage = image;
    _canvas = GetComponentInParent<engine::Canvas>(true);
    if (!_rectTransform || !_canvasGroup || !_handImage || !_canvas)
        engine::log::Error(
            "CTRHandView \"{}\": needs a rectangle, a fading group and an image on its object "
            "and a canvas above it; the hand cursor stays hidden",
            GetGameObject().GetName());
}

void CTRHandView::Construct(const CTRHandConfig& config, const engine::Input& input, const engine::Time& time,
                            IStagesService& stagesService, ITutorialService& tutorialService) {
    _config = &config;
    _input = &input;
    _time = &time;
    _stagesService = &stagesService;
    _tutorialService = &tutorialService;
}

void CTRHandView::Start() {
    SetUpHand();
}

void CTRHandView::SetUpHand() {
    if (_config == nullptr || !_rectTransform || !_canvasGroup || !_handImage)
        return;
    const CTRHandConfig& config = *_config;
    _handImage->SetEnabled(HandWanted());
    // From the lower-left corner of its parent, where pointer positions are measured from too.
    _rectTransform->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    engine::Transform& transform = GetTransform();
    transform.SetLocalRotation(engine::math::FromEulerDegrees({0.0f, 0.0f, config.angle}));
    transform.SetLocalScale(engine::Vec3(config.scale));
    // Starts at the value Update settles on while nothing is pressed, so the hand does not fade in
    // or out on the first frames.
    _canvasGroup->SetAlpha(config.alwaysVisible ? 1.0f : 0.0f);
    // The hand sits right under the finger, so it must not take the taps meant for the interface
    // below it.
    _canvasGroup->SetInteractable(false);
    _canvasGroup->SetBlocksInput(false);
    _handImage->SetTapTarget(false);
    _handImage->SetSpriteId(config.hand);
}

// Reads the config and services unchecked, so callers test the config first. With showBelowStage
// 1, stage id 0 shows the hand and id 1 does not, unless showWhileTutorial is set and a tutorial
// is showing.
bool CTRHandView::HandWanted() const {
    const CTRHandConfig& config = *_config;
    if (!config.showHand)
        return false;
    return _stagesService->CurrentStageId() < config.showBelowStage ||
           (config.showWhileTutorial && _tutorialService->IsTutorialShowing());
}

void CTRHandView::Update() {
    if (_config == nullptr || !_rectTransform || !_canvasGroup || !_handImage || !_canvas)
        return;
    const CTRHandConfig& config = *_config;
    const float dt = _time->DeltaTime();
    const bool pressed = _input->PointerHeld();
    _handImage->SetEnabled(HandWanted());

    const float fade = dt * config.fadeSpeed;
    // Clamping keeps a long frame from overshooting. At fadeSpeed 5 a full fade takes 0.2 seconds,
    // and a press released early fades back from where it had got to.
    _canvasGroup->SetAlpha(
        engine::math::Clamp01(_canvasGroup->Alpha() + (pressed || config.alwaysVisible ? fade : -fade)));

    if (config.playTapAnimation) {
        const float step = dt * config.scaleSpeed;
        // Runs from 0 (released) to 1 (fully pressed) and blends the scale between the two. With
        // scale 1 and scaleAmount 0.8, a timer of 0.5 gives 1 + (0.8 - 1) * 0.5 = 0.9.
        _animateTimer = engine::math::Clamp01(_animateTimer + (pressed ? step : -step));
        GetTransform().SetLocalScale(
            engine::Vec3(config.scale * (1.0f + (config.scaleAmount - 1.0f) * _animateTimer)));
    }

    const engine::Vec2 screen{static_cast<float>(_input->ScreenWidth()),
                              static_cast<float>(_input->ScreenHeight())};
    // A screen without size would mean dividing by zero below; the hand keeps its last position,
    // while fade and scale have already advanced.
    if (screen.x <= 0.0f || screen.y <= 0.0f)
        return;
    // The canvas's own size in its reference pixels: the screen divided by its scale.
    const engine::Vec2 canvasSize = screen / _canvas->ScaleFactor(screen);
    const engine::Vec2 pointer = _input->PointerPosition();
    // Converts screen pixels to canvas units. On a 1000 by 2000 screen with scale factor 2 the
    // canvas is 500 by 1000, so a pointer at (250, 500) lands at (125, 250). This relies on the
    // lower-left anchors set in SetUpHand.
    _rectTransform->SetAnchoredPosition(
        {pointer.x / screen.x * canvasSize.x, pointer.y / screen.y * canvasSize.y});
}

}  // namespace game
