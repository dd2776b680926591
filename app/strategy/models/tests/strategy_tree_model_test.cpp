// Tests of strategy_tree_model.h: shows a strategy tree (groups and strategies) in a tree view.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "app/strategy/models/strategy_tree_model.h"

namespace {

using namespace zb::strategy;

// Builds a small tree with a sorted and an unsorted group and checks that the model shows its
// nodes in order, finds them by key and empties again. The application arguments stand at file
// scope because Qt keeps a reference to argc and needs both to outlive the application object.
int argc = 1;
// A writable array, since argv holds pointers to non-const char.
char arg0[] = "test";
char* argv[] = {arg0, nullptr};

TEST(StrategyTreeModel, ShowsNodesInDisplayOrderWithTheirKeys) {
    QGuiApplication app(argc, argv);
    StrategyTree tree;
    tree.add({"Root", "Root", "", kFolderPicture, kNoPicture, true, true});
    tree.add({"Zeta group", "Zeta group", "Root"});
    // The last flag is set for Root and this group, whose children come out sorted; Zeta group
    // leaves it out and keeps insertion order.
    tree.add({"Alpha group", "Alpha group", "Root", kFolderPicture, kSelectedPicture, false, true});
    tree.add({"130", "zebra", "Alpha group", kStrategyPicture});
    tree.add({"120", "Apple", "Alpha group", kStrategyPicture});
    tree.add({"5", "Later", "Zeta group", kStrategyPicture});
    tree.add({"4", "Earlier", "Zeta group", kStrategyPicture});

    StrategyTreeModel model;
    model.setTree(tree);
    ASSERT_EQ(model.rowCount(), 1);
    QModelIndex root = model.index(0, 0);
    EXPECT_TRUE(root.data(StrategyTreeModel::kExpandedRole).toBool());
    ASSERT_EQ(model.rowCount(root), 2);
    EXPECT_EQ(model.index(0, 0, root).data().toString(), "Alpha group");  // the root sorts its groups
    QModelIndex alpha = model.index(0, 0, root);
    EXPECT_EQ(model.keyOf(model.index(0, 0, alpha)), "120");  // sorted without regard to case
    EXPECT_EQ(model.keyOf(model.index(1, 0, alpha)), "130");
    QModelIndex zeta = model.index(1, 0, root);
    EXPECT_EQ(model.keyOf(model.index(0, 0, zeta)), "5");  // insertion order kept
    // Goes from key to index and back, for a node two levels below the root item, which needs the
    // recursive search.
    EXPECT_EQ(model.keyOf(model.indexOfKey("4")), "4");
    EXPECT_EQ(model.indexOfKey("4").parent(), zeta);
    // An unknown key gives an invalid index rather than some other node.
    EXPECT_FALSE(model.indexOfKey("999").isValid());
    EXPECT_FALSE(model.index(0, 0, alpha).flags() & Qt::ItemIsEditable);

    // Setting an empty tree must remove the rows of the one before.
    model.setTree(StrategyTree());
    EXPECT_EQ(model.rowCount(), 0);
}

}  // namespace
