/*
 * Builds interface parts by adding child objects and components to a parent the caller passes in.
 * The small builders place a rectangle or put one image or text on it, and the larger ones combine
 * them: a captioned button starts as a raised button, then puts its icon and caption on the child
 * named "Face". No state is kept between calls. The returned references let the caller go on
 * adjusting what was just built.
 */
#include "content/scenes/InterfaceKit.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
// Injecting a component names its services, so their types are complete here.
#include "game/interfaces/ITranslationService.h"
#include "game/translation/TranslatableUILabel.h"

namespace content::kit {

namespace {

using engine::GameObject;
using engine::Vec2;

// How far a button's face stands above its base, and the corner of panels.
constexpr float kLift = 16.0f;
constexpr float kPanelRadius = 56.0f;
// The share of its font size a caption may shrink to: 64 goes down to 51.2. Only buttons about 83
// high or more stay above kSmallestType, since (83 - 16) * 0.45 * 0.8 is 24.1.
constexpr float kCaptionMinScale = 0.8f;

// Scales the three colour channels and keeps alpha, so a see-through colour stays equally
// see-through. Nothing is clamped: `share` is expected between 0 and 1.
engine::Color Darker(engine::Color c, float share) {
    return engine::Color{c.r * share, c.g * share, c.b * share, c.a};
}

/// The face of a raised button: it fills the button above the strip of base that shows under it.
GameObject& Face(GameObject& button, ButtonStyle style, float radius) {
    // CaptionButton finds this child by its name, so the two must change together.
    GameObject& face = button.CreateChild("Face");
    auto& rect = face.AddComponent<engine::UiRect>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // With stretched anchors the size is a difference from the parent's. A button 170 high gets a
    // face 154 high, and moving it up by 8 puts the whole 16 of base at the bottom.
    rect.SetSize({0.0f, -kLift});
    rect.SetAnchoredPosition({0.0f, kLift * 0.5f});
    Decor(face, style.face, radius);
    return face;
}

// Kept by hand: a colour or style added to the header must be added here too, or Palette() won't
// report it.
constexpr engine::Color kPaletteColors[] = {
    kWhite,      kInk,         kDim,         kPanel,       kPanelLine,   kShadow,    kHudBack,
    kTrack,      kGold,        kRim,         kShine,       kFaint,       kCurtain,   kClear,
    kGreen.face, kGreen.base,  kBlue.face,   kBlue.base,   kGrey.face,   kGrey.base, kRed.face,
    kRed.base,   kOrange.face, kOrange.base, kViolet.face, kViolet.base,
};

}  // namespace

std::span<const engine::Color> Palette() {
    return kPaletteColors;
}

GameObject& Element(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 position) {
    GameObject& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<engine::UiRect>();
    // Both anchors on one point make the size absolute, whatever the parent measures.
    rect.SetAnchors(anchor, anchor);
    rect.SetSize(size);
    rect.SetAnchoredPosition(position);
    return object;
}

GameObject& Fill(GameObject& parent, const std::string& name, Vec2 margin) {
    GameObject& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<engine::UiRect>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The margin counts twice, once for each side: {30, 12} makes the rectangle 60 narrower and 24
    // lower than its parent.
    rect.SetSize(-2.0f * margin);
    return object;
}

engine::Image& Decor(GameObject& object, engine::Color color, float cornerRadius) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetCornerRadius(cornerRadius);
    // A caller that wants the image to stop taps must turn this back on, as Panel does for its
    // body.
    image.SetTapTarget(false);
    return image;
}

engine::Image& Icon(GameObject& parent, const std::string& name, const std::string& spriteId, Vec2 anchor,
                    Vec2 size, Vec2 position, engine::Color tint) {
    engine::Image& image = Decor(Element(parent, name, anchor, size, position), tint);
    image.SetSpriteId(spriteId);
    return image;
}

engine::TextLabel& Text(GameObject& object, const std::string& text, float size, engine::Color color,
                        bool rim) {
    auto& label = object.AddComponent<engine::TextLabel>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    if (rim)
        label.SetOutline(kRim, kRimWidth);
    return label;
}

engine::TextLabel& Translated(GameObject& object, const std::string& code, const std::string& text,
                              float size, engine::Color color, bool rim) {
    engine::TextLabel& label = Text(object, text, size, color, rim);
    object.AddComponent<game::TranslatableUILabel>().translationCode = code;
    return label;
}

engine::FadingGroup& HiddenGroup(GameObject& object) {
    auto& group = object.AddComponent<engine::FadingGroup>();
    group.SetAlpha(0.0f);
    group.SetInteractable(false);
    group.SetBlocksInput(false);
    return group;
}

GameObject& Panel(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 position) {
    GameObject& panel = Element(parent, name, anchor, size, position);
    // Created before the body so that it lies beneath it.
    GameObject& shadow = Fill(panel, "Shadow");
    shadow.GetComponent<engine::UiRect>()->SetAnchoredPosition({0.0f, -18.0f});
    Decor(shadow, kShadow, kPanelRadius).SetSoftness(48.0f);
    // The body takes taps, so nothing under an open panel is tapped through it.
    Decor(Fill(panel, "Body"), kPanel, kPanelRadius).SetTapTarget(true);
    return panel;
}

engine::Button& RaisedButton(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size,
                             Vec2 position, ButtonStyle style) {
    GameObject& object = Element(parent, name, anchor, size, position);
    // The corner grows with the height up to a cap: 100 high gives 30, and from 160 on it stays
    // 48.
    const float radius = std::min(size.y * 0.3f, 48.0f);
    // The base doesn't go through Decor, which would switch off its tap target; the face does, so
    // taps on it reach the button.
    object.AddComponent<engine::Image>().SetColor(style.base);
    object.GetComponent<engine::Image>()->SetCornerRadius(radius);
    auto& button = object.AddComponent<engine::Button>();
    Face(object, style, radius);
    return button;
}

engine::Button& CaptionButton(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size,
                              Vec2 position, ButtonStyle style, const std::string& code,
                              const std::string& caption, const std::string& icon) {
    engine::Button& button = RaisedButton(parent, name, anchor, size, position, style);
    GameObject& face = *button.GetGameObject().FindChild("Face");
    // A button 170 high gets an icon of 154 * 0.56, about 86.
    const float iconSize = icon.empty() ? 0.0f : (size.y - kLift) * 0.56f;
    if (!icon.empty())
        Icon(face, "Icon", icon, {0.0f, 0.5f}, {iconSize, iconSize}, {36.0f + iconSize * 0.5f, 0.0f});
    GameObject& label = Fill(face, "Caption", {36.0f, 14.0f});
    if (!icon.empty()) {
        // The caption takes the room right of the picture.
        auto* rect = label.GetComponent<engine::UiRect>();
        // For an icon of 86 the width shrinks by 178 and the centre moves right by 53, leaving 142
        // free on the left (36 + 86 + 20) and 36 on the right.
        rect->SetSize({-72.0f - iconSize - 20.0f, -28.0f});
        rect->SetAnchoredPosition({(iconSize + 20.0f) * 0.5f, 0.0f});
    }
    // The size follows the face's height up to 64: a button 100 high gets 37.8.
    engine::TextLabel& text =
        Translated(label, code, caption, std::min(64.0f, (size.y - kLift) * 0.45f), kWhite);
    text.SetOutline(Darker(style.base, 0.7f), 0.06f);
    // A long caption ("Conditions d'utilisation") takes two lines at a size still read at a glance
    // rather than one line in small print.
    text.SetMinFontScale(kCaptionMinScale);
    return button;
}

engine::Button& RoundButton(GameObject& parent, const std::string& name, Vec2 anchor, float size,
                            Vec2 position, ButtonStyle style, const std::string& icon,
                            const std::string& sign) {
    GameObject& object = Element(parent, name, anchor, {size, size}, position);
    auto& base = object.AddComponent<engine::Image>();
    base.SetColor(style.base);
    // Half the side as corner radius turns the square into a circle.
    base.SetCornerRadius(size * 0.5f);
    auto& button = object.AddComponent<engine::Button>();
    GameObject& face = Face(object, style, size * 0.5f);
    if (!icon.empty())
        Icon(face, "Icon", icon, {0.5f, 0.5f}, {size * 0.6f, size * 0.6f});
    // The sign is plain text with no translation code. It is independent of the icon, so passing
    // both draws both in the middle.
    if (!sign.empty())
        Text(Fill(face, "Caption"), sign, size * 0.55f, kWhite).SetOutline(Darker(style.base, 0.7f), 0.06f);
    return button;
}

}  // namespace content::kit
