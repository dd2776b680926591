// Tests of frmstrip.h: the fine-tuning window "Shuffle Fine-Tuning".
#include "app/shuffle/widgets/frmstrip.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTimer>

#include "app/shuffle/logic/shuffle_grids.h"
#include "app/shuffle/widgets/riffle_grid.h"
#include "app/shuffle/widgets/tests/shuffle_window_fixture.h"

namespace {

using namespace zb;

struct CountingOpener : ShuffleWindowOpener {
    int library = 0, defaults = 0;
    void openLibrary(QWidget*) override { ++library; }
    void openDefaults(QWidget*) override { ++defaults; }
};

class FineTuning : public shuffle::testing::ShuffleWindowTest {
protected:
    CountingOpener opener;
};

TEST_F(FineTuning, ListsTheStepsAndWritesEachChangeAtOnce) {
    saveShuffle(dir.path(), 2001, sampleShuffle("Six-deck house shuffle"));
    context->settings.update([&](auto& s) { s.CurrentShuffle = 2001; });
    frmstrip window(*context, opener);
    ASSERT_EQ(window.List1->count(), 6);
    EXPECT_EQ(window.List1->item(2)->text(), "GRAB 50% from pile 2 to 3");
    EXPECT_EQ(window.List1->item(4)->text(), "STEPLADDER 3 Grabs ");

    window.List1->setCurrentRow(2);
    EXPECT_EQ(window.heading->text(), "Step 3: Grab Parameters");
    window.optCards[0]->setValue(60);
    EXPECT_EQ(window.List1->item(2)->text(), "GRAB 60% from pile 2 to 3");
    EXPECT_EQ(loadShuffle(dir.path(), 2001).Size[3], 60);

    window.List1->setCurrentRow(4);
    EXPECT_TRUE(window.OptTop->isVisible() || !window.isVisible());
    EXPECT_TRUE(window.OptTop->isChecked());
    EXPECT_EQ(window.optCards[4]->value(), 3);
    window.optCards[4]->setValue(4);
    EXPECT_EQ(loadShuffle(dir.path(), 2001).PlaceYOrGrabs[5], -4);
    picture(window, "shuffle_fine_tuning");

    window.runTool(frmstrip::Tool::Open);
    EXPECT_EQ(opener.library, 1);
}

TEST_F(FineTuning, ADropTypedIntoTheRiffleGridIsWrittenAndATextThatIsNoNumberIsRefused) {
    saveShuffle(dir.path(), 2001, sampleShuffle("Six-deck house shuffle"));
    context->settings.update([](SettingsRecord& s) { s.CurrentShuffle = 2001; });
    frmstrip window(*context, opener);
    window.List1->setCurrentRow(3);  // the riffle
    ASSERT_FALSE(window.GRF->isHidden());
    const std::string shown = window.GRF->cell(0, 2);
    const std::string before = dir.read("USH2001.dat");
    EXPECT_FALSE(window.GRF->enter(shuffle::kRiffleHeadingRows, 2, "abc").accepted);
    EXPECT_EQ(window.GRF->cell(0, 2), shown);
    EXPECT_EQ(dir.read("USH2001.dat"), before);
    EXPECT_TRUE(window.GRF->enter(shuffle::kRiffleHeadingRows, 2, "25").accepted);
    EXPECT_EQ(window.GRF->cell(0, 2), "25");
    EXPECT_EQ(loadShuffle(dir.path(), 2001).RiffleDrop[4][2], 25);
}

TEST_F(FineTuning, TheStandardShuffleIsNeverWritten) {
    saveShuffle(dir.path(), 0, sampleShuffle("Standard"));
    const std::string before = dir.read("USH0.dat");
    context->settings.update([&](auto& s) { s.CurrentShuffle = 0; });
    frmstrip window(*context, opener);
    window.List1->setCurrentRow(2);
    window.optCards[0]->setValue(70);
    EXPECT_EQ(dir.read("USH0.dat"), before);
    EXPECT_EQ(context->shuffles.ShuffleScript.Size[3], 50);
    EXPECT_EQ(platform.shown.back(), kStandardShuffleIsKept);
}

// Map on a complete shuffle opens the analysis window over the fine-tuning window.
TEST_F(FineTuning, MapOpensTheAnalysisOfACompleteShuffle) {
    saveShuffle(dir.path(), 2001, sampleShuffle("Six-deck house shuffle"));
    context->settings.update([&](auto& s) { s.CurrentShuffle = 2001; });
    frmstrip window(*context, opener);
    QString opened;
    QTimer::singleShot(0, [&opened] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = modal->objectName();
            modal->close();
        }
    });
    window.runTool(frmstrip::Tool::Map);
    EXPECT_EQ(opened, "frmstan") << (platform.shown.empty() ? "" : platform.shown.back());
}

}  // namespace
