// Tests of frmstan.h: the shuffle analysis "ZbShuffle Shuffle Analysis".
#include "app/shuffle/widgets/frmstan.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "app/shuffle/logic/shuffle_settings.h"
#include "app/shuffle/widgets/tests/shuffle_window_fixture.h"
#include "common/grid/qt/grid_view.h"

namespace {

using namespace zb;

class Analysis : public shuffle::testing::ShuffleWindowTest {};

TEST_F(Analysis, RunsTheShuffleAndListsWhereEachCardWent) {
    context->shuffles.ShuffleScript = sampleShuffle("Six-deck house shuffle");
    context->setup.edit([&](auto& sim, auto&) { sim.ShufflePrecision = 2; });  // Exact
    frmstan window(*context);
    EXPECT_TRUE(platform.shown.empty());
    // First use: segments of 26, segment 1, quarter-deck bands.
    EXPECT_EQ(window.SP[1]->value(), 26);
    EXPECT_TRUE(window.optcolor[1]->isChecked());
    window.OptShow->click();
    ASSERT_EQ(window.lists[0].size(), 26u);
    // Numbered from the bottom (the setting is 0): the first segment is the
    // bottom 26 cards, listed in the loop's order from 26 down to 1.
    EXPECT_EQ(window.lists[0][0][0], 26);
    EXPECT_EQ(window.lists[0][25][0], 1);
    EXPECT_EQ(window.List1[0]->description().rows(), 26);
    window.cmdCopy[0]->click();
    const QString copied = QApplication::clipboard()->text();
    EXPECT_EQ(copied.count('\r'), 26);
    EXPECT_EQ(copied.count('\t'), 52);
    picture(window, "shuffle_analysis");
    window.OptH->click();
    picture(window, "shuffle_analysis_horizontal");
    window.done(QDialog::Rejected);
    EXPECT_EQ(context->settings.Settings.ShuffleAnalysisOptions[8], -1);  // "Show Numbers" kept
}

// "Paint" draws the lines of a pass one after another from the window's
// timer: the click comes back at once with no line drawn yet, each tick
// adds one line, and the painting ends by itself after the last, when
// "Paint" is cleared (every line at once) and when the window closes.
TEST_F(Analysis, PaintDrawsTheLinesOneAfterAnotherWithoutHoldingTheWindow) {
    context->shuffles.ShuffleScript = sampleShuffle("Six-deck house shuffle");
    frmstan window(*context);
    window.SP[1]->setValue(10);  // segments of ten cards
    ASSERT_EQ(window.canvas->followed.size(), 10u);
    EXPECT_EQ(window.canvas->shown, 10u) << "without Paint every line at once";
    EXPECT_FALSE(window.OptStrobe->isChecked()) << "Paint starts clear";

    std::vector<std::size_t> drawnAtEachTick;
    QObject::connect(window.paintTimer, &QTimer::timeout,
                     [&] { drawnAtEachTick.push_back(window.canvas->shown); });
    window.OptStrobe->click();
    EXPECT_EQ(window.canvas->shown, 0u) << "the click returns before any line is drawn";
    EXPECT_TRUE(window.paintTimer->isActive());
    EXPECT_EQ(window.paintTimer->interval(), 15);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.canvas->shown >= 5; }, 5000));
    picture(window, "shuffle_analysis_painting");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.paintTimer->isActive(); }, 5000));
    EXPECT_EQ(window.canvas->shown, 10u);
    EXPECT_EQ(drawnAtEachTick, (std::vector<std::size_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    // A new pass paints again; clearing Paint stops it with every line drawn.
    window.optcolor[2]->click();
    EXPECT_EQ(window.canvas->shown, 0u);
    EXPECT_TRUE(window.paintTimer->isActive());
    window.OptStrobe->click();
    EXPECT_FALSE(window.paintTimer->isActive());
    EXPECT_EQ(window.canvas->shown, 10u);

    // Closing the window in the middle of a painting ends it.
    window.OptStrobe->click();
    ASSERT_TRUE(window.paintTimer->isActive());
    window.done(QDialog::Rejected);
    EXPECT_FALSE(window.paintTimer->isActive());
}

}  // namespace
