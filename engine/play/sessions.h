// Sessions: what the round loop calls to keep each player's session bankroll,
// end sessions (bankrupt, at the target, at the round limit) and move a
// player between the bankroll levels of a multi-strategy by bankroll.
//
// All of it only with the set-up's session data switched on; without it
// these calls change nothing. Nothing here allocates or divides.
#pragma once

#include <cstdint>

#include "engine/class/zbg.h"

namespace zbg {
inline namespace ZBG_NS {

// The session step of one seat, called right after the seat is settled (for
// every seat, also one that sat out or did not bet) and before its hands are
// written to the hand log.
//   money        the seat's money result of the round in tenths of a unit
//                (winloss x bet + bonus result); 0 for a seat without a bet
//   shuffleNext  the shoe will be shuffled before the next round (the round
//                loop's shuffle test, as it stands after this seat's
//                settlement); any session may then end
// Reads the seat's back-counting state (its first box's), its round count,
// its bet (for the rebate cell) and the next seat's bet (the player's last
// box with a bet decides). May set ForceShuffle, add a bankrupt session's
// rebate to the round's statistics and RoundResult of the seat, and set the
// player's bankroll levels (BankrollPlane, BankrollInsuranceShift,
// BankrollSubStrategy, BankrollBetShift, BankrollWongShift).
void sessionAfterSettlement(ZbG& g, int32_t seat, int32_t money, bool shuffleNext);

// The rule against a big bet on a low bankroll, at bet time: with that rule
// on (and the extended statistics, as the rule is defined), when the seat's
// player has less bankroll than `chips` units (the whole bet of the round), the
// player's session ends bankrupt at once (counted, logged, booked, reset; no
// rebate). Returns true when it ended; what becomes of the round is the
// round loop's to decide.
bool sessionEndsBeforeBigBet(ZbG& g, int32_t seat, int32_t chips);

// The state a run's sessions start from: running totals, counts and means
// and the chunk's session tables cleared, the chunk count at 0, booking
// allowed again, no session record waiting for the hand log, every player at
// bankroll level 0. NewSim calls it; DoCalcSDs also starts afresh on the
// first chunk of a run.
void resetSessionRun(ZbG& g);

// Forgets the first chunk's session values (kept until that chunk closes).
void clearFirstChunkValues(ZbG& g);

// The bankroll level (0..5) a bankroll reaches on a seat's thresholds
// (tenths; entries 1..5 of `thresholds` are read): the last level, in order,
// whose threshold the bankroll reaches.
int32_t bankrollLevel(int32_t bankroll, const int32_t* thresholds);

}  // namespace ZBG_NS
}  // namespace zbg
