/*
 * Turns three independent flags into the on or off state of a mark's four images, skipping any
 * reference that is unset, so templates may omit images.
 */
#include "game/features/FeatureUnlockWidgetView.h"

#include "engine/ui/Image.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::Image>& image, bool shown) {
    if (engine::Image* target = image.Get())
        target->SetEnabled(shown);
}
}  // namespace

void FeatureUnlockWidgetView::Initialize(bool isUnlocked, bool isCurrent, bool isReward) {
    Show(unlockedImage, isUnlocked);
    Show(currentImage, isCurrent);
    Show(rewardImage, isReward);
    Show(connector, !isReward);
}

}  // namespace game
