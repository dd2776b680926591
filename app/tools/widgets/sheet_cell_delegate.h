// Paints a worksheet cell as spreadsheets do: a number too wide for its
// column shows as "#" signs (a number is never cut), and the cell's borders
// are drawn over it.
#pragma once

#include <QStyledItemDelegate>

namespace zb::tools {

class SheetCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace zb::tools
