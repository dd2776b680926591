// The viewed batch's own set-up as the set-up pages would show it: a
// detached copy of the pages' controls filled from the batch's two set-up
// records (records 321 and 322 of its table file "temp.SZZ"), for the
// results report and the parameters view. The user's set-up records and the
// set-up window are never touched.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/setup/logic/form_controls.h"
#include "common/records/seat_setup_record.h"
#include "common/records/sim_setup_record.h"

namespace zb::quillam {

// The batch's set-up pair, read from its table file; throws FileError
// naming the file when it is missing or too short. Reading creates nothing.
struct BatchSetup {
    SimSetupRecord sim;
    SeatSetupRecord seat;
};
BatchSetup readBatchSetup(const std::filesystem::path& tableFile);

// Fills the controls from the pair in the set-up pages' loading order; a
// value a control refuses is skipped. The bonus payoffs of an old set-up
// (its conversion mark not -1) are multiplied by 5 in `sim` first, as the
// pages' loading does. Returns the set-up window's caption for the pair.
std::string getcfgz(setup::FormControls& controls, SimSetupRecord& sim, const SeatSetupRecord& seat,
                    const std::string& productWord);

// The combination the viewer shows.
struct ViewedCombination {
    std::string deckWord;  // "Single", "Double", "Four", "Six", "Eight"
    int ruleIndex = -1;    // 8 H17 + 4 Sr + 2 DAS + RSA; -1: none chosen
    int roundsPerHour = 0;
    int shufflePoint = 0;  // cards behind the cut card
};

// The controls moved to the viewed combination: decks, players of the batch
// at that deck count (and the player in the last seat), cards face down,
// rounds an hour, shuffle point and the rule flags of the rule set. With
// `singleDeckDoubling` (the parameters view) a single-deck view also takes
// the batch's single-deck doubling choice into the doubling lists.
void applyViewedCombination(setup::FormControls& controls, const SimSetupRecord& batch,
                            const ViewedCombination& view, bool singleDeckDoubling);

}  // namespace zb::quillam
