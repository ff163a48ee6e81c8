#include "content/scenes/TapFeedback.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/audio/SfxButton.h"
#include "game/haptics/HapticFeedbackButton.h"
#include "game/interfaces/ISfxService.h"

namespace content {

void AddTapFeedback(engine::Button& button, TapSound sound) {
    engine::GameObject& object = button.GetGameObject();
    // A second call only changes the sound, so a builder may call it on a button another has set up.
    auto* sfx = object.GetComponent<game::SfxButton>();
    if (sfx == nullptr)
        sfx = &object.AddComponent<game::SfxButton>();
    sfx->isPositive = sound == TapSound::Positive;
    sfx->isNegative = sound == TapSound::Negative;
    sfx->isPurchase = sound == TapSound::Purchase;
    if (object.GetComponent<game::HapticFeedbackButton>() == nullptr)
        object.AddComponent<game::HapticFeedbackButton>();
}

}  // namespace content
