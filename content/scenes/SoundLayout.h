#pragma once

namespace engine {
class GameObject;
}

namespace content {

/// The music, effects and vibration switches of the settings window, side by side in `slot`, each a
/// round button whose picture shows whether it is on, with its translated name under it.
void BuildSoundToggles(engine::GameObject& slot);

}  // namespace content
