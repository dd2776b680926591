// Shows a strategy tree (groups and strategies) in a tree view: one item
// per node, children in the tree's display order, the node's key under
// `kKeyRole`, whether it starts expanded under `kExpandedRole`, and its
// picture as the item's icon.
#pragma once

#include <QIcon>
#include <QModelIndex>
#include <QStandardItemModel>
#include <QString>
#include <map>
#include <string>

#include "app/strategy/logic/strategy_tree.h"

namespace zb::strategy {

class StrategyTreeModel : public QStandardItemModel {
    Q_OBJECT
public:
    enum Column { Caption = 0 };
    enum Role { kKeyRole = Qt::UserRole + 1, kExpandedRole, kPictureRole };

    explicit StrategyTreeModel(QObject* parent = nullptr);

    // The icon shown for each picture number of the nodes.
    void setPictures(std::map<int, QIcon> pictures) { pictures_ = std::move(pictures); }
    // Replaces every item by the nodes of `tree`.
    void setTree(const StrategyTree& tree);

    std::string keyOf(const QModelIndex& index) const;
    // The item of a key; invalid when the tree has none.
    QModelIndex indexOfKey(const std::string& key) const;

private:
    std::map<int, QIcon> pictures_;
};

}  // namespace zb::strategy
