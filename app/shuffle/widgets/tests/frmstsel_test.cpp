// Tests of frmstsel.h: the shuffle library "ZbShuffle Select Shuffle".
#include "app/shuffle/widgets/frmstsel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "app/shuffle/widgets/tests/shuffle_window_fixture.h"

namespace {

using namespace zb;

class Library : public shuffle::testing::ShuffleWindowTest {};

QTreeWidgetItem* find(QTreeWidget* tree, const QString& text) {
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

TEST_F(Library, ListsTheShufflesAndMakesANewOneFromTheSelectedShuffle) {
    saveShuffle(dir.path(), 0, sampleShuffle("Standard riffle & strip"));
    saveShuffle(dir.path(), 2001, blankShuffle("My casino"));
    context->shuffles.ShuffleScript = blankShuffle("My casino");
    int renamed = -1;
    frmSTSel window(*context, [&](QWidget*, int number) { renamed = number; });
    ASSERT_NE(find(window.SST, "Standard riffle & strip"), nullptr);
    EXPECT_EQ(find(window.SST, "Standard riffle & strip")->parent()->text(0), "Standard Shuffles");
    EXPECT_EQ(find(window.SST, "My casino")->parent()->text(0), "User Shuffles");
    picture(window, "shuffle_library");

    window.cmdRename->click();
    EXPECT_EQ(ask.messages.back(), "Select a shuffle from the list before hitting Rename.");
    find(window.SST, "Standard riffle & strip")->setSelected(true);
    window.cmdRename->click();
    EXPECT_EQ(renamed, 0);

    // The refilled tree has no selection: select the shuffle to copy again.
    find(window.SST, "Standard riffle & strip")->setSelected(true);
    window.optname->setText("Copy of the standard");
    window.cmdInit->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(context->settings.Settings.CurrentShuffle, 2002);
    const ShuffleScriptRecord made = loadShuffle(dir.path(), 2002);
    EXPECT_EQ(made.name(), "Copy of the standard");
    EXPECT_EQ(made.StepCode[5], 'L');
}

TEST_F(Library, ExportAndImportGoThroughTheFileDialogs) {
    saveShuffle(dir.path(), 2001, blankShuffle("Out"));
    frmSTSel window(*context, nullptr);
    const auto target = dir / "copy.shf";
    window.chooseExportFile = [&] { return std::optional<std::filesystem::path>(target); };
    window.chooseImportFile = [&] { return std::optional<std::filesystem::path>(target); };
    find(window.SST, "Out")->setSelected(true);
    window.cmdExport->click();
    ASSERT_TRUE(std::filesystem::exists(target));
    window.cmdImport->click();
    EXPECT_FALSE(std::filesystem::exists(target));  // moved in
    EXPECT_EQ(window.SST->findItems("Out", Qt::MatchExactly | Qt::MatchRecursive).size(), 2);
}

}  // namespace
