/*
 * Stamps each event with the current UTC time, writes it to the kit's store if one is open, then
 * notifies listeners. Remote values are read from the fetch settings in the shared kit state, but
 * only once that state marks the fetch complete.
 */
#include "publisherkit/MoxAnalytics.h"

#include <spdlog/fmt/fmt.h>
#include <chrono>
#include <ctime>

#include "publisherkit/MoxKit.h"

namespace publisherkit {

namespace {

std::string UtcNow() {
    using namespace std::chrono;
    // Seconds and milliseconds come from this one reading, so they cannot straddle a second
    // boundary. 1500 ms after the epoch gives "1970-01-01T00:00:01.500Z".
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return fmt::format("{}.{:03}Z", text, millis);
}

}  // namespace

engine::Subscribable<bool>& MoxAnalytics::OnRemoteFetchCompletedEvent() {
    return mox::FetchCompletedEvent();
}

bool MoxAnalytics::IsRemoteFetchComplete() {
    return mox::State().fetchComplete;
}

std::string MoxAnalytics::GetStringValue(const std::string& key) {
    const mox::KitState& kit = mox::State();
    if (!kit.fetchComplete)
        return {};
    const auto it = kit.settings.fetch.values.find(key);
    return it != kit.settings.fetch.values.end() ? it->second : std::string();
}

void MoxAnalytics::LogEvent(std::uint64_t /*targets*/, const std::string& eventName,
                            const MoxEventParams& eventParams, bool /*timed*/, bool /*internal*/) {
    mox::KitState& kit = mox::State();
    if (kit.store)
        kit.store->Append(UtcNow(), eventName, ToJsonText(eventParams));
    // Raised whether or not the row was written, so listeners still get the event when the store
    // is absent or fails.
    mox::EventLoggedEvent().Raise(eventName, eventParams);
}

engine::Subscribable<const std::string&, const MoxEventParams&>& MoxAnalytics::OnEventLogged() {
    return mox::EventLoggedEvent();
}

}  // namespace publisherkit
