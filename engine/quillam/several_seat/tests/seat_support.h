// Set-ups the several-seat batch build's tests share: game R1 at a table of
// several seats as a batch plays it, and the player's second hand through
// the batch's own betting strategy.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "common/records/bet_strategy_record.h"
#include "common/records/setup_pair.h"
#include "engine/quillam/tests/batch_support.h"
#include "engine/tests/fixtures/fixtures.h"

namespace seat_support {

// The betting strategy a batch gives its player.
inline constexpr int kBatchBet = 29998;

struct SeatGame {
    int seats = 7;  // players, one hand each unless the player spreads
    int roundsPerShoe = 1;
    bool resplitAces = false;
    bool splitAces = true;
    // The player's second hand: hands of the first player (1 or 2), the
    // two-hands mode and count of the batch's betting strategy.
    int playerHands = 1;
    int16_t twoHandsMode = 0;
    int16_t twoHandsCount = 0;
    bool depthBetting = false;  // count slots from the depth-betting table
};

// Game R1 with the options at a table of `o.seats` players under the
// Multi-Tracking simulator, stored under `name`; the first player bets by
// the batch's betting strategy (flat one unit, with the two-hands settings).
inline void writeSeatGame(const zbfix::FixtureFolder& folder, const std::string& name, const SeatGame& o) {
    zb::SetupPair pair = zbfix::gameR1Seats(o.seats);
    pair.sim.RoundsPerShoe = static_cast<int16_t>(o.roundsPerShoe);
    pair.sim.ResplitAcesChar = o.resplitAces ? 1 : 0;
    pair.sim.NoSplitAcesChar = o.splitAces ? 0 : 1;
    pair.sim.QmLowestCountCode = batch_support::kLowestCountCode;
    pair.sim.DepthBettingOn = o.depthBetting ? -1 : 0;
    pair.seat.SeatHands[0] = static_cast<int16_t>(o.playerHands);
    pair.seat.SeatBetNumber[0] = kBatchBet;
    pair.seat.SetupName = name;
    pair.seat.SetupTitle = name;
    const std::string problem = zb::prepareSetupForSave(pair);
    if (!problem.empty()) throw std::logic_error(name + ": " + problem);
    folder.writeSetup(name, pair);
    zb::BetStrategyRecord bet = zbfix::flatBet();
    bet.BetTwoHandsMode = o.twoHandsMode;
    bet.BetTwoHandsCount = o.twoHandsCount;
    bet.MultiHandIncrement = 0;  // the second hand bets one unit too
    zb::writeBetStrategy(folder.path(), kBatchBet, bet);
}

}  // namespace seat_support
