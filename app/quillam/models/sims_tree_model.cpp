// The archive page's tree of batch sims as an item model; see sims_tree_model.h.
#include "app/quillam/models/sims_tree_model.h"

namespace zb::quillam {

namespace {

// Builds a Qt item tree from the plain sims tree and answers questions about it by key. Each
// rebuild discards the old items and makes the categories and sims afresh, so model indexes held
// from before must be looked up again with indexOfKey. Lookup and selection both read the key
// stored under KeyRole, not the shown text.
QStandardItem* makeItem(const std::string& key, const std::string& text, int image) {
    auto* item = new QStandardItem(QString::fromStdString(text));
    item->setData(QString::fromStdString(key), SimsTreeModel::KeyRole);
    item->setData(image, SimsTreeModel::ImageRole);
    item->setEditable(false);
    return item;
}

QStandardItem* category(const char* key) {
    return makeItem(key, key, sims::kCategoryImage);
}

}  // namespace

SimsTreeModel::SimsTreeModel(QObject* parent) : QStandardItemModel(parent) {
    setColumnCount(ColumnCount);
    rebuild({});
}

void SimsTreeModel::rebuild(const sims::SimsTree& tree) {
    // Clearing also drops the column count, which is why it is set again next.
    clear();
    setColumnCount(ColumnCount);
    auto* root = category(sims::kRootKey);
    auto* all = category(sims::kSimsKey);
    auto* included = category(sims::kIncludedKey);
    auto* user = category(sims::kUserKey);
    root->appendRow(all);
    all->appendRow(included);
    all->appendRow(user);
    for (const sims::SimNode& node : tree.included)
        included->appendRow(makeItem(node.key, node.text, sims::kSimImage));
    for (const sims::SimNode& node : tree.user)
        user->appendRow(makeItem(node.key, node.text, sims::kSimImage));
    // The finished branch is attached last, and the model then owns all of its items.
    appendRow(root);
}

std::string SimsTreeModel::keyOf(const QModelIndex& index) {
    return index.data(KeyRole).toString().toStdString();
}

sims::SelectedNode SimsTreeModel::selectedNode(const QModelIndex& index) const {
    sims::SelectedNode node;
    node.key = keyOf(index);
    // A top-level node has an invalid parent index, whose key reads as an empty string.
    node.parentKey = keyOf(index.parent());
    for (int row = 0; row < rowCount(index); ++row)
        node.childKeys.push_back(keyOf(this->index(row, Text, index)));
    return node;
}

QModelIndex SimsTreeModel::indexOfKey(const std::string& key) const {
    const QModelIndexList found =
        match(index(0, Text), KeyRole, QString::fromStdString(key), 1, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? QModelIndex() : found.first();
}

}  // namespace zb::quillam
