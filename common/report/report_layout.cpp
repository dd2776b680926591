// Page arithmetic of the reports; see report_layout.h.
#include "common/report/report_layout.h"

#include <algorithm>
#include <utility>

namespace zb::report {

namespace {
constexpr int kBlockStartRoom = 800;
constexpr int kBlockStartStep = 140;
constexpr int kLogoInset = 100;
constexpr int kCaptureGap = 100;
}  // namespace

std::optional<int> blockStartPosition(int currentY, int pageHeight) {
    if (currentY > pageHeight - kBlockStartRoom) return std::nullopt;
    return currentY + kBlockStartStep;
}

TwipRect logoRect(int pageWidth, int pageHeight, int rightMargin, int bottomMargin, int logoWidthPx,
                  int logoHeightPx, int twipsPerPixel) {
    const int width = logoWidthPx * twipsPerPixel;
    const int height = logoHeightPx * twipsPerPixel;
    TwipRect r;
    r.left = pageWidth - rightMargin - width - kLogoInset;
    r.top = pageHeight - bottomMargin - height - kLogoInset;
    r.right = r.left + width;
    r.bottom = r.top + height;
    return r;
}

bool logoDrawn(LogoRule rule, int currentY, const TwipRect& logo) {
    return rule == LogoRule::Always || currentY < logo.top;
}

std::vector<CapturePlace> placeCaptures(const std::vector<PixelSize>& captures, int pageWidth, int pageHeight,
                                        int twipsPerPixel, int bodyTop, int bodyBottom) {
    if (bodyBottom < 0) bodyBottom = pageHeight;
    bodyTop = std::clamp(bodyTop, 0, pageHeight);
    bodyBottom = std::clamp(bodyBottom, bodyTop, pageHeight);
    const int bodyHeight = bodyBottom - bodyTop;
    // Each capture's size on paper: a capture larger than its half of the
    // page (a window bigger than the paper) is made smaller, keeping its
    // shape, so that the pair stays on the page and off its header and footer.
    std::vector<std::pair<int, int>> sizes;
    for (const PixelSize& capture : captures) {
        int w = capture.width * twipsPerPixel;
        int h = capture.height * twipsPerPixel;
        const int mostW = pageWidth;
        const int mostH = (bodyHeight - 3 * kCaptureGap) / 2;
        if (w > 0 && h > 0 && (w > mostW || h > mostH)) {
            const double scale = std::min(static_cast<double>(mostW) / w, static_cast<double>(mostH) / h);
            w = static_cast<int>(w * scale);
            h = static_cast<int>(h * scale);
        }
        sizes.emplace_back(w, h);
    }
    std::vector<CapturePlace> places;
    int previousBottom = 0;
    for (std::size_t counter = 0; counter < sizes.size(); ++counter) {
        const auto [w, h] = sizes[counter];
        CapturePlace place;
        place.page = static_cast<int>(counter / 2);
        place.rect.left = (pageWidth - w) / 2;
        // The first capture of a page sets the pair's top, the pair centred
        // by both its heights (a capture alone on its page stands where the
        // first of a pair of its height would); the second follows it.
        if (counter % 2 == 0) {
            const int secondHeight = counter + 1 < sizes.size() ? sizes[counter + 1].second : h;
            place.rect.top = bodyTop + (bodyHeight - h - secondHeight + kCaptureGap) / 2;
        } else {
            place.rect.top = previousBottom + kCaptureGap;
        }
        place.rect.right = place.rect.left + w;
        place.rect.bottom = place.rect.top + h;
        previousBottom = place.rect.bottom;
        places.push_back(place);
    }
    return places;
}

PixelSize pixelsOfTwips(int widthTwips, int heightTwips, int twipsPerPixel) {
    const int perPixel = std::max(twipsPerPixel, 1);
    return {widthTwips / perPixel, heightTwips / perPixel};
}

std::string pageLabel(int shownPage, int pagesAtOnce, int pageCount) {
    const int lastShown = std::max(std::min(shownPage + pagesAtOnce - 1, pageCount), shownPage);
    if (lastShown > shownPage)
        return std::to_string(shownPage) + " - " + std::to_string(lastShown) + " of " +
               std::to_string(pageCount);
    return std::to_string(shownPage) + " of " + std::to_string(pageCount);
}

}  // namespace zb::report
