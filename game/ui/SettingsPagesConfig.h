#pragma once

#include <string>

#include <boost/describe/class.hpp>

namespace game {

/// The publisher's pages that the settings window opens in the system browser.
struct SettingsPagesConfig {
    /// An http(s) address; anything else is refused when tapped.
    std::string privacyPolicyUrl = "https://halvane.example/website-privacy-policy/";
    /// An http(s) address; anything else is refused when tapped.
    std::string termsOfUseUrl = "https://halvane.example/halvane-site-terms-of-use/";
};

BOOST_DESCRIBE_STRUCT(SettingsPagesConfig, (), (privacyPolicyUrl, termsOfUseUrl))

}  // namespace game
