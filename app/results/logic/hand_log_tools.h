// The hand log viewer's tool bar as a tool band: paging, suits, export,
// print, exit, balloons and help, then the seat and bonus lists with their
// captions; each tool with its command.
#pragma once

#include "common/toolbands/tool_bands.h"

namespace zb::results {

enum class HandLogCommand {
    Back,
    Next,
    Suits,
    Specials,
    Export,
    Print,
    Exit,
    Balloons,
    Help,
    Caption,  // a list's caption: no command
    Seat,     // the seat list
    Bonus,    // the bonus list
};

// The viewer's one band, the tool bar "Band1". The "Specials" tool stays
// hidden; "suitson" shows the mark the viewer sets.
const bands::BandSet& handLogViewerBands();

}  // namespace zb::results
