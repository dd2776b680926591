// The set-up window's screen print; see screen_print.h.
#include "app/setup/logic/screen_print.h"

#include "app/setup/logic/main_toolbar.h"
#include "common/report/report_kinds.h"
#include "common/report/report_layout.h"

namespace zb::setup {

namespace {
constexpr int kComplexTabsCaptured = 10;  // tabs 0..9 of the Complex page
}

std::vector<ScreenPrintPage> screenPrintPages(const std::vector<std::uint32_t>& complexTabColours) {
    std::vector<ScreenPrintPage> pages;
    for (int page : {kSetupPage, kRulesPage, kPayoffsPage, kPlayingPage, kBettingPage, kTcCalcPage})
        pages.push_back({page, -1});
    for (int tab = 0; tab < kComplexTabsCaptured && tab < static_cast<int>(complexTabColours.size()); ++tab)
        if (complexTabColours[static_cast<std::size_t>(tab)] != 0) pages.push_back({kComplexPage, tab});
    return pages;
}

void PrintSetupScreens(report::ReportDocument& doc, const std::string& caption,
                       const std::vector<report::ReportPicture>& captures, int twipsPerPixel) {
    // 3-5. The opening: portrait, the window's caption in the header.
    report::Opening opening;
    opening.headerCentre = caption;
    opening.footer = report::setupScreenFooter();
    opening.orientation = report::Orientation::Portrait;
    doc.setDocumentName(opening.documentName);
    doc.setHeader("|" + opening.headerCentre);
    doc.setFooter(opening.footer);
    doc.setHeaderFooterSize(report::kOpeningHeaderSize);
    doc.setOrientation(report::Orientation::Portrait);
    doc.start();
    if (doc.state() != report::DocumentState::Started) return;
    // 6-8. The captures, two to a page.
    std::vector<report::PixelSize> sizes;
    for (const report::ReportPicture& picture : captures)
        sizes.push_back({picture.widthPx, picture.heightPx});
    // Between the header and the footer: the header's caption stands whole
    // above the first capture.
    const auto places = report::placeCaptures(sizes, doc.pageWidth(), doc.pageHeight(), twipsPerPixel,
                                              report::kTopMargin, doc.pageHeight() - doc.bottomMargin());
    for (std::size_t i = 0; i < captures.size(); ++i) {
        if (i > 0 && places[i].page != places[i - 1].page) doc.newPage();
        doc.picture(captures[i], places[i].rect);
    }
    // 11. The body position after them.
    doc.setTextAlign(report::kAlignBody);
    doc.setCurrentY(1000);
    report::blockStart(doc);
    doc.setTextAlign(report::kAlignBody);
}

}  // namespace zb::setup
