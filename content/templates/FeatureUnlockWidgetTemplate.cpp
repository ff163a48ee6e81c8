#include "content/templates/FeatureUnlockWidgetTemplate.h"

#include <string>

#include "content/scenes/InterfaceKit.h"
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

engine::Image& Piece(engine::GameObject& root, const std::string& name, engine::Vec2 size,
                     engine::Vec2 position, engine::Color color, const std::string& sprite) {
    engine::GameObject& object = root.CreateChild(name);
    auto& rect = object.AddComponent<engine::UiRect>();
    rect.SetSize(size);
    rect.SetAnchoredPosition(position);
    engine::Image& image = kit::Decor(object, color);
    image.SetSpriteId(sprite);
    return image;
}

}  // namespace

void FeatureUnlockWidgetTemplate::Register(engine::Templates& templates) {
    templates.Register(kId, [](engine::GameObject& root) {
        root.AddComponent<engine::UiRect>().SetSize({kMark, kMark});
        auto& view = root.AddComponent<game::FeatureUnlockWidgetView>();
        // Drawn in this order: the bar under the dots, the current stage's ring over the reward. What
        // is still ahead is faint; a passed mark is the green of going on, the reward the red of the
        // kit's buttons, the current stage the gold of a prize.
        view.connector =
            &Piece(root, "Connector", {kMark - kDot, 12.0f}, {kMark * 0.5f, 0.0f}, kit::kFaint, "");
        Piece(root, "Pending", {kDot, kDot}, {0.0f, 0.0f}, kit::kFaint, "feature-mark-pending");
        view.unlockedImage =
            &Piece(root, "Unlocked", {kDot, kDot}, {0.0f, 0.0f}, kit::kGreen.face, "feature-mark-done");
        view.rewardImage =
            &Piece(root, "Reward", {kMark, kMark}, {0.0f, 0.0f}, kit::kRed.face, "feature-mark-reward");
        view.currentImage = &Piece(root, "Current", {kDot + 20.0f, kDot + 20.0f}, {0.0f, 0.0f}, kit::kGold,
                                   "feature-mark-current");
    });
}

}  // namespace content
