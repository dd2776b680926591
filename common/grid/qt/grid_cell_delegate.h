// Draws one cell of a grid: its back colour, an in-cell bar, a tick box, and
// its text in the cell's colour and style (inset and raised texts get a
// light or dark edge). A text wider than its cell is never cut silently: each
// of its lines too wide is elided at its start ("...0,273,732"), so that
// its last digits and the mark of elision show, and the tooltip holds the
// whole text. An editable cell is edited in a
// line of text, or in a list of its choices (the one whose text matches the
// cell's, letter case aside, chosen to begin with).
#pragma once

#include <QFontMetrics>
#include <QString>
#include <QStyledItemDelegate>

namespace zb::grid {

// Pixels between a cell's text and each side of the cell.
inline constexpr int kCellTextMargin = 3;

// A cell's text as it is drawn `width` pixels wide: each line that does not
// fit elided at its start, the others as they are.
QString fittedCellText(const QString& text, const QFontMetrics& metrics, int width);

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
