// The sims tree model: the categories, the sims under them with their keys,
// and the selected node as the commands see it.
#include "app/quillam/models/sims_tree_model.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

namespace {

using namespace zb::quillam;

// Fills the model with one included and two user sims, checks keys, order and the selected node,
// then rebuilds it empty. The arguments are globals because QGuiApplication keeps a reference to
// argc and needs both to outlive it.
int argc = 1;
char arg0[] = "test";
char* argv[] = {arg0, nullptr};

TEST(SimsTreeModel, CategoriesAndSimsWithTheirKeys) {
    QGuiApplication app(argc, argv);
    SimsTreeModel model;
    sims::SimsTree tree;
    tree.user = {{"sl7.SZP", "Mine - 24/03/05 14:07", 7, 0, ""}, {"sl9.SZP", "More - 24/03/06 10:00", 9, 0, ""}};
    tree.included = {{"sl2.SZP", "Theirs - 24/01/01 00:00", 2, 0, ""}};
    model.rebuild(tree);
    ASSERT_EQ(model.rowCount(), 1);
    const QModelIndex root = model.index(0, SimsTreeModel::Text);
    EXPECT_EQ(SimsTreeModel::keyOf(root), "Archives");
    const QModelIndex all = model.index(0, 0, root);
    EXPECT_EQ(SimsTreeModel::keyOf(all), "ZbQm Simulations");
    const QModelIndex user = model.indexOfKey("User Simulations");
    ASSERT_TRUE(user.isValid());
    EXPECT_EQ(model.rowCount(user), 2);
    // Row 1 is the second user sim given, so the order of the input is kept.
    EXPECT_EQ(model.index(1, 0, user).data().toString(), "More - 24/03/06 10:00");

    const sims::SelectedNode sim = model.selectedNode(model.indexOfKey("sl9.SZP"));
    EXPECT_EQ(sim.key, "sl9.SZP");
    EXPECT_EQ(sim.parentKey, "User Simulations");
    EXPECT_TRUE(sim.childKeys.empty());
    const sims::SelectedNode category = model.selectedNode(all);
    EXPECT_EQ(category.childKeys, (std::vector<std::string>{"Included Simulations", "User Simulations"}));
    EXPECT_FALSE(sims::CheckSSTX({category}));

    model.rebuild({});
    // An invalid index would count the single top-level row and give 1, so the 0 also shows that
    // the category itself is still there.
    EXPECT_EQ(model.rowCount(model.indexOfKey("User Simulations")), 0);
    EXPECT_FALSE(model.indexOfKey("sl9.SZP").isValid());
}

}  // namespace
