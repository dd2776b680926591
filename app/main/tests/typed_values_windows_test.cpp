// Every spin box of the program's windows keeps what the user types: a
// number typed beyond the box's range is taken to the nearest limit and a
// message names the limit (a plain spin box cut "30" to 3 in the Threads
// window and "400" to 4 in a fine-tuning box without a word). One table of
// windows; each spin box of each window is typed into as a user would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLocale>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

#include "app/context/app_context.h"
#include "app/quillam/analysis/tests/analysis_fixture.h"
#include "app/quillam/widgets/frm_quillam.h"
#include "app/quillam/widgets/frm_quillamb.h"
#include "app/quillam/widgets/viewer_cells_access.h"
#include "app/quillam/widgets/viewer_dialogs.h"
#include "app/results/widgets/results_dialogs.h"
#include "app/run/widgets/frmbatch.h"
#include "app/run/widgets/frminc.h"
#include "app/setup/widgets/frmfa.h"
#include "app/shuffle/widgets/frmstan.h"
#include "app/shuffle/widgets/frmstd.h"
#include "app/shuffle/widgets/frmstrip.h"
#include "app/shuffle/widgets/shuffle_dialogs.h"
#include "app/shuffle/widgets/tracking_window.h"
#include "app/strategy/widgets/bet_strategy_editor.h"
#include "app/strategy/widgets/composition_editor.h"
#include "app/strategy/widgets/count_table_window.h"
#include "app/strategy/widgets/custom_rule_window.h"
#include "app/strategy/widgets/import_windows.h"
#include "app/strategy/widgets/quillam_option_windows.h"
#include "app/strategy/widgets/threads_window.h"
#include "app/tools/widgets/frm_parm.h"
#include "app/tools/widgets/sheet_dialogs.h"
#include "common/ask/qt/typed_spin_box.h"
#include "common/ask/tests/recording_ask_user.h"
#include "common/records/play_strategy_record.h"
#include "common/records/seat_setup_record.h"
#include "common/records/sim_setup_record.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"
#include "common/testing/temp_folder.h"

namespace {

// The tracking window is built with this object as its way to strategy windows. Both calls answer
// at once with a default-constructed Picked and open nothing, so no further window can come up and
// wait for an answer while the test types.
struct NoStrategyWindows : zb::shuffle::TrackingStrategyWindows {
    Picked choosePlayingStrategy(int) override { return {}; }
    Picked attachBettingStrategy(int) override { return {}; }
};

// The application comes before any widget of the fixture.
struct Application {
    Application() { zb::test::testApplication(); }
};

// Serves the shuffle strips window in the same way: a request for the library or the defaults does
// nothing and leaves the test's window the one being typed into.
struct NoShuffleWindows : zb::ShuffleWindowOpener {
    void openLibrary(QWidget*) override {}
    void openDefaults(QWidget*) override {}
};

// Application is a base class and not a member because bases are constructed before members: owner
// is a QWidget, and Qt needs the application object to exist before it. A QApplication call placed
// in the constructor's body would come too late.
class TypedValues : public ::testing::Test, private Application {
public:
    TypedValues() {
        context = std::make_unique<zb::AppContext>(platform, desktop);
        context->folders.data = dir.path();
        context->folders.work = dir.path();
        // The settings are opened in the temporary folder, so the windows work on a record of this
        // test and not on the user's.
        context->settings.OpenSettingsRecord(dir.path(), false);
        context->assistant.AssistantOff = true;
        context->setAsk(&ask);
        // The dialogs for chart ranges, default font and cell format get owner as parent and no
        // context, so the ask object set in the context is out of their reach. This call connects
        // corrections under owner to the same recorder, and the test can then read one message
        // list whichever way a window was made.
        zb::tellTypedCorrections(owner, ask);
    }
    // These members are public because the window makers reach them through a TypedValues
    // reference, which C++ refuses for protected members even inside the derived test class. Their
    // order matters too: destruction runs backwards, so the context goes before the recorder,
    // desktop, platform and folder it was set up with.
    zb::testing::TempFolder dir;
    zb::test::FakePlatform platform;
    zb::test::FakeDesktop desktop;
    zb::test::RecordingAskUser ask;
    std::unique_ptr<zb::AppContext> context;
    zb::SimSetupRecord setup;
    NoStrategyWindows strategies;
    int batchRepeatsLeft = 0;  // the passes a batch has left, as its launcher keeps them
    NoShuffleWindows shuffleOpener;
    zb::SeatSetupRecord seats;
    zb::PlayStrategyRecord playStrategy;
    QWidget owner;  // the window that opens the dialogs made without the context
    // Filled by the chart ranges case alone. The dialog is handed the object itself, so it is kept
    // here, where it outlives the window; a local in the maker would be gone at its return.
    std::unique_ptr<zb::quillam::ViewerSettings> viewerCells;
};

// Types one more than the box's maximum over its text and presses Enter.
void typeBeyondTheMaximum(QAbstractSpinBox& box, const QString& typed) {
    // A box on a page not shown is brought before the user.
    for (QWidget* w = &box; w; w = w->parentWidget()) {
        // The walk goes from the box up through its parents, so a box on a page within a page gets
        // both stacks turned to it.
        if (auto* pages = qobject_cast<QStackedWidget*>(w->parentWidget())) pages->setCurrentWidget(w);
        // A dialog made with owner as parent leads the walk on to owner itself. The isWindow test
        // leaves that top-level widget hidden; without it an empty extra window would be shown.
        if (!w->isWindow() && w->isHidden()) w->show();
    }
    QApplication::processEvents();
    box.setFocus();
    // The first key replaces the selected text. Without the selection the digits would join the
    // old ones: 9 typed behind a 3 would read 39.
    box.selectAll();
    QTest::keyClicks(&box, typed);
    // Return ends the editing, as it does for a user, so the whole number is judged and not its
    // first digits.
    QTest::keyClick(&box, Qt::Key_Return);
    QApplication::processEvents();
}

// For each window in the table the test makes and shows it, finds its spin boxes, types a number
// above the maximum into those that are enabled, and looks in the recorder for the message naming
// the limit. The limit is read from the box itself, so a changed range needs no change here.
TEST_F(TypedValues, EverySpinBoxOfEveryWindowTakesItsMaximumAndSaysSo) {
    using Make = std::function<std::unique_ptr<QWidget>(TypedValues&)>;
    struct Case {
        const char* window;
        // Takes the fixture as an argument, so the makers capture nothing and still reach the
        // context and records the windows need.
        Make make;
    };
    const Case cases[] = {
        {"Threads",
         [](TypedValues& t) {
             return std::make_unique<zb::strategy::ThreadsWindow>(
                 *t.context, zb::strategy::threads::Opener::SetupWindow, 8);
         }},
        {"fine-tuning (frmFA)",
         [](TypedValues& t) { return std::make_unique<zb::frmFA>(*t.context, t.setup); }},
        {"shuffle tuning (frmstd)", [](TypedValues& t) { return std::make_unique<zb::frmstd>(*t.context); }},
        {"shuffle analysis (frmstan)",
         [](TypedValues& t) { return std::make_unique<zb::frmstan>(*t.context); }},
        {"stepladder (frmSTRR)",
         [](TypedValues& t) { return std::make_unique<zb::frmSTRR>(*t.context, true); }},
        {"tracking",
         [](TypedValues& t) {
             return std::make_unique<zb::shuffle::TrackingWindow>(*t.context, t.setup, t.strategies);
         }},
        {"batch",
         [](TypedValues& t) { return std::make_unique<zb::run::frmBatch>(*t.context, t.batchRepeatsLeft); }},
        {"multi-sim increments",
         [](TypedValues& t) {
             // This window is given its ranges by its caller, so the case has to supply them.
             zb::run::SetupFieldLimits limits;
             limits.shufflePoint = {1, 311};
             limits.roundsPerShoe = {1, 20};
             limits.playErrors = {0, 100};
             limits.betErrors = {0, 100};
             for (auto& slice : limits.mriSlice)
                 slice = {0, 100};
             return std::make_unique<zb::run::frmInc>(*t.context, limits, false);
         }},
        {"Quillam batch",
         [](TypedValues& t) { return std::make_unique<zb::quillam::frmQuillam>(*t.context); }},
        {"viewer",
         [](TypedValues& t) {
             namespace qt = zb::quillam::testing;
             // The viewer's table file and its first-opening settings are put in place before the
             // window is made, as the window is told just the names of what to open.
             qt::writeTableFile(t.dir.path(), {{qt::recordFor(1, 0), qt::ShortBatch(2000, 5).set}});
             zb::quillam::ViewerSettings cells(zb::quillam::ViewerCellsAccess::record(t.context->settings));
             zb::quillam::applyFirstOpeningDefaults(cells);
             return std::make_unique<zb::quillam::frmQuillamb>(
                 *t.context, zb::quillam::ViewerOpening{"Short batch", "six decks"});
         }},
        {"viewer chart ranges",
         [](TypedValues& t) {
             t.viewerCells = std::make_unique<zb::quillam::ViewerSettings>(
                 zb::quillam::ViewerCellsAccess::record(t.context->settings));
             return std::make_unique<zb::quillam::frmCustCharts>(*t.viewerCells, &t.owner);
         }},
        {"parameters calculator",
         [](TypedValues& t) { return std::make_unique<zb::tools::frmParm>(*t.context, nullptr); }},
        {"spreadsheet default font",
         [](TypedValues& t) {
             return std::make_unique<zb::tools::DefaultFontDialog>("Arial", 200, &t.owner);
         }},
        {"spreadsheet format cells",
         [](TypedValues& t) {
             return std::make_unique<zb::tools::FormatCellsDialog>(
                 zb::sheet::CellFormat{}, zb::tools::FormatCellsDialog::Font, &t.owner);
         }},
        {"results columns",
         [](TypedValues& t) {
             return std::make_unique<zb::results::frmCols2>(*t.context, &t.context->Results);
         }},
        {"two hands",
         [](TypedValues& t) { return std::make_unique<zb::strategy::TwoHandsWindow>(*t.context, t.setup); }},
        {"depth betting",
         [](TypedValues& t) { return std::make_unique<zb::strategy::DepthBetWindow>(*t.context, t.setup); }},
        {"betting strategy editor",
         [](TypedValues& t) {
             return std::make_unique<zb::strategy::BetStrategyEditor>(
                 *t.context, zb::strategy::BetEditorRequest{},
                 zb::strategy::BetEditorTargets{&t.setup, &t.seats});
         }},
        {"composition editor",
         [](TypedValues& t) {
             return std::make_unique<zb::strategy::CompositionEditor>(*t.context, t.playStrategy, 0, true);
         }},
        {"Big Player table",
         [](TypedValues& t) {
             return std::make_unique<zb::strategy::CountTableWindow>(
                 *t.context, zb::strategy::CountTableWindow::Kind::BigPlayer, t.setup, 0);
         }},
        {"custom rule",
         [](TypedValues& t) {
             return std::make_unique<zb::strategy::CustomRuleWindow>(*t.context, t.setup, t.seats, 0);
         }},
        {"shuffle strips",
         [](TypedValues& t) { return std::make_unique<zb::frmstrip>(*t.context, t.shuffleOpener); }},
        {"plug",
         [](TypedValues& t) { return std::make_unique<zb::frmPlug>(*t.context, 20, 32, 11, false, false); }},
        {"strategy import",
         [](TypedValues& t) { return std::make_unique<zb::strategy::GameProgramImportWindow>(*t.context); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // The window lives for one pass of the loop, so it is gone before the next is made and
        // before the fixture's records it was given.
        std::unique_ptr<QWidget> window = c.make(*this);
        window->show();
        QApplication::processEvents();
        // The search is by the common base class and goes through all levels, so it also finds
        // boxes on hidden pages and plain Qt spin boxes, which fail further down.
        const auto boxes = window->findChildren<QAbstractSpinBox*>();
        // A window in which no box is found would otherwise pass with nothing checked.
        EXPECT_FALSE(boxes.isEmpty());
        for (QAbstractSpinBox* box : boxes) {
            SCOPED_TRACE(box->objectName().toStdString());
            // Asked when the box's turn comes and not beforehand, since a value typed into an
            // earlier box may have switched this one on or off.
            if (!box->isEnabled()) continue;  // the window's rules leave nothing to type here
            QString typed, limit;
            QLocale shown = box->locale();  // as a spin box writes its numbers
            // A maximum of 1000 is looked for as 1000, without a separator between the thousands.
            shown.setNumberOptions(QLocale::OmitGroupSeparator);
            if (auto* whole = dynamic_cast<zb::TypedSpinBox*>(box)) {
                // Leaving out these large maxima also keeps the addition below from overflowing an
                // int.
                if (whole->maximum() >= 100000000) continue;  // no number of its width lies beyond it
                // The smallest number out of range: a maximum of 64 gives 65.
                typed = QString::number(whole->maximum() + 1);
                limit = shown.toString(whole->maximum());
            } else if (auto* decimal = dynamic_cast<zb::TypedDoubleSpinBox*>(box)) {
                // Twice the maximum plus one stays beyond it after rounding to the box's decimals:
                // 100 with two decimals gives 201.00, and 0 gives 1.00. This holds for a maximum
                // above -1.
                typed = QString::number(decimal->maximum() * 2 + 1, 'f', decimal->decimals());
                limit = shown.toString(decimal->maximum(), 'f', decimal->decimals());
            } else {
                ADD_FAILURE() << "a spin box that drops the keys beyond its range";
                continue;
            }
            // Messages from opening the window or from the box before are dropped; one naming the
            // same limit could otherwise pass for this box's.
            ask.messages.clear();
            typeBeyondTheMaximum(*box, typed);
            // The box took its maximum and said so. (The value is not checked
            // here: a window's own rules may move it on, as the viewer's
            // decks-dealt stepper rests between steps and a count range's
            // start stays below its end.)
            if (ask.messages.empty()) {
                // Reported apart from the check below so that the failure shows what was typed;
                // the remaining boxes are still tried.
                ADD_FAILURE() << "nothing said after " << typed.toStdString();
                continue;
            }
            // The message may begin with any field name, and other messages may stand beside it.
            // For a maximum of 100 one must end in "can be at most 100: it was set to 100".
            EXPECT_THAT(ask.messages,
                        ::testing::Contains(::testing::EndsWith("can be at most " + limit.toStdString() +
                                                                ": it was set to " + limit.toStdString())));
        }
    }
}

}  // namespace
