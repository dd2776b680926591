// The close of a window after its own child windows; see close_after_children.h.
#include "app/context/close_after_children.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <vector>

namespace zb {

namespace {

constexpr int kLookAgainMilliseconds = 10;
// A child that is shut but still there after this many looks is one its
// window keeps (not one whose event loop is still on its way out): the
// window closes over it.
constexpr int kMostLooks = 200;

using Children = std::vector<QPointer<QWidget>>;

// A child window still on its way out: a modal box returns from its event
// loop, and is deleted by whoever opened it, only once control is back in
// that loop.
bool stillThere(const Children& children) {
    return std::any_of(children.begin(), children.end(),
                       [](const QPointer<QWidget>& child) { return child && child->isVisible(); });
}

bool anyLeft(const Children& children) {
    return std::any_of(children.begin(), children.end(),
                       [](const QPointer<QWidget>& child) { return !child.isNull(); });
}

void closeWhenGone(QPointer<QWidget> window, Children children, int looks) {
    if (!window) return;
    if (!stillThere(children) && (!anyLeft(children) || looks >= kMostLooks)) {
        window->close();
        return;
    }
    QTimer::singleShot(kLookAgainMilliseconds, window, [window, children = std::move(children), looks] {
        closeWhenGone(window, children, looks + 1);
    });
}

}  // namespace

void closeAfterChildren(QWidget& window) {
    // Depth first, a window before the windows it opened: closed from the
    // end, the innermost go first.
    Children open;
    for (QWidget* child : window.findChildren<QWidget*>())
        if (child->isWindow() && child->isVisible()) open.emplace_back(child);
    std::reverse(open.begin(), open.end());
    for (const QPointer<QWidget>& child : open) {
        if (!child || !child->isVisible()) continue;
        if (auto* box = qobject_cast<QDialog*>(child.data()))
            box->reject();
        else
            child->close();
    }
    if (open.empty()) {
        window.close();
        return;
    }
    closeWhenGone(QPointer<QWidget>(&window), std::move(open), 0);
}

}  // namespace zb
