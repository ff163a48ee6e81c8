#pragma once

namespace engine {
class Button;
}

namespace content {

/// Which tap sound a button makes: positive for confirm, start and continue; negative for close, back
/// and no; purchase for buying.
enum class TapSound { Positive, Negative, Purchase };

/// Makes a tappable button sound (`SfxButton`) and vibrate (`HapticFeedbackButton`) on every click.
/// Call it on each button while a layout is built, before the services are composed, so its sound
/// component is injected with the rest of the scene.
void AddTapFeedback(engine::Button& button, TapSound sound = TapSound::Positive);

}  // namespace content
