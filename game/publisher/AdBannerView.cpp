/*
 * Polls the publisher's banner state on each update and mirrors it as full or zero alpha.
 */
#include "game/publisher/AdBannerView.h"

#include "engine/publisher/MoxBanners.h"
#include "engine/ui/FadingGroup.h"

namespace game {

void AdBannerView::Update() {
    if (auto* group = GetComponent<engine::FadingGroup>())
        group->SetAlpha(engine::MoxBanners::IsShowing() ? 1.0f : 0.0f);
}

}  // namespace game
