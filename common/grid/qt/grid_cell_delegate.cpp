// Cell drawing of the grid view; see grid_cell_delegate.h.
#include "common/grid/qt/grid_cell_delegate.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <algorithm>

#include "common/grid/grid_description.h"
#include "common/grid/qt/grid_model.h"

namespace zb::grid {

// Draws the cells of the grid view and supplies their editors. Painting builds up in layers, each
// over the one before: background, bar, selection, tick box, then text shortened by fittedCellText
// to the room left. For editing, a cell with a list of choices gets a combo box and the others get
// the standard editor. The three editor methods have to agree on this: the later two recognise the
// combo box by its type and pass other editors to the base class.
QString fittedCellText(const QString& text, const QFontMetrics& metrics, int width) {
    // The item delegate hands a cell's line breaks on as line separators.
    const QString broken = QString(text).replace(QChar::LineSeparator, QLatin1Char('\n'));
    QStringList lines = broken.split(QLatin1Char('\n'));
    // Each line is measured by itself, so one long line does not shorten the others. The cut is
    // made on the left, which keeps the end of the text in view.
    for (QString& line : lines)
        if (metrics.horizontalAdvance(line) > width) line = metrics.elidedText(line, Qt::ElideLeft, width);
    return lines.join(QLatin1Char('\n'));
}

GridCellDelegate::GridCellDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    painter->save();
    painter->fillRect(o.rect, o.backgroundBrush);
    const QVariant bar = index.data(GridModel::BarPercentRole);
    // An invalid value means no bar, while a valid 0 gives one of no width. The division is in
    // whole pixels: 50 percent of 81 gives 40.
    if (bar.isValid()) {
        QRect filled = o.rect;
        filled.setWidth(o.rect.width() * std::clamp(bar.toInt(), 0, 100) / 100);
        painter->fillRect(filled, o.palette.color(QPalette::Highlight));
    }
    // The cast gives null when the view shows some other kind of model, and the selection is then
    // tinted.
    const auto* model = qobject_cast<const GridModel*>(index.model());
    // An editable grid shows its selected cell as item tables do, in the
    // highlight colour; the other grids tint the selection over the cells.
    const bool solidSelection = (o.state & QStyle::State_Selected) && model && model->editable();
    if (solidSelection) {
        painter->fillRect(o.rect, o.palette.color(QPalette::Highlight));
    } else if (o.state & QStyle::State_Selected) {
        QColor shade = o.palette.color(QPalette::Highlight);
        // An alpha of 90 out of 255 is about a third, so the cell's colour and bar show through
        // the tint.
        shade.setAlpha(90);
        painter->fillRect(o.rect, shade);
    }
    QRect textRect = o.rect.adjusted(kCellTextMargin, 0, -kCellTextMargin, 0);
    if (o.features & QStyleOptionViewItem::HasCheckIndicator) {
        // The tick box where the style puts it (where a click toggles it).
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        QStyleOptionViewItem box(o);
        box.rect = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, widget);
        // The focus state is taken off so that the style does not draw the box itself as focused.
        box.state = box.state & ~QStyle::State_HasFocus;
        box.state |= o.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
        // The text starts 4 pixels past the box, and the fitting below uses this narrower width.
        textRect.setLeft(box.rect.right() + 4);
    }
    const int alignment = static_cast<int>(o.displayAlignment);
    painter->setFont(o.font);
    // The metrics are made for the painter's own device, so that the measured widths also hold
    // where the resolution differs from the screen's, as on a printer.
    const QString text = fittedCellText(o.text, QFontMetrics(o.font, painter->device()), textRect.width());
    const auto style = static_cast<TextStyle>(index.data(GridModel::TextStyleRole).toInt());
    // The effect is a second copy of the text shifted by one pixel, down and right for inset, up
    // and left for raised. It is drawn first so that the real text lies on top.
    if (style != TextStyle::Flat) {
        const bool light = style == TextStyle::InsetLight || style == TextStyle::RaisedLight;
        const bool inset = style == TextStyle::Inset || style == TextStyle::InsetLight;
        painter->setPen(light ? QColor(Qt::white) : QColor(Qt::darkGray));
        painter->drawText(textRect.translated(inset ? 1 : -1, inset ? 1 : -1), alignment, text);
    }
    painter->setPen(solidSelection ? o.palette.color(QPalette::HighlightedText)
                                   : index.data(Qt::ForegroundRole).value<QColor>());
    painter->drawText(textRect, alignment, text);
    painter->restore();
}

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    const QStringList choices = index.data(GridModel::ChoicesRole).toStringList();
    if (choices.isEmpty()) return QStyledItemDelegate::createEditor(parent, option, index);
    auto* list = new QComboBox(parent);
    list->addItems(choices);
    return list;
}

void GridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* list = qobject_cast<QComboBox*>(editor);
    if (!list) return QStyledItemDelegate::setEditorData(editor, index);
    const QString text = index.data(Qt::EditRole).toString();
    // Stays -1 when no choice matches the cell's text, which leaves the combo box blank;
    // setModelData then writes nothing unless the user picks something. Where choices differ only
    // in case, the last match is taken.
    int chosen = -1;
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i).compare(text, Qt::CaseInsensitive) == 0) chosen = i;
    list->setCurrentIndex(chosen);
}

void GridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    auto* list = qobject_cast<QComboBox*>(editor);
    if (!list) return QStyledItemDelegate::setModelData(editor, model, index);
    if (list->currentIndex() < 0) return;  // nothing chosen: nothing entered
    model->setData(index, list->currentText(), Qt::EditRole);
}

}  // namespace zb::grid
