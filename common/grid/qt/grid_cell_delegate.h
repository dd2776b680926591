// Draws one cell of a grid: its back colour, an in-cell bar, a tick box, and
// its text in the cell's colour and style (inset and raised texts get a
// light or dark edge), clipped to the cell. An editable cell is edited in a
// line of text, or in a list of its choices (the one whose text matches the
// cell's, letter case aside, chosen to begin with).
#pragma once

#include <QStyledItemDelegate>

namespace zb::grid {

class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridCellDelegate(QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

}  // namespace zb::grid
