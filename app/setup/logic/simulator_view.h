// Which controls each simulator type shows, hides, enables or disables: the
// table `DoSimV` applies for the type chosen in the simulator list.
#pragma once

#include <array>
#include <vector>

#include "app/setup/logic/controls.h"

namespace zb::setup {

enum class ViewAttribute { Visible, Enabled };

// A control's state under one simulator type; Keep leaves it as it was.
enum class ViewState { Keep, Shown, Hidden, On, Off };

struct SimulatorViewRow {
    ControlId control;
    ViewAttribute attribute;
    // By simulator type: Standard, Multi-Tracking, ZbQm, ZbIndex, Rodo Zozired.
    std::array<ViewState, 5> states;
};

const std::vector<SimulatorViewRow>& simulatorViewRows();

}  // namespace zb::setup
