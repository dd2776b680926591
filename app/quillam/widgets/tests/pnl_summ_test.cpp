// The summary panel over a six-deck batch: opening it on the viewer's deck
// builds the table once, "Optimal Back-Count" ticks "Back-Counting" and hides
// the entry count, Back and Print ask the viewer; a picture of it is kept
// when ZB_SCREENSHOT_DIR names a folder.
#include "app/quillam/widgets/pnl_summ.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <map>

#include "app/quillam/analysis/tests/analysis_fixture.h"
#include "common/grid/qt/grid_view.h"
#include "common/records/settings_record.h"
#include "common/services/colour_theme.h"
#include "common/services/qt/tests/fake_desktop.h"

namespace {

using namespace zb;
using namespace zb::quillam;

// Every rule set of six decks played as a short batch of its own.
void writeSixDeckBatch(const std::filesystem::path& folder) {
    std::map<int, zb::quillam::testing::TableSet> sets;
    for (int rule = 0; rule < 16; ++rule) {
        zb::quillam::testing::ShortBatch batch(30000, static_cast<unsigned>(rule / 2 + 1));
        batch.set.a.DeckIncluded[1] = 0;
        sets[quillam_file::recordNumberA(1, rule)] = batch.set;
    }
    zb::quillam::testing::writeTableFile(folder, sets);
}

TEST(SummaryPanel, OpensOnTheViewersDeckAndBuildsOnce) {
    zb::test::testApplication();
    zb::testing::TempFolder folder;
    writeSixDeckBatch(folder.path());
    ColourTheme theme;
    SettingsRecord settings;
    ViewerControls controls;
    controls.XP[kMinimumBet].value = 10;
    controls.XP[kChipSize].value = 5;
    controls.XP[kRoundsPerHour].value = 100;
    controls.XP[kCountRange].setRange(-1, 10);
    controls.XP[kCountRange].setValue(2);
    summary::SummaryViewer viewer;
    viewer.archiveKind = "Z";
    for (int i = 2; i <= 40; ++i)
        viewer.viewerBets[static_cast<std::size_t>(i)] = 10;
    pnlSumm panel(controls, viewer, folder.path(), theme, settings);
    QSignalSpy decks(&panel, &pnlSumm::deckChosen);
    QSignalSpy messages(&panel, &pnlSumm::message);

    panel.resize(1100, 560);
    panel.ShowSummary(1);
    EXPECT_EQ(panel.OptDecks2->currentText(), "Six");
    EXPECT_EQ(panel.builds, 1);
    EXPECT_EQ(decks.count(), 0);
    EXPECT_EQ(messages.count(), 0);
    const grid::GridDescription& shown = panel.GS->description();
    EXPECT_EQ(shown.rows(), summary::kSummaryRows);
    EXPECT_EQ(shown.text(2, 0), "4");
    EXPECT_EQ(shown.text(2, 1), "1-8");
    EXPECT_FALSE(shown.text(2, 2).empty());
    EXPECT_FALSE(shown.text(2, 16).empty());
    const QByteArray pictures = qgetenv("ZB_SCREENSHOT_DIR");
    if (!pictures.isEmpty())
        panel.grab().save(QDir(QString::fromLocal8Bit(pictures)).filePath("pnlSumm.png"));

    panel.ReadingBatch = true;  // the viewer's read moves the entry count: no build
    panel.XP6->setValue(3);
    EXPECT_EQ(panel.builds, 1);
    panel.ReadingBatch = false;
    panel.XP6->setValue(2);
    EXPECT_EQ(panel.builds, 2);

    panel.optCBC->click();
    EXPECT_TRUE(panel.OptBC2->isChecked());
    EXPECT_FALSE(panel.XP6->isVisible());
    EXPECT_EQ(panel.builds, 3);
    EXPECT_TRUE(controls.optBC.checked);
    EXPECT_EQ(panel.GS->description().text(2, 1), "1-2");

    panel.OptDecks2->setCurrentIndex(4);  // single deck, not in this batch (nor in the file): a blank body
    EXPECT_EQ(decks.count(), 1);
    EXPECT_EQ(panel.GS->description().text(2, 2), " ");

    QSignalSpy prints(&panel, &pnlSumm::printRequested);
    QSignalSpy backs(&panel, &pnlSumm::backRequested);
    panel.cmdPrint->click();
    ASSERT_EQ(prints.count(), 1);
    EXPECT_EQ(prints.at(0).at(0).toInt(), 19);
    panel.cmdBack->click();
    EXPECT_EQ(backs.count(), 1);
    EXPECT_FALSE(panel.isVisible());
}

}  // namespace
