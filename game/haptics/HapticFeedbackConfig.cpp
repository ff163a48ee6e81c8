/*
 * Sets the rules a haptics record must pass: a minimum interval of zero or more, a complete set of
 * envelopes, and limits on the strength and duration of each envelope.
 */
#include "game/haptics/HapticFeedbackConfig.h"

#include <algorithm>

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

namespace game {

namespace {

// Every one of the seven patterns has exactly one rumble, so none is first found missing in play.
bool HoldsEveryPatternOnce(const std::vector<HapticEnvelope>& envelopes) {
    bool once = true;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<HapticPattern>>([&](auto pattern) {
        // A count of 0 (missing) or 2 (duplicate) fails, and so does an empty list. mp_for_each
        // cannot stop early, so after the first failure the left side of && spares the remaining
        // counts.
        once = once && std::count_if(envelopes.begin(), envelopes.end(), [&](const HapticEnvelope& e) {
                           return e.pattern == pattern.value;
                       }) == 1;
    });
    return once;
}

}  // namespace

engine::FieldLimits<HapticFeedbackConfig> HapticFeedbackConfig::Limits() {
    using engine::FieldLimits;
    return FieldLimits<HapticFeedbackConfig>()
        .AtLeast(&HapticFeedbackConfig::minimumHapticInterval, 0.0f)
        .Holds(&HapticFeedbackConfig::envelopes, &HoldsEveryPatternOnce,
               "must hold one envelope for each of the seven patterns")
        .Each(&HapticFeedbackConfig::envelopes, FieldLimits<HapticEnvelope>()
                                                    .Within(&HapticEnvelope::strength, 0.0f, 1.0f)
                                                    .Above(&HapticEnvelope::seconds, 0.0f));
}

}  // namespace game
