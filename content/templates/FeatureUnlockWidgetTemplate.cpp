/*
 * Registers the template for one mark in a row of feature progress marks. The builder stacks small
 * images on one root and hands four of them to the view by pointer, so the view can address each
 * state's picture separately. Creation order is drawing order, so moving a call changes what
 * covers what.
 */
#include "content/templates/FeatureUnlockWidgetTemplate.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/features/FeatureUnlockWidgetView.h"

namespace content {

namespace {

// Reference pixels: a mark and the bar that joins it to the next.
constexpr float kMark = 100.0f;
constexpr float kDot = 56.0f;

// Positions are offsets from the root's anchor point; a zero offset stacks a piece on the mark's
// centre.
engine::Image& Piece(engine::GameObject& root, const std::string& name, engine::Vec2 size,
                     engine::Vec2 position, engine::Color color, const std::string& sprite) {
    engine::GameObject& object = root.CreateChild(name);
    auto& rect = object.AddComponent<engine::UiRect>();
    rect.SetSize(size);
    rect.SetAnchoredPosition(position);
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetSpriteId(sprite);
    image.SetTapTarget(false);
    return image;
}

}  // namespace

void FeatureUnlockWidgetTemplate::Register(engine::Templates& templates) {
    templates.Register(kId, [](engine::GameObject& root) {
        root.AddComponent<engine::UiRect>().SetSize({kMark, kMark});
        auto& view = root.AddComponent<game::FeatureUnlockWidgetView>();
        // Drawn in this order: the bar under the dots, the current stage's ring over the reward.
        view.connector = &Piece(root, "Connector", {kMark - kDot, 12.0f}, {kMark * 0.5f, 0.0f},
                                engine::Color{1.0f, 1.0f, 1.0f, 0.6f}, "");
        // Not handed to the view: it stays as the faint base that the unlocked dot, of equal size,
        // covers.
        Piece(root, "Pending", {kDot, kDot}, {0.0f, 0.0f}, engine::Color{1.0f, 1.0f, 1.0f, 0.35f},
              "feature-mark-pending");
        view.unlockedImage = &Piece(root, "Unlocked", {kDot, kDot}, {0.0f, 0.0f},
                                    engine::Color{0.18f, 0.72f, 0.36f, 1.0f}, "feature-mark-done");
        view.rewardImage = &Piece(root, "Reward", {kMark, kMark}, {0.0f, 0.0f},
                                  engine::Color{0.86f, 0.24f, 0.22f, 1.0f}, "feature-mark-reward");
        // At 76 across, the ring reaches 10 past the dot on each side and stays within the 100
        // wide reward.
        view.currentImage = &Piece(root, "Current", {kDot + 20.0f, kDot + 20.0f}, {0.0f, 0.0f},
                                   engine::Color{1.0f, 0.78f, 0.2f, 1.0f}, "feature-mark-current");
    });
}

}  // namespace content
