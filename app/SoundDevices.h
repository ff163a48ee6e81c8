#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace app {

/// Plays the game's sound through the sound card (the soundfont authored in content) and vibrates
/// through the first rumble-capable device. Without a sound card the game runs silent, with one
/// warning; without a rumble device vibration reads as unsupported.
void UseSoundDevices(engine::Engine& engine, const std::string& contentDir);

}  // namespace app
