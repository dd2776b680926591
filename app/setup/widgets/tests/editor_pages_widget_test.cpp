// The set-up pages as widgets: a set-up opened into the pages shows on the
// widgets, a user's change on a widget reaches the form and its handling, the
// save writes what the widgets show, and the pages tell the window which
// tools, help topic and caption follow.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <cstdlib>

#include "app/context/app_context.h"
#include "app/setup/logic/tests/setup_fixture.h"
#include "app/setup/widgets/editor_pages.h"
#include "common/grid/qt/grid_view.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"

namespace zb::setup {
namespace {

using testing::consistentSetup;
using testing::kSetupName;

// The window's tools as the pages set them.
struct RecordedTools : SetupWindowTools {
    void showSimulatorTools(int simulatorType) override { simulator = simulatorType; }
    void setPageTools(int pageIndex) override { page = pageIndex; }
    void setNuancesBlink(bool on) override { blink = on; }
    void setCopyEnabled(bool enabled) override { copy = enabled; }
    void setWindowCaption(const std::string& text) override { caption = text; }
    int simulator = -1;
    int page = -1;
    bool blink = false;
    bool copy = false;
    std::string caption;
};

class EditorPages : public ::testing::Test {
protected:
    void SetUp() override {
        context.folders.data = folder.path();
        context.settings.update([&](auto& s) {
            s.CurrentSetupName = kSetupName;
            s.CurrentShuffle = 2005;
        });
        saveSetupPair(folder.path(), kSetupName, consistentSetup());
        pages = std::make_unique<SetupPages>(context, &host);
        pages->setWindowTools(&tools);
        // The window's page set.
        for (int page = 0; page < kPageCount; ++page)
            if (QWidget* w = pages->pageWidget(page)) stack.addWidget(w);
        stack.resize(900, 700);
        stack.show();
        ASSERT_TRUE(pages->openSetup(kSetupName));
    }

    void showPage(int page) {
        stack.setCurrentWidget(pages->pageWidget(page));
        pages->pageChanged(page);
    }

    template <class W>
    W* widget(ControlId id) {
        auto* w = qobject_cast<W*>(pages->control(id));
        EXPECT_NE(w, nullptr) << controlName(id);
        return w;
    }

    // Types `text` into cell (row, column) of a list through its cell
    // editor, as a user does, and leaves the cell with `leaveWith`.
    void typeInto(grid::GridView* list, int row, int column, const std::string& text,
                  Qt::Key leaveWith = Qt::Key_Return) {
        const QModelIndex cell = list->model()->index(row, column);
        list->setFocus();
        list->setCurrentIndex(cell);
        list->edit(cell);
        QLineEdit* editor = nullptr;
        for (QLineEdit* line : list->findChildren<QLineEdit*>())
            if (line->isVisible()) editor = line;
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromStdString(text));
        QTest::keyClick(editor, leaveWith);
        QApplication::processEvents();
    }

    // Saves a picture of each page when ZB_SETUP_SCREENSHOTS names a folder.
    void screenshots(const std::string& prefix) {
        const char* dir = std::getenv("ZB_SETUP_SCREENSHOTS");
        if (!dir) return;
        for (int page : {kSetupPage, kRulesPage, kPayoffsPage, kPlayingPage, kBettingPage, kTcCalcPage,
                         kIndexesPage, kComplexPage}) {
            showPage(page);
            QApplication::processEvents();
            stack.grab().save(
                QDir(dir).filePath(QString::fromStdString(prefix) + QString::number(page) + ".png"));
        }
    }

    QApplication& application = test::testApplication();
    zb::testing::TempFolder folder;
    test::FakePlatform platform;
    test::FakeDesktop desktop;
    AppContext context{platform, desktop};
    testing::RecordingHost host;
    QStackedWidget stack;
    std::unique_ptr<SetupPages> pages;
    RecordedTools tools;
};

TEST_F(EditorPages, ShowTheOpenedSetUp) {
    EXPECT_EQ(widget<QComboBox>({Ctl::cmbSim})->currentText(), "Multi-Tracking");
    EXPECT_EQ(widget<QSpinBox>({Ctl::sp, 0})->value(), 6);
    EXPECT_EQ(widget<QLineEdit>({Ctl::Text2})->text(), "250");
    EXPECT_TRUE(widget<QCheckBox>({Ctl::optx, 81})->isChecked());
    EXPECT_EQ(widget<QLabel>({Ctl::pnlbased})->text(), "Play 1");
    EXPECT_EQ(widget<grid::GridView>({Ctl::GShoe})->text(2, 9), "96");
    auto* seats = widget<QTabBar>({Ctl::vtab3});
    ASSERT_EQ(seats->count(), 3);
    EXPECT_EQ(seats->tabText(2), "Seat #3");
    EXPECT_EQ(widget<QTabBar>({Ctl::VTabI})->count(), 2) << "one tab per ticked index table";
    EXPECT_EQ(tools.caption, "ZbData High Speed Simulator V6.0: Round Trip Six decks");
    EXPECT_EQ(tools.simulator, kMultiTracking);
    EXPECT_TRUE(tools.blink) << "the loaded set-up marks tabs of the Complex page";
    screenshots("setup_page_");
}

// On the Indexes page ticking "Create" shows the name box and "Show" in the
// place kept for them: no section of the page moves. Unticking a table takes
// its tab away and shows a table still ticked; with none ticked the strip goes.
TEST_F(EditorPages, TheIndexesPageKeepsItsLayoutAndItsTabsFollowTheTickedTables) {
    showPage(kIndexesPage);
    QApplication::processEvents();
    QWidget* page = pages->pageWidget(kIndexesPage);
    const int sections[] = {19, 20, 21, 22, 24, 26};
    auto places = [&] {
        std::vector<QRect> rects;
        for (int section : sections) {
            QWidget* w = pages->control({Ctl::Panel3D5, section});
            rects.push_back(w ? QRect(w->mapTo(page, QPoint(0, 0)), w->size()) : QRect());
        }
        return rects;
    };
    auto* create = widget<QCheckBox>({Ctl::optCreate});
    ASSERT_TRUE(create->isChecked()) << "the fixture creates a strategy";
    create->click();
    QApplication::processEvents();
    EXPECT_FALSE(widget<QLineEdit>({Ctl::Text3})->isVisible());
    const std::vector<QRect> without = places();
    create->click();
    QApplication::processEvents();
    EXPECT_TRUE(widget<QLineEdit>({Ctl::Text3})->isVisible());
    EXPECT_TRUE(widget<QPushButton>({Ctl::SSShow})->isVisible());
    EXPECT_EQ(places(), without) << "ticking Create moved a section of the page";

    auto* tabs = widget<QTabBar>({Ctl::VTabI});
    auto captions = [&] {
        std::vector<std::string> list;
        for (int t = 0; t < tabs->count(); ++t)
            list.push_back(tabs->tabText(t).toStdString());
        return list;
    };
    ASSERT_EQ(captions(), (std::vector<std::string>{"Hard DD", "Hard H/S"}));
    for (const int shown : {0, 1}) {
        SCOPED_TRACE(shown);
        // Both tables ticked again, the tab of one of them shown, then unticked.
        for (int type : {1, 6})
            if (!widget<QCheckBox>({Ctl::optType, type})->isChecked())
                widget<QCheckBox>({Ctl::optType, type})->click();
        tabs->setCurrentIndex(shown);
        QApplication::processEvents();
        const std::string unticked = shown == 0 ? "Hard DD" : "Hard H/S";
        widget<QCheckBox>({Ctl::optType, shown == 0 ? 1 : 6})->click();
        QApplication::processEvents();
        const std::string left = shown == 0 ? "Hard H/S" : "Hard DD";
        EXPECT_EQ(captions(), (std::vector<std::string>{left})) << unticked << " keeps its tab";
        EXPECT_EQ(tabs->tabText(tabs->currentIndex()).toStdString(), left);
        EXPECT_EQ(widget<grid::GridView>({Ctl::GI})->text(1, 0), left == "Hard DD" ? "11" : "17")
            << "the grid shows the table of the tab";
    }
    // No table ticked: no strip is left standing with the tab it drew last.
    for (int type : {1, 6})
        if (widget<QCheckBox>({Ctl::optType, type})->isChecked())
            widget<QCheckBox>({Ctl::optType, type})->click();
    QApplication::processEvents();
    EXPECT_EQ(tabs->count(), 0);
    EXPECT_FALSE(tabs->isVisible());
    EXPECT_FALSE(widget<grid::GridView>({Ctl::GI})->isVisible());
}

// Every control sits on the pages: none is a window of its own (which would
// keep the program running once its windows have closed).
TEST_F(EditorPages, NoControlStandsAloneAsAWindow) {
    QApplication::processEvents();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            EXPECT_EQ(window, &stack) << window->metaObject()->className() << " "
                                      << window->objectName().toStdString();
        }
    }
}

TEST_F(EditorPages, TheWindowsColouringReachesTheSeatTabsPanelsAndIndexGrid) {
    const std::uint32_t theme = 240 | (232 << 8) | (208 << 16), second = 255 | (224 << 8) | (192 << 16);
    pages->colourControls(mainWindowColours(theme, second));
    const QColor seatTabs(224, 216, 208);
    for (Ctl tabs : {Ctl::vtab3, Ctl::vtab5, Ctl::VTab9})
        EXPECT_EQ(widget<QTabBar>({tabs})->palette().color(QPalette::Button), seatTabs)
            << controlName({tabs});
    EXPECT_EQ(pages->control({Ctl::pnlres})->palette().color(QPalette::Window), seatTabs);
    EXPECT_EQ(widget<QTabBar>({Ctl::VTabI})->palette().color(QPalette::Button), QColor(255, 224, 192));
    EXPECT_EQ(widget<grid::GridView>({Ctl::GI})->palette().color(QPalette::Base), QColor(192, 192, 192));
    EXPECT_EQ(widget<grid::GridView>({Ctl::GI})->palette().color(QPalette::Window), QColor(240, 232, 208));
    for (ControlId panel : std::vector<ControlId>{{Ctl::pnlbased},
                                                  {Ctl::pnlInf},
                                                  {Ctl::pnlSC},
                                                  {Ctl::pnlbbbased},
                                                  {Ctl::SSPanel10, 3},
                                                  {Ctl::pnlSCB},
                                                  {Ctl::optTeam},
                                                  {Ctl::OptRebate}})
        EXPECT_EQ(pages->control(panel)->palette().color(QPalette::Window), QColor(240, 232, 208))
            << controlName(panel);
}

TEST_F(EditorPages, TheSimConfiguratorPageHoldsTheManualButtons) {
    QWidget* page = pages->pageWidget(kStartPage);
    ASSERT_NE(page, nullptr) << "the window's start page shows it";
    QStringList captions;
    for (const QPushButton* button : page->findChildren<QPushButton*>())
        captions << button->text();
    EXPECT_TRUE(captions.contains("Users Guide (PDF)")) << captions.join(", ").toStdString();
    EXPECT_TRUE(captions.contains("Reference Manual (PDF)"));
}

TEST_F(EditorPages, ATypedNumberActsOnceComplete) {
    // The card ranges keep sp(8) below sp(4); typing "300" into sp(4) must
    // not act on "3" and "30" on the way.
    showPage(kPlayingPage);
    FormControls& form = pages->form().controls();
    form.setValue({Ctl::sp, 4}, 200);
    form.setValue({Ctl::sp, 8}, 100);
    ASSERT_EQ(form.value({Ctl::sp, 8}), 100);
    auto* spin = widget<QSpinBox>({Ctl::sp, 4});
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, "300");
    EXPECT_EQ(form.value({Ctl::sp, 8}), 100) << "nothing acted while typing";
    QTest::keyClick(spin, Qt::Key_Return);
    EXPECT_EQ(form.value({Ctl::sp, 4}), 300);
    EXPECT_EQ(form.value({Ctl::sp, 8}), 100);
}

// A number typed beyond a spin box's range is brought to the nearest limit
// (not cut to its first digits) and a message says so.
TEST_F(EditorPages, ANumberTypedBeyondASpinBoxsRangeTakesTheLimitAndSaysSo) {
    struct Case {
        ControlId box;
        const char* typed;
        int kept;
        const char* message;
    };
    // Six decks: the shuffle point is at most 311 cards.
    for (const Case& c :
         {Case{{Ctl::sp, 10}, "400", 311, "Shuffle Point/Cards can be at most 311: it was set to 311"},
          Case{{Ctl::sp, 10}, "250", 250, nullptr},
          Case{{Ctl::sp, 0}, "-3", 1, "Decks must be at least 1: it was set to 1"}}) {
        SCOPED_TRACE(c.typed);
        showPage(kSetupPage);
        host.messages.clear();
        auto* spin = widget<QSpinBox>(c.box);
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, c.typed);
        QTest::keyClick(spin, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(spin->value(), c.kept);
        EXPECT_EQ(pages->form().controls().value(c.box), c.kept);
        if (c.message)
            EXPECT_THAT(host.messages, ::testing::ElementsAre(c.message));
        else
            EXPECT_THAT(host.messages, ::testing::IsEmpty());
    }
}

TEST_F(EditorPages, AUsersChangeReachesTheSavedSetUp) {
    showPage(kRulesPage);
    QTest::mouseClick(widget<QCheckBox>({Ctl::optx, 0}), Qt::LeftButton);
    EXPECT_FALSE(pages->form().controls().ticked({Ctl::optx, 0}));

    showPage(kSetupPage);
    auto* rounds = widget<QLineEdit>({Ctl::Text2});
    rounds->selectAll();
    QTest::keyClicks(rounds, "12.5");
    EXPECT_EQ(pages->form().controls().text({Ctl::Text2}), "12.5");

    pages->SaveTcPageToSetup();
    const SetupPair saved = loadSetupPair(folder.path(), kSetupName);
    EXPECT_EQ(saved.sim.DasChar, 0);
    EXPECT_EQ(totalRoundsCount(saved.sim), 12'500'000);
}

TEST_F(EditorPages, ChoosingASimulatorReshapesThePagesAndTellsTheWindow) {
    auto* simulator = widget<QComboBox>({Ctl::cmbSim});
    simulator->setCurrentIndex(kZbIndex);
    emit simulator->activated(kZbIndex);
    EXPECT_EQ(tools.simulator, kZbIndex);
    EXPECT_TRUE(pages->control({Ctl::optx, 203})->isHidden());
    EXPECT_EQ(loadSetupPair(folder.path(), kSetupName).sim.SimulatorType, kZbIndex);
}

TEST_F(EditorPages, PageChangesSetThePageToolsAndTheCopyTool) {
    showPage(kComplexPage);
    EXPECT_EQ(tools.page, kComplexPage);
    EXPECT_FALSE(tools.copy);
    showPage(kBettingPage);
    EXPECT_EQ(tools.page, kBettingPage);
    EXPECT_TRUE(tools.copy) << "Multi-Tracking copies seats";
    showPage(kIndexesPage);
    EXPECT_EQ(tools.page, kIndexesPage);
    EXPECT_FALSE(tools.copy);
}

TEST_F(EditorPages, SessionBoxesTakeDigitsOnly) {
    showPage(kComplexPage);
    pages->form().controls().setValue({Ctl::VTABD}, kTabSessions);
    auto* bankroll = widget<QLineEdit>({Ctl::SessText, 0});
    bankroll->clear();
    pages->form().controls().setText({Ctl::SessText, 0}, "");
    QTest::keyClicks(bankroll, "1a2");
    EXPECT_EQ(bankroll->text(), "12");
    EXPECT_EQ(pages->form().controls().text({Ctl::SessText, 0}), "12");
    QTest::keyClick(bankroll, Qt::Key_Backspace);
    EXPECT_EQ(pages->form().controls().text({Ctl::SessText, 0}), "1") << "the backspace still deletes";
}

// The composition-dependent list shows once Comp-Dependent is ticked; a
// cell typed into and left with Enter or Tab is redrawn from the form while
// its entry is being checked, and the next cell takes typing as well.
TEST_F(EditorPages, TheCompositionDependentListTakesTypedCells) {
    struct Case {
        int column;
        const char* typed;
        Qt::Key leaveWith;
    };
    showPage(kIndexesPage);
    QTest::mouseClick(widget<QCheckBox>({Ctl::optIndOpt, 1}), Qt::LeftButton);
    ASSERT_TRUE(pages->form().controls().ticked({Ctl::optIndOpt, 1}));
    auto* list = widget<grid::GridView>({Ctl::GCD});
    ASSERT_TRUE(list->isVisible());
    for (const Case& c :
         {Case{0, "9", Qt::Key_Return}, Case{1, "10,6", Qt::Key_Tab}, Case{2, "3", Qt::Key_Enter}}) {
        SCOPED_TRACE(c.typed);
        typeInto(list, 1, c.column, c.typed, c.leaveWith);
        EXPECT_EQ(pages->form().controls().cell({Ctl::GCD}, 1, c.column), c.typed);
        EXPECT_EQ(list->text(1, c.column), c.typed);
    }
}

// Rows typed into the composition-dependent list stay as typed while the
// number of rows goes up and down with the spinner, a row left unfinished
// included (it is named by each save the spinner makes). Rows taken away
// that hold an entry go only after the user says Yes; once the row is
// finished the list is stored as typed.
TEST_F(EditorPages, TheNumberOfCompositionRowsKeepsTheTypedRows) {
    showPage(kIndexesPage);
    QTest::mouseClick(widget<QCheckBox>({Ctl::optIndOpt, 1}), Qt::LeftButton);
    auto* list = widget<grid::GridView>({Ctl::GCD});
    auto* number = widget<QSpinBox>({Ctl::sp, 11});
    ASSERT_EQ(number->value(), 2);
    auto type = [&](int row, int column, const char* text) { typeInto(list, row, column, text); };
    auto step = [&](Qt::Key key) {
        number->setFocus();
        QTest::keyClick(number, key);
        QApplication::processEvents();
    };
    step(Qt::Key_Up);  // a third row, stored empty
    type(1, 1, "T,6,2");
    type(2, 1, "T,");
    type(3, 0, "5");
    type(3, 1, "9,7");
    const std::vector<std::vector<std::string>> typed = {{"A", "T,6,2"}, {"10", "T,"}, {"5", "9,7"}};
    auto expectTyped = [&](int rows) {
        ASSERT_EQ(list->model()->rowCount(), rows + 1);
        for (int row = 1; row <= std::min(rows, 3); ++row) {
            EXPECT_EQ(list->text(row, 0), typed[static_cast<std::size_t>(row - 1)][0]) << row;
            EXPECT_EQ(list->text(row, 1), typed[static_cast<std::size_t>(row - 1)][1]) << row;
        }
        for (int row = 4; row <= rows; ++row)
            EXPECT_EQ(list->text(row, 1), "") << "an added row comes empty";
    };
    const SimSetupRecord before = loadSetupPair(folder.path(), kSetupName).sim;
    host.messages.clear();
    step(Qt::Key_Up);
    EXPECT_EQ(number->value(), 4);
    expectTyped(4);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_THAT(host.messages[0],
                ::testing::StartsWith("Composition Dependent Indexes, row 2, Player: \"T,\""));
    step(Qt::Key_Down);
    EXPECT_EQ(number->value(), 3);
    EXPECT_THAT(host.questions, ::testing::IsEmpty()) << "row 4 was empty";
    expectTyped(3);
    host.answers = {false};
    step(Qt::Key_Down);
    EXPECT_EQ(number->value(), 3) << "No keeps the rows and their number";
    expectTyped(3);
    host.answers = {true};
    step(Qt::Key_Down);
    EXPECT_EQ(number->value(), 2);
    expectTyped(2);
    EXPECT_THAT(
        host.questions,
        ::testing::ElementsAre("Confirm Remove: Are you sure you want to remove row 3 of the Composition "
                               "Dependent Indexes and what was typed in it?",
                               "Confirm Remove: Are you sure you want to remove row 3 of the Composition "
                               "Dependent Indexes and what was typed in it?"));
    EXPECT_EQ(loadSetupPair(folder.path(), kSetupName).sim.toBytes(), before.toBytes())
        << "nothing stored yet";

    // Row 2 finished, the window goes on: the next change stores the list.
    type(2, 1, "T,5");
    host.messages.clear();
    step(Qt::Key_Up);
    EXPECT_THAT(host.messages, ::testing::IsEmpty());
    const SimSetupRecord stored = loadSetupPair(folder.path(), kSetupName).sim;
    EXPECT_EQ(stored.CdCount, 3);
    EXPECT_THAT(stored.CdPlayerCards[0], ::testing::ElementsAre(10, 6, 2, 0, 0, 0));
    EXPECT_THAT(stored.CdPlayerCards[1], ::testing::ElementsAre(10, 5, 0, 0, 0, 0));
    EXPECT_EQ(list->text(2, 1), "10,5");
}

TEST_F(EditorPages, ClickingTheShoeGridTicksTheModifiedShoe) {
    showPage(kPayoffsPage);
    pages->form().controls().setChecked({Ctl::optx, 103}, false);
    auto* shoe = widget<grid::GridView>({Ctl::GShoe});
    const QRect cell = shoe->visualRect(shoe->model()->index(2, 3));
    QTest::mouseClick(shoe->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_TRUE(widget<QCheckBox>({Ctl::optx, 103})->isChecked());
}

}  // namespace
}  // namespace zb::setup
