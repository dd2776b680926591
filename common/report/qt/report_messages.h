// What the print preview and the report printing tell the user, one method
// per kind of notice: a message in the program's message window, and a
// system box with an OK button. The program passes its own; tests pass a
// recording fake. (One interface, so that the program-wide way of asking the
// user can take its place.)
#pragma once

#include <string>

namespace zb::report {

class ReportMessages {
public:
    virtual ~ReportMessages() = default;
    // The program's message window (ShowMessage).
    virtual void showMessage(const std::string& text) = 0;
    // A system message box with an OK button.
    virtual void showMessageBox(const std::string& text) = 0;
};

}  // namespace zb::report
