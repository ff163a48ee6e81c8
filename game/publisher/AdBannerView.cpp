/*
 * Polls the publisher's banner on every update and sets the object's fading group fully visible or
 * invisible.
 */
#include "game/publisher/AdBannerView.h"

#include "engine/ui/FadingGroup.h"
#include "publisherkit/MoxBanners.h"

namespace game {

void AdBannerView::Update() {
    if (auto* group = GetComponent<engine::FadingGroup>())
        group->SetAlpha(publisherkit::MoxBanners::IsShowing() ? 1.0f : 0.0f);
}

}  // namespace game
