// The link between the viewer's controller and the batch analysis library:
// one adapter that maps the window's names onto the library's.
//
//   window (viewer_state.h)        library (batch_analysis.h)
//   ViewerFromResults              SimViewMode
//   CountSlotTop                   MaxSlot
//   HandsPerRow                    HandsAt
//   ViewedDecks, ViewedCards       NumDecks, 52 x NumDecks
//   CustomBets, WorkingBets        DefBets, CustBets
//   CustomBetsPending              NoRecalc
//   CorrectingChoice               Restoring
//   SummaryShown                   PanelOpen
//   ViewerReady                    CalcEnabled
//   CalcHeld                       DeckChanging
//   BetsFromGrid                   KeepCustom
//   ControlEventsOn                FormReady
//   txtKelly (text)                kellyFactor (number)
//   GSimp (texts)                  SimplifyValues
//
// Before each call the window's values go to the library; after it the
// batch indicators, the deck count and the bets come back. The summary
// panel's and the bet report's tables and the calculator widgets belong to
// windows not built yet: their calls do nothing but refresh what is shown
// (`onWidgets`).
//
// "BetLob.dat" that is missing or short is reported once, naming the file,
// and the tables are read unweighted; reading never creates the file.
#pragma once

#include <filesystem>
#include <functional>

#include "app/quillam/analysis/batch_analysis.h"
#include "app/quillam/logic/viewer_controller.h"

namespace zb::quillam {

class ViewerAnalysisLink : public ViewerLibrary, private ViewerShell {
public:
    ViewerAnalysisLink(ViewerState& state, ViewerMessages& messages, const std::filesystem::path& dataFolder);

    BatchAnalysis& analysis() { return analysis_; }
    // The simulation in memory, shown while ViewerFromResults is set.
    void useSimulation(const ResultsBlock* results, const std::string& name);
    // Called at each widget refresh (the window repaints).
    std::function<void()> onWidgets;

    void DoRead() override;
    void docalc() override;
    void DoSpread() override;
    void DoSums() override;
    void DoSumm() override {}
    void DoGOP() override {}
    void DoWidgets() override;
    void readWeights() override;
    void LoadCMB() override;

    // The tool bar's compare: the archive the dialog chose, opened in the
    // viewer and calculated; the comparison of all archives of the kinds
    // the viewer's "Canned Sims" and "User Sims" boxes tick.
    void openArchive(std::int32_t number);
    ArchiveComparison compareAll();

private:
    void showMessage(const std::string& text) override;
    void doWidgets() override { DoWidgets(); }
    ViewerFlags flagsNow() const;
    void toLibrary();
    void fromLibrary();

    ViewerState& s_;
    ViewerMessages& messages_;
    std::filesystem::path dataFolder_;
    BatchAnalysis analysis_;
};

}  // namespace zb::quillam
