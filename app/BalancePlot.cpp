/*
 * Draws the balance rows into an RGB image in memory and writes it as a PNG. Both panels share the
 * column layout: the grid lines go down first, then each stage's bar and spreads over them, since
 * a later fill covers an earlier one. The win rate has a fixed scale, while the size panel's scale
 * is worked out from the largest crowd among the rows before anything is drawn in it.
 */
#include "app/BalancePlot.h"

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "app/BalanceTable.h"

namespace app {

namespace {

using Rgb = std::array<std::uint8_t, 3>;

// Sizes are in pixels. Ten stages give an image 2 * 16 + 10 * 48 = 512 wide and 2 * 16 + 160 + 24
// + 240 = 456 high.
constexpr int kColumn = 48;
constexpr int kMargin = 16;
constexpr int kRatePanel = 160;
constexpr int kGap = 24;
constexpr int kSizePanel = 240;
constexpr Rgb kBackground{250, 250, 250};
constexpr Rgb kGrid{215, 215, 215};
constexpr Rgb kAxis{90, 90, 90};
constexpr Rgb kWin{60, 170, 90};
constexpr Rgb kPlayer{50, 110, 220};
constexpr Rgb kRival{220, 60, 60};

// An image of three bytes per pixel, row after row from the top. The far edges x1 and y1 of a fill
// are not painted, so a line one pixel high runs from y to y + 1.
class Canvas {
public:
    Canvas(int width, int height)
        : _width(width), _height(height), _pixels(static_cast<std::size_t>(width * height * 3)) {
        Fill(0, 0, width, height, kBackground);
    }
    /// A rectangle from (x0, y0) to (x1, y1), top-left origin, clipped to the image.
    void Fill(int x0, int y0, int x1, int y1, Rgb colour) {
        x0 = std::clamp(x0, 0, _width);
        x1 = std::clamp(x1, 0, _width);
        y0 = std::clamp(y0, 0, _height);
        y1 = std::clamp(y1, 0, _height);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::size_t i = static_cast<std::size_t>((y * _width + x) * 3);
                _pixels[i] = colour[0];
                _pixels[i + 1] = colour[1];
                _pixels[i + 2] = colour[2];
            }
    }
    bool Write(const std::string& path) const {
        return stbi_write_png(path.c_str(), _width, _height, 3, _pixels.data(), _width * 3) != 0;
    }

private:
    int _width;
    int _height;
    std::vector<std::uint8_t> _pixels;
};

}  // namespace

bool WriteBalancePlot(const std::string& path, const std::vector<BalanceRow>& rows, std::string& error) {
    const int stages = std::max(1, static_cast<int>(rows.size()));
    const int width = kMargin * 2 + kColumn * stages;
    const int height = kMargin * 2 + kRatePanel + kGap + kSizePanel;
    Canvas canvas(width, height);

    const int rateTop = kMargin;
    const int rateBottom = rateTop + kRatePanel;
    for (int quarter = 0; quarter <= 4; ++quarter) {
        // y grows downwards, so values are taken off the bottom edge: the 25 % line is 160 * 1 / 4
        // = 40 pixels above it.
        const int y = rateBottom - kRatePanel * quarter / 4;
        canvas.Fill(kMargin, y, width - kMargin, y + 1, quarter == 0 ? kAxis : kGrid);
    }

    // Starting from 1 keeps `top` at 50 or more even when there are no rows or all crowds are
    // empty; a top of 0 would divide by zero below. A largest crowd of 130 gives a top of 150.
    double largest = 1.0;
    for (const BalanceRow& row : rows)
        largest = std::max({largest, row.player.max, row.rival.max});
    const double top = std::ceil(largest / 50.0) * 50.0;
    const int sizeTop = rateBottom + kGap;
    const int sizeBottom = sizeTop + kSizePanel;
    for (double grid = 0.0; grid <= top; grid += 50.0) {
        const int y = sizeBottom - static_cast<int>(kSizePanel * grid / top);
        canvas.Fill(kMargin, y, width - kMargin, y + 1, grid == 0.0 ? kAxis : kGrid);
    }
    // Maps a crowd size to its pixel row: with a top of 150, a size of 75 lies 120 pixels above
    // the panel's bottom.
    auto sizeY = [&](double value) { return sizeBottom - static_cast<int>(kSizePanel * value / top); };

    for (std::size_t i = 0; i < rows.size(); ++i) {
        const BalanceRow& row = rows[i];
        const int left = kMargin + kColumn * static_cast<int>(i);
        const int barTop = rateBottom - static_cast<int>(std::lround(kRatePanel * row.WinRate()));
        canvas.Fill(left + 8, barTop, left + kColumn - 8, rateBottom, kWin);
        auto spread = [&](const Spread& s, int x, Rgb colour) {
            // A spread without values has a median of 0, which would otherwise be drawn as a real
            // crowd of nobody.
            if (s.count == 0)
                return;
            // The maximum is the upper end, having the smaller y. The + 1 leaves a visible pixel
            // row when minimum and maximum are equal.
            canvas.Fill(x - 1, sizeY(s.max), x + 2, sizeY(s.min) + 1, colour);
            const int y = sizeY(s.median);
            canvas.Fill(x - 6, y - 3, x + 7, y + 4, colour);
        };
        spread(row.player, left + kColumn / 3, kPlayer);
        spread(row.rival, left + kColumn * 2 / 3, kRival);
    }
    if (!canvas.Write(path)) {
        error = "cannot write the plot to " + path;
        return false;
    }
    return true;
}

}  // namespace app
