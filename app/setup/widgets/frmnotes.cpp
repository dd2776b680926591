// The notes dialog "Archive Notes"; see frmnotes.h.
#include "app/setup/widgets/frmnotes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/setup/logic/archive_browser.h"
#include "common/services/qt/colour_scheme.h"

namespace zb {

namespace {

// The limit for both boxes, counted in QString units.
constexpr int kMostTyped = 80;
// 5,760 by 3,750 twips at 15 twips a pixel.
constexpr int kWidth = 384;
constexpr int kHeight = 250;

// A text box that takes at most `most` characters.
QPlainTextEdit* limitedBox(const QString& name, int most, QWidget* parent) {
    // QPlainTextEdit has no length limit of its own, so the text is cut after each change. Of 83
    // pasted characters the first 80 stay; a character typed into the middle of a full box pushes
    // out the last one.
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, most] {
        const QString text = box->toPlainText();
        if (text.size() <= most) return;
        // setPlainText() would emit textChanged again from inside this handler.
        const QSignalBlocker blocker(box);
        box->setPlainText(text.left(most));
        // Replacing the text puts the cursor at the start, so it is moved back to the end for
        // further typing.
        box->moveCursor(QTextCursor::End);
    });
    return box;
}

}  // namespace

// The record is held by reference and written in done(), so it must outlive the dialog.
frmNotes::frmNotes(AppContext& context, ArchiveLogRecord& record, QWidget* parent)
    : QDialog(parent), record_(record) {
    setObjectName("frmNotes");
    setWindowTitle("Archive Notes");
    setModal(true);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    resize(kWidth, kHeight);
    auto* outer = new QHBoxLayout(this);
    auto* side = new QLabel;
    side->setObjectName("WebBar(5)");
    side->setFixedWidth(12);
    side->setAutoFillBackground(true);
    outer->addWidget(side);
    auto* layout = new QVBoxLayout;
    auto* title = new QLabel("     Add/Edit an Archive Note");
    title->setObjectName("WebBar(3)");
    layout->addWidget(title);
    auto* noteLabel = new QLabel("You can add an 80 character note to a sim below:");
    noteLabel->setObjectName("text1(0)");
    layout->addWidget(noteLabel);
    Text2 = limitedBox("Text2", kMostTyped, this);
    layout->addWidget(Text2);
    auto* nameLabel = new QLabel("You can edit the sim name here");
    nameLabel->setObjectName("text1(1)");
    layout->addWidget(nameLabel);
    Text3 = limitedBox("Text3", kMostTyped, this);
    layout->addWidget(Text3);
    optcc0 = new QPushButton("&Close", this);
    optcc0->setObjectName("optcc(0)");
    layout->addWidget(optcc0, 0, Qt::AlignRight);
    outer->addLayout(layout);
    connect(optcc0, &QPushButton::clicked, this, &QDialog::accept);

    // The limit is already connected, so a stored text longer than 80 characters is cut as it is
    // loaded.
    Text2->setPlainText(QString::fromStdString(setup::notesTextOf(record_)));
    Text3->setPlainText(QString::fromStdString(setup::nameTextOf(record_)));
    ApplyColourScheme(this, context.theme, context.settings.Settings);
    // rect() starts at 0,0, so its centre is half the dialog's size; taking it from the parent's
    // centre gives the top left corner that centres the dialog.
    if (parent) move(parent->geometry().center() - rect().center());
}

void frmNotes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Text2->setFocus();
}

// Both accept() and reject() end here, which covers the button, Escape and the close box. The
// record is filled before QDialog::done(), which hides the dialog and emits its signals, so
// whoever reacts to them finds the new texts.
void frmNotes::done(int result) {
    // Every way out takes the texts over.
    setup::applyNotes(record_, Text2->toPlainText().toStdString(), Text3->toPlainText().toStdString());
    QDialog::done(result);
}

}  // namespace zb
