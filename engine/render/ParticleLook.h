#pragma once

#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "engine/core/Math.h"

namespace engine {

/// How a particle effect's sparks look over one run of it; the run's length is the effect's duration.
/// Sparks fly out on spokes a fixed angle apart, rising and falling on an arc, shrinking and fading.
struct ParticleLook {
    static constexpr const char* kAssetKind = "particle look";

    /// Sparks per run. [Limit: >= 0]
    int count = 12;
    /// Radians between one spark's spoke and the next.
    float spokeAngle = 2.39996f;
    /// Outward speeds in units per run, taken in turn by the sparks. [Limit: >= 0]
    std::vector<float> speeds{1.0f};
    /// Upward speed at the start and its loss over the run, in units per run.
    float rise = 1.5f;
    float fall = 1.2f;
    /// Width of a spark at the start, in world units. [Limit: >= 0]
    float size = 0.2f;
    /// Share of the size lost by the end of the run. [Limit: 0..1]
    float shrink = 0.5f;
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    /// Colours the sparks take in turn, tinting the fade from start to end (confetti); empty: none.
    std::vector<Color> palette;
    /// Turns per run of each spark about its centre, alternating in direction (fluttering paper).
    float spin = 0.0f;

    /// The confetti's extras: a look without them leaves them out.
    static std::vector<std::string> OptionalFields() { return {"palette", "spin"}; }
};

BOOST_DESCRIBE_STRUCT(ParticleLook, (),
                      (count, spokeAngle, speeds, rise, fall, size, shrink, startColor, endColor, palette,
                       spin))

}  // namespace engine
