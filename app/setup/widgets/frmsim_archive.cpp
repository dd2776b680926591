// The archive view of frmsim: the archive page with its tree of archived
// runs, the view's own tool bar and sort sub-menu, and its commands: load,
// statistics of one run or several, delete, export and import, notes,
// groups, the SimTract run and the sort orders; the automatic import at
// start-up and Modify Strategy of the playing page.
//
// What each command decides is in app/setup/logic/archive_browser.h and
// multi_sim_stats.h; files are read and written through common/archive. The
// windows of other areas (results window, Quillam viewer, report preview,
// multi-sim statistics, strategy editors) are reached through the context;
// while one is not wired the command says so and changes nothing.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/context/balloon_service.h"
#include "app/setup/logic/archive_browser.h"
#include "app/setup/logic/main_toolbar.h"
#include "app/setup/logic/multi_sim_stats.h"
#include "app/setup/widgets/frmgroup.h"
#include "app/setup/widgets/frmnotes.h"
#include "app/setup/widgets/frmsim.h"
#include "app/setup/widgets/transition_stack.h"
#include "common/archive/archive_exchange.h"
#include "common/archive/archive_tree_model.h"
#include "common/archive/qt/archive_tree.h"
#include "common/archive/run_archive.h"
#include "common/grid/grid_description.h"
#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/results/results_serializer.h"
#include "common/services/qt/file_dialogs.h"
#include "common/services/qt/qt_text.h"

namespace zb {

namespace fs = std::filesystem;
using namespace setup;

namespace {

constexpr const char* kReportCopy = "temp.rep";
constexpr std::size_t kSimNameLength = 60;
constexpr int kSeats = 7;

// The node of the tree as the commands see it.
ArchiveNode nodeOf(const QTreeWidgetItem* item) {
    ArchiveNode node;
    node.key = item->data(0, kArchiveKeyRole).toString().toStdString();
    node.text = item->text(0).toStdString();
    for (int i = 0; i < item->childCount(); ++i)
        node.childKeys.push_back(item->child(i)->data(0, kArchiveKeyRole).toString().toStdString());
    if (const QTreeWidgetItem* parent = item->parent()) {
        node.parentText = parent->text(0).toStdString();
        if (const QTreeWidgetItem* grandparent = parent->parent())
            node.grandparentText = grandparent->text(0).toStdString();
    }
    return node;
}

}  // namespace

// --- building

void frmsim::buildArchiveBars() {
    // The archive view's tool bar and sort menu come with the window's bands
    // (buildToolBars); its bar is hidden until the view is entered.
    // The dialogs the commands use; tests put their own answers in.
    chooseHistoryFile = [this](bool save) -> std::optional<fs::path> {
        const QString folder = qs(ctx_.folders.data.string());
        QFileDialog dialog(this, save ? "Specify History Output File" : "Specify History Input File", folder,
                           "*.HST");
        prepareFileDialog(dialog);
        dialog.setDefaultSuffix("HST");
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        return fs::path(dialog.selectedFiles().front().toStdString());
    };
    askGroupName = [this]() -> std::optional<std::string> {
        frmGroup dialog(ctx_, this);
        dialog.exec();
        return dialog.choice();
    };
    editNotes = [this](ArchiveLogRecord& record) {
        frmNotes dialog(ctx_, record, this);
        dialog.exec();
    };
}

void frmsim::editArchiveNotes(QWidget* owner, ArchiveLogRecord& record) {
    frmNotes dialog(ctx_, record, owner);
    dialog.exec();
}

QWidget* frmsim::buildArchivePage() {
    auto* page = new QWidget;
    page->setObjectName("archivePage");
    auto* layout = new QVBoxLayout(page);
    auto* heading = new QLabel("     Archives");
    heading->setObjectName("archiveHeading");
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    heading->setFont(font);
    layout->addWidget(heading);
    text1_4 = new QLabel(
        "Whenever you run a simulation, all of the output is saved. You can retrieve this information from "
        "here. "
        "The list of sims is displayed below. You can select multiple sims by using Ctrl-click or a range of "
        "sims "
        "using Shift-click.");
    text1_4->setObjectName("text1(4)");
    text1_4->setWordWrap(true);
    text1_4->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    layout->addWidget(text1_4);
    SSTA = new QTreeWidget;
    SSTA->setObjectName("SSTA");
    SSTA->setHeaderHidden(true);
    SSTA->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SSTA->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A double click shows the run's statistics; folders open by their arrow.
    SSTA->setExpandsOnDoubleClick(false);
    connect(SSTA, &QTreeWidget::itemDoubleClicked, this, [this] { SSTA_DblClick(); });
    layout->addWidget(SSTA, 1);
    return page;
}

// --- entering and leaving the view

void frmsim::enterArchiveView() {
    // 1. Where to come back to.
    SavedPageIndex_ = PageIndex;
    PageBeforeArchives_ = CurrentPageName;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // 2. The page, with the archive as it is now.
    RefreshArchiveTree();
    PageIndex = kArchivePage;
    DoTran1();
    // 3. The view's own bars: its tool bar, and the Help menu alone.
    SBar->hide();
    for (QMenu* menu : {mnuFile, mnuEdit, mnuTools, mnuWeb})
        menu->menuAction()->setVisible(false);
    FBar->show();
    // 4. No page tool is checked.
    markedTool_.clear();
    restoreToolMarks();
    CurrentPageName = "Find";
    QApplication::restoreOverrideCursor();
}

void frmsim::leaveArchiveView() {
    // 1. The set-up view's bars.
    FBar->hide();
    SBar->show();
    for (QMenu* menu : {mnuFile, mnuEdit, mnuTools, mnuWeb})
        menu->menuAction()->setVisible(true);
    // 2, 3. Back to the page shown before, with its tool checked.
    CurrentPageName = PageBeforeArchives_;
    if (ConfigurationOpen) {
        PageIndex = SavedPageIndex_;
        DoTran1();
        markPageTool(PageBeforeArchives_);
        return;
    }
    // 4. Without a configuration: the start page, no tool checked.
    PageIndex = kStartPage;
    DoTran1();
    markedTool_.clear();
    restoreToolMarks();
    CurrentPageName = "";
}

// --- the tree

void frmsim::RefreshArchiveTree() {
    const SettingsRecord& s = ctx_.settings.Settings;
    ArchiveTreeOptions options;
    options.qmArchiveSort = s.QmArchiveSort;
    options.simArchiveSort = s.SimArchiveSort;
    options.showFileNumbers = ctx_.ShowFileNumbers;
    options.dataFolder = ctx_.folders.data.string();
    try {
        FillArchiveTree(*SSTA, buildArchiveTree(ctx_.folders.data, options), QColor(Qt::white));
    } catch (const std::exception& e) {
        SSTA->clear();
        ctx_.ShowMessage(e.what());
    }
}

ArchiveSelection frmsim::archiveSelection() const {
    ArchiveSelection selection;
    for (const QTreeWidgetItem* item : SSTA->selectedItems())
        selection.selected.push_back(nodeOf(item));
    if (const QTreeWidgetItem* current = SSTA->currentItem()) selection.current = nodeOf(current);
    return selection;
}

std::optional<ArchiveLogRecord> frmsim::archiveRecord(const std::string& key) {
    const auto number = archiveNumberOfKey(key);
    if (!number) return ArchiveLogRecord{};
    try {
        return readArchiveLog(ctx_.folders.data, *number).value_or(ArchiveLogRecord{});
    } catch (const std::exception& e) {
        ctx_.ShowMessage(e.what());
        return std::nullopt;
    }
}

std::int32_t frmsim::takeNextArchiveNumber() {
    std::int32_t counter = ctx_.settings.Settings.LastArchiveNumber;
    return takeArchiveNumber(ctx_.folders.data, counter, [this, &counter] {
        ctx_.settings.update([counter](SettingsRecord& s) { s.LastArchiveNumber = counter; });
    });
}

// --- Load

void frmsim::cmdLoad_Click() {
    const ArchiveDecision d = decideLoad(archiveSelection(), ConfigurationOpen);
    if (d.stop()) {
        ctx_.ShowMessage(d.message);
        return;
    }
    if (!ctx_.ask().confirm(kLoadConfirmTitle, kLoadConfirmText, false)) return;
    // The archived set-up takes the place of the open configuration's in
    // memory; the configuration stays open under its own name.
    if (!takeArchivedSetup(*archiveNumberOfKey(d.key), true)) return;
    pages_->getcfg();
    ctx_.ShowMessage(kLoaded);
}

bool frmsim::takeArchivedSetup(std::int32_t number, bool codeInMessage) {
    const fs::path data = ctx_.folders.data;
    if (const ZipResult r = unpackArchive(data, number, nullptr); !r.ok()) {
        ctx_.ShowMessage(codeInMessage ? r.message() : std::string(kCompressionError));
        return false;
    }
    try {
        const fs::path payload = dataFilePath(data, archive::kPayloadName);
        const ArchivedSetup archived = ReadArchiveHeader(payload);
        // A payload without a whole results block is no archived run: its
        // set-up would be stray bytes, and the results window would go on
        // showing the figures of the run viewed before.
        ResultsBlock results;
        ReadResultsBlock(results, payload);
        ctx_.ResultsFile = payload;
        ctx_.setup.replace(archived.pair.sim, archived.pair.seat);
    } catch (const std::exception& e) {
        ctx_.ShowMessage(
            unreadableRunMessage("archived", archiveFileName(number), e.what(), "Nothing was changed."));
        return false;
    }
    return true;
}

// --- Stats

bool frmsim::showArchivedRun(const std::string& key) {
    // 2. The open configuration's pages are saved first. Only a run whose
    //    set-up takes the pages' place names an unfinished row of their
    //    composition-dependent list, and the run is not shown: its set-up
    //    would take the place of what was typed. A batch or an index report
    //    viewed leaves the pages, and the row, as they are.
    const auto record = archiveRecord(key);
    if (record && statsWindowFor(record->ArchiveKind) == StatsWindow::Results) {
        if (!pages_->savePagesBeforeReplacing()) return false;
    } else {
        pages_->SaveTcPageQuietly();
    }
    // 3. The run's record.
    if (!record) return false;
    CurArchiveEntry_ = *record;
    const auto number = archiveNumberOfKey(key);
    if (!number) return false;
    const fs::path data = ctx_.folders.data;
    switch (statsWindowFor(record->ArchiveKind)) {
        case StatsWindow::IndexReport: {
            // 4. The report's copy in the print preview (a preview this
            //    build lacks says so before anything is copied).
            IndexPort& index = ctx_.windows.index();
            if (!index.inThisBuild()) {
                index.showIndexReport(this, {});
                return false;
            }
            const auto report = findFileNoCase(data, reportFileName(*number));
            if (!report) {
                ctx_.ShowMessage(reportFileName(*number) +
                                 " is no longer in the data folder; nothing was shown.");
                return false;
            }
            try {
                writeFileAtomic(data / kReportCopy, readWholeFile(*report));
            } catch (const std::exception& e) {
                ctx_.ShowMessage(e.what());
                return false;
            }
            index.showIndexReport(this, data / kReportCopy);
            return false;
        }
        case StatsWindow::QuillamViewer: {
            // 5.2 The viewer reads the batch's archive itself.
            QuillamPort& quillam = ctx_.windows.quillam();
            if (!quillam.inThisBuild()) {
                quillam.showQuillamViewer(this, {}, {});
                return false;
            }
            ctx_.resultsView.ArchiveFileName = key;
            const std::string simName = fieldText(record->ArchiveName, kSimNameLength);
            quillam.showQuillamViewer(this, simName, key);
            return false;
        }
        case StatsWindow::Results:
            break;
    }
    // 5.1, 5.3 The results window on the unpacked results; a window this
    //          build lacks says so before the run's set-up is taken.
    ResultsPort& results = ctx_.windows.results();
    if (!results.inThisBuild()) {
        results.showResultsWindow(this);
        return false;
    }
    ctx_.resultsView.ArchiveFileName = key;
    if (!takeArchivedSetup(*number, false)) return false;
    pages_->getcfg();
    if (ctx_.balloons) ctx_.balloons->release(BalloonService::Window::Main);
    results.showResultsWindow(this);
    return true;
}

void frmsim::cmdst_Click() {
    const ArchiveSelection selection = archiveSelection();
    if (selection.empty()) {
        ctx_.ShowMessage(kMustClickFile);
        return;
    }
    if (selection.selected.front().hasChildren()) {
        ctx_.ShowMessage(kSelectAFileInFolder);
        return;
    }
    showArchivedRun(selection.selected.front().key);
}

void frmsim::SSTA_DblClick() {
    const StatsDecision d = decideStatsDoubleClick(archiveSelection());
    if (d.action == StatsAction::Refuse) {
        ctx_.ShowMessage(d.message);
        return;
    }
    showArchivedRun(d.key);
}

void frmsim::archiveStats() {
    const ArchiveSelection selection = archiveSelection();
    const StatsDecision d = decideStatsTool(selection);
    switch (d.action) {
        case StatsAction::Refuse:
            ctx_.ShowMessage(d.message);
            return;
        case StatsAction::Nothing:
            return;
        case StatsAction::OneRun:
            cmdst_Click();
            return;
        case StatsAction::SeveralRuns:
            break;
    }
    // 6. The multi-sim statistics of every run taken (a window this build
    //    lacks says so before any run is read).
    RunPort& runs = ctx_.windows.run();
    if (!runs.inThisBuild()) {
        runs.showMultiSimStats(this, multiStatsGrid());
        return;
    }
    // The runs' statistics leave the pages as they are.
    pages_->SaveTcPageQuietly();
    const SettingsRecord& settings = ctx_.settings.Settings;
    results::SummaryOptions options = results::SummaryOptions::fromSettings(settings);
    const std::vector<std::string> keys = keysOfSelection(selection);
    grid::GridDescription stats = multiStatsGrid();
    QProgressDialog progress("Loading the archived runs...", "Stop", 0, static_cast<int>(keys.size()), this);
    progress.setWindowTitle("MultiSim Stats");
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    MultiLoadRequest request;
    request.dataFolder = ctx_.folders.data;
    request.keys = keys;
    request.options = &options;
    request.showMessage = [this](const std::string& text) { ctx_.ShowMessage(text); };
    request.keepGoing = [&progress](int done, int) {
        progress.setValue(done);
        return !progress.wasCanceled();
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DoMLoad(stats, request);
    QApplication::restoreOverrideCursor();
    progress.reset();
    // The default standard game goes into the settings (saved with them).
    ctx_.settings.update(
        [&](SettingsRecord& s) { s.StandardGame = static_cast<std::int32_t>(options.standardGame); });
    runs.showMultiSimStats(this, stats);
}

// --- Extend

void frmsim::cmdext_Click() {
    const ArchiveSelection selection = archiveSelection();
    if (selection.empty()) {
        ctx_.ShowMessage(kMustClickFile);
        return;
    }
    if (!ConfigurationOpen) {
        ctx_.ShowMessage(kMustOpenForScreenPrint);
        return;
    }
    RunPort& run = ctx_.windows.run();
    // Extend saves the archived run's set-up under the open configuration's
    // name: the user is asked first, as Load asks.
    if (run.inThisBuild() && !ctx_.ask().confirm(kLoadConfirmTitle, kExtendConfirmText, true)) return;
    run.extendArchivedRun(this, selection.selected.front().key);
}

std::vector<std::string> frmsim::selectedArchiveRunKeys() const {
    return keysOfSelection(archiveSelection());
}

// --- Delete

void frmsim::cmddelete_Click() {
    const DeleteDecision d = decideDelete(archiveSelection());
    if (!d.message.empty()) {
        ctx_.ShowMessage(d.message);
        return;
    }
    if (!ctx_.ask().confirm(kDeleteConfirmTitle, d.question, true)) return;
    deleteArchivedRuns(ctx_.folders.data, d.keys);
    RefreshArchiveTree();
}

// --- Export and Import

void frmsim::cmdexpimp_Click(int index) {
    const fs::path data = ctx_.folders.data;
    if (index == 0) {
        const ArchiveDecision d = decideExport(archiveSelection());
        if (d.stop()) {
            ctx_.ShowMessage(d.message);
            return;
        }
        const auto target = chooseHistoryFile(true);
        if (!target) {
            ctx_.ShowMessage(kCanceled);
            return;
        }
        ctx_.ShowMessage(exportArchivedRun(data, d.key, *target).message);
        return;
    }
    if (index != 1) return;
    const auto source = chooseHistoryFile(false);
    if (!source) {
        ctx_.ShowMessage(kCanceled);
        return;
    }
    ImportRequest request;
    request.dataFolder = data;
    request.exchangeFile = *source;
    request.mode = ImportMode::Manual;
    request.takeNumber = [this] { return takeNextArchiveNumber(); };
    const ImportOutcome outcome = importExchangeFile(request);
    ctx_.ShowMessage(outcome.message);
    if (outcome.result == ImportOutcome::Result::Imported) RefreshArchiveTree();
}

void frmsim::AutoImport(const fs::path& folder) {
    zb::AutoImport(
        ctx_.folders.data, folder, [this] { return takeNextArchiveNumber(); },
        [this](const std::string& text) { ctx_.ShowMessage(text); });
}

// --- Notes and groups

void frmsim::archiveNotes() {
    const ArchiveDecision d = decideNotes(archiveSelection());
    if (d.stop()) {
        ctx_.ShowMessage(d.message);
        return;
    }
    const auto number = archiveNumberOfKey(d.key);
    if (!number) return;
    try {
        const auto record = readArchiveLog(ctx_.folders.data, *number);
        if (!record) {
            ctx_.ShowMessage(d.key + " has no entry in the archive index; nothing was changed.");
            return;
        }
        CurArchiveEntry_ = *record;
        editNotes(CurArchiveEntry_);
        writeArchiveLog(ctx_.folders.data, *number, CurArchiveEntry_);
    } catch (const std::exception& e) {
        ctx_.ShowMessage(e.what());
    }
    RefreshArchiveTree();
}

void frmsim::DoGroup() {
    const GroupDecision d = decideGroup(archiveSelection());
    if (!d.message.empty()) {
        ctx_.ShowMessage(d.message);
        return;
    }
    const auto group = askGroupName();
    if (!group) return;
    try {
        applyGroup(ctx_.folders.data, d.keys, *group);
    } catch (const std::exception& e) {
        ctx_.ShowMessage(e.what());
    }
    RefreshArchiveTree();
}

// --- Two Sims and sorting

void frmsim::archiveTwoSims() {
    const TwoSimsDecision d = decideTwoSims(archiveSelection());
    if (d.stop) {
        if (!d.message.empty()) ctx_.ShowMessage(d.message);
        return;
    }
    const auto record = archiveRecord(d.simTractKey);
    if (!record) return;
    ctx_.SimTractFile = d.simTractKey;
    CurArchiveEntry_ = *record;
    if (!d.sideBySide) {
        ctx_.ShowMessage(simTractSetMessage(*record));
        return;
    }
    // The first run beside the SimTract run, in the results window.
    ctx_.SideBySideRequest = true;
    if (!showArchivedRun(d.firstKey)) ctx_.SideBySideRequest = false;
}

void frmsim::archiveSort(const std::string& toolName) {
    const auto choice = sortChoiceFor(toolName);
    if (!choice) return;
    ctx_.settings.update([&](SettingsRecord& s) {
        (choice->quillam ? s.QmArchiveSort : s.SimArchiveSort) = static_cast<std::int16_t>(choice->order);
    });
    RefreshArchiveTree();
}

// --- Modify Strategy

void frmsim::modifyStrategy(int seat) {
    if (seat < 0 || seat >= kSeats) return;
    const int number = ctx_.CurSeatSetup.SeatPlayNumber[static_cast<std::size_t>(seat)];
    StrategyPort& strategies = ctx_.windows.strategy();
    if (strategyWindowFor(number) == StrategyWindowKind::PlayingEditor) {
        strategies.editPlayingStrategy(this, number);
        if (strategies.inThisBuild()) doactivate();
        return;
    }
    // A multi-strategy: its window, and the number it saves becomes the
    // seat's strategy (a window this build lacks says so before the page is
    // saved).
    if (!strategies.inThisBuild()) {
        strategies.editPlayingMultiStrategy(this, number, seat);
        return;
    }
    // The pages are drawn again from the set-up afterwards: a typed value
    // the save refuses (it is named) keeps the window from opening.
    if (!pages_->savePagesBeforeReplacing()) return;
    const int chosen = strategies.editPlayingMultiStrategy(this, number, seat);
    doactivate();
    if (chosen <= 0) return;
    ctx_.setup.edit([&](SimSetupRecord&, SeatSetupRecord& seats) {
        seats.SeatPlayNumber[static_cast<std::size_t>(seat)] = static_cast<std::int16_t>(chosen);
    });
    pages_->getcfg();
    pages_->SaveTcPageToSetup();
    pages_->doseats();
}

}  // namespace zb
