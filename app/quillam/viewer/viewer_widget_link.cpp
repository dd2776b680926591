// The widget area's way into the batch analysis (viewer_widget_link.h).
#include "app/quillam/viewer/viewer_widget_link.h"

namespace zb::quillam {

// Forwards the widgets' calculations to the analysis link: calcAt borrows QuietCalc and puts it
// back after docalc, but leaves CutCards at the new point.
void ViewerWidgetLink::calcAt(int shufflePoint) {
    AnalysisValues& v = link_.analysis().values();
    const bool quiet = v.QuietCalc;
    v.QuietCalc = true;
    v.CutCards = shufflePoint;
    link_.docalc();
    v.QuietCalc = quiet;
    // Set after docalc, so during the run CurrentPenetration still holds the earlier point.
    s_.CurrentPenetration = shufflePoint;
}

void ViewerWidgetLink::calcShown() {
    link_.docalc();
}

std::string ViewerWidgetLink::resultText(int row, int col) const {
    return s_.lib.GB.text(row, col);
}

double ViewerWidgetLink::bankrollAmount() const {
    return link_.analysis().values().BankrollDollars;
}

}  // namespace zb::quillam
