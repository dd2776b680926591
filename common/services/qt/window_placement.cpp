// Where a window opens; see window_placement.h.
#include "common/services/qt/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace zb {

namespace {

// Marks a window that has been fitted, so that it keeps the size and place
// its user gives it afterwards.
constexpr const char* kFittedProperty = "zbFittedOnScreen";

// On an area of 0 to 1000, a start of 700 with length 500 ends at 1200 and is pulled back to 500.
// The lower bound is applied last, so a length greater than the area begins at the area's start.
int placedStart(int start, int length, int areaStart, int areaLength) {
    if (start + length > areaStart + areaLength) start = areaStart + areaLength - length;
    return std::max(start, areaStart);
}

// Pop-ups and tool tips are windows to isWindow() too, so the exact type decides.
bool fittedKind(const QWidget& widget) {
    if (!widget.isWindow()) return false;
    const Qt::WindowType type = widget.windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

}  // namespace

QRect fittedFrame(QRect frame, QSize wanted, QSize minimum, QRect available, bool placed) {
    // The order ranks the limits, the last one winning: a height of 1200 on an area of 1000 is cut
    // to 1000, then a minimum of 1100 raises it again.
    const QSize size = frame.size().expandedTo(wanted).boundedTo(available.size()).expandedTo(minimum);
    QPoint topLeft = frame.topLeft();
    if (placed)
        topLeft = QPoint(placedStart(topLeft.x(), size.width(), available.x(), available.width()),
                         placedStart(topLeft.y(), size.height(), available.y(), available.height()));
    return QRect(topLeft, size);
}

void fitOnScreen(QWidget& window) {
    if (window.isMaximized() || window.isFullScreen()) return;
    if (window.minimumSize() == window.maximumSize()) return;
    QScreen* screen = window.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    // The frame the window system adds, once it is known.
    const QSize border = window.frameGeometry().size() - window.size();
    // Everything handed to fittedFrame includes the border, since the free area must hold the
    // whole frame. Afterwards resize() needs the border taken off again, while move() takes the
    // frame's own corner.
    const QRect frame(window.frameGeometry().topLeft(), window.size() + border);
    const QSize minimum = window.minimumSize().expandedTo(window.minimumSizeHint()) + border;
    const QRect fitted = fittedFrame(frame, window.sizeHint() + border, minimum, screen->availableGeometry(),
                                     window.testAttribute(Qt::WA_Moved));
    if (fitted.size() != frame.size()) window.resize(fitted.size() - border);
    if (fitted.topLeft() != frame.topLeft()) window.move(fitted.topLeft());
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (fittedKind(*widget) && !widget->property(kFittedProperty).toBool()) {
            // Set before the fitting, so a show event that arrives meanwhile does not start a
            // second one.
            widget->setProperty(kFittedProperty, true);
            fitOnScreen(*widget);
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zb
