// The screen print of the set-up window (report kind 178): pictures of the
// set-up pages, two to a page, centred, under the window's caption.
//
// The pages captured, in order: Setup, Rules, Payoffs, Playing, Betting and
// TC Calc., then the Complex page once for each of its tabs in use (a tab
// whose colour is set). The window takes the pictures (the capture renders
// a page that is not on show as it would show); the placing is here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/report/report_document.h"

namespace zb::setup {

struct ScreenPrintPage {
    int page = 0;         // the page of the page strip
    int complexTab = -1;  // for the Complex page, its tab shown; -1 otherwise
    bool operator==(const ScreenPrintPage&) const = default;
};

// The pages to capture, given the colours of the Complex page's tabs.
std::vector<ScreenPrintPage> screenPrintPages(const std::vector<std::uint32_t>& complexTabColours);

// Draws the captures into `doc` under the page set-up, portrait; the caller
// ends it. `twipsPerPixel` converts the captures' pixels (15, or 12 on other
// screens).
void PrintSetupScreens(report::ReportDocument& doc, const std::string& caption,
                       const std::vector<report::ReportPicture>& captures, int twipsPerPixel);

}  // namespace zb::setup
