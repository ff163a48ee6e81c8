#pragma once

namespace game {

/// The kinds of id the game's records name, as binding lines declare them.
namespace asset {
inline constexpr const char* kTemplate = "template";
inline constexpr const char* kMaterial = "material";
inline constexpr const char* kScene = "scene";
/// A sound by its clip id ("theme-main-menu").
inline constexpr const char* kAudioClip = "audio clip";
/// A hardware key by its input-script name ("Escape").
inline constexpr const char* kKey = "key";
/// An interface picture by its sprite id: `<content>/icons/<id>.svg`.
inline constexpr const char* kPicture = "picture";
}  // namespace asset

}  // namespace game
