// The viewer's bet report: one game (the chosen deck count and rule set) by
// shuffle point, each row the Optimal win rate, risk of ruin, DI and SCORE
// of that shuffle point and the Optimal bet at every count.
//
// DoGOP is a plain function: the calculation it runs once per shuffle point
// is handed in (ShufflePointAnalysis), and it reads what that calculation
// leaves in the viewer's count grid and results grid and the bet texts it
// returns. The report copies the viewer's texts as they are; it formats
// nothing itself. After the last row it has the viewer calculate its own
// shuffle point again, so the viewer's figures are those it showed before.
//
// Without back-counting the bets are made non-decreasing upward, comparing
// them as money per round ("2x50" is 100).
//
// ShowBetReport copies the viewer's choices onto the panel's controls
// through the controller, with the report held, then builds the report once.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "app/quillam/analysis/viewer_controls.h"
#include "common/grid/grid_description.h"

namespace zb::quillam {

class ViewerController;
class ViewerAnalysisLink;

namespace bets {

inline constexpr int kBetTextSlots = 41;
using BetTexts = std::array<std::string, kBetTextSlots>;

inline constexpr const char* kBetReportTitle = "     Quillam It! Optimal Betting Report";
inline constexpr int kBetReportHelpContext = 104;
inline constexpr int kBetReportGreeting = 127;
inline constexpr int kBetReportKind = 20;
inline constexpr const char* kNotFromResults = "Not available from ZbData";
// Columns of the report before its count columns.
inline constexpr int kLeadColumns = 5;

// A bet text as money per round: "50" is 50, "2x50" (two hands of 50) is
// 100; none when the text is no such number.
std::optional<double> betMoneyPerRound(const std::string& text);

// Makes texts 0 .. countRows - 1 the ramp's bets from the lowest count up: a
// text below the highest bet under it takes that bet, which then carries on
// upward; a count no round reached (an empty text) holds the bet of the
// count below it, as the ramp does. Empty texts below the lowest bet stay
// empty; a text that cannot be read as a bet counts as below.
void raiseBetTexts(BetTexts& texts, int countRows);

// The calculation the report runs.
class ShufflePointAnalysis {
public:
    virtual ~ShufflePointAnalysis() = default;
    // Calculates the viewer's figures for shuffle point `point` (the count
    // grid's count labels and the results grid) and returns the bet texts by
    // count row less 2.
    virtual BetTexts calculateAt(int point) = 0;
    // Calculates the viewer's own shuffle point again.
    virtual void calculateOwn() = 0;
};

// What the report reads of the viewer besides the calculation.
struct BetReportChoices {
    bool backCounting = false;  // the panel's "Back-Counting": bets shown as calculated
};

// The report grid: heading row 0, one row per shuffle point from the minimum
// to the maximum of the cut-off spinner; columns "Crds" (or "Rnds"), "W/R",
// "Risk", "DI", "Score" and one per count row of the count grid.
grid::GridDescription DoGOP(const ViewerControls& controls, const BetReportChoices& choices,
                            ShufflePointAnalysis& analysis);

// The viewer's calculation as the report runs it: a quiet calculation at
// each shuffle point (the count grid keeps its texts, the bets come back as
// texts) and the ordinary one at the end. The window's refresh is held while
// the report runs.
class ViewerSweep : public ShufflePointAnalysis {
public:
    explicit ViewerSweep(ViewerAnalysisLink& link) : link_(link) {}
    BetTexts calculateAt(int point) override;
    void calculateOwn() override;

private:
    ViewerAnalysisLink& link_;
};

// The bet report's panel state: whether the report may be built, and the
// report last built.
struct BetReportPanel {
    bool TableRefreshEnabled = true;
    bool shown = false;
    grid::GridDescription GOP;
    int builds = 0;
};

// Opens the report: the panel's deck list, rule list, back-counting box and
// entry spinner take the viewer's (their handlers run and build nothing),
// then the report is built once through `build`.
void ShowBetReport(ViewerController& controller, BetReportPanel& panel, const std::function<void()>& build);

}  // namespace bets
}  // namespace zb::quillam
