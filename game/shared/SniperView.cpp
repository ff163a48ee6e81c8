#include "game/shared/SniperView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

void SniperView::Awake() {
    transformCached = &GetTransform();
    gameObjectCached = &GetGameObject();
    if (bulletPosition == nullptr)
        bulletPosition = transformCached;
    _startRotation = transformCached->LocalRotation();
}

void SniperView::OnEnable() {
    // Always from the resting pose, never from wherever an interrupted turn stopped.
    _aim.Kill();
    transformCached->SetLocalRotation(_startRotation);
    if (_tweens != nullptr)
        _aim = _tweens->RotateLocalTo(*transformCached, engine::math::FromEulerDegrees(endRotation),
                                      kAimSeconds);
}

void SniperView::OnDisable() {
    // A hidden gun keeps the pose its turn had reached.
    _aim.Kill();
}

}  // namespace game
