/*
 * Turns the banner on by setting a flag in the kit's shared state; a repeated call changes
 * nothing, and with adverts off only a warning is logged.
 */
#include "engine/publisher/MoxBanners.h"

#include "engine/core/Log.h"
#include "engine/publisher/MoxKit.h"

namespace engine {

void MoxBanners::Show() {
    mox::KitState& kit = mox::State();
    if (kit.bannerShowing)
        return;
    if (!kit.settings.adsEnabled) {
        log::Warning("MoxBanners: adverts are off; no banner is shown");
        return;
    }
    kit.bannerShowing = true;
    log::Info("MoxBanners: the banner shows at the bottom of the screen");
}

bool MoxBanners::IsShowing() {
    return mox::State().bannerShowing;
}

}  // namespace engine
