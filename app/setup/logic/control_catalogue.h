// Every control of the set-up pages as the window is designed: its kind, the
// container it sits in, its caption, its range and start value, and whether
// it starts hidden or disabled. The form state (form_controls.h) starts from
// this catalogue, and the window builds its pages from it in catalogue order.
#pragma once

#include <string>
#include <vector>

#include "app/setup/logic/controls.h"
#include "app/setup/logic/main_toolbar.h"

namespace zb::setup {

struct ControlDesign {
    ControlId id;
    ControlKind kind = ControlKind::Label;
    ControlId parent;     // the page, section or tab it sits in (the pages themselves: none)
    std::string caption;  // caption, label or title as stored
    int start = 0;        // start value (spin value, -1 for a ticked box, list index)
    int minimum = 0;
    int maximum = 0;
    bool hidden = false;
    bool disabled = false;
    std::string text;  // start text of a text box
    int maxLength = 0;
    std::vector<std::string> items;  // list entries, tab captions
    int rows = 0;                    // grids
    int columns = 0;
    std::vector<std::string> cells;  // start text of a grid's cells, row by row
    // Layout: the control goes on the same row as the one before it.
    bool sameRow = false;
    // Digits-only text box (typed keys other than digits and backspace are dropped).
    bool digitsOnly = false;
    // Layout: hidden, the control keeps its place, so that showing it moves
    // nothing else on the page.
    bool keepsPlace = false;
};

// The catalogue, in layout order (a container before what it holds).
const std::vector<ControlDesign>& setupPageControls();

// The pages of the page strip `vtab1(0)` (their indexes are main_toolbar.h's).
inline constexpr int kPageCount = 12;

// Whether the page is one of the set-up pages (the others belong to the window shell).
bool isSetupPage(int page);

// The help topic of a page of the page strip: 50 plus the page's index,
// except the History page (87), the pages after it other than TC Calc. (56),
// the Indexes page (134) and the Complex page (218).
int pageHelpTopic(int page);

// Tabs of the Complex page's strip `VTABD`.
enum ComplexTabIndex : int {
    kTabData = 0,
    kTabSessions = 1,
    kTabDealerErrors = 2,
    kTabShuffling = 3,
    kTabTeams = 4,
    kTabHeat = 5,
    kTabHoleCard = 6,
    kTabEasyCount = 7,
    kTabDebug = 8,
    kTabNextCard = 9,
    kTabRebates = 10,
    kTabOtherStuff = 11,
};

// The simulator list `cmbSim`, by list index.
enum SimulatorIndex : int {
    kStandard = 0,
    kMultiTracking = 1,
    kZbQm = 2,
    kZbIndex = 3,
    kRodoZozired = 4,
};

// Whether the simulator tracks several seats.
inline bool multiSeat(int simulator) {
    return simulator == kMultiTracking || simulator == kRodoZozired;
}

}  // namespace zb::setup
