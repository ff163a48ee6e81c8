#pragma once

#include <cstddef>
#include <vector>

namespace game {

/// The members of a crowd shot down and still on their way to the ground. The counter counts them
/// until each lies flat, so at any moment it shows every figure standing or falling; the game's own
/// count drops the moment they are hit.
class FallingMembers {
public:
    /// `seconds` is how long a fall takes. [Limit: >= 0]
    explicit FallingMembers(double seconds) : _seconds(seconds) {}

    /// Room for `members` falls at once, made before play so a volley of shots allocates nothing.
    void Reserve(std::size_t members) { _landsAt.reserve(members); }
    /// `members` start falling at game time `now`.
    void Fell(int members, double now);
    /// Forgets the falls that have landed by `now`.
    void Advance(double now);
    int Count() const { return static_cast<int>(_landsAt.size()); }
    void Clear() { _landsAt.clear(); }

private:
    double _seconds;
    // When each fall ends, in the order they began, so the landed ones are always at the front.
    std::vector<double> _landsAt;
};

}  // namespace game
