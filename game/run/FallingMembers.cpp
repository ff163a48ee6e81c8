/*
 * Keeps each fall as its landing time and drops the due ones from the front.
 */
#include "game/run/FallingMembers.h"

#include <algorithm>

namespace game {

void FallingMembers::Fell(int members, double now) {
    for (int i = 0; i < members; ++i)
        _landsAt.push_back(now + _seconds);
}

void FallingMembers::Advance(double now) {
    // A fall landing exactly at `now` has landed; the search stops at the first later one.
    const auto landed = std::find_if(_landsAt.begin(), _landsAt.end(), [now](double at) { return at > now; });
    _landsAt.erase(_landsAt.begin(), landed);
}

}  // namespace game
