#pragma once

#include <span>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class FadingGroup;
class GameObject;
class Image;
class TextLabel;
}  // namespace engine

/// The pieces every window of the game is built from, so they share one look: rounded panels with
/// a soft shadow, raised buttons whose face sinks when pressed, pictures, and text with a rim that
/// reads over the track. Sizes are reference pixels of the portrait canvas.
namespace content::kit {

inline constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kInk{0.13f, 0.15f, 0.24f, 1.0f};
inline constexpr engine::Color kDim{0.04f, 0.05f, 0.12f, 0.6f};
inline constexpr engine::Color kPanel{1.0f, 0.98f, 0.95f, 1.0f};
inline constexpr engine::Color kPanelLine{0.9f, 0.87f, 0.82f, 1.0f};
/// The soft shadow a panel casts on what lies under it.
inline constexpr engine::Color kShadow{0.0f, 0.0f, 0.08f, 0.45f};
inline constexpr engine::Color kHudBack{0.06f, 0.08f, 0.18f, 0.55f};
inline constexpr engine::Color kTrack{1.0f, 1.0f, 1.0f, 0.25f};
inline constexpr engine::Color kGold{1.0f, 0.8f, 0.22f, 1.0f};
inline constexpr engine::Color kRim{0.05f, 0.06f, 0.14f, 0.9f};
/// The rays behind a prize: a won stage's crown, a new feature's picture.
inline constexpr engine::Color kShine{1.0f, 0.86f, 0.35f, 0.75f};
/// Small print over the track (the version), and what is still ahead on a track of marks.
inline constexpr engine::Color kFaint{1.0f, 1.0f, 1.0f, 0.6f};
/// What covers the whole game while an advert plays.
inline constexpr engine::Color kCurtain{0.04f, 0.05f, 0.12f, 0.96f};
/// Nothing at all: a tap target with nothing to show.
inline constexpr engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

/// A button's face and the darker base it stands on.
struct ButtonStyle {
    engine::Color face;
    engine::Color base;
};
inline constexpr ButtonStyle kGreen{{0.24f, 0.8f, 0.4f, 1.0f}, {0.1f, 0.54f, 0.25f, 1.0f}};
inline constexpr ButtonStyle kBlue{{0.27f, 0.58f, 0.98f, 1.0f}, {0.14f, 0.35f, 0.74f, 1.0f}};
inline constexpr ButtonStyle kGrey{{0.6f, 0.64f, 0.72f, 1.0f}, {0.4f, 0.43f, 0.52f, 1.0f}};
inline constexpr ButtonStyle kRed{{0.95f, 0.34f, 0.3f, 1.0f}, {0.66f, 0.16f, 0.16f, 1.0f}};
inline constexpr ButtonStyle kOrange{{1.0f, 0.62f, 0.2f, 1.0f}, {0.78f, 0.38f, 0.08f, 1.0f}};
/// A deep violet, unlike any confetti colour, so the win celebration alone brings the bright ones.
inline constexpr ButtonStyle kViolet{{0.55f, 0.32f, 0.8f, 1.0f}, {0.36f, 0.16f, 0.52f, 1.0f}};

/// Every colour above, faces and bases included: what the windows built from the kit may show.
std::span<const engine::Color> Palette();

/// How wide the dark rim of a text drawn over the track is, as a share of its line: wide enough to part
/// white words from a pale meadow or sand.
inline constexpr float kRimWidth = 0.09f;

/// The smallest type a caption of the kit is fitted to, in reference pixels: a long caption wraps onto
/// a second line before it shrinks below it.
inline constexpr float kSmallestType = 24.0f;

/// A rectangle anchored at one point of its parent (fractions), `position` from that point.
engine::GameObject& Element(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                            engine::Vec2 size, engine::Vec2 position = {0.0f, 0.0f});
/// A rectangle filling its parent, less `margin` on each side.
engine::GameObject& Fill(engine::GameObject& parent, const std::string& name,
                         engine::Vec2 margin = {0.0f, 0.0f});

/// A picture or colour that lets taps through to what lies under it.
engine::Image& Decor(engine::GameObject& object, engine::Color color, float cornerRadius = 0.0f);
/// The picture `content/icons/<spriteId>.svg` in its own colours (or tinted).
engine::Image& Icon(engine::GameObject& parent, const std::string& name, const std::string& spriteId,
                    engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 position = {0.0f, 0.0f},
                    engine::Color tint = kWhite);

/// Text; `rim` gives it the dark outline that keeps it readable over the track. A text that stands
/// over the world rather than on a panel, a plate or a button has it.
engine::TextLabel& Text(engine::GameObject& object, const std::string& text, float size,
                        engine::Color color = kInk, bool rim = false);
/// Text whose code is translated from the first language change on; `text` is the English until then.
engine::TextLabel& Translated(engine::GameObject& object, const std::string& code, const std::string& text,
                              float size, engine::Color color = kInk, bool rim = false);

/// Transparent and taking no input until its owner fades it in.
engine::FadingGroup& HiddenGroup(engine::GameObject& object);

/// A light rounded panel on a soft shadow; what is added to it lies on the panel.
engine::GameObject& Panel(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                          engine::Vec2 size, engine::Vec2 position = {0.0f, 0.0f});
/// A raised rounded button with nothing on it yet: what it shows goes on its "Face" child, which sinks
/// onto its base while pressed.
engine::Button& RaisedButton(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                             engine::Vec2 size, engine::Vec2 position, ButtonStyle style);
/// A raised rounded button with a translated caption and, when `icon` names one, a picture before
/// it. Its "Face" child sinks onto its base while pressed.
engine::Button& CaptionButton(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                              engine::Vec2 size, engine::Vec2 position, ButtonStyle style,
                              const std::string& code, const std::string& caption,
                              const std::string& icon = {});
/// A round raised button showing only a picture (settings) or a sign ("<", ">").
engine::Button& RoundButton(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                            float size, engine::Vec2 position, ButtonStyle style, const std::string& icon,
                            const std::string& sign = {});

}  // namespace content::kit
