// The message at the end of a completed run.
#pragma once

class QWidget;

namespace zb {

// The text of the message.
inline constexpr const char* kSimCompleteText = "Simulation Complete.";

// Shows "Simulation Complete." in a message box with an OK button and the
// program's own title, and returns when the user has closed it.
void ShowSimComplete(QWidget* parent);

}  // namespace zb
