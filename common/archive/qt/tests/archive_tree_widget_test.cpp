// Tests of common/archive/qt: ArchiveTreeWidget.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTreeWidget>

#include "common/archive/qt/archive_tree.h"

namespace {

// QApplication takes argc by reference and needs it and argv for its whole life, so they live
// outside the test.
int argc = 1;
char arg0[] = "test";
char* argv[] = {arg0, nullptr};

TEST(ArchiveTreeWidget, ShowsTheModelWithKeysBoldAndExpandedStates) {
    QApplication app(argc, argv);
    zb::ArchiveLogRecord r;
    r.ArchiveName = "Test";
    // Day 44779 counted from 30 December 1899 is 6 August 2022, and 17 * 60 + 45 = 1065 of 1440
    // minutes gives 17:45, the date and time expected in the entry's text.
    r.ArchiveDate = 44779.0 + (17 * 60 + 45) / 1440.0;
    r.ArchiveRounds = 1e6f;
    r.ArchiveNotes = std::string(80, ' ');
    auto model = zb::buildArchiveTree({"sl3.SZP"}, [&](int32_t) { return std::optional(r); }, {});
    QTreeWidget tree;
    // This item must be gone after the fill; if it survived, the count of top-level items would be
    // 2.
    tree.addTopLevelItem(new QTreeWidgetItem(QStringList{"stale"}));
    zb::FillArchiveTree(tree, model, QColor(0x10, 0x20, 0x30));
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree.topLevelItem(0);
    EXPECT_EQ(root->text(0), "Archives");
    EXPECT_TRUE(root->isExpanded());
    ASSERT_EQ(root->childCount(), 6);
    QTreeWidgetItem* basic = root->child(5);
    EXPECT_EQ(basic->text(0), "Basic Simulations");
    EXPECT_TRUE(basic->isExpanded());
    EXPECT_TRUE(basic->font(0).bold());
    ASSERT_EQ(basic->childCount(), 1);
    EXPECT_EQ(basic->child(0)->data(0, zb::kArchiveKeyRole).toString(), "sl3.SZP");
    EXPECT_EQ(basic->child(0)->text(0), "22/08/06 17:45 - Test (1,000,000)");
    EXPECT_FALSE(basic->child(0)->font(0).bold());
    EXPECT_EQ(tree.palette().color(QPalette::Base), QColor(0x10, 0x20, 0x30));
}

}  // namespace
