#include "game/run/CounterView.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/render/TextLabel3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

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
    if (!_restColorTaken && textMeshCached != nullptr) {
        _restColorTaken = true;
        _restColor = textMeshCached->GetColor();
    }
}

void CounterView::Paint(engine::Color color) {
    if (textMeshCached != nullptr)
        textMeshCached->SetColor({color.r, color.g, color.b, color.a * _kept});
}

void CounterView::SetFade(float kept) {
    CacheReferences();
    kept = engine::math::Clamp01(kept);
    if (kept == _kept)
        return;
    _kept = kept;
    // A running punch paints its own colour on its next step.
    if (_punchElapsed < 0.0f)
        Paint(_restColor);
}

void CounterView::SetCount(int count) {
    CacheReferences();
    // Without a label the count is not stored, so the same number is still written once a label
    // turns up.
    if (textMeshCached == nullptr || _count == count)
        return;
    _count = count;
    textMeshCached->SetText(std::to_string(count));
}

void CounterView::SetShown(bool shown) {
    // A punch cut short by the end of a stage must not carry its size or colour into the next.
    _punchElapsed = -1.0f;
    if (_restScale && transformCached != nullptr) {
        transformCached->SetLocalScale(*_restScale);
        Paint(_restColor);
    }
    GetGameObject().SetActive(shown);
}

void CounterView::Punch(bool grew) {
    CacheReferences();
    if (!_restScale)
        _restScale = transformCached->LocalScale();
    // A punch on a punch starts again from rest, so gate after gate never grows the counter for good.
    _flashColor = grew ? kGrewColor : kShrankColor;
    _punchElapsed = 0.0f;
    AdvancePunch(0.0f);
}

void CounterView::AdvancePunch(float seconds) {
    if (_punchElapsed < 0.0f || !_restScale || transformCached == nullptr)
        return;
    _punchElapsed += seconds;
    const float colourSeconds = kPunchSeconds * 1.5f;
    if (_punchElapsed >= colourSeconds) {
        _punchElapsed = -1.0f;
        transformCached->SetLocalScale(*_restScale);
        Paint(_restColor);
        return;
    }
    // One swell up to 1 + kPunch and back, then the colour eases home a little after.
    const float t = std::min(_punchElapsed / kPunchSeconds, 1.0f);
    transformCached->SetLocalScale(*_restScale * (1.0f + kPunch * std::sin(t * std::numbers::pi_v<float>)));
    const float k = _punchElapsed / colourSeconds;
    const auto mix = [k](float from, float to) { return from + (to - from) * k; };
    Paint({mix(_flashColor.r, _restColor.r), mix(_flashColor.g, _restColor.g),
           mix(_flashColor.b, _restColor.b), mix(_flashColor.a, _restColor.a)});
}

bool CounterView::IsShown() const {
    return GetGameObject().ActiveSelf();
}

}  // namespace game
