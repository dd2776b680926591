// Paints a worksheet cell as spreadsheets do: a number too wide for its
// column shows as "#" signs (a number is never cut), a cell with a note has
// a red triangle in its top right corner, and the cell's borders are drawn
// over it.
#pragma once

#include <QColor>
#include <QStyledItemDelegate>

namespace zb::tools {

// The colour of a note's mark.
inline constexpr QRgb kCommentMarkColour = 0xFF0000;

class SheetCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace zb::tools
