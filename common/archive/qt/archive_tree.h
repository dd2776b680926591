// Puts the archive browser's model on a tree widget.
#pragma once

#include <QColor>
#include <QTreeWidget>

#include "common/archive/archive_tree_model.h"

namespace zb {

// Role under which each item keeps its key (an archive's file name).
constexpr int kArchiveKeyRole = Qt::UserRole;
// Role under which each item keeps its image number.
constexpr int kArchiveImageRole = Qt::UserRole + 1;

// Rebuilds the whole tree from the model; nothing of the previous tree
// survives. The tree's background takes `background`.
void FillArchiveTree(QTreeWidget& tree, const ArchiveTreeModel& model, const QColor& background);

}  // namespace zb
