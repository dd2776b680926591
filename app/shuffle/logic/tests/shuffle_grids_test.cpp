// The shuffle designer's small tables: the riffle grid's headings, the cells
// a user may type into and its column widths; the plug table's headings by
// unit and its rows read back as they were given.
#include "app/shuffle/logic/shuffle_grids.h"

#include <gtest/gtest.h>

namespace {

using namespace zb;
using namespace zb::shuffle;

// Builds the riffle and plug grids and checks their headings, editable cells, column widths and
// the rows read back from them. The riffle grid has two heading rows above the data and a label
// column on the left, and just the cells beyond both accept typing.
TEST(RiffleGrid, HeadingsOverTheDropsAndOnlyTheDropsEditable) {
    const grid::GridDescription g = riffleGrid({"Percent", "End"});
    ASSERT_EQ(g.rows(), 4);
    ASSERT_EQ(g.cols(), 5);
    EXPECT_EQ(g.text(0, 1), "Cards Dropped");
    EXPECT_EQ(g.spans(), (std::vector<grid::Span>{{0, 1, 1, 4}}));
    EXPECT_EQ(g.text(1, 4), "4");
    EXPECT_EQ(g.text(3, 0), "End");
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            EXPECT_EQ(g.isEditable(r, c), r >= kRiffleHeadingRows && c >= 1) << r << "," << c;
}

TEST(RiffleGrid, EachDropColumnASixthLessAPixelAndTheLabelsTheRest) {
    // A drop column is a sixth of the width less one pixel, and the label column takes what is
    // left: 300 gives 50 - 1 = 49 and 300 - 4 * 49 = 104. At 5 pixels the sixth is 0, so the drop
    // stays at 0 instead of -1; at 0 the label still keeps 1 pixel.
    const struct {
        int pixels, drop, label;
    } cases[] = {{300, 49, 104}, {601, 99, 205}, {5, 0, 5}, {0, 0, 1}};
    for (const auto& c : cases) {
        grid::GridDescription g = riffleGrid({"Percent"});
        fitRiffleColumns(g, c.pixels);
        const int perPixel = g.twipsPerPixel();
        for (int k = 1; k <= kRiffleDropColumns; ++k)
            EXPECT_EQ(g.colWidth(k), c.drop * perPixel) << c.pixels;
        EXPECT_EQ(g.colWidth(0), c.label * perPixel) << c.pixels;
    }
}

TEST(PlugGrid, HeadingsSayTheUnitsAndTheRowsReadBackAsGiven) {
    const std::vector<PlugCells> rows = {{"38", "11"}, {"", "9"}};
    for (const bool cards : {false, true}) {
        // The two flags are opposite on purpose, so a heading that took its unit from the wrong
        // flag would show.
        const grid::GridDescription g = plugGrid(rows, cards, !cards);
        EXPECT_EQ(g.colHeadings(),
                  (std::vector<std::string>{"", cards ? "Grab #" : "Grab %", cards ? "Plug %" : "Plug #"}));
        EXPECT_EQ(g.text(1, 0), "Plug 2");
        EXPECT_FALSE(g.isEditable(1, 0));
        EXPECT_TRUE(g.isEditable(1, kPlugGrabColumn));
        EXPECT_TRUE(g.isEditable(1, kPlugPositionColumn));
        const std::vector<PlugCells> back = plugRowsOf(g);
        ASSERT_EQ(back.size(), 2u);
        EXPECT_EQ(back[0].grab, "38");
        EXPECT_EQ(back[1].grab, "");
        EXPECT_EQ(back[1].position, "9");
    }
}

}  // namespace
