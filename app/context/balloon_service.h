// Balloon help as the windows reach it: each window whose controls have
// balloon texts attaches the service to itself when it becomes active; the
// service then answers for that window's controls until another attaches.
// A window that opens another over itself releases its slot, so that its
// balloons stay silent until it is active again.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace zb {

class BalloonService {
public:
    enum class Window { Main, Quillam, Results, Viewer };

    virtual ~BalloonService() = default;
    // The window becomes the one whose controls get balloons, in its slot.
    virtual void attach(QWidget* window, Window slot) = 0;
    // The slot is emptied (its window opened another over itself).
    virtual void release(Window slot) = 0;
    // The on/off switch (option 165 clear: on).
    virtual void setOn(bool on) = 0;
    virtual bool isOn() const = 0;
    // What the results grids' balloons describe: the table on display and
    // one description per results table.
    virtual void setResultsTables(int currentTable, std::vector<std::string> tableHelpTexts) = 0;
};

}  // namespace zb
