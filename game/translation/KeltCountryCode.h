#pragma once

#include <string>

#include <boost/describe/class.hpp>

namespace game {

/// Which table language a device language starts the game in.
struct KeltCountryCode {
    /// The device's language as the application reports it ("English", "German", …).
    std::string language = "English";
    /// A language id of the translation table's header.
    std::string code = "en-us";
};

BOOST_DESCRIBE_STRUCT(KeltCountryCode, (), (language, code))

}  // namespace game
