// The page set of the set-up window with its animated page changes; see transition_stack.h.
#include "app/setup/widgets/transition_stack.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QVariantAnimation>

namespace zb {

TransitionStack::TransitionStack(QWidget* parent) : QStackedWidget(parent) {}

bool TransitionStack::animating() const {
    // The pointer becomes null once the stopped animation has deleted itself, hence the check
    // before asking for its state.
    return animation_ && animation_->state() == QAbstractAnimation::Running;
}

// Runs both when an animation ends by itself and when a new change interrupts it. Clearing the
// pointers at once lets the next change start fresh, although the cover is only deleted later by
// the event loop.
void TransitionStack::finish() {
    if (animation_) animation_->stop();
    if (cover_) cover_->deleteLater();
    cover_ = nullptr;
    animation_ = nullptr;
}

void TransitionStack::transitionTo(QWidget* page, int timeMs, setup::TransitionEffect effect,
                                   const std::function<void()>& onSwitch) {
    finish();
    QWidget* old = currentWidget();
    const bool animate = timeMs > 0 && old && old != page && isVisible() && width() > 0 && height() > 0;
    QPixmap picture;
    // The picture has to be taken before the switch, while the old page is still the current one.
    if (animate) picture = old->grab();
    if (page) setCurrentWidget(page);
    // Runs for changes without animation too, and after the new page is in place.
    if (onSwitch) onSwitch();
    if (!animate) return;

    // A plain child of the stack, not added as a page, so it lies over the current page without
    // affecting the page count.
    cover_ = new QLabel(this);
    cover_->setPixmap(picture);
    cover_->setGeometry(rect());
    cover_->show();
    cover_->raise();
    auto* animation = new QVariantAnimation(this);
    animation_ = animation;
    animation->setDuration(timeMs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    QLabel* cover = cover_;
    QGraphicsOpacityEffect* fade = nullptr;
    if (effect == setup::TransitionEffect::FirstTime) {
        fade = new QGraphicsOpacityEffect(cover);
        cover->setGraphicsEffect(fade);
    }
    // The distance is fixed at the start: with a width of 800, a forward move at t = 0.25 puts the
    // cover at x = -200.
    const int w = width();
    connect(animation, &QVariantAnimation::valueChanged, cover, [cover, fade, effect, w](const QVariant& v) {
        const double t = v.toDouble();
        if (fade)
            fade->setOpacity(1.0 - t);
        else if (effect == setup::TransitionEffect::Forward)
            cover->move(static_cast<int>(-t * w), 0);
        else
            cover->move(static_cast<int>(t * w), 0);
    });
    connect(animation, &QVariantAnimation::finished, this, [this] { finish(); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace zb
