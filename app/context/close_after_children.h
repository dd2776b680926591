// The close of a window that closes itself at its job's end (an index
// window before its "Auto Sim", a pre-simulation's results window): it
// never closes while a window of its own is open over it (a print preview,
// a chart window, a question). Those are closed first, as their user would
// close them (a preview or chart window of a finished stage has nothing to
// wait for), and the window closes on the last one's own end (its finished,
// its hiding or its deletion), once that child has returned from it.
#pragma once

class QWidget;

namespace zb {

// Closes the child windows of `window` that are open, innermost first, then
// closes `window` once each of them has ended. A child that will not close
// holds the window open until it ends. The window may go meanwhile (its
// close is then forgotten).
void closeAfterChildren(QWidget& window);

}  // namespace zb
