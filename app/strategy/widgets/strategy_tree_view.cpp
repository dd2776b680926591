// The strategy trees of the editors; see strategy_tree_view.h.
#include "app/strategy/widgets/strategy_tree_view.h"

#include <QStyle>
#include <QTreeView>
#include <algorithm>
#include <functional>

#include "app/strategy/models/strategy_tree_model.h"

namespace zb::strategy {

// Fills the editors' tree views from a strategy tree and turns the user's selection back into node
// keys. A view is set up first, and the model handed back then goes with it into the other two
// functions. Showing a tree replaces the model's content, expands the groups and picks the current
// node; reading the selection asks the view for the rows and the model for their keys. Neither
// function stores anything between calls, as the state is in the view and the model.
StrategyTreeModel* setUpStrategyTree(QTreeView* view) {
    view->setHeaderHidden(true);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* model = new StrategyTreeModel(view);
    QStyle* style = view->style();
    model->setPictures({{kFolderPicture, style->standardIcon(QStyle::SP_DirClosedIcon)},
                        {kStrategyPicture, style->standardIcon(QStyle::SP_FileIcon)},
                        {kBetStrategyPicture, style->standardIcon(QStyle::SP_FileDialogDetailedView)}});
    view->setModel(model);
    return model;
}

void showStrategyTree(QTreeView* view, StrategyTreeModel* model, const StrategyTree& tree,
                      const std::string& selectKey) {
    model->setTree(tree);
    view->clearSelection();
    std::function<void(const QModelIndex&)> expand = [&](const QModelIndex& parent) {
        // The view holds the expanded state and the model only offers the tree's wish, so the walk
        // visits each node and sets both open and closed ones.
        for (int r = 0; r < model->rowCount(parent); ++r) {
            QModelIndex index = model->index(r, 0, parent);
            view->setExpanded(index, index.data(StrategyTreeModel::kExpandedRole).toBool());
            expand(index);
        }
    };
    expand(QModelIndex());
    // Done before the key is looked up, so that both early returns below leave the view with no
    // current node.
    view->setCurrentIndex(QModelIndex());
    if (selectKey.empty()) return;
    QModelIndex chosen = model->indexOfKey(selectKey);
    if (!chosen.isValid()) return;
    view->setCurrentIndex(chosen);
    view->scrollTo(chosen);
}

TreeSelection strategyTreeSelection(const QTreeView* view, const StrategyTreeModel* model) {
    TreeSelection s;
    QModelIndexList rows = view->selectionModel()->selectedRows();
    // The selection model promises no display order, so the rows are sorted by their vertical
    // place in the view.
    std::sort(rows.begin(), rows.end(), [view](const QModelIndex& a, const QModelIndex& b) {
        return view->visualRect(a).top() < view->visualRect(b).top();
    });
    for (const QModelIndex& index : rows) s.selectedKeys.push_back(model->keyOf(index));
    if (!rows.isEmpty()) s.firstHasChildren = model->hasChildren(rows.front());
    QModelIndex focused = view->currentIndex();
    if (!focused.isValid() && !rows.isEmpty()) focused = rows.front();
    if (focused.isValid() && rows.isEmpty()) {
        // A node made current without a selection (the preselected one) counts as selected.
        s.selectedKeys.push_back(model->keyOf(focused));
        s.firstHasChildren = model->hasChildren(focused);
    }
    // With nothing selected or current, the index is still invalid here and the focused text comes
    // out empty.
    s.focusedKey = model->keyOf(focused);
    s.focusedText = focused.data().toString().toStdString();
    return s;
}

}  // namespace zb::strategy
