// Balloon help on this desktop; see balloon_help.h.
#include "app/setup/widgets/balloon_help.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace zb {

namespace {

setup::BalloonWindow windowKind(BalloonService::Window slot) {
    switch (slot) {
        case BalloonService::Window::Main:
            return setup::BalloonWindow::Main;
        case BalloonService::Window::Quillam:
            return setup::BalloonWindow::Quillam;
        case BalloonService::Window::Results:
            return setup::BalloonWindow::Results;
        case BalloonService::Window::Viewer:
            return setup::BalloonWindow::Viewer;
    }
    return setup::BalloonWindow::None;
}

// A cell of a table that carries a tip of its own (the all-seats standard
// errors say what they assume): its tip is more precise than the table's
// balloon and shows in its place.
bool cellHasItsOwnTip(QWidget* control, const QPoint& pos) {
    auto* view = qobject_cast<QAbstractItemView*>(control->parentWidget());
    if (!view || view->viewport() != control || !view->model()) return false;
    const QModelIndex index = view->indexAt(pos);
    return index.isValid() && !index.data(Qt::ToolTipRole).toString().isEmpty();
}

}  // namespace

BalloonHelp::BalloonHelp(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

BalloonHelp::~BalloonHelp() {
    if (qApp) qApp->removeEventFilter(this);
}

void BalloonHelp::attach(QWidget* window, Window slot) {
    attached_ = window;
    slots_[slot] = window;
}

void BalloonHelp::release(Window slot) {
    slots_[slot] = nullptr;
}

void BalloonHelp::setOn(bool on) {
    on_ = on;
    if (!on) QToolTip::hideText();
}

void BalloonHelp::setResultsTables(int currentTable, std::vector<std::string> tableHelpTexts) {
    currentTable_ = currentTable;
    tableHelpTexts_ = std::move(tableHelpTexts);
}

setup::BalloonAnswer BalloonHelp::answerFor(QWidget* control) const {
    if (!on_ || !control || !attached_ || control->window() != attached_) return {};
    // The window the balloons are attached to must hold its slot.
    setup::BalloonWindow kind = setup::BalloonWindow::None;
    for (const auto& [slot, window] : slots_)
        if (window && window == attached_) kind = windowKind(slot);
    if (kind == setup::BalloonWindow::None) return {};
    for (QWidget* w = control; w && w != attached_; w = w->parentWidget()) {
        const std::string name = w->objectName().toStdString();
        if (name.empty()) continue;
        return setup::BalloonLookup(kind, name, currentTable_, tableHelpTexts_);
    }
    return {};
}

bool BalloonHelp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip) return false;
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control || !attached_ || control->window() != attached_) return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    if (cellHasItsOwnTip(control, help->pos())) return false;
    const setup::BalloonAnswer answer = answerFor(control);
    // A control without a balloon (or with the balloons off) keeps its own
    // tip, if it has one: tool bar tools, the tables' cells.
    if (!answer.show) return false;
    QToolTip::showText(help->globalPos(), QString::fromStdString(answer.text), control);
    return true;
}

}  // namespace zb
