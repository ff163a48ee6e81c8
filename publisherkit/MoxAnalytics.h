#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "publisherkit/MoxEventParams.h"

namespace publisherkit {

/// Remote values and event logging of the publisher's kit.
class MoxAnalytics {
public:
    /// The target mask of the kit's Firebase sink.
    static constexpr std::uint64_t kFirebaseTarget = 4;

    /// Raised once when the fetch of remote values ends; the bool reports success.
    static engine::Subscribable<bool>& OnRemoteFetchCompletedEvent();
    /// True once remote values can be read.
    static bool IsRemoteFetchComplete();
    /// The remote value of `key` as text; empty before the fetch completed or when it has none.
    static std::string GetStringValue(const std::string& key);

    /// Records the event: one committed row of the events store (when the kit has one), then the
    /// logged-event notification.
    static void LogEvent(std::uint64_t targets, const std::string& eventName,
                         const MoxEventParams& eventParams, bool timed, bool internal);
    /// Every event logged, with its parameters; the trace listens.
    static engine::Subscribable<const std::string&, const MoxEventParams&>& OnEventLogged();
};

}  // namespace publisherkit
