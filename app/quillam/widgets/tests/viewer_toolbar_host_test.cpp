// The viewer's tool bar on a short batch: its tools, the summary and Back,
// the reports it asks the print preview for, the parameters view's input,
// the export and compare dialogs.
#include "app/quillam/widgets/viewer_toolbar_host.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <fstream>

#include "app/context/app_context.h"
#include "app/context/chosen_game.h"
#include "app/context/tests/fake_ports.h"
#include "app/context/tests/fake_reports.h"
#include "app/quillam/analysis/tests/analysis_fixture.h"
#include "app/quillam/viewer/viewer_export.h"
#include "app/quillam/widgets/frm_comp_sims.h"
#include "app/quillam/widgets/frm_quillamb.h"
#include "app/quillam/widgets/frm_zbqm_export.h"
#include "app/quillam/widgets/pnl_bets.h"
#include "app/quillam/widgets/pnl_summ.h"
#include "app/quillam/widgets/viewer_cells_access.h"
#include "app/tools/logic/parameters_view.h"
#include "common/archive/archive_log_record.h"
#include "common/archive/archive_zip.h"
#include "common/ask/tests/recording_ask_user.h"
#include "common/records/quillam_table_record.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"

namespace zb::quillam {
namespace viewer_toolbar_host_cases {

using testing::ShortBatch;
using testing::Viewer;

using zb::test::keepPicture;

// Drives the viewer window's tool bar by tool name and checks what each tool hands on. The
// constructor writes a short batch and its set-up records into a temporary data folder and gives
// the context a different set-up as the user's own, so a mix-up of the two shows. Tests that need
// the batch's figures call Timer2_Timer by hand before they click. Messages and help topics then
// collect in ask, print requests in reports, the parameters view's input in charts and opened
// files in desktop.
struct Toolbar : ::testing::Test {
    QApplication& app = zb::test::testApplication();
    zb::test::FakePlatform platform;
    zb::test::FakeDesktop desktop;
    AppContext ctx{platform, desktop};
    zb::test::RecordingAskUser ask;
    zb::test::RecordingReports reports;
    zb::test::FakeChartsPort charts;
    // Declared after ctx and charts, so the registration ends before either of them is destroyed.
    WindowPorts::Registration chartsRegistration = ctx.windows.add(charts);
    Viewer direct;
    ShortBatch batch{20000, 5};
    SimSetupRecord batchSim;
    SeatSetupRecord batchSeat;

    Toolbar() {
        ctx.setAsk(&ask);
        ctx.setReports(&reports);
        ctx.folders.data = direct.folder.path();
        // The batch's table and, further down, its seat and simulation set-up records go into the
        // same temp.SZZ, which is where the viewer finds both.
        testing::writeTableFile(direct.folder.path(), {{testing::recordFor(1, 0), batch.set}});
        // The batch's own set-up: six decks, three players there.
        batchSim.DecksChar = 6;
        batchSim.H17Char = 1;
        batchSim.SurrenderChar = 0;
        // The value 3 occurs once in this list, and PlayerCount below is 7. A test that expects
        // three players therefore fails if the number is taken from another entry or from the seat
        // record.
        batchSim.QmPlayers = {0, 1, 2, 4, 3, 5, 0};
        batchSim.BonusPayoffsScaled = -1;
        batchSeat.PlayerCount = 7;
        batchSeat.SetupName = "Batch set-up";
        writeQuillamRecords(direct.folder.path() / "temp.SZZ",
                            {{quillam_file::kSeatSetupRecord, batchSeat.toBytes()},
                             {quillam_file::kSimSetupRecord, batchSim.toBytes()}});
        ViewerSettings cells(ViewerCellsAccess::record(ctx.settings));
        // The defaults come first so that the two cells set after them keep their values.
        applyFirstOpeningDefaults(cells);
        cells.ViewerCells(6) = 10;
        cells.ViewerOptionCells(6) = -1;
        // The user's own set-up, which nothing here may change.
        ctx.setup.edit([&](auto& sim, auto& seats) {
            // Two decks and the name "Mine" differ from the batch's six decks and "Batch set-up",
            // so a tool that wrote the batch's set-up over the user's would change the bytes
            // compared later.
            sim.DecksChar = 2;
            seats.SetupName = "Mine";
        });
    }
    // ask and reports are declared after ctx and so are destroyed before it; clearing the pointers
    // keeps the context from holding addresses of dead objects.
    ~Toolbar() override {
        ctx.setReports(nullptr);
        ctx.setAsk(nullptr);
    }
};

TEST_F(Toolbar, BarHoldsItsToolsWithFernlowHiddenAndPrintsPopUp) {
    frmQuillamb window(ctx, {"Short batch", ""});
    ViewerToolbarHost& bar = window.toolbar();
    std::vector<std::string> onBar;
    // Hidden actions are left out, so the list below is what the user sees. "Fernlow" is missing
    // from it, though toolClick still accepts that name.
    for (QAction* action : bar.CBar->actions())
        if (action->isVisible()) onBar.push_back(action->text().toStdString());
    EXPECT_EQ(onBar,
              (std::vector<std::string>{"Summary", "Bet Report", "Calculators", "Chart IT!", "Quillam",
                                        "Sim Parms", "Columns", "Compare", "Print", "Help", "Export"}));
    std::vector<std::string> popUp;
    for (QAction* action : bar.PBand->actions())
        popUp.push_back(action->text().toStdString());
    EXPECT_EQ(popUp, (std::vector<std::string>{"Screenprint", "Report"}));
    // widgetForAction gives the button that the tool bar made for the action; the pop-up menu
    // hangs on that button, not on the action.
    const auto* print = qobject_cast<QToolButton*>(bar.CBar->widgetForAction(bar.tools.at("print")));
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->menu(), bar.PBand);
    EXPECT_EQ(bar.tools.at("export")->toolTip(), "Export to ZbBJ");
}

TEST_F(Toolbar, SummaryOpensThePanelAndBackReturns) {
    frmQuillamb window(ctx, {"Short batch", ""});
    window.resize(1400, 900);
    window.show();
    window.controller().Timer2_Timer();
    window.refresh();
    ViewerToolbarHost& bar = window.toolbar();
    // Ticked before the summary opens, so that there is a known value for Back to restore.
    window.state().lib.optBC.checked = true;
    bar.toolClick("Summary");
    EXPECT_TRUE(bar.summary->isVisible());
    EXPECT_EQ(bar.panels.helpContext, 103);
    // Opening may build the table more than once, so only a lower bound is checked.
    EXPECT_GE(bar.summary->builds, 1);
    keepPicture(window, "viewer_summary.png");
    // The panel's help button follows helpContext, which opening the summary has set to 103.
    bar.summary->cmdhelp->click();
    ASSERT_FALSE(ask.helpTopics.empty());
    EXPECT_EQ(ask.helpTopics.back(), 103);
    bar.summary->cmdPrint->click();
    ASSERT_EQ(reports.requests.size(), 1u);
    EXPECT_EQ(reports.requests[0].kind, 19);
    EXPECT_EQ(reports.requests[0].document.header(), "|Quillam It! Summary Short batch");
    EXPECT_TRUE(reports.requests[0].prints(bar.summary->OptDecks2->currentText().toStdString() + " Deck " +
                                           bar.summary->OptTable->currentText().toStdString()));

    // Changes the choice while the summary is open. Back must undo this and tick it again, as it
    // was when the summary was opened, and must return the help context to 102.
    window.state().lib.optBC.checked = false;
    bar.summary->cmdBack->click();
    EXPECT_FALSE(bar.summary->isVisible());
    EXPECT_TRUE(bar.CBar->isVisible());
    EXPECT_EQ(bar.panels.helpContext, 102);
    EXPECT_TRUE(window.state().lib.optBC.checked);
    bar.cmdhelp_Click();
    EXPECT_EQ(ask.helpTopics.back(), 102);
    // Panel help topics are 550 plus the button's number, so 14 opens 564 whatever helpContext
    // says.
    bar.HelpB_Click(14);
    EXPECT_EQ(ask.helpTopics.back(), 564);
}

// The viewer's own summary choices rebuild the summary table while it is
// shown, and build nothing while it is hidden.
TEST_F(Toolbar, ViewerSummaryChoicesRebuildTheShownSummary) {
    frmQuillamb window(ctx, {"Short batch", ""});
    window.resize(1400, 900);
    window.show();
    window.controller().Timer2_Timer();
    window.refresh();
    ViewerToolbarHost& bar = window.toolbar();
    window.controller().OptBC2_Click();
    // The summary panel exists from the start, but a choice made while it is hidden leaves its
    // build counter at zero.
    EXPECT_EQ(bar.summary->builds, 0);
    bar.toolClick("Summary");
    // Opening builds the table itself, so the count is taken afterwards and the next click must
    // add exactly one.
    const int opened = bar.summary->builds;
    window.controller().OptBC2_Click();
    EXPECT_EQ(bar.summary->builds, opened + 1);
}

// Each panel and grid carries its help button in its corner, opening topic
// 550 + its number.
TEST_F(Toolbar, PanelHelpButtonsOpenTheirTopics) {
    frmQuillamb window(ctx, {"Short batch", ""});
    const struct {
        const char* button;
        int topic;
    } cases[] = {{"HelpB(0)", 550}, {"HelpB(2)", 552}, {"HelpB(4)", 554}, {"HelpB(11)", 561}, {"HelpB(12)", 562},
                 {"HelpB(14)", 564}};
    for (const auto& c : cases) {
        // The buttons are looked up by object name, which carries the number: "HelpB(12)" must
        // open 550 + 12 = 562. They are there as soon as the window is constructed; no batch has
        // been read at this point.
        auto* button = window.findChild<QToolButton*>(c.button);
        ASSERT_NE(button, nullptr) << c.button;
        EXPECT_EQ(button->toolTip(), "Zoom");
        button->click();
        ASSERT_FALSE(ask.helpTopics.empty());
        EXPECT_EQ(ask.helpTopics.back(), c.topic) << c.button;
    }
    // The numbers have gaps: no button is made for 13.
    EXPECT_EQ(window.findChild<QToolButton*>("HelpB(13)"), nullptr);
}

TEST_F(Toolbar, ToolsOpenTheirWindowsAndRefuseWhatCannotBeShown) {
    frmQuillamb window(ctx, {"Short batch", ""});
    window.resize(1400, 900);
    window.show();
    window.controller().Timer2_Timer();
    ViewerToolbarHost& bar = window.toolbar();
    // Drops whatever was said while the window opened, so the check for no messages covers only
    // the clicks that follow.
    ask.messages.clear();
    bar.toolClick("Bet Report");
    ASSERT_NE(window.betPanel(), nullptr);
    EXPECT_TRUE(window.betPanel()->isVisible());
    // The lookup closed without a game changes nothing.
    zb::test::FakeQuillamPort quillamPort;
    int lookups = 0;
    // Counts the calls and returns an empty optional, which is how the port reports a lookup
    // closed without a game.
    quillamPort.showLookup = [&](QWidget*) {
        ++lookups;
        return std::optional<ChosenGame>{};
    };
    // The handle must stay in scope while the tools are clicked, and it is declared after the port
    // so that it is released first.
    const auto registration = ctx.windows.add(quillamPort);
    const double shufflePoint = window.state().lib.XP[kCutOff].value;
    bar.toolClick("Fernlow");
    EXPECT_EQ(lookups, 1);
    EXPECT_EQ(window.state().lib.XP[kCutOff].value, shufflePoint);
    // The streamed front() is evaluated only when the check fails, that is when there is a
    // message, so it never touches an empty list.
    EXPECT_TRUE(ask.messages.empty()) << ask.messages.front();
    window.state().lib.Opt2.checked = true;
    // Going through the action also tests its connection to the host, which a direct toolClick
    // would skip.
    bar.tools.at("quillam")->trigger();  // the bar's own tool
    ASSERT_FALSE(ask.messages.empty());
    EXPECT_EQ(ask.messages.back(), kNoTwoHandQuillam);
    // Without a simulation for the chosen decks and rules, Help too answers so.
    window.state().lib.GBDisplay.visible = false;
    const std::size_t topics = ask.helpTopics.size();
    bar.toolClick("Help");
    EXPECT_EQ(ask.messages.back(), kNoValidSim);
    EXPECT_EQ(ask.helpTopics.size(), topics);
}

TEST_F(Toolbar, ReportsGoToThePreviewWithTheBatchsSetupAndTheUsersUntouched) {
    frmQuillamb window(ctx, {"Short batch", ""});
    window.resize(1400, 900);
    window.show();
    window.controller().Timer2_Timer();
    window.refresh();
    keepPicture(window, "viewer_toolbar.png");
    // Byte copies taken before the reports run. The report needs the batch's set-up, and comparing
    // every byte afterwards shows whether any of it stayed behind in the user's records.
    const Bytes userSim = ctx.CurSimSetup.toBytes();
    const Bytes userSeat = ctx.CurSeatSetup.toBytes();
    ViewerToolbarHost& bar = window.toolbar();
    bar.toolClick("Screenprint");
    bar.toolClick("Report");
    ASSERT_EQ(reports.requests.size(), 2u);
    EXPECT_EQ(reports.requests[0].kind, 78);
    EXPECT_EQ(reports.requests[1].kind, 77);
    // The screen print and the report carry the viewer's caption and footer.
    for (const zb::test::RecordedReport& printed : reports.requests) {
        EXPECT_EQ(printed.document.header(), "|" + window.state().lib.caption);
        EXPECT_EQ(printed.document.footer(), "Orvanta Simulator ZbQm V6.0|");
    }
    const zb::test::RecordedReport& report = reports.requests[1];
    EXPECT_TRUE(report.prints("Configuration"));
    EXPECT_TRUE(report.prints("Spread"));
    EXPECT_TRUE(report.prints("12"));
    // The viewed six decks with the batch's three players there, seat 3.
    EXPECT_TRUE(report.prints("Decks"));
    EXPECT_TRUE(report.prints("Six"));
    EXPECT_TRUE(report.prints("S17"));
    EXPECT_EQ(ctx.CurSimSetup.toBytes(), userSim);
    EXPECT_EQ(ctx.CurSeatSetup.toBytes(), userSeat);
    // No scratch copy of the set-up may be left in the data folder either.
    EXPECT_FALSE(std::filesystem::exists(direct.folder.path() / "zzzztemp.zba"));

    // With results from memory the report is refused: a message appears and the number of requests
    // stays at two.
    window.state().ViewerFromResults = true;
    bar.toolClick("Report");
    EXPECT_EQ(ask.messages.back(), "Print Report not available from ZbData. Use Screenprint.");
    EXPECT_EQ(reports.requests.size(), 2u);
}

TEST_F(Toolbar, SimParmsHandsTheViewedBatchToTheParametersView) {
    frmQuillamb window(ctx, {"Short batch", ""});
    window.controller().Timer2_Timer();
    int decks = 0, players = 0, seat = 0;
    std::string setupName;
    // Runs inside toolClick. The values are copied out here and checked after the click, so the
    // test does not depend on how long the source lives.
    charts.onParameters = [&](const tools::ParametersSource* source) {
        ASSERT_NE(source, nullptr);
        decks = source->controls->value({setup::Ctl::sp, 0});
        players = source->controls->value({setup::Ctl::sp, 9});
        seat = source->controls->value({setup::Ctl::sp, 82});
        setupName = source->seat.SetupName;
    };
    window.toolbar().toolClick("Sim Parms");
    EXPECT_EQ(charts.parameters, 1);
    EXPECT_EQ(decks, 6);
    // Three is the batch's own figure for the viewed decks; the seat record's PlayerCount of 7
    // must not come through.
    EXPECT_EQ(players, 3);
    EXPECT_EQ(seat, 3);
    // Only the 12 characters of "Batch set-up" are compared, so padding after the name does not
    // matter.
    EXPECT_EQ(setupName.substr(0, 12), "Batch set-up");
    // Refused over the results window's simulation.
    window.state().ViewerFromResults = true;
    window.toolbar().toolClick("Sim Parms");
    EXPECT_EQ(ask.messages.back(), kNotFromZbData);
    EXPECT_EQ(charts.parameters, 1);
}

TEST_F(Toolbar, ExportWritesTheRampAndTheResultsFile) {
    frmQuillamb window(ctx, {"Short batch", ""});
    window.controller().Timer2_Timer();
    window.refresh();
    ViewerState& s = window.state();
    // Written after refresh(), which could otherwise replace the two cells. "10" is a single hand
    // of 10 and "2x25" two hands of 25, and the record read back below must split them in that
    // way: row 3 gives 2 hands and a bet of 25.
    s.lib.GCB.setText(2, 0, "10");
    s.lib.GCB.setText(3, 0, "2x25");
    {
        frmZbQmExport dialog(ctx, s);
        dialog.resize(520, 220);
        dialog.show();
        keepPicture(dialog, "frmZbQmExport.png");
        dialog.SSCommand3_Click();
        EXPECT_TRUE(dialog.isVisible());  // stays open for another export
        dialog.SSCommand1_Click();
    }
    const auto record = direct.folder.path() / QmExportRecord::kFileName;
    ASSERT_TRUE(std::filesystem::exists(record));
    // The record has a fixed size, whatever the number of rows in the ramp; ExportLastRow tells
    // how far it is filled.
    EXPECT_EQ(std::filesystem::file_size(record), 410u);
    EXPECT_EQ(ask.messages.back(), "Done");
    std::ifstream in(record, std::ios::binary);
    const QmExportRecord back = QmExportRecord::fromBytes(Bytes(std::istreambuf_iterator<char>(in), {}));
    EXPECT_EQ(back.ExportBets[2], 10);
    EXPECT_EQ(back.ExportHands[3], 2);
    EXPECT_EQ(back.ExportBets[3], 25);
    EXPECT_EQ(back.ExportLastRow, s.lib.GCB.rows() - 1);

    const auto csv = direct.folder.path() / kResultsCsvName;
    std::ifstream text(csv, std::ios::binary);
    const std::string lines{std::istreambuf_iterator<char>(text), {}};
    std::size_t count = 0;
    // Stepping two characters past each find counts every line end once. The file needs one line
    // for each row of both grids, headings included.
    for (std::size_t at = lines.find("\r\n"); at != std::string::npos; at = lines.find("\r\n", at + 2))
        ++count;
    EXPECT_EQ(count, static_cast<std::size_t>(s.lib.GA.rows() + s.lib.GB.rows()));
    ASSERT_FALSE(desktop.opened.empty());
    EXPECT_EQ(desktop.opened.back(), csv.string());
    // Searched for in the whole list, because "Done" is the last message by now.
    EXPECT_NE(std::find(ask.messages.begin(), ask.messages.end(), "Output to " + csv.string()),
              ask.messages.end());
}

TEST_F(Toolbar, CompareDialogListsTheBatchArchivesAndAnswers) {
    // The list writes 5 March 2024 as the user's locale does: day first in
    // British English.
    const QLocale kept;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // Puts the locale back from a destructor, so that it also happens when a failed ASSERT leaves
    // the test early.
    struct DefaultLocaleBack {
        QLocale locale;
        ~DefaultLocaleBack() { QLocale::setDefault(locale); }
    } back{kept};
    const auto folder = direct.folder.path();
    // The archives are packed from a table in a folder of its own, so the data folder's temp.SZZ
    // with the viewed batch stays as it is.
    const auto staging = folder / "staging";
    std::filesystem::create_directories(staging);
    testing::writeTableFile(staging, {{testing::recordFor(1, 0), batch.set}});
    const auto indexed = [&](int number, const std::string& name, const std::string& kind, float rounds) {
        ArchiveLogRecord record;
        record.ArchiveName = name;
        record.ArchiveKind = kind;
        record.ArchiveRounds = rounds;
        record.ArchiveDate = oleDateFromCivil({2024, 3, 5, 14, 7, 0});
        writeArchiveLog(folder, number, record);
    };
    // Two of the four must stay off the list: sl9 because its record is of kind "B", and sl1x,
    // whose name is not a plain number, even though record 1 is of the listed kind "Y".
    for (const char* name : {"sl3.SZP", "ul7.SZP", "sl9.SZP", "sl1x.SZP"})
        ASSERT_TRUE(zipFiles(folder / name, {{staging / "temp.SZZ", "temp.SZZ"}}).ok());
    indexed(3, "Yankee", "Y", 5e7f);
    indexed(7, "Zulu", "Z", 2e9f);
    indexed(9, "Bravo", "B", 1e6f);
    indexed(1, "One", "Y", 1e6f);

    frmQuillamb window(ctx, {"Short batch", ""});
    window.controller().Timer2_Timer();
    window.refresh();
    const std::string caption = window.state().lib.caption;
    std::vector<std::string> listed;
    // Compare opens a modal dialog and returns only when that closes. The timer is therefore set
    // before the click and fires inside the dialog's own event loop, where it reads the list and
    // closes the dialog. Without the reject the click would never return.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<frmCompSims*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        for (int i = 0; i < dialog->CmbFiles->count(); ++i)
            listed.push_back(dialog->CmbFiles->itemText(i).toStdString());
        dialog->reject();  // closed without a choice
    });
    window.toolbar().toolClick("Compare");
    EXPECT_EQ(listed, (std::vector<std::string>{"Yankee - 05/03/2024 14:07 (50,000,000)",
                                                "Zulu - 05/03/2024 14:07 (2,000,000,000)"}));
    EXPECT_EQ(window.state().lib.caption, caption);  // answer 0 changes nothing
    EXPECT_FALSE(window.state().lib.OptComp[0].checked);
    EXPECT_FALSE(window.state().lib.OptComp[1].checked);

    // Compare All with neither kind ticked: said, and the dialog stays open
    // for the user to tick one.
    bool stayedOpen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<frmCompSims*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->cmdAll->click();
        // Read before reject(), which would hide the dialog in any case.
        stayedOpen = dialog->isVisible();
        dialog->reject();
    });
    window.toolbar().toolClick("Compare");
    EXPECT_EQ(ask.messages.back(), "First you must click on Canned Sims and/or User Sims");
    EXPECT_TRUE(stayedOpen);

    // The archive chosen opens in the viewer.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<frmCompSims*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // QComboBox sends activated only for a user's choice, so the test emits it itself. Index 1
        // is the second item, "Zulu", archive 7.
        emit dialog->CmbFiles->activated(1);
    });
    window.toolbar().toolClick("Compare");
    EXPECT_EQ(window.state().lib.caption, "Quillam It! - Zulu");
}

TEST_F(Toolbar, CompareDialogItems) {
    // The entries are made by hand, each a text and its archive number, so no files are needed.
    // The dialog must answer with the number, not with the position in the list.
    std::vector<ArchiveEntry> entries{{"Yankee - 24/03/05 14:07 (50,000,000)", 3},
                                      {"Zulu - 24/03/05 14:07 (2,000,000,000)", 7}};
    frmCompSims dialog(ctx, entries, "Short batch");
    dialog.show();
    keepPicture(dialog, "frmCompSims.png");
    ASSERT_EQ(dialog.CmbFiles->count(), 2);
    EXPECT_EQ(dialog.CompareArchiveNumber, 0);
    dialog.OptComp[1]->setChecked(true);
    // The spy must exist before the choice is made, or the finished signal could be missed.
    QSignalSpy closed(&dialog, &QDialog::finished);
    emit dialog.CmbFiles->activated(0);
    EXPECT_EQ(dialog.CompareArchiveNumber, 3);
    // A choice does not close the dialog at once: the answer 3 is already set while Timer1 still
    // runs, and finished follows when the timer fires. The wait gives it up to five seconds.
    EXPECT_TRUE(dialog.Timer1.isActive());
    EXPECT_TRUE(closed.wait(5000));
    EXPECT_TRUE(dialog.userSims());
    EXPECT_FALSE(dialog.cannedSims());

    // Compare All takes its answer once a kind is ticked.
    frmCompSims all(ctx, entries, "Short batch");
    // With no kind ticked the answer stays 0, which the viewer takes as no choice. After the tick
    // the same button answers -10, a value that cannot be mistaken for an archive number.
    all.cmdAll->click();
    EXPECT_EQ(all.CompareArchiveNumber, 0);
    all.OptComp[0]->setChecked(true);
    all.cmdAll->click();
    EXPECT_EQ(all.CompareArchiveNumber, -10);
}

}  // namespace viewer_toolbar_host_cases
}  // namespace zb::quillam
