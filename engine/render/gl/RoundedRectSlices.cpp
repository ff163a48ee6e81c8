/*
 * Cuts a rectangle into a three by three grid, one corner radius in from each side, and pairs each
 * cell that has area with its part of a disc in the shape texture.
 */
#include "engine/render/gl/RoundedRectSlices.h"

#include <algorithm>

namespace engine {

namespace {
// Where the crisp and the blurred disc sit across the shape texture.
constexpr float kCrispU = 0.0f;
constexpr float kSoftU = 0.5f;
}  // namespace

RoundedRectSlices RoundedRectSlices::Of(const Vec2& min, const Vec2& max, float corner, bool soft) {
    RoundedRectSlices slices;
    // Half the shorter side is the limit: a 10 × 4 rectangle with corner 3 gets 2, which leaves
    // the middle row empty.
    const float c = std::max(0.0f, std::min({corner, (max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f}));
    const float u0 = soft ? kSoftU : kCrispU;
    const float um = u0 + 0.25f;
    const float u1 = u0 + 0.5f;
    const float x[4] = {min.x, min.x + c, max.x - c, max.x};
    const float y[4] = {min.y, min.y + c, max.y - c, max.y};
    // Both inner cuts share one u, so the middle column can stretch to any width without
    // distorting the disc.
    const float us[4] = {u0, um, um, u1};
    const float vs[4] = {0.0f, 0.5f, 0.5f, 1.0f};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // With corner 0 only the middle cell passes; an empty or inverted rectangle yields no
            // pieces.
            if (x[i + 1] <= x[i] || y[j + 1] <= y[j])
                continue;
            slices.pieces[static_cast<std::size_t>(slices.count++)] = {
                Vec2(x[i], y[j]), Vec2(x[i + 1], y[j + 1]), Vec2(us[i], vs[j]), Vec2(us[i + 1], vs[j + 1])};
        }
    return slices;
}

}  // namespace engine
