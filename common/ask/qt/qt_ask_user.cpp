// The Qt boxes of the ask service; see qt_ask_user.h.
#include "common/ask/qt/qt_ask_user.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include "common/help/qt/help_window.h"
#include "common/services/messages.h"
#include "common/services/qt/message_window.h"

namespace zb {
namespace {

// Puts each request of the ask service on screen as a modal Qt box and turns the way it ended into
// an Answer, a text or nothing. Plain messages and help failures go to the message service
// instead. Boxes take owner() as their parent and wait in exec(), whose event loop lets other code
// run meanwhile. A question can therefore be closed by its QuestionCloser or deleted with its
// parent before exec() returns, so its pointer is checked again afterwards.
QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// The button must be one the box has, so question() turns a Cancel that is not offered into No
// before it calls this.
QMessageBox::StandardButton buttonOf(Answer answer) {
    switch (answer) {
        case Answer::Yes:
            return QMessageBox::Yes;
        case Answer::No:
            return QMessageBox::No;
        case Answer::Cancel:
            return QMessageBox::Cancel;
    }
    // Reached only by a value outside the three enumerators.
    return QMessageBox::Yes;
}

}  // namespace

// The message service is kept by reference and must outlive this object.
QtAskUser::QtAskUser(MessageService& messages, std::function<QWidget*()> owner)
    : messages_(messages), owner_(std::move(owner)) {}

// Defined here because destroying the unique_ptr needs the complete HelpDesk, which the header
// only declares.
QtAskUser::~QtAskUser() = default;

// A second call destroys the earlier desk, so a pointer taken from helpDesk() before it no longer
// holds.
void QtAskUser::setHelpFolder(const std::filesystem::path& folder) {
    helpDesk_ = std::make_unique<help::HelpDesk>(folder);
}

// Asked afresh for each box, so the parent follows the window in use at that moment; it may be
// null.
QWidget* QtAskUser::owner() const {
    if (owner_) return owner_();
    return askingWindow();
}

void QtAskUser::message(const std::string& text) {
    messages_.ShowMessage(text);
}

void QtAskUser::showNotice(const Notice& notice) {
    QWidget* parent = owner();
    // With neither a title nor a parent the caption stays empty.
    const QString title = notice.title.empty() && parent ? parent->windowTitle() : qs(notice.title);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (notice.icon) {
        case BoxIcon::Information:
            icon = QMessageBox::Information;
            break;
        case BoxIcon::Warning:
            icon = QMessageBox::Warning;
            break;
        case BoxIcon::Critical:
            icon = QMessageBox::Critical;
            break;
        case BoxIcon::None:
            break;
    }
    QMessageBox box(icon, title, qs(notice.text), QMessageBox::Ok, parent);
    useMessageFrame(box);
    keepProgramOnClose(box);
    box.exec();
}

Answer QtAskUser::question(const Question& q) {
    return question(q, QuestionCloser{});
}

Answer QtAskUser::question(const Question& q, QuestionCloser closer) {
    if (q.look == QuestionLook::AbortBox) return abortBox(q, std::move(closer));
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (q.offersCancel) buttons |= QMessageBox::Cancel;
    Answer fallback = q.defaultAnswer;
    // A default of Cancel with offersCancel false becomes No, since the box then has only Yes and
    // No.
    if (fallback == Answer::Cancel && !q.offersCancel) fallback = Answer::No;
    // On the heap: a box on the stack would be deleted a second time by an
    // owner window that goes while it is open.
    QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Question, qs(q.title), qs(q.text), buttons, owner());
    // The delete after exec() frees the box, so closing must not do it too.
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    box->setDefaultButton(buttonOf(fallback));
    useMessageFrame(*box);
    keepProgramOnClose(*box);
    // Registered before exec(), which blocks until the box is answered. The lambda holds its own
    // QPointer, so a late call finds null instead of a deleted box.
    closer.opened([box] {
        if (box) box->reject();
    });
    const int pressed = box->exec();
    // From here on the closer no longer counts a box as open, whichever way it ended.
    closer.shut();
    if (!box) return q.offersCancel ? Answer::Cancel : Answer::No;  // went with its owner
    delete box.data();
    if (pressed == QMessageBox::Yes) return Answer::Yes;
    if (pressed == QMessageBox::Cancel && q.offersCancel) return Answer::Cancel;
    // No, or the box closed by Escape or its frame: Cancel where offered, else No.
    if (pressed != QMessageBox::No && q.offersCancel) return Answer::Cancel;
    return Answer::No;
}

// Gives only Yes or No: q.offersCancel and q.defaultAnswer are not looked at here.
Answer QtAskUser::abortBox(const Question& q, QuestionCloser closer) {
    // On the heap, as every question.
    QPointer<Message2> box = new Message2(q.text, owner());
    if (dressAbortBox_) dressAbortBox_(*box);
    closer.opened([box] {
        if (box) box->reject();
    });
    box->exec();
    closer.shut();
    if (!box) return Answer::No;  // went with its owner
    // Read before the delete, as the answer is kept in the box.
    const bool abort = box->AbortAnswer();
    delete box.data();
    return abort ? Answer::Yes : Answer::No;
}

std::optional<std::string> QtAskUser::askText(const TextRequest& request) {
    QInputDialog dialog(owner());
    useMessageFrame(dialog);
    keepProgramOnClose(dialog);
    dialog.setWindowTitle(qs(request.title));
    dialog.setLabelText(qs(request.label));
    dialog.setTextValue(qs(request.current));
    if (!request.acceptCaption.empty()) dialog.setOkButtonText(qs(request.acceptCaption));
    // A limit of 0 leaves the line unlimited. Because it is set after the text, a longer current
    // text is cut to it.
    if (request.maxLength > 0)
        if (auto* line = dialog.findChild<QLineEdit*>())
            line->setMaxLength(static_cast<int>(request.maxLength));
    // Cancelling gives nullopt, while accepting an emptied line gives an empty string.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toStdString();
}

void QtAskUser::showHelp(int topic) {
    if (!helpDesk_) {
        messages_.ShowMessage(helpTopicText(topic));
        return;
    }
    // show() returns a text only when it failed; otherwise nothing more is said.
    if (const std::optional<std::string> failure = helpDesk_->show(topic)) messages_.ShowMessage(*failure);
}

}  // namespace zb
