// Draws one cell of a grid: its back colour, an in-cell bar, and its text in
// the cell's colour and style (inset and raised texts get a light or dark
// edge), clipped to the cell.
#pragma once

#include <QStyledItemDelegate>

namespace zb::grid {

class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridCellDelegate(QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace zb::grid
