// Items side by side in rows that wrap; see flow_layout.h.
#include "app/setup/widgets/flow_layout.h"

#include <QWidget>
#include <algorithm>

namespace zb::setup {

// Arranges its items through one routine, arrange(), which both measures and places.
// heightForWidth() runs it without touching the items, and setGeometry() runs it to move them, so
// the height reported for a width is the height the rows really take. Items that report themselves
// empty, such as hidden widgets, take no room and no spacing.
FlowLayout::FlowLayout(int horizontalSpacing, int verticalSpacing)
    : horizontalSpacing_(horizontalSpacing), verticalSpacing_(verticalSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

// takeAt() removes the item it returns and gives null once the list is empty, which ends the loop.
FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

int FlowLayout::count() const {
    return static_cast<int>(items_.size());
}

// Qt walks a layout by raising the index until it gets null, so an index out of range must return
// null rather than fail.
QLayoutItem* FlowLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const {
    return {};
}

bool FlowLayout::hasHeightForWidth() const {
    return true;
}

int FlowLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

// The width and height are each the largest found among the items, which need not be the same
// item.
QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : items_)
        if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const {
    // All in one row.
    int width = 0, height = 0, shown = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        // Spacing is added only before the second and later shown items. Three items 50 wide with
        // a spacing of 6 give 50 + 56 + 56 = 162.
        width += item->sizeHint().width() + (shown++ > 0 ? horizontalSpacing_ : 0);
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect) {
    // The base class records the rectangle that geometry() later returns.
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x(), y = area.y(), rowHeight = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        // An item gets its preferred width, cut to the row's width but never below its own
        // minimum. With a preferred width of 300 and a minimum of 120, a row of 200 gives 200 and
        // a row of 100 gives 120.
        const int width =
            std::min(item->sizeHint().width(), std::max(area.width(), item->minimumSize().width()));
        // The first test keeps an item that is too wide for any row from leaving an empty row
        // above it. In a row of 200 with a spacing of 6, items 90 wide start at 0 and 96; the
        // third would reach from 192 to 282, so it wraps.
        if (x > area.x() && x + width > area.x() + area.width()) {
            x = area.x();
            y += rowHeight + verticalSpacing_;
            rowHeight = 0;
        }
        const int height =
            item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
        if (apply) item->setGeometry(QRect(x, y, width, height));
        x += width + horizontalSpacing_;
        rowHeight = std::max(rowHeight, height);
    }
    const QMargins m = contentsMargins();
    // y already includes the top margin, so only the bottom one is added. Subtracting rect.y()
    // turns the position into a height.
    return y + rowHeight - rect.y() + m.bottom();
}

}  // namespace zb::setup
