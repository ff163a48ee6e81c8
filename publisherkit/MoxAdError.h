#pragma once

#include <stdexcept>

namespace publisherkit {

/// An advert that cannot be shown; callers of the kit catch it where they call, as the publisher's own
/// library reports the same failure.
class MoxAdError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace publisherkit
