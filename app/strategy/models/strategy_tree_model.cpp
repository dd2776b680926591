// Shows a strategy tree (groups and strategies) in a tree view; see strategy_tree_model.h.
#include "app/strategy/models/strategy_tree_model.h"

namespace zb::strategy {

namespace {

// Copies a strategy tree into Qt items by walking it depth first from the empty parent key. Each
// item carries its node's key, which keyOf and indexOfKey use to translate between view positions
// and strategies. Pictures are looked up while the items are built, so setPictures must come
// before setTree to have an effect.
void addChildren(QStandardItem* parentItem, const StrategyTree& tree, const std::string& parentKey,
                 const std::map<int, QIcon>& pictures) {
    for (const TreeNode* node : tree.children(parentKey)) {
        auto* item = new QStandardItem(QString::fromStdString(node->caption));
        item->setEditable(false);
        item->setData(QString::fromStdString(node->key), StrategyTreeModel::kKeyRole);
        item->setData(node->expanded, StrategyTreeModel::kExpandedRole);
        item->setData(node->picture, StrategyTreeModel::kPictureRole);
        // A picture number without an icon leaves the item without one.
        if (auto it = pictures.find(node->picture); it != pictures.end()) item->setIcon(it->second);
        // appendRow hands ownership of the item to its parent.
        parentItem->appendRow(item);
        addChildren(item, tree, node->key, pictures);
    }
}

}  // namespace

StrategyTreeModel::StrategyTreeModel(QObject* parent) : QStandardItemModel(parent) {}

void StrategyTreeModel::setTree(const StrategyTree& tree) {
    // The old items are deleted here, so indexes taken earlier are no longer valid.
    clear();
    addChildren(invisibleRootItem(), tree, "", pictures_);
}

std::string StrategyTreeModel::keyOf(const QModelIndex& index) const {
    return index.isValid() ? index.data(kKeyRole).toString().toStdString() : std::string();
}

QModelIndex StrategyTreeModel::indexOfKey(const std::string& key) const {
    // The search starts at the first top-level item, goes down into children and stops at the
    // first hit.
    const QModelIndexList found =
        match(index(0, 0), kKeyRole, QString::fromStdString(key), 1, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? QModelIndex() : found.front();
}

}  // namespace zb::strategy
