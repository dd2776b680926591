// The archive page's tree of batch sims as an item model: one column, the
// four category nodes ("Archives" > "ZbQm Simulations" > "Included
// Simulations" and "User Simulations") and the sims under the last two in
// the order the tree gives. Every item carries its key (a category's key is
// its text, a sim's its file name "sl<N>.SZP").
#pragma once

#include <QStandardItemModel>
#include <string>

#include "app/quillam/logic/sims_tree.h"

namespace zb::quillam {

class SimsTreeModel : public QStandardItemModel {
    Q_OBJECT
public:
    enum Column { Text = 0, ColumnCount };
    enum Role { KeyRole = Qt::UserRole + 1, ImageRole };

    explicit SimsTreeModel(QObject* parent = nullptr);

    void rebuild(const sims::SimsTree& tree);

    static std::string keyOf(const QModelIndex& index);
    // The node as the commands see it: its key, its children's keys and its
    // parent's key.
    sims::SelectedNode selectedNode(const QModelIndex& index) const;
    QModelIndex indexOfKey(const std::string& key) const;
};

}  // namespace zb::quillam
