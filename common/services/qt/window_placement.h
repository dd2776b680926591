// Where a window opens: whole on its screen, at a size that shows its
// contents. The program installs one WindowPlacement on the application; it
// fits every window (a main window or a dialog) once, as it is first shown:
// a window smaller than its layout asks for grows towards that size, a
// window larger than the screen's free area shrinks to it (never below its
// own minimum size), and a window placed so that part of it lies off the
// screen moves back onto it. A maximised or full-screen window, a window of
// fixed size and the pop-ups are left as they are.
#pragma once

#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

namespace zb {

// The frame a window of frame `frame` takes on a screen whose free area is
// `available`: its size at least `wanted` (the frame its layout asks for),
// at most the area, never below `minimum`; when `placed`, its top-left
// corner is kept where the window lies whole on the area and moved the least
// that makes it so; an unplaced window keeps its corner (the window system
// places it).
QRect fittedFrame(QRect frame, QSize wanted, QSize minimum, QRect available, bool placed);

// Fits one window as fittedFrame says, on the screen it will show on.
void fitOnScreen(QWidget& window);

class WindowPlacement : public QObject {
public:
    explicit WindowPlacement(QObject* parent = nullptr) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace zb
