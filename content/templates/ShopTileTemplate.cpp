#include "content/templates/ShopTileTemplate.h"

#include <string>

#include "content/scenes/InterfaceKit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/progression/UnlockableWidgetView.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// The kit's colours, so a tile reads as part of the shop window around it: the locked veil is the
// kit's dimming, an owned skin is framed in the grey of a button that does nothing new, the chosen one
// in the green of going on.
constexpr Color kCard = kit::kWhite;
constexpr Color kShade = kit::kDim;
constexpr Color kOwned = kit::kGrey.face;
constexpr Color kChosen = kit::kGreen.face;
constexpr float kFrame = 14.0f;

// Anchors are fractions of the parent, so equal ones pin a part to a point and `size` is its full
// size. Where they differ on an axis the part stretches with the parent, and a size of 0 there
// adds nothing.
GameObject& Part(GameObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 size,
                 Vec2 position = {0.0f, 0.0f}) {
    GameObject& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<engine::UiRect>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSize(size);
    rect.SetAnchoredPosition(position);
    return object;
}

// Taps go through the pictures to the tile's own button.
engine::Image& Picture(GameObject& object, Color color, const std::string& sprite = {}) {
    engine::Image& image = kit::Decor(object, color);
    if (!sprite.empty())
        image.SetSpriteId(sprite);
    return image;
}

// Each layer covers the whole tile, so it must not block input: even at alpha 0 it could otherwise
// keep taps from the button beneath.
engine::FadingGroup& Look(GameObject& tile, const std::string& name, float alpha) {
    GameObject& object = Part(tile, name, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f});
    auto& group = object.AddComponent<engine::FadingGroup>();
    group.SetAlpha(alpha);
    group.SetBlocksInput(false);
    return group;
}

// A frame of four bars around the tile's edge.
void Frame(GameObject& look, Color color) {
    // Each bar moves inward by half its thickness, 7 of 14, so its outer side lies on the tile's
    // edge instead of straddling it.
    Picture(Part(look, "Top", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, kFrame}, {0.0f, -kFrame * 0.5f}), color);
    Picture(Part(look, "Bottom", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, kFrame}, {0.0f, kFrame * 0.5f}), color);
    Picture(Part(look, "Left", {0.0f, 0.0f}, {0.0f, 1.0f}, {kFrame, 0.0f}, {kFrame * 0.5f, 0.0f}), color);
    Picture(Part(look, "Right", {1.0f, 0.0f}, {1.0f, 1.0f}, {kFrame, 0.0f}, {-kFrame * 0.5f, 0.0f}), color);
}

}  // namespace

void ShopTileTemplate::Register(engine::Templates& templates) {
    templates.Register(kId, [](GameObject& root) {
        auto& rect = root.AddComponent<engine::UiRect>();
        rect.SetSize({kSize, kSize});
        root.AddComponent<engine::Image>().SetColor(kCard);
        root.AddComponent<engine::Button>();

        GameObject& picture =
            Part(root, "Picture", {0.5f, 0.5f}, {0.5f, 0.5f}, {kSize - 40.0f, kSize - 40.0f});
        engine::Image& image = Picture(picture, kit::kWhite);

        engine::FadingGroup& locked = Look(root, "LockedState", 1.0f);
        Picture(locked.GetGameObject(), kShade);
        Picture(Part(locked.GetGameObject(), "Padlock", {0.5f, 0.5f}, {0.5f, 0.5f}, {110.0f, 110.0f}),
                kit::kWhite, "shop-locked");
        engine::FadingGroup& unlocked = Look(root, "UnlockedState", 0.0f);
        Frame(unlocked.GetGameObject(), kOwned);
        engine::FadingGroup& selected = Look(root, "SelectedState", 0.0f);
        Frame(selected.GetGameObject(), kChosen);

        auto& view = root.AddComponent<game::UnlockableWidgetView>();
        view._uiImage = &image;
        view._lockedState = &locked;
        view._unlockedState = &unlocked;
        view._selectedState = &selected;
    });
}

}  // namespace content
