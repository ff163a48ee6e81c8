/*
 * Builds each hat from scaled primitive meshes placed in the head's units, where y = 0.5 is the
 * top of the head. CrowdSkinView copies the pieces in order onto its kCrowdHatPieces renderers, so
 * a piece beyond that count would never show.
 */
#include "game/progression/CrowdHat.h"

namespace game {

std::vector<CrowdHatPiece> CrowdHatPieces(CrowdHat hat) {
    // Cylinders and capsules stand 2 tall and 1 across, cubes and spheres 1; a few low pieces read as a
    // hat from the camera's height without costing the software renderer much.
    switch (hat) {
        case CrowdHat::None:
            return {};
        // The brim reaches from z = 0.3 to 0.8, past the head's face at 0.5.
        case CrowdHat::Cap:
            return {{"sphere", {0.0f, 0.5f, 0.0f}, {1.05f, 0.6f, 1.05f}},
                    {"cube", {0.0f, 0.55f, 0.55f}, {0.9f, 0.08f, 0.5f}}};
        // A cylinder's y scale is half its height: the brim at 0.54 with 0.04 spans 0.50 to 0.58.
        case CrowdHat::TopHat:
            return {{"cylinder", {0.0f, 0.54f, 0.0f}, {1.5f, 0.04f, 1.5f}},
                    {"cylinder", {0.0f, 0.95f, 0.0f}, {0.95f, 0.45f, 0.95f}}};
        case CrowdHat::Beanie:
            return {{"sphere", {0.0f, 0.55f, 0.0f}, {1.1f, 0.8f, 1.1f}},
                    {"sphere", {0.0f, 1.0f, 0.0f}, {0.3f, 0.3f, 0.3f}}};
        // The parts overlap so no gap shows: 0.5 to 0.9, 0.85 to 1.15, then the ball from 1.125.
        case CrowdHat::PartyHat:
            return {{"cylinder", {0.0f, 0.7f, 0.0f}, {0.7f, 0.2f, 0.7f}},
                    {"cylinder", {0.0f, 1.0f, 0.0f}, {0.4f, 0.15f, 0.4f}},
                    {"sphere", {0.0f, 1.25f, 0.0f}, {0.25f, 0.25f, 0.25f}}};
        case CrowdHat::Crown:
            return {{"cylinder", {0.0f, 0.7f, 0.0f}, {1.0f, 0.2f, 1.0f}},
                    {"cube", {-0.3f, 0.95f, 0.0f}, {0.2f, 0.3f, 0.2f}},
                    {"cube", {0.3f, 0.95f, 0.0f}, {0.2f, 0.3f, 0.2f}}};
        case CrowdHat::Helmet:
            return {{"sphere", {0.0f, 0.45f, 0.0f}, {1.25f, 1.0f, 1.25f}},
                    {"cube", {0.0f, 0.95f, 0.0f}, {0.15f, 0.2f, 1.0f}}};
        case CrowdHat::Bucket:
            return {{"cylinder", {0.0f, 0.52f, 0.0f}, {1.45f, 0.05f, 1.45f}},
                    {"cylinder", {0.0f, 0.72f, 0.0f}, {1.05f, 0.2f, 1.05f}}};
        // Starts at y = 1.02, so it floats clear of the head.
        case CrowdHat::Halo:
            return {{"cylinder", {0.0f, 1.05f, 0.0f}, {1.0f, 0.03f, 1.0f}}};
    }
    // Reached only by a value outside the enumerators, which then wears no hat.
    return {};
}

}  // namespace game
