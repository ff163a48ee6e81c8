/*
 * Raises the banner flag in the shared kit state; repeated calls do nothing, and a call while
 * adverts are off leaves the flag down, so a later one can still succeed.
 */
#include "publisherkit/MoxBanners.h"

#include "engine/core/Log.h"
#include "publisherkit/MoxKit.h"

namespace publisherkit {

void MoxBanners::Show() {
    mox::KitState& kit = mox::State();
    if (kit.bannerShowing)
        return;
    if (!kit.settings.adsEnabled) {
        engine::log::Warning("MoxBanners: adverts are off; no banner is shown");
        return;
    }
    kit.bannerShowing = true;
    engine::log::Info("MoxBanners: the banner shows at the bottom of the screen");
}

bool MoxBanners::IsShowing() {
    return mox::State().bannerShowing;
}

}  // namespace publisherkit
