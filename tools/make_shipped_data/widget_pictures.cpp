// The widget dialog's pictures of the two layouts (widget_pictures.h).
#include "tools/make_shipped_data/widget_pictures.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/quillam/viewer/widget_layout.h"

namespace zb::shipped {

namespace {

constexpr int kOptionPanelsRight = 6400;  // twips: the option panels and the count grid end here
constexpr int kSummaryHeight = 1860;      // twips: the results strip
constexpr int kSlotTitleHeight = 330;     // twips: a widget's title band
constexpr int kGlyphColumns = 5;
constexpr int kGlyphRows = 7;
constexpr int kGlyphScale = 2;  // each glyph dot is 2 x 2 pixels
constexpr PictureColour kPanelFace{180, 176, 168};
constexpr PictureColour kGridFace{255, 255, 255};
constexpr PictureColour kGridLine{200, 200, 200};
constexpr PictureColour kStripHead{190, 210, 235};
constexpr PictureColour kSlotTitle{20, 80, 50};
constexpr PictureColour kFrame{96, 96, 96};

// The glyphs of the labels, five dots wide and seven high, the top row
// first, the leftmost dot in the highest of the five bits.
using Glyph = std::array<std::uint8_t, kGlyphRows>;
Glyph glyphOf(char c) {
    switch (c) {
        case 'W':
            return {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A};
        case '0':
            return {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E};
        case '1':
            return {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E};
        case '2':
            return {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F};
        case '3':
            return {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E};
        case '4':
            return {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02};
        case '5':
            return {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E};
        case '6':
            return {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E};
        case '7':
            return {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08};
        case '8':
            return {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E};
        case '9':
            return {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C};
        default:
            return {};
    }
}

class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height), pixels_(std::size_t(width) * height) {}
    int width() const { return width_; }
    int height() const { return height_; }
    void fill(int left, int top, int right, int bottom, PictureColour colour) {
        for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y)
            for (int x = std::max(left, 0); x < std::min(right, width_); ++x)
                pixels_[std::size_t(y) * width_ + x] = colour;
    }
    void frame(int left, int top, int right, int bottom, PictureColour colour) {
        fill(left, top, right, top + 1, colour);
        fill(left, bottom - 1, right, bottom, colour);
        fill(left, top, left + 1, bottom, colour);
        fill(right - 1, top, right, bottom, colour);
    }
    // `text` centred on (x, y).
    void label(const std::string& text, int x, int y, PictureColour colour) {
        const int advance = (kGlyphColumns + 1) * kGlyphScale;
        int left = x - (static_cast<int>(text.size()) * advance - kGlyphScale) / 2;
        const int top = y - kGlyphRows * kGlyphScale / 2;
        for (char c : text) {
            const Glyph glyph = glyphOf(c);
            for (int row = 0; row < kGlyphRows; ++row)
                for (int col = 0; col < kGlyphColumns; ++col)
                    if (glyph[std::size_t(row)] & (0x10 >> col))
                        fill(left + col * kGlyphScale, top + row * kGlyphScale,
                             left + (col + 1) * kGlyphScale, top + (row + 1) * kGlyphScale, colour);
            left += advance;
        }
    }
    Bytes bitmap() const {
        const std::size_t rowBytes = (std::size_t(width_) * 3 + 3) / 4 * 4;
        const std::size_t header = 14 + 40;
        ByteImage bmp(header + rowBytes * height_);
        bmp.setU8(0, 'B');
        bmp.setU8(1, 'M');
        bmp.setU32(2, static_cast<std::uint32_t>(bmp.size()));
        bmp.setU32(10, header);
        bmp.setU32(14, 40);  // the size of the information header
        bmp.setI32(18, width_);
        bmp.setI32(22, height_);  // positive: the rows run from the bottom up
        bmp.setI16(26, 1);        // one plane
        bmp.setI16(28, 24);
        bmp.setU32(34, static_cast<std::uint32_t>(rowBytes * height_));
        bmp.setI32(38, 2835);  // 72 dots per inch, in dots per metre
        bmp.setI32(42, 2835);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const PictureColour& c = pixels_[std::size_t(y) * width_ + x];
                const std::size_t at = header + rowBytes * std::size_t(height_ - 1 - y) + 3 * std::size_t(x);
                bmp.setU8(at, static_cast<std::uint8_t>(c.blue));
                bmp.setU8(at + 1, static_cast<std::uint8_t>(c.green));
                bmp.setU8(at + 2, static_cast<std::uint8_t>(c.red));
            }
        return bmp.bytes();
    }

private:
    int width_, height_;
    std::vector<PictureColour> pixels_;
};

}  // namespace

Bytes widgetLayoutPicture(bool large) {
    const quillam::WidgetSlotMap map = quillam::widgetSlotMap(large);
    const double scale = static_cast<double>(kWidgetPictureWidth) / map.width;
    const auto px = [scale](int twips) { return static_cast<int>(std::lround(twips * scale)); };
    Canvas canvas(kWidgetPictureWidth, px(map.height));
    // 1. The window's face and frame.
    canvas.fill(0, 0, canvas.width(), canvas.height(), kWindowFace);
    canvas.frame(0, 0, canvas.width(), canvas.height(), kFrame);
    // 2. The option panels above the count grid, the count grid with its rows.
    canvas.fill(px(30), px(30), px(kOptionPanelsRight), px(map.countGridTop - 60), kPanelFace);
    const int gridTop = px(map.countGridTop), gridBottom = px(map.countGridTop + map.countGridHeight);
    canvas.fill(px(30), gridTop, px(kOptionPanelsRight), gridBottom, kGridFace);
    for (int y = gridTop + 6; y < gridBottom; y += 6)
        canvas.fill(px(30), y, px(kOptionPanelsRight), y + 1, kGridLine);
    canvas.frame(px(30), gridTop, px(kOptionPanelsRight), gridBottom, kFrame);
    // 3. The results strip at the bottom, its heading rows tinted.
    const int stripTop = px(map.summaryTop), stripBottom = px(map.summaryTop + kSummaryHeight);
    canvas.fill(px(30), stripTop, px(30 + map.summaryWidth), stripBottom, kGridFace);
    canvas.fill(px(30), stripTop, px(30 + map.summaryWidth), px(map.summaryTop + kSummaryHeight / 2),
                kStripHead);
    canvas.frame(px(30), stripTop, px(30 + map.summaryWidth), stripBottom, kFrame);
    // 4. Every slot: a green panel with its title band, labelled as the
    //    dialog names it.
    for (std::size_t s = 0; s < map.places.size(); ++s) {
        const quillam::TwipPoint at = map.places[s];
        const int left = px(at.left), top = px(at.top);
        const int right = px(at.left + quillam::kWidgetWidth), bottom = px(at.top + quillam::kWidgetHeight);
        canvas.fill(left, top, right, bottom, kSlotFace);
        canvas.fill(left, top, right, px(at.top + kSlotTitleHeight), kSlotTitle);
        canvas.frame(left, top, right, bottom, kFrame);
        canvas.label("W" + std::to_string(s + 1), (left + right) / 2,
                     (px(at.top + kSlotTitleHeight) + bottom) / 2, kSlotLabel);
    }
    return canvas.bitmap();
}

}  // namespace zb::shipped
