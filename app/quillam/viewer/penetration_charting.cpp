// "Chart it!" (penetration_charting.h).
#include "app/quillam/viewer/penetration_charting.h"

#include <algorithm>

namespace zb::quillam {

// The index is both the button number and the result column that gets charted; an empty caption
// marks a number with no chart.
const char* const kChartButtonCaptions[11] = {
    "",  "Average Bet", "Win/Loss% (IBA)", "", "Win Rate $/Hour", "", "Std. Dev. per Hour", "Risk of Ruin",
    "Optimal DI", "SCORE", kCustomVsOptimal,
};

const char* const kNoCompareTexts[3] = {"No second Strategy", "No third Strategy", "No fourth Strategy"};

namespace {

constexpr int kChartMostPoints = kChartPoints;

// A position outside the list, such as a negative one for no choice, gives -1, which callers take
// as no archive.
std::int32_t chartArchiveAt(int position, const std::vector<ArchiveEntry>& list) {
    if (position < 0 || position >= static_cast<int>(list.size())) return -1;
    return list[static_cast<std::size_t>(position)].number;
}

}  // namespace

ChartChoice chartButtonClick(int button, const std::array<int, 3>& chosen, const std::vector<ArchiveEntry>& list) {
    ChartChoice c;
    // The range test has to precede the table lookup.
    if (button < 1 || button > 10 || kChartButtonCaptions[button][0] == '\0') return c;
    c.ChartMode = button;
    c.ChartSource = kChartButtonCaptions[button];
    if (c.ChartSource == kCustomVsOptimal) {
        // Button 10 charts column 9, the same one as SCORE; the source text is what tells the two
        // apart later.
        c.ChartMode = 9;
        return c;  // nothing compared
    }
    for (std::size_t i = 0; i < 3; ++i) {
        const std::int32_t number = chartArchiveAt(chosen[i], list);
        // The first empty choice ends the list, so a strategy picked after a gap is not compared.
        if (number == -1) break;
        c.CompareArchive[i] = number;
    }
    return c;
}

std::string chartTitle(const std::string& deckWord, const std::string& ruleSet, int spreadMax,
                       const std::string& source) {
    // A spread of 8 with source SCORE ends the title in "Spread 1-8 SCORE".
    return deckWord + " Deck " + ruleSet + " Spread 1-" + std::to_string(spreadMax) + " " + source;
}

PenetrationCharting::PenetrationCharting(ViewerState& state, ViewerSettings& cells, ViewerWidgets& widgets,
                                         WidgetAnalysis& analysis, ChartingPort& port)
    : s_(state), cells_(cells), widgets_(widgets), analysis_(analysis), port_(port) {}

// Fills one series from whichever archive is loaded. calcAt must run before resultText, which is
// read for the depth just calculated. Text that yields no number is charted as 0, and the point
// limit keeps k inside the request.
void PenetrationCharting::computeSeries(int first, int last, int column, int series, bool bothRows) {
    int k = 0;
    for (int p = first; p <= last && k < kChartMostPoints; ++p, ++k) {
        analysis_.calcAt(p);
        request_.xValues[static_cast<std::size_t>(k)] = static_cast<float>(p);
        request_.value(k, series) = chartedValue(analysis_.resultText(kGbOptimalRow, column)).value_or(0);
        if (bothRows) request_.value(k, 1) = chartedValue(analysis_.resultText(kGbCustomRow, column)).value_or(0);
    }
}

// Cleans up after a failed load: the archive on display is reopened if another took its place, and
// the window's analysis is recalculated because computeSeries moved it to other depths.
void PenetrationCharting::restore(std::int32_t shownArchive, bool otherLoaded) {
    widgets_.ChartBusy = false;
    if (otherLoaded && shownArchive > 0) port_.openArchive(shownArchive);
    analysis_.calcShown();
}

// Asks, calculates and shows in a loop until the dialog is cancelled or a load fails; a nonzero
// preselection ends it after one chart.
void PenetrationCharting::ChartByPenetration(int preselected, std::int32_t shownArchive) {
    for (;;) {
        // 1.-2. The dialog; cancelled, the widgets are laid out again and
        //       the settings saved.
        const ChartChoice choice = port_.chooseChart(preselected);
        if (choice.ChartMode == 0) {
            s_.flags.PenChartStale = true;
            s_.flags.PenChartSecondPass = false;
            port_.afterCharting();
            return;
        }
        // 3.-4. The request's titles; the range taken once for this chart.
        widgets_.ChartBusy = true;
        // A fresh request keeps series and names of the previous chart out of this one.
        request_ = ChartRequest{};
        request_.riskChart = true;
        request_.source = choice.ChartSource;
        request_.quillamChart = choice.ChartSource == kCustomVsOptimal ? 9 : 0;
        request_.style = chartTitle(s_.lib.optDecks.text(), s_.lib.Combo1.text(),
                                    static_cast<int>(s_.lib.XP[kSpread].value), choice.ChartSource);
        request_.xTitle = kShufflePointTitle;
        request_.yTitle = choice.ChartSource;
        // The clamp also protects the pair index computed from it below.
        request_.shufflePointDeck = std::clamp(s_.lib.optDecks.index, 0, 4);
        for (int i = 0; i < 10; ++i) request_.shufflePointRange[static_cast<std::size_t>(i)] = cells_.PenChartRange(i);
        const ShufflePointRange range = chartRange(cells_, request_.shufflePointDeck);
        const int first = range.first;
        // A reversed range collapses to its first point, and a long one is cut to the point limit;
        // both ends are included, hence the - 1.
        const int last = std::min(std::max(range.last, first), first + kChartMostPoints - 1);
        // The range pairs are stored in reverse deck order: deck index 0 uses entries 8 and 9,
        // index 4 uses 0 and 1. The limits actually charted then replace the stored ones.
        const std::size_t pair = static_cast<std::size_t>(2 * (4 - request_.shufflePointDeck));
        request_.shufflePointRange[pair] = first;
        request_.shufflePointRange[pair + 1] = last;
        // 6. The batch on display: Optimal into series 0, Custom into 1.
        computeSeries(first, last, choice.ChartMode, 0, true);
        request_.seriesNames[0] = port_.shownName();
        // 7. Each compared archive's Optimal row.
        bool otherLoaded = false;
        for (std::size_t i = 0; i < 5; ++i) {
            const std::int32_t number = choice.CompareArchive[i];
            // With no archive on display there would be nothing to return to, so comparisons are
            // skipped.
            if (number == -1 || shownArchive <= 0) continue;
            // Set before the attempt, so that a failed open also leads to the displayed archive
            // being reopened.
            otherLoaded = true;
            if (!port_.openArchive(number)) {
                // "Compression error: " was shown: no chart, the window put back.
                restore(shownArchive, true);
                return;
            }
            request_.compareArchives[i] = number;
            request_.seriesNames[i + 1] = port_.shownName();
            // Compared archive i goes to series i + 1, so the first one takes series 1 in place of
            // the Custom values.
            computeSeries(first, last, choice.ChartMode, static_cast<int>(i) + 1, false);
        }
        // The archive on display back before the chart shows.
        if (otherLoaded && !port_.openArchive(shownArchive)) {
            // If the displayed archive cannot be reopened, the chart is dropped, but the busy mark
            // is still cleared.
            widgets_.ChartBusy = false;
            analysis_.calcShown();
            return;
        }
        // 8.-9. The chart window; then the window's own analysis.
        port_.showChart(request_);
        widgets_.ChartBusy = false;
        analysis_.calcShown();
        // 10. A preselected chart is shown once.
        if (preselected != 0) return;
    }
}

}  // namespace zb::quillam
