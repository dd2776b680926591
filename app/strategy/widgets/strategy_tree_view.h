// The strategy trees of the editors: filling a tree view from a strategy
// tree (expanded groups as the tree says, a chosen node or none) and
// reading back what the user selected.
#pragma once

#include <string>

#include "app/strategy/logic/play_editor.h"
#include "app/strategy/logic/strategy_tree.h"

class QTreeView;

namespace zb::strategy {

class StrategyTreeModel;

// A tree view with its model, multiple selection and the strategy pictures.
StrategyTreeModel* setUpStrategyTree(QTreeView* view);
// Shows `tree`; the node of `selectKey` becomes the selected and current
// node (none when empty or not in the tree).
void showStrategyTree(QTreeView* view, StrategyTreeModel* model, const StrategyTree& tree,
                      const std::string& selectKey = {});
// The selected nodes in the order the tree shows them, and the focused one.
TreeSelection strategyTreeSelection(const QTreeView* view, const StrategyTreeModel* model);

}  // namespace zb::strategy
