// The batch viewer window on a short batch's table file: the figures it shows
// are the analysis library's for the same choices, a spinner click reaches
// its handler once, and closing keeps the choices in the settings record.
#include "app/quillam/widgets/frm_quillamb.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include "app/context/app_context.h"
#include "app/quillam/analysis/tests/analysis_fixture.h"
#include "app/quillam/widgets/viewer_cells_access.h"
#include "common/ask/tests/recording_ask_user.h"
#include "common/grid/qt/grid_view.h"
#include "common/results/results_steps.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"

namespace zb::quillam {
namespace frm_quillamb_cases {

using testing::ShortBatch;
using testing::Viewer;

using zb::test::keepPicture;

struct ViewerWindow : ::testing::Test {
    QApplication& app = zb::test::testApplication();
    zb::test::FakePlatform platform;
    zb::test::FakeDesktop desktop;
    AppContext ctx{platform, desktop};
    zb::test::RecordingAskUser ask;
    Viewer direct;  // the library on its own, on its own folder
    ShortBatch batch{20000, 5};

    ViewerWindow() {
        ctx.setAsk(&ask);
        ctx.folders.data = direct.folder.path();
        testing::writeTableFile(direct.folder.path(), {{testing::recordFor(1, 0), batch.set}});
        // The first opening's choices: "Six", "S17", 78 cards, spread 12, minimum bet set by hand.
        ViewerSettings cells(ViewerCellsAccess::record(ctx.settings));
        applyFirstOpeningDefaults(cells);
        cells.ViewerCells(6) = 10;
        cells.ViewerOptionCells(6) = -1;
    }
};

TEST_F(ViewerWindow, ShowsTheLibrarysFiguresForTheSameChoices) {
    frmQuillamb window(ctx, {"Short batch", "six decks"});
    window.show();
    window.controller().Timer2_Timer();  // the delayed recalculation after the opening
    window.refresh();
    EXPECT_EQ(window.windowTitle().toStdString(), "Quillam It! - Short batch six decks");

    // The same choices given to the library directly.
    direct.controls.XP[kCutOff].value = 78;
    direct.controls.XP[kSpread].value = 12;
    direct.controls.txtBankroll = "$10000";
    direct.controls.OptSimp = {true, false, false, false};  // the simplification of cell 12, 0
    direct.analysis.DoSpread(direct.controls, direct.flags);
    direct.read();
    direct.calculate();
    for (int row : {kGbOptimalRow, kGbCustomRow})
        for (int col = 1; col < kGbColumns; ++col)
            EXPECT_EQ(window.GB->text(row, col), direct.gb(row, col)) << row << "," << col;
    for (int row = 2; row <= 14; ++row)
        for (int col = 1; col < kGaColumns; ++col)
            EXPECT_EQ(window.GA->text(row, col), direct.ga(row, col)) << row << "," << col;
    EXPECT_FALSE(window.GB->text(kGbOptimalRow, 9).empty());
    EXPECT_TRUE(ask.messages.size() <= 1);  // at most the weights' message
    keepPicture(window, "frmQuillamb.png");
}

// The results window's view: seat 1 of the simulation in memory plays the
// true counts -20..20, losing 100 of 40,000 units bet at each; the players
// panel takes the rules panel's place, and a seat without results says so.
TEST_F(ViewerWindow, ShowsASeatOfTheSimulationInMemory) {
    ResultsBlock block;
    auto hands = block.singles(step::HandsByTrueCount);
    auto rounds = block.singles(step::RoundsByTrueCount);
    auto total = block.singles(step::MoneyByTrueCount);
    auto bet = block.singles(step::InitialBetByTrueCount);
    auto squares = block.doubles(step::ResultSquaresByTrueCount);
    for (std::size_t i = 20; i <= 60; ++i) {
        hands[i] = 10000;
        rounds[i] = 10000;
        total[i] = i <= 38 ? 100 : -100;
        bet[i] = 40000;
        squares[i] = 1e6;
    }
    block.single(step::RoundsPlayed) = 1000;
    ViewerOpening opening{"Hi-Lo seven seats", ""};
    opening.fromResults = true;
    opening.results = &block;
    frmQuillamb window(ctx, opening);
    window.show();
    window.controller().Timer2_Timer();
    window.refresh();
    EXPECT_TRUE(window.state().ViewerFromResults);
    EXPECT_TRUE(window.state().lib.SSPanel2_9.visible);
    EXPECT_FALSE(window.state().lib.optEst.visible);
    EXPECT_FALSE(window.GB->text(kGbOptimalRow, 2).empty());
    keepPicture(window, "frmQuillamb_results.png");
}

TEST_F(ViewerWindow, ASpinnerClickRecalculatesAndClosingKeepsIt) {
    {
        frmQuillamb window(ctx, {"Short batch", ""});
        window.show();
        window.controller().Timer2_Timer();
        auto* spread = window.findChild<QSpinBox*>("XP7");
        ASSERT_NE(spread, nullptr);
        const std::string before = window.GB->text(kGbOptimalRow, 9);
        spread->setValue(4);
        EXPECT_EQ(window.state().lib.XP[kSpread].value, 4);
        EXPECT_TRUE(window.controller().Timer2().enabled());
        EXPECT_NE(window.GB->text(kGbOptimalRow, 9), before);
        auto* risk = window.findChild<QLabel*>("txtRisk");
        ASSERT_NE(risk, nullptr);
        QTest::mouseClick(risk, Qt::LeftButton);
        EXPECT_EQ(ask.messages.back(), kUseTheSpinners);
        window.accept();
    }
    ViewerSettings cells(ViewerCellsAccess::record(ctx.settings));
    EXPECT_EQ(cells.ViewerCells(8), 4);
}

// Enter in a box finishes the entry and presses no widget's button: typing
// 999 in Spread and pressing Enter gives the spinner's answer, never a
// full-screen chart of the penetration widget.
TEST_F(ViewerWindow, EnterInABoxPressesNoWidgetsButton) {
    frmQuillamb window(ctx, {"Short batch", ""});
    window.show();
    window.controller().Timer2_Timer();
    const QList<QPushButton*> zooms = window.findChildren<QPushButton*>("cmdZoom");
    ASSERT_FALSE(zooms.isEmpty()) << "the default widgets carry a Zoom button";
    std::vector<std::unique_ptr<QSignalSpy>> pressed;
    for (QPushButton* zoom : zooms)
        pressed.push_back(std::make_unique<QSignalSpy>(zoom, &QPushButton::clicked));
    auto* spread = window.findChild<QSpinBox*>("XP7");
    ASSERT_NE(spread, nullptr);
    window.activateWindow();
    spread->setFocus();
    spread->selectAll();
    QTest::keyClicks(spread, "999");
    QTest::keyClick(spread, Qt::Key_Return);
    for (const auto& spy : pressed)
        EXPECT_EQ(spy->count(), 0);
    EXPECT_TRUE(window.isVisible());
    window.accept();
}

}  // namespace frm_quillamb_cases
}  // namespace zb::quillam
