// The configuration tree of the configuration page as an item model: one
// column, the nodes of configurationTree() under their folders, each item
// carrying its key, its depth and its kind.
#pragma once

#include <QStandardItemModel>
#include <optional>
#include <vector>

#include "app/setup/logic/configurations.h"

namespace zb {

class ConfigurationTreeModel : public QStandardItemModel {
    Q_OBJECT
public:
    enum Column { Name = 0 };
    enum Role { KeyRole = Qt::UserRole + 1, DepthRole, ExpandedRole };

    explicit ConfigurationTreeModel(QObject* parent = nullptr);

    // Rebuilds the model from the nodes, in their order: folders under the
    // root, configurations under the folder added last before them. The item
    // of node i is itemForNode(i).
    void rebuild(const std::vector<setup::ConfigNode>& nodes);
    QModelIndex indexForNode(std::size_t node) const;

    // The depth of an item (the root is 1), 0 for an invalid index.
    static int depthOf(const QModelIndex& index);

private:
    std::vector<QPersistentModelIndex> nodeIndexes_;
};

}  // namespace zb
