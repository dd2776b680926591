// Cell drawing of the grid view; see grid_cell_delegate.h.
#include "common/grid/qt/grid_cell_delegate.h"

#include <QPainter>
#include <algorithm>

#include "common/grid/grid_description.h"
#include "common/grid/qt/grid_model.h"

namespace zb::grid {

GridCellDelegate::GridCellDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    painter->save();
    painter->fillRect(o.rect, o.backgroundBrush);
    const QVariant bar = index.data(GridModel::BarPercentRole);
    if (bar.isValid()) {
        QRect filled = o.rect;
        filled.setWidth(o.rect.width() * std::clamp(bar.toInt(), 0, 100) / 100);
        painter->fillRect(filled, o.palette.color(QPalette::Highlight));
    }
    if (o.state & QStyle::State_Selected) {
        QColor shade = o.palette.color(QPalette::Highlight);
        shade.setAlpha(90);
        painter->fillRect(o.rect, shade);
    }
    const QRect textRect = o.rect.adjusted(3, 0, -3, 0);
    const int alignment = static_cast<int>(o.displayAlignment);
    painter->setFont(o.font);
    const auto style = static_cast<TextStyle>(index.data(GridModel::TextStyleRole).toInt());
    if (style != TextStyle::Flat) {
        const bool light = style == TextStyle::InsetLight || style == TextStyle::RaisedLight;
        const bool inset = style == TextStyle::Inset || style == TextStyle::InsetLight;
        painter->setPen(light ? QColor(Qt::white) : QColor(Qt::darkGray));
        painter->drawText(textRect.translated(inset ? 1 : -1, inset ? 1 : -1), alignment, o.text);
    }
    painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
    painter->drawText(textRect, alignment, o.text);
    painter->restore();
}

}  // namespace zb::grid
