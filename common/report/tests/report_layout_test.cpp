// The page arithmetic: the block start, the logo's rectangle and when it is
// left out, screen-print captures two to a page, a capture's pixels, and the
// preview's page label. Figures worked out by hand from the page sizes.
#include "common/report/report_layout.h"

namespace zb::report {
namespace report_layout_cases {

TEST(BlockStart, MovesDown140TwipsOrStartsANewPage) {
    EXPECT_EQ(blockStartPosition(1000, 15840), 1140);
    EXPECT_EQ(blockStartPosition(1000, 1800), 1140);  // 1000 is not below 1800 - 800
    EXPECT_EQ(blockStartPosition(1001, 1800), std::nullopt);
    EXPECT_EQ(blockStartPosition(15040, 15840), 15180);
    EXPECT_EQ(blockStartPosition(15041, 15840), std::nullopt);
}

TEST(Logo, StandsInsideTheCornerOfTheMargins) {
    // 180 x 56 pixels at 15 twips: 2700 x 840 twips; a Letter page with the
    // set-up's margins of 770: left 12240 - 770 - 2700 - 100 = 8670, top
    // 15840 - 770 - 840 - 100 = 14130.
    const TwipRect r = logoRect(12240, 15840, 770, 770, 180, 56, 15);
    EXPECT_EQ(r, (TwipRect{8670, 14130, 11370, 14970}));
}

TEST(Logo, TheResultsReportLeavesItOutWhereTextReachesIt) {
    const TwipRect r = logoRect(12240, 15840, 770, 770, 180, 56, 15);
    EXPECT_TRUE(logoDrawn(LogoRule::OnlyWhereClear, 14129, r));
    EXPECT_FALSE(logoDrawn(LogoRule::OnlyWhereClear, 14130, r));
    EXPECT_FALSE(logoDrawn(LogoRule::OnlyWhereClear, 15000, r));
    // The other reports draw it whatever the position.
    EXPECT_TRUE(logoDrawn(LogoRule::Always, 15000, r));
}

TEST(ScreenPrint, TwoCapturesToAPageCentred) {
    // 600 x 400 pixels at 15 twips: 9000 x 6000 twips on 12,240 x 15,840.
    const auto places = placeCaptures(std::vector<PixelSize>(2, {600, 400}), 12240, 15840, 15);
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0].page, 0);
    EXPECT_EQ(places[0].rect, (TwipRect{1620, 1970, 10620, 7970}));
    EXPECT_EQ(places[1].page, 0);
    EXPECT_EQ(places[1].rect, (TwipRect{1620, 8070, 10620, 14070}));
}

TEST(ScreenPrint, CapturesTakeHalfAsManyPagesRoundedUp) {
    struct Case {
        int captures;
        int pages;
    } cases[] = {{1, 1}, {6, 3}, {7, 4}, {9, 5}};
    for (const Case& c : cases) {
        const auto places = placeCaptures(
            std::vector<PixelSize>(static_cast<std::size_t>(c.captures), {600, 400}), 12240, 15840, 15);
        EXPECT_EQ(places.back().page + 1, c.pages) << c.captures;
    }
    // The ninth stands alone on page 5 where the first of a pair stands.
    const auto nine = placeCaptures(std::vector<PixelSize>(9, {600, 400}), 12240, 15840, 15);
    EXPECT_EQ(nine[8].rect, nine[0].rect);
}

// A window larger than the paper is printed smaller, keeping its shape:
// both captures of the page stay on it, below the top and above the bottom.
TEST(ScreenPrint, CapturesLargerThanHalfAPageAreMadeToFit) {
    const int pageWidth = 12240, pageHeight = 15840;
    const std::vector<PixelSize> windows = {{1000, 900}, {1300, 700}, {700, 1000}};
    for (const PixelSize& window : windows) {
        const auto places = placeCaptures(std::vector<PixelSize>(2, window), pageWidth, pageHeight, 15);
        for (const CapturePlace& place : places) {
            EXPECT_GE(place.rect.left, 0) << window.width;
            EXPECT_GE(place.rect.top, 0) << window.width;
            EXPECT_LE(place.rect.right, pageWidth) << window.width;
            EXPECT_LE(place.rect.bottom, pageHeight) << window.width;
            const double shape = static_cast<double>(place.rect.right - place.rect.left) /
                                 (place.rect.bottom - place.rect.top);
            EXPECT_NEAR(shape, static_cast<double>(window.width) / window.height, 0.01) << window.width;
        }
        EXPECT_LT(places[0].rect.bottom, places[1].rect.top) << "the pair does not overlap";
    }
}

// Pages of different heights (the Rules page pictured whole is taller than
// the others): the pair is centred by both its heights, as a pair of equal
// heights is (1970 twips above the pair of 6000-twip captures, 1770 below).
TEST(ScreenPrint, APairOfDifferentHeightsIsCentred) {
    const int pageHeight = 15840;
    const struct {
        PixelSize first, second;
    } cases[] = {{{600, 300}, {600, 450}}, {{600, 450}, {600, 300}}, {{1000, 300}, {600, 900}}};
    for (const auto& c : cases) {
        const auto places = placeCaptures({c.first, c.second}, 12240, pageHeight, 15);
        ASSERT_EQ(places.size(), 2u);
        EXPECT_EQ(places[1].rect.top, places[0].rect.bottom + 100);
        const int above = places[0].rect.top, below = pageHeight - places[1].rect.bottom;
        EXPECT_NEAR(above - below, 1970 - 1770, 1) << c.first.height << " " << c.second.height;
    }
}

// Between a header and a footer: a window larger than half the body is made
// to fit the body, so that neither capture of the pair reaches the header
// above the top margin or the footer below the bottom one.
TEST(ScreenPrint, CapturesStayBetweenTheHeaderAndTheFooter) {
    const int pageWidth = 12240, pageHeight = 15840, bodyTop = 1000, bodyBottom = 15840 - 1440;
    for (const PixelSize& window : {PixelSize{600, 400}, PixelSize{1000, 900}, PixelSize{700, 1000}}) {
        const auto places =
            placeCaptures(std::vector<PixelSize>(2, window), pageWidth, pageHeight, 15, bodyTop, bodyBottom);
        EXPECT_GE(places[0].rect.top, bodyTop) << window.height;
        EXPECT_LE(places[1].rect.bottom, bodyBottom) << window.height;
        EXPECT_LT(places[0].rect.bottom, places[1].rect.top) << window.height;
    }
}

TEST(ScreenPrint, TwelveTwipsPerPixelMakesSmallerCaptures) {
    const auto places = placeCaptures({{600, 400}}, 12240, 15840, 12);
    // 7200 x 4800: left (12240 - 7200) / 2, top (15840 - 9600 + 100) / 2.
    EXPECT_EQ(places[0].rect, (TwipRect{2520, 3170, 9720, 7970}));
}

TEST(WindowCapture, TwipsBecomeWholePixels) {
    EXPECT_EQ(pixelsOfTwips(6000, 4500, 15), (PixelSize{400, 300}));
    EXPECT_EQ(pixelsOfTwips(6000, 4500, 12), (PixelSize{500, 375}));
}

TEST(PageLabel, ShowsTheRangeOfPagesOnView) {
    struct Case {
        int shown, atOnce, count;
        const char* label;
    } cases[] = {
        {3, 2, 10, "3 - 4 of 10"},  // two pages
        {10, 2, 10, "10 of 10"},    // the last page alone
        {3, 1, 10, "3 of 10"},      {1, 1, 1, "1 of 1"},
        {1, 10, 4, "1 - 4 of 4"},  // thumbnails of every page
        {9, 2, 10, "9 - 10 of 10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pageLabel(c.shown, c.atOnce, c.count), c.label);
}

}  // namespace report_layout_cases
}  // namespace zb::report
