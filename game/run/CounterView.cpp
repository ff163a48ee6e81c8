#include "game/run/CounterView.h"

#include <string>

#include "engine/render/TextLabel3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

void CounterView::Awake() {
    CacheReferences();
}

void CounterView::CacheReferences() {
    if (transformCached == nullptr)
        transformCached = &GetTransform();
    if (gameObjectCached == nullptr)
        gameObjectCached = &GetGameObject();
    // A template may add its label after this component, so look again until found.
    if (textMeshCached == nullptr)
        textMeshCached = GetGameObject().GetComponentInChildren<engine::TextLabel3D>(true);
}

void CounterView::SetCount(int count) {
    CacheReferences();
    if (textMeshCached == nullptr || _count == count)
        return;
    _count = count;
    textMeshCached->SetText(std::to_string(count));
}

void CounterView::SetShown(bool shown) {
    // A punch cut short by the end of a stage must not carry its size or colour into the next.
    if (_restScale && transformCached != nullptr) {
        transformCached->SetLocalScale(*_restScale);
        if (textMeshCached != nullptr)
            textMeshCached->SetColor(_restColor);
    }
    GetGameObject().SetActive(shown);
}

void CounterView::Punch(engine::Tweens& tweens, bool grew) {
    CacheReferences();
    if (!_restScale) {
        _restScale = transformCached->LocalScale();
        if (textMeshCached != nullptr)
            _restColor = textMeshCached->GetColor();
    }
    // A punch on a punch starts again from rest, so gate after gate never grows the counter for good.
    tweens.Kill(transformCached);
    transformCached->SetLocalScale(*_restScale);
    tweens.PunchScale(*transformCached, *_restScale * kPunch, kPunchSeconds, 3, 0.5f);
    if (textMeshCached == nullptr)
        return;
    engine::TextLabel3D* text = textMeshCached;
    tweens.Kill(text);
    text->SetColor(grew ? kGrewColor : kShrankColor);
    tweens.To<engine::Color>(
        text, [text] { return text->GetColor(); }, [text](engine::Color c) { text->SetColor(c); }, _restColor,
        kPunchSeconds * 1.5f);
}

bool CounterView::IsShown() const {
    return GetGameObject().ActiveSelf();
}

}  // namespace game
