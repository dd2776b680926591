// The configuration tree of the configuration page as an item model; see configuration_tree_model.h.
#include "app/setup/models/configuration_tree_model.h"

namespace zb {

ConfigurationTreeModel::ConfigurationTreeModel(QObject* parent) : QStandardItemModel(parent) {
    setColumnCount(1);
}

// One pass keeps the last item added at depth 1 and at depth 2 as the parents for what follows.
// Depths 1, 2, 3, 3, 2 give a root with two folders, the first holding two items.
void ConfigurationTreeModel::rebuild(const std::vector<setup::ConfigNode>& nodes) {
    clear();
    // clear() drops the columns too, so the one column is set again.
    setColumnCount(1);
    nodeIndexes_.clear();
    QStandardItem* root = nullptr;
    QStandardItem* folder = nullptr;
    for (const setup::ConfigNode& node : nodes) {
        auto* item = new QStandardItem(QString::fromStdString(node.text));
        item->setEditable(false);
        item->setData(QString::fromStdString(node.key), KeyRole);
        item->setData(node.depth, DepthRole);
        item->setData(node.expanded, ExpandedRole);
        if (node.depth == 1) {
            appendRow(item);
            root = item;
        } else if (node.depth == 2 && root) {
            root->appendRow(item);
            folder = item;
        } else if (folder) {
            folder->appendRow(item);
        } else {
            // No parent came before this node. The empty index holds its place, so that
            // nodeIndexes_[i] still belongs to nodes[i].
            delete item;
            nodeIndexes_.emplace_back();
            continue;
        }
        // Taken after the append, because an item outside a model has no valid index.
        nodeIndexes_.emplace_back(item->index());
    }
}

QModelIndex ConfigurationTreeModel::indexForNode(std::size_t node) const {
    if (node >= nodeIndexes_.size()) return {};
    return nodeIndexes_[node];
}

int ConfigurationTreeModel::depthOf(const QModelIndex& index) {
    if (!index.isValid()) return 0;
    return index.data(DepthRole).toInt();
}

}  // namespace zb
