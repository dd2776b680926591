// The small dialogs of the set-up pages as windows: the floating-advantage
// sections, the counting-by-inference tables and the question which
// strategy a seat keeps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <cstdlib>

#include "app/context/app_context.h"
#include "app/setup/widgets/frmcinf.h"
#include "app/setup/widgets/frmfa.h"
#include "app/setup/widgets/frmwhich.h"
#include "common/grid/qt/grid_view.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"

namespace zb {
namespace {

using ::testing::ElementsAre;
using Tables = setup::CountInferenceTables;

// Saves a picture of a dialog when ZB_SETUP_SCREENSHOTS names a folder.
void screenshot(QWidget& dialog, const char* name) {
    // With the variable unset this returns before the dialog is shown, so an ordinary run writes
    // no picture.
    const char* dir = std::getenv("ZB_SETUP_SCREENSHOTS");
    if (!dir) return;
    dialog.show();
    // Handles the pending layout and paint events first, so the grab shows the finished dialog.
    QApplication::processEvents();
    dialog.grab().save(QDir(dir).filePath(name));
}

// Googletest builds a new fixture for each test, so messages collected in `platform` never carry
// over. The order of the members matters: the application must exist before any widget is made,
// and `context` is built from `platform` and `desktop`, so both have to be declared ahead of it.
class SetupDialogs : public ::testing::Test {
protected:
    QApplication& application = test::testApplication();
    test::FakePlatform platform;
    test::FakeDesktop desktop;
    AppContext context{platform, desktop};
};

// Reads sections 1 to 7, the same numbering the record uses; slot 0 is left out.
std::vector<int> spinValues(const frmFA& dialog) {
    std::vector<int> values;
    for (int k = 1; k <= 7; ++k)
        values.push_back(dialog.sp99[static_cast<std::size_t>(k)]->value());
    return values;
}

// Follows one record through two dialogs: the first is changed and then rejected, the second is
// saved. An all-zero record opens with default sections 52 apart, starting at 53.
TEST_F(SetupDialogs, FloatingAdvantageSectionsPushEachOtherAndWaitForSave) {
    SimSetupRecord setup;
    {
        frmFA dialog(context, setup);
        EXPECT_EQ(dialog.windowTitle(), "Floating Advantage");
        EXPECT_THAT(spinValues(dialog), ElementsAre(53, 105, 157, 209, 261, 313, 365));
        EXPECT_EQ(dialog.sp99[1]->minimum(), 2);
        EXPECT_EQ(dialog.sp99[7]->maximum(), 415);
        // Raising section 1 to 300 pushes only the sections that would no longer be larger: 105,
        // 157, 209 and 261 become 301 to 304, while 313 and 365 already lie above and stay.
        dialog.sp99[1]->setValue(300);
        EXPECT_THAT(spinValues(dialog), ElementsAre(300, 301, 302, 303, 304, 313, 365));
        screenshot(dialog, "floating_advantage.png");
        dialog.reject();  // closed without "Save"
    }
    EXPECT_THAT(setup.FloatDeckRanges, ElementsAre(0, 0, 0, 0, 0, 0, 0, 0));

    // The record still holds zeros, so this dialog starts from the defaults again.
    frmFA dialog(context, setup);
    // The push also works downwards: 8 in the last section forces the others to 7, 6 and so on,
    // until the first reaches its minimum of 2.
    dialog.sp99[7]->setValue(8);
    EXPECT_THAT(spinValues(dialog), ElementsAre(2, 3, 4, 5, 6, 7, 8));
    QTest::mouseClick(dialog.cmdSave, Qt::LeftButton);
    // Element 0 belongs to no section and stays 0 after the save.
    EXPECT_THAT(setup.FloatDeckRanges, ElementsAre(0, 2, 3, 4, 5, 6, 7, 8));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The helpers take data rows and columns counted from 0 and convert them with `gridRow` and
// `gridColumn`, so the tests don't depend on where the grid puts its headings.
class InferenceDialog : public SetupDialogs {
protected:
    // Types `text` into a data cell of a table, as an edit that ends.
    static void type(frmCInf& dialog, int table, int row, int column, const char* text) {
        dialog.grid(table)->enter(frmCInf::gridRow(row), frmCInf::gridColumn(column), text);
    }
    static QString shown(frmCInf& dialog, int table, int row, int column) {
        return QString::fromStdString(
            dialog.grid(table)->text(frmCInf::gridRow(row), frmCInf::gridColumn(column)));
    }
    // Takes the colour from the grid's description, not from painted pixels, so the dialog need
    // not be visible.
    static QColor back(frmCInf& dialog, int table, int row, int column) {
        return grid::qColourOf(
            dialog.grid(table)->description().cell(frmCInf::gridRow(row), frmCInf::gridColumn(column)).back);
    }
};

TEST_F(InferenceDialog, UnusedCellsRefuseEditsAndNumbersAreKeptWithinFifty) {
    CountInferenceRecord record;
    record.InferenceMethod = CountInferenceRecord::kMethodB;
    // The record counts rows from 1 and stores tenths, while the tables count rows from 0: 15 in
    // record row 1 appears as "1.5" in table row 0, and -5 in row 2 as "-0.5" in row 1.
    record.handSizeValue(1, 0) = 15;
    record.drawnCardValue(2, 3) = -5;
    frmCInf dialog(context, record);
    EXPECT_EQ(dialog.windowTitle(), "Counting by Inference");
    EXPECT_TRUE(dialog.OptM[1]->isChecked());
    EXPECT_EQ(shown(dialog, Tables::kMethodATable, 0, 0), "1.5");
    // Grey marks a cell that the chosen method doesn't use; red marks a negative number.
    EXPECT_EQ(back(dialog, Tables::kMethodATable, 0, 0), QColor(192, 192, 192));
    EXPECT_EQ(shown(dialog, Tables::kMethodBTable, 1, 3), "-0.5");
    EXPECT_EQ(back(dialog, Tables::kMethodBTable, 1, 3), QColor(255, 0, 0));
    for (int column : {2, 4, 6})
        EXPECT_TRUE(dialog.GA->isColumnHidden(frmCInf::gridColumn(column))) << column;

    // Method B is chosen, so this table refuses the entry and keeps its old text.
    type(dialog, Tables::kMethodATable, 0, 0, "3");
    EXPECT_EQ(shown(dialog, Tables::kMethodATable, 0, 0), "1.5");
    type(dialog, Tables::kMethodBTable, 4, 4, "75");
    EXPECT_EQ(shown(dialog, Tables::kMethodBTable, 4, 4), "50");
    type(dialog, Tables::kMethodBTable, 4, 5, "-60");
    EXPECT_EQ(shown(dialog, Tables::kMethodBTable, 4, 5), "-50");
    EXPECT_EQ(back(dialog, Tables::kMethodBTable, 4, 5), QColor(255, 0, 0));
    type(dialog, Tables::kMethodBTable, 4, 6, "lots");
    EXPECT_EQ(shown(dialog, Tables::kMethodBTable, 4, 6), "0");
    // Only the refused cell and the text entry raise a message; 75 and -60 are brought to the
    // limits silently.
    EXPECT_THAT(platform.shown, ElementsAre("Cell not used for current method", "Not numeric"));
    screenshot(dialog, "counting_by_inference.png");
}

TEST_F(InferenceDialog, SaveStoresTenthsHiddenColumnsAndTheMethod) {
    CountInferenceRecord record;
    record.handSizeValue(3, 2) = 7;  // a hidden "Three" column
    frmCInf dialog(context, record);
    dialog.OptM[2]->click();
    EXPECT_EQ(back(dialog, Tables::kMethodATable, 0, 1), QColor(192, 192, 192))
        << "method AB leaves out Three";
    EXPECT_EQ(back(dialog, Tables::kMethodBTable, 0, 0), QColor(0, 255, 0));
    // Entries are rounded to whole tenths, with halves going to the even neighbour: 0.25 is 2.5
    // tenths and is stored as 2, 0.75 is 7.5 and becomes 8, and 1.04 is 10.4 and becomes 10.
    type(dialog, Tables::kMethodATable, 0, 0, "0.25");
    type(dialog, Tables::kMethodATable, 0, 3, "0.75");
    type(dialog, Tables::kMethodBTable, 9, 9, "1.04");
    QTest::mouseClick(dialog.cmdSave, Qt::LeftButton);
    EXPECT_EQ(record.handSizeValue(1, 0), 2);
    EXPECT_EQ(record.handSizeValue(1, 3), 8);
    EXPECT_EQ(record.drawnCardValue(10, 9), 10);
    // Saving must not lose values in columns the user can't see.
    EXPECT_EQ(record.handSizeValue(3, 2), 7);
    EXPECT_EQ(record.InferenceMethod, CountInferenceRecord::kMethodAB);
}

TEST_F(InferenceDialog, ClosingWithoutSaveLeavesTheRecord) {
    CountInferenceRecord record;
    record.InferenceMethod = CountInferenceRecord::kMethodA;
    const CountInferenceRecord before = record;
    {
        frmCInf dialog(context, record);
        type(dialog, Tables::kMethodATable, 2, 0, "4");
        dialog.OptM[1]->click();
        dialog.reject();
    }
    // Comparing the bytes of the whole record catches a change in any stored field, not just in
    // the cell and the method touched here.
    EXPECT_EQ(record.toBytes(), before.toBytes());
}

TEST(WhichStrategy, OffersTheNewStrategyFirst) {
    // This test has no fixture, so it has to set up the application itself before creating a
    // widget.
    test::testApplication();
    frmWhich window("Basic Strategy", "Hi-Lo & Fab 4");
    EXPECT_EQ(window.windowTitle(), "Select");
    EXPECT_EQ(window.optFrom[0]->text(), "Basic Strategy");
    // Qt reads a single ampersand in a button text as the mark of an access key, so a literal one
    // has to be doubled.
    EXPECT_EQ(window.optFrom[1]->text(), "Hi-Lo && Fab 4") << "shown as it is, without an access key";
    EXPECT_EQ(window.WhichChoice(), 1);
    window.optFrom[0]->click();
    EXPECT_EQ(window.WhichChoice(), 0);
}

}  // namespace
}  // namespace zb
