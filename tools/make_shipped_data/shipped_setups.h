// The configuration templates the New page offers beside "Simple Six Deck
// Simulation", each an ordinary set-up pair of that name made from the
// record code: the simulator, the game and the players its name says it is
// for, with the included strategies made for that game.
#pragma once

#include <string>
#include <vector>

#include "common/records/setup_pair.h"

namespace zb::shipped {

struct ShippedSetup {
    std::string name;
    SetupPair pair;
};

// The templates, in the New page's order (without the six-deck sample).
std::vector<ShippedSetup> shippedTemplates();

// The other shipped sample set-ups, which no list of the program offers: a
// simple and a complex simulation, an index generation with multi-parameter
// tables, and the Quillam window's batch set-ups ("Qmd2" the one it works on
// as the program's main window).
std::vector<ShippedSetup> shippedSamples();

}  // namespace zb::shipped
