// Tests of import_windows.h: the two import windows.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <filesystem>

#include "app/strategy/logic/tests/strategy_files.h"
#include "app/strategy/widgets/import_windows.h"
#include "app/strategy/widgets/tests/strategy_window_fixture.h"
#include "common/records/file_io.h"

namespace {

using namespace zb::strategy;
using zb::strategy::testing::StrategyWindowTest;
using zb::strategy::testing::writePlayAs;
namespace fs = std::filesystem;

// Drives the two import windows through their own controls against real strategy files, then
// checks the last message shown, the stored last user number and what was written. The windows
// read from `older`, a subfolder of the data folder `dir`, and imported strategies land in `dir`
// itself. The constructor sets the last user number to 120, so the numbers 121 and 122 in the
// tests follow from it.
class ImportWindows : public StrategyWindowTest {
protected:
    ImportWindows() {
        older = dir / "older";
        fs::create_directories(older);
        context->settings.update([&](auto& s) { s.LastUserStrategy = 120; });
    }
    fs::path older;
};

// Of the three files only usp100 and usp105 are listed; usp7 is left out. An import with nothing
// selected leaves the last number at 120, while importing both rows moves it to 122.
TEST_F(ImportWindows, SelectedSimulatorStrategiesBecomeNewUserStrategies) {
    writePlayAs(older, "usp100.dat", "First");
    writePlayAs(older, "usp105.dat", "Second");
    writePlayAs(older, "usp7.dat", "Not a user strategy");
    SimulatorImportWindow window(*context);
    window.Text1->setText(QString::fromStdString(older.string()));
    window.cmdList->click();
    ASSERT_EQ(window.List1->count(), 2);
    picture(window, "import_simulator");
    // Nothing selected: only "Done".
    window.cmdImport->click();
    EXPECT_EQ(platform.shown.back(), "Done");
    EXPECT_EQ(context->settings.Settings.LastUserStrategy, 120);
    for (int i = 0; i < window.List1->count(); ++i) window.List1->item(i)->setSelected(true);
    window.cmdImport->click();
    EXPECT_EQ(platform.shown.back(), "Done");
    EXPECT_EQ(context->settings.Settings.LastUserStrategy, 122);
    EXPECT_TRUE(fs::exists(dir / "USP121.DAT"));
    EXPECT_TRUE(fs::exists(dir / "USP122.DAT"));
}

TEST_F(ImportWindows, AStrategyGoneSinceTheListingIsReportedAndTakesNoNumber) {
    writePlayAs(older, "usp100.dat", "First");
    writePlayAs(older, "usp101.dat", "Second");
    SimulatorImportWindow window(*context);
    window.Text1->setText(QString::fromStdString(older.string()));
    window.cmdList->click();
    ASSERT_EQ(window.List1->count(), 2);
    for (int i = 0; i < 2; ++i) window.List1->item(i)->setSelected(true);
    // The list order is not assumed: the text of row 0 decides which file is deleted. The other
    // row still imports and takes 121, yet the message about the missing file stays the last one,
    // with no "Done" after it.
    const std::string gone = window.List1->item(0)->text().trimmed() == "First" ? "usp100.dat" : "usp101.dat";
    fs::remove(older / gone);
    window.cmdImport->click();
    EXPECT_EQ(platform.shown.back(), (older / gone).string() + " Not found");
    EXPECT_EQ(context->settings.Settings.LastUserStrategy, 121);
}

TEST_F(ImportWindows, TheDataFolderIsNotListed) {
    SimulatorImportWindow window(*context);
    // The spaces around the path check that the comparison with the data folder ignores them.
    window.Text1->setText(QString::fromStdString(" " + dir.path().string() + " "));
    window.cmdList->click();
    EXPECT_EQ(platform.shown.back(), "You are trying to import from ZBDATA.");
    EXPECT_EQ(window.List1->count(), 0);
}

TEST_F(ImportWindows, AGameProgramSlotIsImportedAndTheWindowCloses) {
    zb::PlayStrategyRecord slot;
    slot.StrategyName = "Slot Ten";
    slot.CardValues[7] = 10000;
    zb::SavePlayerRecord(older, 0, slot, zb::PlayStrategyExtension());
    // The slot file is made by saving a record as number 0 and renaming it. The box value plus 7
    // gives the file number, so 9 looks for US16.bin and 10 finds US17.bin.
    fs::rename(older / "USP0.dat", older / "US17.bin");
    GameProgramImportWindow window(*context);
    window.Text1->setText(QString::fromStdString(older.string()));
    window.show();
    window.sp0->setValue(9);  // US16.bin: not there
    window.cmdImport->click();
    EXPECT_EQ(platform.shown.back(), "Not found");
    EXPECT_TRUE(window.isVisible());
    picture(window, "import_game_program");
    window.sp0->setValue(10);
    window.cmdImport->click();
    EXPECT_EQ(platform.shown.back(), "Done");
    EXPECT_FALSE(window.isVisible());
    const zb::PlayStrategyRecord imported = zb::LoadPlayerRecord(dir.path(), 121);
    // The slot's 10000 has to come back as 5 with `HalfPoints` set, so the import converts card
    // values instead of copying them.
    EXPECT_EQ(imported.CardValues[7], 5);
    EXPECT_NE(imported.HalfPoints, 0);
}

}  // namespace
