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
// panel, the bet report and the calculator widgets are the window's: their
// calls go to it through `onSummary`, `onBetReport` and `onWidgets`.
//
// "BetLob.dat" that is missing or short is reported once, naming the file,
// and the tables are read unweighted; reading never creates the file.
#pragma once

#include <filesystem>
#include <functional>

#include "app/quillam/analysis/batch_analysis.h"
#include "app/quillam/viewer/viewer_controller.h"

namespace zb::quillam {

class ViewerAnalysisLink : public ViewerLibrary, private ViewerShell {
public:
    ViewerAnalysisLink(ViewerState& state, ViewerMessages& messages, const std::filesystem::path& dataFolder);

    BatchAnalysis& analysis() { return analysis_; }
    // The simulation in memory, shown while ViewerFromResults is set.
    void useSimulation(const ResultsBlock* results, const std::string& name);
    // Called at each widget refresh (the window repaints).
    std::function<void()> onWidgets;
    // Called when the calculation shows the results grid again: the widget
    // area is laid out anew.
    std::function<void()> onWidgetSetup;
    // Called where the viewer's handlers rebuild the summary table.
    std::function<void()> onSummary;
    // Called where the viewer's handlers rebuild the bet report.
    std::function<void()> onBetReport;

    void DoRead() override;
    void docalc() override;
    void DoSpread() override;
    void DoSums() override;
    void DoSumm() override {
        if (onSummary) onSummary();
    }
    void DoGOP() override {
        if (onBetReport) onBetReport();
    }
    void DoWidgets() override;
    void readWeights() override;
    void LoadCMB() override;
    // Opens archive `number` as a choice of the archive list does (its
    // table file unpacked through the guarded opening, its index record, the
    // caption, the tables read and calculated); false when the user was told
    // why it could not be opened.
    bool openArchive(std::int32_t number);

    // The tool bar's compare: the comparison of all archives of the kinds
    // the viewer's "Canned Sims" and "User Sims" boxes tick (the archive the
    // dialog chose is opened by openArchive).
    ArchiveComparison compareAll();

private:
    void showMessage(const std::string& text) override;
    void doWidgets() override { DoWidgets(); }
    void doWidgetSetup() override {
        if (onWidgetSetup) onWidgetSetup();
    }
    ViewerFlags flagsNow() const;
    void toLibrary();
    void fromLibrary();

    ViewerState& s_;
    ViewerMessages& messages_;
    std::filesystem::path dataFolder_;
    BatchAnalysis analysis_;
    int messagesShown_ = 0;
};

}  // namespace zb::quillam
