// The program's two message windows; see message_window.h.
#include "common/services/qt/message_window.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/services/messages.h"

namespace zb {

namespace {

// Builds two modal message boxes from shared parts: a text panel, a restricted window frame and
// push buttons. The frame is set up early in each constructor, but the size is fixed only when the
// box is shown, by an event filter, once the layout is complete. Every button ends its dialog
// through accept, so the two-button box records the choice in abortAnswer_ rather than in the
// dialog result.
QLabel* textPanel(const std::string& text, QWidget* parent) {
    auto* panel = new QLabel(QString::fromStdString(text), parent);
    panel->setObjectName("SSPanel1");
    panel->setWordWrap(true);
    panel->setAlignment(Qt::AlignCenter);
    // Text that looks like markup is shown literally instead of being rendered.
    panel->setTextFormat(Qt::PlainText);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setMinimumSize(320, 80);
    panel->setMargin(12);
    return panel;
}

}  // namespace

namespace {

// Holds a box at the size it is shown at: a window manager that offers
// maximise to any window that can be resized (openbox) offers it none.
class KeepShownSize : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QWidget*>(watched)) {
                // With a layout, the size keeps following the layout's size hint; without one, the
                // current size is frozen.
                if (QLayout* layout = box->layout())
                    layout->setSizeConstraint(QLayout::SetFixedSize);
                else
                    box->setFixedSize(box->size());
            }
        // The event is only observed, so the box still handles its own showing.
        return false;
    }
};

}  // namespace

void useMessageFrame(QWidget& box) {
    // This replaces all window flags and hides a window that is already visible, so it belongs
    // before the first show.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    constexpr const char* kFilterName = "keepShownSize";
    // The object name marks a box that already has its filter, so a repeated call adds no second
    // one. Only direct children count, which keeps a nested box's filter from being mistaken for
    // this one's.
    if (box.findChild<QObject*>(kFilterName, Qt::FindDirectChildrenOnly)) return;
    auto* filter = new KeepShownSize(&box);
    filter->setObjectName(kFilterName);
    box.installEventFilter(filter);
}

QWidget* askingWindow() {
    // A modal window blocks the others, so it comes first. The result is null when the program has
    // no active window.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

void keepProgramOnClose(QWidget& box) {
    box.setAttribute(Qt::WA_QuitOnClose, false);
}

MessageWindow::MessageWindow(const std::string& text, QWidget* parent) : QDialog(parent) {
    setObjectName("Message");
    setWindowTitle("Message");
    useMessageFrame(*this);
    setModal(true);
    keepProgramOnClose(*this);

    SSPanel1 = textPanel(text, this);

    cmdExit = new QPushButton("OK", this);
    cmdExit->setObjectName("cmdExit");
    cmdExit->setDefault(true);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSPanel1);
    layout->addWidget(cmdExit, 0, Qt::AlignHCenter);
}

Message2::Message2(bool quillamPrompt, QWidget* parent) : Message2(abortPrompt(quillamPrompt), parent) {}

Message2::Message2(const std::string& text, QWidget* parent) : QDialog(parent) {
    setObjectName("Message2");
    setWindowTitle("Message");
    setModal(true);
    useMessageFrame(*this);
    keepProgramOnClose(*this);

    SSPanel1 = textPanel(text, this);
    SSCommand1 = new QPushButton("&Continue", this);
    SSCommand1->setObjectName("SSCommand1");
    SSCommand1->setDefault(true);
    cmdexit = new QPushButton("&Abort", this);
    cmdexit->setObjectName("cmdexit");

    connect(SSCommand1, &QPushButton::clicked, this, [this] {
        // The answer is stored before accept, which ends the dialog and lets its caller go on.
        abortAnswer_ = false;
        accept();
    });
    connect(cmdexit, &QPushButton::clicked, this, [this] {
        abortAnswer_ = true;
        accept();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SSCommand1);
    buttons->addWidget(cmdexit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSPanel1);
    layout->addLayout(buttons);
}

}  // namespace zb
