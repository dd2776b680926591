// The comparison window shows the grid it is given under its caption and
// closes with OK; a picture of it is kept when ZB_SCREENSHOT_DIR names a
// folder.
#include "app/quillam/widgets/frm_qm_all.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>

#include "common/grid/qt/grid_view.h"
#include "common/records/settings_record.h"
#include "common/services/colour_theme.h"
#include "common/services/qt/tests/fake_desktop.h"

namespace {

using namespace zb;

// A heading row and three results, already in falling order of score, so the test below can look
// for each row where it was put.
grid::GridDescription comparison() {
    grid::GridDescription g(4, 2);
    g.setFixedRows(1);
    g.setText(0, 0, "SCORE");
    g.setText(0, 1, "Simulation");
    g.setText(1, 0, "61.42");
    g.setText(1, 1, "Six decks, H17 - 24/03/05 14:07 (100,000,000) [shoe game]");
    g.setText(2, 0, "38.90");
    g.setText(2, 1, "Double deck - 24/02/11 09:30 (50,000,000)");
    g.setText(3, 0, "12.07");
    g.setText(3, 1, "Eight decks, S17 - 23/12/24 18:45 (2,000,000,000)");
    return g;
}

TEST(CompareAllWindow, ShowsTheRankingAndClosesWithOk) {
    // Qt needs its application object before the first widget is made.
    zb::test::testApplication();
    ColourTheme theme;
    SettingsRecord settings;
    quillam::frmQmAll window(comparison(), theme, settings);
    EXPECT_EQ(window.windowTitle(), "ZbQm - Compare All");
    EXPECT_EQ(window.cmdSave1->text(), "&OK");
    const grid::GridDescription& shown = window.GA->description();
    // A grid of another size ends the test here, before cells of rows 1 and 3 are read.
    ASSERT_EQ(shown.rows(), 4);
    EXPECT_EQ(shown.text(1, 0), "61.42");
    EXPECT_EQ(shown.text(3, 1), "Eight decks, S17 - 23/12/24 18:45 (2,000,000,000)");
    // Shown without a modal loop, so the test runs on; without this the last check, that the
    // window is hidden, would hold even if OK did nothing.
    window.show();
    const QByteArray folder = qgetenv("ZB_SCREENSHOT_DIR");
    if (!folder.isEmpty()) window.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath("frmQmAll.png"));
    // The click is handled before the call returns, so the result can be read at once.
    window.cmdSave1->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
