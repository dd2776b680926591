// Stand-ins for the areas' windows in tests: each port does what the test
// gives it (by default nothing, and chooses nothing), so that a window can
// be tested with the windows of other areas recorded instead of shown.
// Register one in the context for as long as the test needs it:
//
//     test::FakeResultsPort results;
//     results.show = [&](QWidget*) { ++shown; };
//     auto registered = ctx.windows.add(results);
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/context/chart_request.h"
#include "app/context/window_ports.h"
#include "common/records/bet_strategy_record.h"
#include "common/records/play_strategy_record.h"

namespace zb::test {

struct FakeResultsPort : ResultsPort {
    std::function<void(QWidget*)> show = [](QWidget*) {};
    tools::ResultsLinkSource* linkSource = nullptr;
    bool windowOpen = false;  // what resultsWindowOpen answers
    bool resultsWindowOpen() override { return windowOpen; }
    void showResultsWindow(QWidget* setupWindow) override { show(setupWindow); }
    // A launched run is shown as any results window is.
    void showRunWindow(QWidget* setupWindow, std::uint64_t) override { show(setupWindow); }
    tools::ResultsLinkSource* resultsLinkSource() override { return linkSource; }
};

// The spreadsheet window as a record: what was opened, linked and pasted.
// A worksheet exists once opened or started; `closeLinkSheet()` stands for
// the user closing the link's worksheet.
struct FakeSpreadsheetPort : SpreadsheetPort {
    int shown = 0;
    int linkSheetsStarted = 0;
    int linkSheetClears = 0;
    bool linkSheetOpen = false;
    bool activeSheet = false;
    std::vector<std::string> linkPastes;
    struct ColumnPaste {
        int column;
        std::string text;
    };
    std::vector<ColumnPaste> columnPastes;
    int newSheetsForColumns = 0;

    void closeLinkSheet() { linkSheetOpen = false; }
    void showSpreadsheet() override {
        ++shown;
        activeSheet = true;
    }
    bool startLinkSheet() override {
        ++linkSheetsStarted;
        linkSheetOpen = activeSheet = true;
        return true;
    }
    bool clearLinkSheet() override {
        if (!linkSheetOpen) return false;
        ++linkSheetClears;
        return true;
    }
    bool pasteIntoLinkSheet(const std::string& text) override {
        if (!linkSheetOpen) return false;
        linkPastes.push_back(text);
        return true;
    }
    std::optional<int> pasteColumns(int column, const std::string& text) override {
        if (!activeSheet) {
            ++newSheetsForColumns;
            activeSheet = true;
            column = 0;
        }
        columnPastes.push_back({column, text});
        return column;
    }
};

// What the test does not give goes to `behind` when there is one (the real
// program's run commands a test stands in front of), else does nothing.
struct FakeRunPort : RunPort {
    RunPort* behind = nullptr;
    std::function<bool(QWidget*)> launch;
    std::function<void(QWidget*, const std::string&)> extend;
    std::function<void(QWidget*)> multiSimRules;
    std::function<void(QWidget*)> batchDialog;
    std::function<void(QWidget*, const grid::GridDescription&)> multiSimStats;
    int workerAborts = 0;
    bool launchRun(QWidget* setupWindow) override {
        if (launch) return launch(setupWindow);
        return behind && behind->launchRun(setupWindow);
    }
    void extendArchivedRun(QWidget* setupWindow, const std::string& key) override {
        if (extend)
            extend(setupWindow, key);
        else if (behind)
            behind->extendArchivedRun(setupWindow, key);
    }
    void showMultiSimRules(QWidget* owner) override {
        if (multiSimRules)
            multiSimRules(owner);
        else if (behind)
            behind->showMultiSimRules(owner);
    }
    void showBatchDialog(QWidget* owner) override {
        if (batchDialog)
            batchDialog(owner);
        else if (behind)
            behind->showBatchDialog(owner);
    }
    void showMultiSimStats(QWidget* owner, const grid::GridDescription& stats) override {
        if (multiSimStats)
            multiSimStats(owner, stats);
        else if (behind)
            behind->showMultiSimStats(owner, stats);
    }
    void abortAllWorkers() override {
        ++workerAborts;
        if (behind) behind->abortAllWorkers();
    }
};

struct FakeStrategyPort : StrategyPort {
    std::function<void()> loadTables = [] {};
    std::function<void(QWidget*, int)> editPlaying = [](QWidget*, int) {};
    std::function<void(QWidget*, int, PlayStrategyRecord&, PlayStrategyExtension&, bool)> modifyTables =
        [](QWidget*, int, PlayStrategyRecord&, PlayStrategyExtension&, bool) {};
    std::function<int(QWidget*, int, int)> editPlayingMulti = [](QWidget*, int, int) { return 0; };
    std::function<void(QWidget*)> maintainPlaying = [](QWidget*) {};
    std::function<void(QWidget*)> maintainBetting = [](QWidget*) {};
    std::function<void(QWidget*)> efficiencyCalculator = [](QWidget*) {};
    std::vector<std::string> archivedShown;  // names of the archived strategies shown
    void showArchivedPlaying(QWidget*, const PlayStrategyRecord& play) override {
        archivedShown.push_back(play.StrategyName);
    }
    void showArchivedBetting(QWidget*, const BetStrategyRecord& bet) override { archivedShown.push_back(bet.BetName); }
    void loadStrategyTables() override { loadTables(); }
    void editPlayingStrategy(QWidget* owner, int number) override { editPlaying(owner, number); }
    void modifyStrategyTables(QWidget* owner, int number, PlayStrategyRecord& strategy,
                              PlayStrategyExtension& extension, bool saveChanges) override {
        modifyTables(owner, number, strategy, extension, saveChanges);
    }
    int editPlayingMultiStrategy(QWidget* owner, int number, int seat) override {
        return editPlayingMulti(owner, number, seat);
    }
    void maintainPlayingStrategies(QWidget* owner) override { maintainPlaying(owner); }
    void maintainBettingStrategies(QWidget* owner) override { maintainBetting(owner); }
    void showEfficiencyCalculator(QWidget* owner) override { efficiencyCalculator(owner); }
    std::vector<std::string> batchOptionsShown;  // the batch window's option windows opened, in order
    void editTwoHandsBetting(QWidget*) override { batchOptionsShown.push_back("two hands"); }
    void editDepthBetting(QWidget*) override { batchOptionsShown.push_back("depth betting"); }
    void editFixedBonuses(QWidget*) override { batchOptionsShown.push_back("fixed bonuses"); }
    void showBatchThreads(QWidget*) override { batchOptionsShown.push_back("threads"); }
};

struct FakeSetupPort : SetupPort {
    std::vector<std::string> selected;
    int refreshed = 0;
    std::optional<SetupReportFacts> facts;
    std::vector<std::string> selectedArchiveRuns() override { return selected; }
    std::optional<SetupReportFacts> setupReportFacts() override { return facts; }
    void refreshArchiveTree() override { ++refreshed; }
    const setup::FormControls* controls = nullptr;  // the pages' controls the parameters view reads
    const setup::FormControls* setupControls() override { return controls; }
    int preferencesShown = 0;
    int aboutShown = 0;
    std::function<void(ArchiveLogRecord&)> editNotes = [](ArchiveLogRecord&) {};
    void showPreferences(QWidget*) override { ++preferencesShown; }
    void showAbout(QWidget*) override { ++aboutShown; }
    void editArchiveNotes(QWidget*, ArchiveLogRecord& record) override { editNotes(record); }
    int resultsClosed = 0;
    void resultsWindowClosed() override { ++resultsClosed; }
};

struct FakeIndexPort : IndexPort {
    std::function<void(QWidget*, const std::filesystem::path&)> showReport =
        [](QWidget*, const std::filesystem::path&) {};
    void showIndexReport(QWidget* owner, const std::filesystem::path& file) override {
        showReport(owner, file);
    }
    // The window stood in for closes as soon as it has opened.
    std::function<void(QWidget*, bool)> showWindow = [](QWidget*, bool) {};
    std::vector<IndexGenerationRequest> requests;  // what each window was opened to generate
    // `play` stands in for the step's job (by default none plays): a test's
    // launcher asks this in place of making the step.
    std::function<std::shared_ptr<run::RunJob>(const IndexGenerationRequest&)> play =
        [](const IndexGenerationRequest&) { return std::shared_ptr<run::RunJob>(); };
    MadeJob makeIndexStep(bool, const IndexGenerationRequest& request) {
        requests.push_back(request);
        MadeJob made;
        made.job = play(request);
        if (request.underJob != 0) made.terms.parent = request.underJob;
        return made;
    }
    void showIndexWindow(QWidget* owner, bool inProcess, std::uint64_t) override {
        const bool open = windowOpen;
        windowOpen = true;
        showWindow(owner, inProcess);
        windowOpen = open;
    }
    bool windowOpen = false;  // while showWindow runs, or as a test sets it
    bool indexWindowOpen() override { return windowOpen; }
};

struct FakeQuillamPort : QuillamPort {
    std::function<void(QWidget*, const std::string&, const std::string&)> showViewer =
        [](QWidget*, const std::string&, const std::string&) {};
    void showQuillamViewer(QWidget* owner, const std::string& name, const std::string& file) override {
        showViewer(owner, name, file);
    }
    std::function<void(QWidget*)> showFromResults = [](QWidget*) {};
    void showViewerFromResults(QWidget* owner, const std::string& runName) override {
        viewerRunName = runName;
        showFromResults(owner);
    }
    std::string viewerRunName;
    std::function<void(QWidget*)> showBatch = [](QWidget*) {};
    void showBatchWindow(QWidget* owner) override { showBatch(owner); }
    std::function<std::optional<quillam::ChosenGame>(QWidget*)> showLookup = [](QWidget*) {
        return std::optional<quillam::ChosenGame>{};
    };
    std::optional<quillam::ChosenGame> showConditionsLookup(QWidget* owner) override { return showLookup(owner); }
};

// The chart window and the calculators as a record: each request and
// whether it was modal, and the calculators' openings (from the viewer or not).
struct FakeChartsPort : ChartsPort {
    std::vector<ChartRequest> charts;
    std::vector<bool> modal;
    int calculators = 0;
    int calculatorsFromViewer = 0;
    void showChart(QWidget*, const ChartRequest& request, bool isModal) override {
        charts.push_back(request);
        modal.push_back(isModal);
    }
    void showCalculators(QWidget*, const tools::ViewerFigures* fromViewer) override {
        ++calculators;
        if (fromViewer) ++calculatorsFromViewer;
    }
    // The parameters view: each request, and what it was given from the viewer.
    int parameters = 0;
    std::function<void(const tools::ParametersSource*)> onParameters;
    void showParameters(QWidget*, const tools::ParametersSource* fromViewer) override {
        ++parameters;
        if (onParameters) onParameters(fromViewer);
    }
};

}  // namespace zb::test
