/*
 * Shows the warning digits on a label that grows in with the first, punches on the following ones
 * and shrinks away at zero. OnWarningDigit does all of this, and the counting flag it keeps
 * between calls tells a first digit from a later one. Size is what hides the label, so its text
 * may stay behind at scale 0.
 */
#include "game/ui/LightCountdownTextView.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextLabel.h"
#include "game/interfaces/ILightService.h"

namespace game {

void LightCountdownTextView::Awake() {
    _transformCached = &GetTransform();
    _text = GetComponent<engine::TextLabel>();
    if (!_text)
        engine::log::Error("LightCountdownTextView \"{}\": no text label on its object",
                           GetGameObject().GetName());
    // Invisible until the first digit grows it.
    _transformCached->SetLocalScale(engine::Vec3(0.0f));
}

void LightCountdownTextView::Construct(ILightService& lightService, engine::Tweens& tweens) {
    _tweens = &tweens;
    _lightService = &lightService;
    _connections.Add(_lightService->OnWarningDigit().Connect(this, &LightCountdownTextView::OnWarningDigit));
}

void LightCountdownTextView::OnWarningDigit(int digit) {
    // Read before the flag is overwritten below. For 3, 2, 1, 0 it is true at 3, so that digit
    // grows in, and false at 2 and 1, which punch; the 0 clears the flag, so the next countdown
    // grows in again.
    const bool first = !_isCountingDown;
    _number = digit;
    _isCountingDown = digit > 0;
    if (digit <= 0) {
        // "0" is never shown: the counter shrinks away as "STOP!" takes over.
        if (_tweens != nullptr) {
            // A grow or punch still running would go on writing the scale against the shrink.
            _tweens->Kill(_transformCached);
            _tweens->ScaleTo(*_transformCached, 0.0f, kDuration);
        }
        return;
    }
    if (engine::TextLabel* text = _text.Get())
        text->SetText(std::to_string(digit));
    // The text, number and flag are already up to date here; without tweens just the animation is
    // left out.
    if (_tweens == nullptr)
        return;
    // A countdown restarted mid-way must not fight the shrink of the previous one.
    _tweens->Kill(_transformCached);
    if (first)
        _tweens->ScaleTo(*_transformCached, 1.0f, kDuration);
    else {
        // The killed tween may have left the scale part way, so the punch is given full size to
        // start from and come back to.
        _transformCached->SetLocalScale(engine::Vec3(1.0f));
        _tweens->PunchScale(*_transformCached, engine::Vec3(kScale, kScale, 0.0f), kDuration, 10, 1.0f);
    }
}

}  // namespace game
