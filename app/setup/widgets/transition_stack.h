// The page set of the set-up window with its animated page changes: the new
// page is put in place at once (the content switch) and the picture of the
// old one leaves over it, sliding left for a forward move, right for a
// backward one and fading for the first change. A time of 0 changes the page
// without any animation.
#pragma once

#include <QPointer>
#include <QStackedWidget>
#include <functional>

#include "app/setup/logic/page_transitions.h"

class QLabel;
class QVariantAnimation;

namespace zb {

class TransitionStack : public QStackedWidget {
    Q_OBJECT
public:
    explicit TransitionStack(QWidget* parent = nullptr);

    // Changes to `page`, animating for `timeMs` with `effect`; `onSwitch`
    // runs at the moment the content changes (the transition's content event).
    void transitionTo(QWidget* page, int timeMs, setup::TransitionEffect effect,
                      const std::function<void()>& onSwitch = {});

    // Whether an animation is running.
    bool animating() const;

private:
    void finish();

    QPointer<QLabel> cover_;
    QPointer<QVariantAnimation> animation_;
};

}  // namespace zb
