// The program's stop-all key, Ctrl+A: as in the set-up window, in every
// window that shows a job it stops every job and its workers (the run port's
// abortAllWorkers), whatever control of the window has the focus. While no
// job runs the key is the control's again (a grid's select all).
#pragma once

class QWidget;

namespace zb {

class AppContext;

// Gives `window` the stop-all key; the key goes with the window, which must
// go before the context.
void addStopAllKey(QWidget& window, AppContext& ctx);

}  // namespace zb
