// The arithmetic of the report pages, apart from any type: the block start,
// the logo's rectangle and when it is left out, the placement of window
// captures two to a page, a capture's size in pixels, and the page label of
// the print preview. All in twips unless a name says pixels.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/report/report_document.h"

namespace zb::report {

// The margins the layout gives every page, beside the right and bottom
// margins the page set-up fixes (770 twips each). The body of a new page
// starts at the top margin; the header stands above it, the footer in the
// bottom margin.
inline constexpr int kLeftMargin = 720;
inline constexpr int kTopMargin = 1000;

// Block start: the vertical position 140 twips further down, or nothing when
// the position lies below the page height less 800 twips (a new page starts).
std::optional<int> blockStartPosition(int currentY, int pageHeight);

// The logo's rectangle: its size in pixels times the twips per pixel it is
// drawn at, 100 twips inside the corner of the right and bottom margins.
TwipRect logoRect(int pageWidth, int pageHeight, int rightMargin, int bottomMargin, int logoWidthPx,
                  int logoHeightPx, int twipsPerPixel);
// The logo is drawn where the rule allows: always, or only while the
// vertical position lies above its top edge.
bool logoDrawn(LogoRule rule, int currentY, const TwipRect& logo);

// The logo is drawn at the screen's 15 twips per pixel on every device, so
// that it keeps its size on a printer of any resolution.
inline constexpr int kLogoTwipsPerPixel = 15;

// Where the window captures of a screen print go: two to a page, each
// horizontally centred, the pair centred vertically, the second 100 twips
// below the first; a page of one capture has it where the first of a pair
// stands. Capture sizes are in pixels, converted with `twipsPerPixel`.
struct CapturePlace {
    int page = 0;  // from 0
    TwipRect rect;
};
struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};
// The captures stand between `bodyTop` and `bodyBottom` of the page (the
// whole page height by default): a page's header above and its footer below
// are never drawn over.
std::vector<CapturePlace> placeCaptures(const std::vector<PixelSize>& captures, int pageWidth, int pageHeight,
                                        int twipsPerPixel, int bodyTop = 0, int bodyBottom = -1);

// A window's size in twips as whole pixels (6000 x 4500 twips at 15 twips per
// pixel: 400 x 300).
PixelSize pixelsOfTwips(int widthTwips, int heightTwips, int twipsPerPixel);

// The print preview's page label: "3 - 4 of 10" when the view shows more than
// one page from `shownPage`, otherwise "10 of 10". The last page shown is
// held between the shown page and the page count.
std::string pageLabel(int shownPage, int pagesAtOnce, int pageCount);

}  // namespace zb::report
