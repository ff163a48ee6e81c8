/*
 * Fades a group in when a stage starts or the red light ends, and out when the joystick is pushed
 * far enough sideways. _isOpened holds the state being faded to and is set as the fade begins, so
 * repeated events do not restart it.
 */
#include "game/tutorial/TutorialView.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadingGroup.h"
#include "game/interfaces/ILightService.h"
#include "game/interfaces/IPlayerControlService.h"
#include "game/interfaces/IStagesService.h"

namespace game {

void TutorialView::Awake() {
    _group = GetComponent<engine::FadingGroup>();
    if (!_group)
        engine::log::Error(
            "TutorialView \"{}\": no fading group on its object; the steering hint never shows",
            GetGameObject().GetName());
}

void TutorialView::Construct(ILightService& lightService, IStagesService& stagesService,
                             IPlayerControlService& controlService, engine::Tweens& tweens) {
    _tweens = &tweens;
    _connections.Add(lightService.OnEndRedLight().Connect(this, &TutorialView::ShowGroup));
    _connections.Add(stagesService.OnStageStarted().Connect(this, &TutorialView::ShowOnStart));
    _connections.Add(controlService.OnJoystick().Connect(this, &TutorialView::HideIfMovedEnough));
}

void TutorialView::ShowGroup() {
    engine::FadingGroup* group = _group.Get();
    if (_isOpened || group == nullptr || _tweens == nullptr)
        return;
    _isOpened = true;
    // A fade still running the other way is stopped first, or the two would work against each
    // other on the same group.
    _tweens->Kill(group);
    _tweens->FadeTo(*group, 1.0f, kDuration);
}

void TutorialView::ShowOnStart(int /*stageId*/) {
    ShowGroup();
}

void TutorialView::HideIfMovedEnough(engine::Vec3 direction) {
    engine::FadingGroup* group = _group.Get();
    // Either side counts: an x of -0.3 hides the hint, while 0.1 leaves it.
    if (!_isOpened || std::fabs(direction.x) < kThreshold || group == nullptr)
        return;
    _isOpened = false;
    // _tweens needs no check here, because _isOpened becomes true only after ShowGroup has found
    // it set.
    _tweens->Kill(group);
    _tweens->FadeTo(*group, 0.0f, kDuration);
}

}  // namespace game
