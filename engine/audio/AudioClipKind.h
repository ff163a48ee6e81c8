#pragma once

namespace engine {

/// How a clip is decoded and which volume it follows: effects are sampled sounds (WAV, OGG) that
/// overlap on mixer channels; music (MIDI) plays on the one music stream, rendered by a soundfont.
enum class AudioClipKind { Effect, Music };

const char* ToString(AudioClipKind kind);

}  // namespace engine
