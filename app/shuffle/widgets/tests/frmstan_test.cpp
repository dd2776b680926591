#include "app/shuffle/widgets/frmstan.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "app/shuffle/logic/shuffle_settings.h"
#include "app/shuffle/widgets/tests/shuffle_window_fixture.h"
#include "common/grid/qt/grid_view.h"

namespace {

using namespace zb;

class Analysis : public shuffle::testing::ShuffleWindowTest {};

TEST_F(Analysis, RunsTheShuffleAndListsWhereEachCardWent) {
    context->shuffles.ShuffleScript = sampleShuffle("Six-deck house shuffle");
    context->CurSimSetup.ShufflePrecision = 2;  // Exact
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

}  // namespace
