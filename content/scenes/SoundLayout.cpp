/*
 * Lays out the music, effects and vibration switches in a row centred on the slot. For each one,
 * Switch builds the plate, symbol and caption and hands the symbol back through its last
 * parameter; ShowsState then adds the toggle and gives it that symbol with the sprite ids for on
 * and off. The two calls must stay paired, because one symbol pointer is reused for the whole row.
 */
#include "content/scenes/SoundLayout.h"

#include <string>

#include "content/scenes/InterfaceKit.h"
#include "content/scenes/TapFeedback.h"
#include "engine/haptics/Haptics.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/interfaces/ITranslationService.h"
#include "game/translation/TranslatableUILabel.h"
#include "game/ui/SwitchToggle.h"

// Injecting a component names its services, so their types are complete here.
namespace content {

namespace {

using engine::GameObject;
using engine::Vec2;

// With centres 260 apart and buttons 170 wide, 90 units stay free between neighbours. Captions are
// as wide as the spacing, so they meet without overlapping.
constexpr float kButton = 170.0f;
constexpr float kSpacing = 260.0f;

GameObject& Element(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 position) {
    GameObject& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<engine::UiRect>();
    rect.SetAnchors(anchor, anchor);
    rect.SetSize(size);
    rect.SetAnchoredPosition(position);
    return object;
}

// The pictures every switch swaps: the plate is the button's own, the symbol sits on it.
void ShowsState(GameObject& object, game::SwitchKind kind, engine::Image& symbol,
                const std::string& feature) {
    // The symbol's sprites are named after `feature`: "music" gives "sound-music-on" and
    // "sound-music-off". The plate's pair is the same for each switch.
    auto& toggle = object.AddComponent<game::SwitchToggle>();
    toggle.kind = kind;
    toggle.image = symbol;
    toggle.activeSprite = "sound-" + feature + "-on";
    toggle.inactiveSprite = "sound-" + feature + "-off";
    toggle.activeButtonSprite = "sound-toggle-on";
    toggle.inactiveButtonSprite = "sound-toggle-off";
}

// A round switch at `x` from the slot's centre; returns its object, where the toggle goes.
GameObject& Switch(GameObject& slot, const std::string& name, float x, const std::string& code,
                   const std::string& caption, engine::Image*& symbol) {
    GameObject& object = Element(slot, name, {0.5f, 0.5f}, {kButton, kButton}, {x, 0.0f});
    object.AddComponent<engine::Image>().SetColor(kit::kBlue.face);
    auto& button = object.AddComponent<engine::Button>();
    AddTapFeedback(button);
    GameObject& picture = Element(object, "Symbol", {0.5f, 0.5f}, {kButton * 0.6f, kButton * 0.6f}, {0, 0});
    symbol = &picture.AddComponent<engine::Image>();
    symbol->SetColor(kit::kWhite);
    // The symbol covers the middle of the button, so it must let taps through to the plate, which
    // carries the Button.
    symbol->SetTapTarget(false);
    // The caption hangs from the slot, not the button, so it repeats `x`. At 70 high and 125 down
    // it covers 90 to 160 below the centre, just clear of the button's edge at 85.
    GameObject& label = Element(slot, name + "Label", {0.5f, 0.5f}, {kSpacing, 70.0f}, {x, -125.0f});
    auto& text = label.AddComponent<engine::TextLabel>();
    text.SetText(caption);
    text.SetFontSize(44.0f);
    text.SetColor(kit::kInk);
    label.AddComponent<game::TranslatableUILabel>().translationCode = code;
    return object;
}

}  // namespace

void BuildSoundToggles(GameObject& slot) {
    // Each Switch call sets this before it is dereferenced, and the next call overwrites it.
    engine::Image* symbol = nullptr;
    GameObject& music = Switch(slot, "MusicToggle", -kSpacing, "SOUND_MUSIC", "Music", symbol);
    ShowsState(music, game::SwitchKind::Music, *symbol, "music");
    GameObject& effects = Switch(slot, "SfxToggle", 0.0f, "SOUND_EFFECTS", "Sounds", symbol);
    ShowsState(effects, game::SwitchKind::Effects, *symbol, "effects");
    // The publisher layout finds this switch by the name HapticsToggle to tie it to a remote flag,
    // so a rename has to be made in its table too.
    GameObject& vibration = Switch(slot, "HapticsToggle", kSpacing, "SOUND_VIBRATION", "Vibration", symbol);
    ShowsState(vibration, game::SwitchKind::Vibration, *symbol, "vibration");
}

}  // namespace content
