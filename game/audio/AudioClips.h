#pragma once

#include <memory>
#include <string>

namespace engine {
class Assets;
class Audio;
class AudioClip;
}  // namespace engine

namespace game {

/// The clip a record names, decoded ahead of its first play; null for an empty id. Content checks the
/// ids when it loads, so an unknown one only reaches here from a hand-made record (one error line). A
/// file that cannot be read is warned about by the audio backend, once, and then plays silently.
std::shared_ptr<engine::AudioClip> LoadClip(engine::Assets& assets, engine::Audio& audio,
                                            const std::string& id, const char* where);

}  // namespace game
