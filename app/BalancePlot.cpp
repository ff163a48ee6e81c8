/*
 * Draws the balance rows as a PNG in plain pixels, without a graphics library beyond stb's font
 * and image writer. Canvas holds the image in memory, and everything on it, text included, comes
 * down to filled rectangles. The plot is laid out from fixed pixel sizes: legend, win-rate panel,
 * crowd-size panel, stage numbers. Grids and axes are drawn before the data so that bars and
 * ranges lie over them, and the file is written at the very end.
 */
#include "app/BalancePlot.h"

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

#include "app/BalanceTable.h"

namespace app {

namespace {

using Rgb = std::array<std::uint8_t, 3>;

// Layout in pixels. A column is the width of one stage; the panels stack as 68 + 180 + 40 + 240 +
// 48, an image 576 high.
constexpr int kColumn = 56;
constexpr int kLeft = 64;
constexpr int kRight = 16;
constexpr int kTop = 68;
constexpr int kBottom = 48;
constexpr int kRatePanel = 180;
constexpr int kGap = 40;
constexpr int kSizePanel = 240;
constexpr int kTextScale = 2;
constexpr Rgb kBackground{250, 250, 250};
constexpr Rgb kGrid{215, 215, 215};
constexpr Rgb kAxis{90, 90, 90};
constexpr Rgb kInk{40, 40, 40};
constexpr Rgb kCareful{60, 170, 90};
constexpr Rgb kCareless{240, 150, 40};
constexpr Rgb kPlayer{50, 110, 220};
constexpr Rgb kRival{220, 60, 60};

// An RGB image, three bytes per pixel, rows from top to bottom without padding. Fill is the one
// method that changes pixels, so its clipping protects all drawing.
class Canvas {
public:
    Canvas(int width, int height)
        : _width(width), _height(height), _pixels(static_cast<std::size_t>(width * height * 3)) {
        Fill(0, 0, width, height, kBackground);
    }
    /// A rectangle from (x0, y0) to (x1, y1), top-left origin, clipped to the image.
    void Fill(int x0, int y0, int x1, int y1, Rgb colour) {
        // The far edges are exclusive, so they may equal the width and height. Corners given in
        // the wrong order draw nothing.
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
    /// Text in a small segment font, its top-left corner at (x, y).
    void Text(int x, int y, const std::string& text, Rgb colour) {
        // The font functions take a non-const char pointer, hence the copy here and in TextWidth.
        std::string copy = text;
        // 16 bytes per vertex, 4 vertices per segment: ample for a label of a few dozen characters.
        std::array<char, 64 * 1024> quads{};
        const int count = stb_easy_font_print(0.0f, 0.0f, copy.data(), nullptr, quads.data(),
                                              static_cast<int>(quads.size()));
        // A quad is 64 bytes, four vertices of 16 with x and y first. The first and third vertices
        // are opposite corners, which is enough to fill the rectangle.
        for (int q = 0; q < count; ++q) {
            const float* first = reinterpret_cast<const float*>(quads.data() + q * 64);
            const float* third = reinterpret_cast<const float*>(quads.data() + q * 64 + 32);
            Fill(x + static_cast<int>(first[0]) * kTextScale, y + static_cast<int>(first[1]) * kTextScale,
                 x + static_cast<int>(third[0]) * kTextScale, y + static_cast<int>(third[1]) * kTextScale,
                 colour);
        }
    }
    static int TextWidth(const std::string& text) {
        std::string copy = text;
        return stb_easy_font_width(copy.data()) * kTextScale;
    }
    bool Write(const std::string& path) const {
        // The last argument is the length of a row in bytes, which must match the unpadded layout
        // of `_pixels`.
        return stbi_write_png(path.c_str(), _width, _height, 3, _pixels.data(), _width * 3) != 0;
    }

private:
    int _width;
    int _height;
    std::vector<std::uint8_t> _pixels;
};

// Draws a 12-pixel swatch with its label and moves `x` past both, so that consecutive calls line
// up from left to right.
void LegendEntry(Canvas& canvas, int& x, int y, Rgb colour, const std::string& label) {
    canvas.Fill(x, y, x + 12, y + 12, colour);
    canvas.Text(x + 18, y, label, kInk);
    x += 18 + Canvas::TextWidth(label) + 18;
}

}  // namespace

bool WriteBalancePlot(const std::string& path, const std::vector<BalanceRow>& rows, std::string& error) {
    const int stages = std::max(1, static_cast<int>(rows.size()));
    // The minimum leaves room for the legend and titles when there are few stages. 13 stages need
    // 808 and get 860; 14 need 864 and widen the image.
    const int width = std::max(kLeft + kColumn * stages + kRight, 860);
    const int height = kTop + kRatePanel + kGap + kSizePanel + kBottom;
    const int plotRight = kLeft + kColumn * stages;
    Canvas canvas(width, height);

    int legendX = kLeft;
    LegendEntry(canvas, legendX, 10, kCareful, "careful wins");
    LegendEntry(canvas, legendX, 10, kCareless, "careless wins");
    LegendEntry(canvas, legendX, 10, kPlayer, "player at clash");
    LegendEntry(canvas, legendX, 10, kRival, "rival at clash");
    canvas.Text(kLeft, 38, "win rate per stage (careful and careless bot)", kInk);

    const int rateTop = kTop;
    const int rateBottom = rateTop + kRatePanel;
    // Pixel rows grow downwards, so higher rates have smaller y. With the panel from 68 to 248,
    // the 25% line lies at 248 - 180 * 1 / 4 = 203.
    for (int quarter = 0; quarter <= 4; ++quarter) {
        const int y = rateBottom - kRatePanel * quarter / 4;
        canvas.Fill(kLeft, y, plotRight, y + 1, quarter == 0 ? kAxis : kGrid);
        const std::string label = std::to_string(quarter * 25) + "%";
        // Subtracting the text width aligns the labels on the right, 8 pixels short of the axis.
        canvas.Text(kLeft - 8 - Canvas::TextWidth(label), y - 6, label, kInk);
    }
    canvas.Fill(kLeft, rateTop, kLeft + 1, rateBottom + 1, kAxis);

    // Starting at 1 keeps `top` above zero when every crowd is 0 or there are no rows; the
    // divisions by `top` below depend on it.
    double largest = 1.0;
    for (const BalanceRow& row : rows)
        largest = std::max({largest, row.careful.player.max, row.careful.rival.max});
    // The scale ends on a whole grid step: a largest crowd of 130 gives steps of 50 up to 150, one
    // of 230 steps of 100 up to 300.
    const double step = largest > 200.0 ? 100.0 : 50.0;
    const double top = std::ceil(largest / step) * step;
    const int sizeTop = rateBottom + kGap;
    const int sizeBottom = sizeTop + kSizePanel;
    canvas.Text(kLeft, sizeTop - 22, "crowds at the clash, careful bot (median and range)", kInk);
    for (double grid = 0.0; grid <= top; grid += step) {
        const int y = sizeBottom - static_cast<int>(kSizePanel * grid / top);
        canvas.Fill(kLeft, y, plotRight, y + 1, grid == 0.0 ? kAxis : kGrid);
        const std::string label = std::to_string(static_cast<int>(grid));
        canvas.Text(kLeft - 8 - Canvas::TextWidth(label), y - 6, label, kInk);
    }
    canvas.Fill(kLeft, sizeTop, kLeft + 1, sizeBottom + 1, kAxis);
    auto sizeY = [&](double value) { return sizeBottom - static_cast<int>(kSizePanel * value / top); };

    for (std::size_t i = 0; i < rows.size(); ++i) {
        const BalanceRow& row = rows[i];
        const int left = kLeft + kColumn * static_cast<int>(i);
        // The bar stands on the 0% line, so a rate of 0 draws nothing and 0.5 is 90 pixels high.
        // The two bars of a stage meet in the middle of its column.
        auto bar = [&](double rate, int x0, int x1, Rgb colour) {
            canvas.Fill(x0, rateBottom - static_cast<int>(std::lround(kRatePanel * rate)), x1, rateBottom,
                        colour);
        };
        bar(row.careful.WinRate(), left + 8, left + kColumn / 2, kCareful);
        bar(row.careless.WinRate(), left + kColumn / 2, left + kColumn - 8, kCareless);
        auto spread = [&](const Spread& s, int x, Rgb colour) {
            if (s.count == 0)
                return;
            // The added pixel keeps the line visible when minimum and maximum coincide. A spread
            // without figures was left out above, so it does not look like a crowd of 0.
            canvas.Fill(x - 1, sizeY(s.max), x + 2, sizeY(s.min) + 1, colour);
            const int y = sizeY(s.median);
            canvas.Fill(x - 6, y - 3, x + 7, y + 4, colour);
        };
        spread(row.careful.player, left + kColumn / 3, kPlayer);
        spread(row.careful.rival, left + kColumn * 2 / 3, kRival);
        const std::string number = std::to_string(row.stage);
        canvas.Text(left + (kColumn - Canvas::TextWidth(number)) / 2, sizeBottom + 8, number, kInk);
    }
    const std::string axis = "stage";
    canvas.Text(kLeft + (plotRight - kLeft - Canvas::TextWidth(axis)) / 2, sizeBottom + 28, axis, kInk);
    if (!canvas.Write(path)) {
        error = "cannot write the plot to " + path;
        return false;
    }
    return true;
}

}  // namespace app
