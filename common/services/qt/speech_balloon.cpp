// The assistant's character on this desktop; see speech_balloon.h.
#include "common/services/qt/speech_balloon.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace zb {

// --- SpeechBalloon

SpeechBalloon::SpeechBalloon(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    // The button and the context menu both end in hideByUser, so the two ways of hiding leave the
    // same state.
    setObjectName("SimAssistant");
    setWindowTitle("Sim Assistant");
    text = new QLabel(this);
    text->setWordWrap(true);
    text->setMinimumWidth(280);
    text->setMaximumWidth(360);
    cmdHide = new QPushButton("Hide", this);
    connect(cmdHide, &QPushButton::clicked, this, &SpeechBalloon::hideByUser);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdHide);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(buttons);
    // A style sheet writes the namespace separator of a class name as two hyphens. Without
    // WA_StyledBackground a QWidget subclass would not paint this background.
    setStyleSheet("zb--SpeechBalloon { background: #ffffe1; border: 1px solid #404040; border-radius: 8px; }");
    setAttribute(Qt::WA_StyledBackground);
    // Its own size from the start, so that the windows that place it beside
    // themselves measure the balloon and not a default window size.
    adjustSize();
}

// A balloon that Play put out of sight still counts as visible; one the user hid does not, because
// hideByUser clears resting_.
bool SpeechBalloon::Visible() const {
    return isVisible() || resting_;
}

void SpeechBalloon::hideByUser() {
    resting_ = false;
    hide();
}

int SpeechBalloon::Height() const { return height(); }

// Leaves the balloon up at its old size. A Play that follows before any Speak finds spoken_ empty
// and takes it down.
void SpeechBalloon::Stop() {
    spoken_.clear();
    animation_.clear();
    text->clear();
}

void SpeechBalloon::MoveTo(int x, int y) {
    move(x, y);
    keepOnScreen();
}

void SpeechBalloon::keepOnScreen() {
    const QScreen* shown = screen();
    if (!shown) return;
    const QRect desk = shown->availableGeometry();
    // right() is the last pixel inside the area, hence the + 1: in an area 1920 wide from 0, a
    // balloon 300 wide goes no further than x = 1620. The outer max wins when the balloon is
    // larger than the area, which keeps its top left corner in view.
    const int x = std::max(desk.left(), std::min(pos().x(), desk.right() + 1 - width()));
    const int y = std::max(desk.top(), std::min(pos().y(), desk.bottom() + 1 - height()));
    if (x != pos().x() || y != pos().y()) move(x, y);
}

void SpeechBalloon::Play(const std::string& animation) {
    animation_ = animation;
    // The greeting's end with nothing said: no empty balloon stays up.
    if (spoken_.empty() && isVisible()) {
        resting_ = true;
        hide();
    }
}

void SpeechBalloon::Speak(const std::string& said) {
    spoken_.push_back(said);
    QString all;
    for (const std::string& s : spoken_) {
        if (!all.isEmpty()) all += "\n\n";
        all += QString::fromStdString(s);
    }
    text->setText(all);
    // The new size must be in place before keepOnScreen, which works from width() and height().
    adjustSize();
    keepOnScreen();
    resting_ = false;
    show();
    raise();
}

void SpeechBalloon::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction("Hide", this, &SpeechBalloon::hideByUser);
    menu.exec(event->globalPos());
}

}  // namespace zb
