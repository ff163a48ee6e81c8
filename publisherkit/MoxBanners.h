#pragma once

namespace publisherkit {

/// The banner advert: once shown it stays for the whole run.
class MoxBanners {
public:
    static void Show();
    static bool IsShowing();
};

}  // namespace publisherkit
