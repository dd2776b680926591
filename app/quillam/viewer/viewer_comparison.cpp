// The comparison series on the viewer (viewer_comparison.h).
#include "app/quillam/viewer/viewer_comparison.h"

#include "app/quillam/viewer/viewer_analysis_link.h"
#include "app/quillam/viewer/viewer_controller.h"

namespace zb::quillam {

// Acts as the host through which a comparison series works the viewer: run hands this object to
// ShowComparisonSeries, and the overrides serve it with the live controls, recalculation and last
// figures. It keeps no results itself; they stay in the controller's state and the link's library.
ViewerControls& ViewerComparison::controls() {
    return controller_.state().lib;
}

void ViewerComparison::calculate() {
    // With the callback emptied, DoWidgets does nothing during docalc, so the window isn't
    // repainted for this step.
    auto refresh = std::move(link_.onWidgets);
    link_.onWidgets = nullptr;
    link_.docalc();
    link_.onWidgets = std::move(refresh);
}

void ViewerComparison::spreadChanged() {
    ViewerGuardFlags& flags = controller_.state().flags;
    flags.SpreadUpdating = true;
    link_.DoSpread();
    flags.SpreadUpdating = false;
}

int ViewerComparison::rationalPass() const {
    return link_.analysis().values().CalcPass;
}

double ViewerComparison::entryPlayedPercent(int slot) const {
    const auto& played = link_.analysis().values().EntryPlayedPct;
    return slot >= 0 && static_cast<std::size_t>(slot) < played.size()
               ? played[static_cast<std::size_t>(slot)]
               : 0;
}

void ViewerComparison::showMessage(const std::string& text) {
    messages_.showMessage(text);
}

comparison::SeriesRun ViewerComparison::run(comparison::ComparisonState& state,
                                            grid::GridDescription& table) {
    const comparison::SeriesRun run = comparison::ShowComparisonSeries(*this, state, table);
    if (run.refused) {
        link_.DoWidgets();
        return run;
    }
    ViewerState& s = controller_.state();
    // The simplification list's entries: 0 "Minimum Chip Size", 1 "Minimum
    // Bet Size", 2 "Rational Bets".
    const auto& simplify = s.lib.OptSimp;
    // Rational bets win over bet multiples. Writing the index directly skips cmbSimplify_Click and
    // its recalculations.
    s.cmbSimplify.index = simplify[kRationalBets] ? 2 : simplify[kMinBetMultiples] ? 1 : 0;
    // This only starts the bankroll timer; the check runs from runDueTimers.
    controller_.txtBankroll_KeyUp(kKeyEnter);
    link_.DoWidgets();
    return run;
}

}  // namespace zb::quillam
