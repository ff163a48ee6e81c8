#pragma once

namespace game {

/// The interstitial locations the game names to the publisher.
struct AdLocations {
    static constexpr const char* INTER_STAGE_FINISHED = "Inter_StageFinished";
    /// Declared for the publisher's dashboard; no path of this game shows it.
    static constexpr const char* INTER_SEGMENT_FINISHED = "Inter_SegmentFinished";
};

}  // namespace game
