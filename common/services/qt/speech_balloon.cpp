#include "common/services/qt/speech_balloon.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace zb {

// --- SpeechBalloon

SpeechBalloon::SpeechBalloon(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName("SimAssistant");
    setWindowTitle("Sim Assistant");
    text = new QLabel(this);
    text->setWordWrap(true);
    text->setMinimumWidth(280);
    text->setMaximumWidth(360);
    cmdHide = new QPushButton("Hide", this);
    connect(cmdHide, &QPushButton::clicked, this, &QWidget::hide);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdHide);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(buttons);
    setStyleSheet("zb--SpeechBalloon { background: #ffffe1; border: 1px solid #404040; border-radius: 8px; }");
    setAttribute(Qt::WA_StyledBackground);
}

bool SpeechBalloon::Visible() const { return isVisible(); }

int SpeechBalloon::Height() const { return height(); }

void SpeechBalloon::Stop() {
    spoken_.clear();
    animation_.clear();
    text->clear();
}

void SpeechBalloon::MoveTo(int x, int y) { move(x, y); }

void SpeechBalloon::Play(const std::string& animation) { animation_ = animation; }

void SpeechBalloon::Speak(const std::string& said) {
    spoken_.push_back(said);
    QString all;
    for (const std::string& s : spoken_) {
        if (!all.isEmpty()) all += "\n\n";
        all += QString::fromStdString(s);
    }
    text->setText(all);
    adjustSize();
    show();
    raise();
}

void SpeechBalloon::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction("Hide", this, &QWidget::hide);
    menu.exec(event->globalPos());
}

}  // namespace zb
