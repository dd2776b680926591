// The close of a window after its own child windows; see close_after_children.h.
#include "app/context/close_after_children.h"

#include <QDialog>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <set>
#include <vector>

namespace zb {

namespace {

// Waits, beside `window` (its child object: it goes with it), for the end of
// each child window it was given (a box's or a dialog's finished, its
// hiding, its deletion), then closes the window once the
// last has ended: queued, so that the child's own return from its end (a
// box leaving its event loop) comes first.
class ClosingAfterChildren final : public QObject {
public:
    ClosingAfterChildren(QWidget& window, const std::vector<QPointer<QWidget>>& children)
        : QObject(&window), window_(&window) {
        for (const QPointer<QWidget>& child : children) {
            if (!child) continue;
            QWidget* watched = child.data();
            open_.insert(watched);
            connect(watched, &QObject::destroyed, this, [this, watched] { ended(watched); });
            if (auto* box = qobject_cast<QDialog*>(watched))
                connect(box, &QDialog::finished, this, [this, watched] { ended(watched); });
            watched->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) ended(watched);
        return QObject::eventFilter(watched, event);
    }

private:
    void ended(QObject* child) {
        if (open_.erase(child) == 0 || !open_.empty()) return;
        QMetaObject::invokeMethod(
            window_,
            [window = window_] {
                if (window) window->close();
            },
            Qt::QueuedConnection);
        deleteLater();
    }

    QPointer<QWidget> window_;
    std::set<QObject*> open_;
};

}  // namespace

void closeAfterChildren(QWidget& window) {
    // Depth first, a window before the windows it opened: closed from the
    // end, the innermost go first.
    std::vector<QPointer<QWidget>> open;
    for (QWidget* child : window.findChildren<QWidget*>())
        if (child->isWindow() && child->isVisible()) open.emplace_back(child);
    std::reverse(open.begin(), open.end());
    if (open.empty()) {
        window.close();
        return;
    }
    // Each child's end is watched before any is closed: a child that ends at
    // once is counted as it ends.
    new ClosingAfterChildren(window, open);
    for (const QPointer<QWidget>& child : open) {
        if (!child || !child->isVisible()) continue;
        if (auto* box = qobject_cast<QDialog*>(child.data()))
            box->reject();
        else
            child->close();
    }
}

}  // namespace zb
