// What each engine library can deal and play. The seven libraries are built
// from one source, but each round loop carries only some of the set-up's
// options: a set-up that asks for one its library does not carry would be
// played as if the option were off, and its figures would be silently wrong.
// The run set-up of an engine and the launch of a run ask the same question
// here and refuse such a set-up with the text it gives.
//
// Plain C++ on the set-up record; no engine object is needed.
#pragma once

#include <cstdint>
#include <string>

#include "common/records/sim_setup_record.h"

namespace zbg {

// The continuous shuffler's slots are numbered 0..100.
inline constexpr int kCsmMaxSlots = 101;

// Why the continuous shuffler cannot run with `slots` slots of `slotSize`
// cards on a shoe of `shoeCards` cards, or an empty text when it can. The
// machine needs 1..101 slots, a slot size of at least 1 and room for the
// whole shoe.
std::string csmSetupError(int32_t slots, int32_t slotSize, int32_t shoeCards);

// Why engine library `build` (the n of "zbgo<n>a", 1 to 7) cannot play the
// set-up as it asks, or an empty text when it can. The text names the option
// and says that the run was not started.
//   - The continuous shuffling machine is dealt only by the Multi-Tracking
//     library (3) and the several-seat Quillam library (7), and only with
//     slots that hold the whole shoe.
//   - The fullest library (5) and the Multi-Tracking library (3) play
//     neither hole-carding (full or partial) nor next-carding, and not the
//     Down Under rules.
//   - The Multi-Tracking (3) and Standard (1) libraries, and the one-player
//     batch libraries on the Standard round (2, 6), play no custom bonus
//     or side bet, not the hand shuffle of the Rodo Zozired simulator and
//     not the shuffle-tracking cut (the fullest library plays them).
std::string unsupportedSetupOption(int build, const zb::SimSetupRecord& sim);

// What a library that cannot count red and black cards apart (every one but
// the fullest) says of player `player` (from 1) whose playing strategy does.
std::string colourCountRefusal(int build, int player);

// The engine library a batch item plays on, for the batch window and the
// worker alike: the several-seat batch library (7) when the player plays two
// hands (always or from a count) or any of the first sixteen custom-rule
// flags is set, else the one-player batch library (2).
int batchEngineBuild(const zb::SimSetupRecord& sim);
// Its name, "zbgo<n>a".
std::string batchEngineName(const zb::SimSetupRecord& sim);
// Whether a batch library plays its calls with DoSimM (the several-seat
// library) rather than DoSim.
bool batchEngineSeats(int build);

}  // namespace zbg
