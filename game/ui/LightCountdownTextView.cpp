#include "game/ui/LightCountdownTextView.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextLabel.h"
#include "game/interfaces/ILightService.h"

namespace game {

namespace {
constexpr int kStartNumber = 3;
// Numbers per second of scaled time.
constexpr float kCountRate = 2.0f;
}  // namespace

void LightCountdownTextView::Awake() {
    _transformCached = &GetTransform();
    _text = GetComponent<engine::TextLabel>();
    if (!_text)
        engine::log::Error("LightCountdownTextView \"{}\": no text label on its object",
                           GetGameObject().GetName());
    _transformCached->SetLocalScale(engine::Vec3(0.0f));
}

void LightCountdownTextView::Construct(ILightService& lightService, const engine::Time& time,
                                       engine::Tweens& tweens) {
    _time = &time;
    _tweens = &tweens;
    _lightService = &lightService;
    _connections.Add(_lightService->OnStartBlinking().Connect(this, &LightCountdownTextView::ScaleUp));
}

void LightCountdownTextView::ScaleUp() {
    if (_tweens != nullptr) {
        // A countdown restarted mid-way must not fight the shrink of the previous one.
        _tweens->Kill(_transformCached);
        _tweens->ScaleTo(*_transformCached, 1.0f, kDuration);
    }
    _number = kStartNumber;
    _numberFloat = static_cast<float>(kStartNumber);
    _isCountingDown = true;
    SetText(false);
}

void LightCountdownTextView::Update() {
    if (!_isCountingDown || _time == nullptr)
        return;
    _numberFloat -= kCountRate * _time->DeltaTime();
    Countdown();
}

void LightCountdownTextView::Countdown() {
    const int next = _number - 1;
    if (_numberFloat > static_cast<float>(next))
        return;
    _number = next;
    if (next > 0) {
        SetText(true);
        return;
    }
    _isCountingDown = false;
    if (_tweens != nullptr) {
        _tweens->Kill(_transformCached);
        _tweens->ScaleTo(*_transformCached, 0.0f, kDuration);
    }
}

void LightCountdownTextView::SetText(bool scale) {
    if (engine::TextLabel* text = _text.Get())
        text->SetText(std::to_string(_number));
    if (scale && _tweens != nullptr)
        _tweens->PunchScale(*_transformCached, engine::Vec3(kScale, kScale, 0.0f), kDuration, 10, 1.0f);
}

}  // namespace game
