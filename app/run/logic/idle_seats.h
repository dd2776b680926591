// The seats a set-up keeps from playing, found before the run starts so that
// the user can go back to the set-up or run it as it is.
//
// Two set-ups play without a word otherwise:
// - a back-counting seat whose entry waits for a count (running or true
//   count at or above a level above 0, or at or below a level below 0)
//   while its playing strategy keeps no count: its count stays 0, so it sits
//   out every round;
// - a watching seat that leaves the table at a true count (or a running
//   count) of 0 or more, with a find-a-new-table delay: every fresh shoe
//   starts at 0, so it leaves every fresh shoe, and each leave shuffles the
//   table's shoe: no seat plays a round.
// Both are judged only where the count starts at 0 (the playing strategy
// has no starting count of its own); a multi-strategy's seat, whose members
// keep the count, is not judged. The checks read the strategies the caller
// hands in and change nothing.
#pragma once

#include <functional>
#include <string>

#include "common/records/bet_strategy_record.h"
#include "common/records/play_strategy_record.h"
#include "common/records/sim_setup_record.h"

namespace zb::run {

// The strategies a seat (0..6) plays with.
struct SeatStrategies {
    PlayStrategyRecord play;
    BetStrategyRecord bet;
    bool multiStrategy = false;  // the seat plays a multi-strategy (playing or betting)
};

// What the user is told of the seats that will not play, one line a seat
// and the question; empty when every seat can play.
std::string idleSeatsQuestion(const SimSetupRecord& sim, int simulator,
                              const std::function<SeatStrategies(int seat)>& strategiesOfSeat);

// The box's title.
inline constexpr const char* kIdleSeatsTitle = "Seats That Will Not Play";

}  // namespace zb::run
