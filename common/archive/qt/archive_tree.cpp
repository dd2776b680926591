// Puts the archive browser's model on a tree widget; see archive_tree.h.
#include "common/archive/qt/archive_tree.h"

#include <QPalette>

namespace zb {

void FillArchiveTree(QTreeWidget& tree, const ArchiveTreeModel& model, const QColor& background) {
    QPalette pal = tree.palette();
    pal.setColor(QPalette::Base, background);
    tree.setPalette(pal);
    tree.setUpdatesEnabled(false);
    tree.setSortingEnabled(false);  // the model already orders each node's children
    tree.clear();
    tree.setHeaderHidden(true);

    std::vector<QTreeWidgetItem*> items(model.nodes.size(), nullptr);
    // Parents always precede their children in the model.
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        const ArchiveTreeNode& n = model.nodes[i];
        auto* item = new QTreeWidgetItem();
        item->setText(0, QString::fromStdString(n.text));
        item->setData(0, kArchiveKeyRole, QString::fromStdString(n.key));
        item->setData(0, kArchiveImageRole, n.image);
        QFont f = item->font(0);
        f.setBold(n.bold);
        item->setFont(0, f);
        items[i] = item;
    }
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        const ArchiveTreeNode& n = model.nodes[i];
        for (int child : n.children) items[i]->addChild(items[static_cast<std::size_t>(child)]);
        if (n.parent < 0) tree.addTopLevelItem(items[i]);
    }
    for (std::size_t i = 0; i < model.nodes.size(); ++i) items[i]->setExpanded(model.nodes[i].expanded);
    tree.setUpdatesEnabled(true);
}

}  // namespace zb
