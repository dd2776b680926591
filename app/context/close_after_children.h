// The close of a window that closes itself at its job's end (an index
// window before its "Auto Sim", a pre-simulation's results window): it
// never closes while a window of its own is open over it (a print preview,
// a chart window, a question). Those are closed first, as their user would
// close them (a preview or chart window of a finished stage has nothing to
// wait for), and the window closes once each has returned and gone.
#pragma once

class QWidget;

namespace zb {

// Closes the child windows of `window` that are open, innermost first, then
// closes `window` once none of them is left on its way out. The window may
// go meanwhile (its close is then forgotten).
void closeAfterChildren(QWidget& window);

}  // namespace zb
