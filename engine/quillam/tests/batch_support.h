// Set-ups and table sums the one-player batch build's tests share: game R1
// as a batch plays it (the lowest count tracked, a shoe size, rounds per
// shoe, aces resplit or split at all), and the batch tables of one call
// summed over their cells.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/records/bet_strategy_record.h"
#include "common/records/depth_bet_record.h"
#include "common/records/setup_pair.h"
#include "engine/class/zbg.h"
#include "engine/quillam/batch_tables.h"
#include "engine/tests/fixtures/fixtures.h"

namespace batch_support {

// The count index the batch window stores for a lowest count of -4:
// count index 37 (true count -3) is the first with a slot of its own.
inline constexpr int16_t kLowestCountCode = 37;

struct GameOptions {
    int decks = 6;
    int roundsPerShoe = 1;  // 1: every round from a freshly shuffled shoe
    bool resplitAces = false;
    bool splitAces = true;
    bool depthBetting = false;  // count slots from the depth-betting table
};

// Game R1 (fixtures.h) with the options, stored under `name`.
inline void writeBatchGame(const zbfix::FixtureFolder& folder, const std::string& name, const GameOptions& o) {
    zb::SetupPair pair = zbfix::gameR1();
    pair.sim.DecksChar = static_cast<uint8_t>(o.decks);
    zb::setStandardShoe(pair.sim, o.decks);
    pair.sim.RoundsPerShoe = static_cast<int16_t>(o.roundsPerShoe);
    pair.sim.ResplitAcesChar = o.resplitAces ? 1 : 0;
    pair.sim.NoSplitAcesChar = o.splitAces ? 0 : 1;
    pair.sim.QmLowestCountCode = kLowestCountCode;
    pair.sim.DepthBettingOn = o.depthBetting ? -1 : 0;
    pair.seat.SetupName = name;
    pair.seat.SetupTitle = name;
    const std::string problem = zb::prepareSetupForSave(pair);
    if (!problem.empty()) throw std::logic_error(name + ": " + problem);
    folder.writeSetup(name, pair);
}

// The betting strategy a batch gives its player.
inline constexpr int kBatchBetNumber = 29998;

// The counting game (fixtures.h) of `seats` seats whose first seat
// back-counts with Hi-Lo (watches, enters at +2, leaves at 0 or less), as a
// batch plays it, stored under `name`; aces are split, and resplit when
// `resplitAces`.
inline void writeBackCountingGame(const zbfix::FixtureFolder& folder, const std::string& name, int seats,
                                  bool resplitAces) {
    zb::SetupPair pair = zbfix::countingGame(seats);
    pair.sim.ResplitAcesChar = resplitAces ? 1 : 0;
    pair.sim.NoSplitAcesChar = 0;
    pair.sim.QmLowestCountCode = kLowestCountCode;
    pair.seat.SeatBetNumber[0] = kBatchBetNumber;
    pair.seat.SetupName = name;
    pair.seat.SetupTitle = name;
    const std::string problem = zb::prepareSetupForSave(pair);
    if (!problem.empty()) throw std::logic_error(name + ": " + problem);
    folder.writeSetup(name, pair);
    zb::writeBetStrategy(folder.path(), kBatchBetNumber, zbfix::backCountingRamp(0));
}

// The batch tables of the last call, summed over every cell (and the
// single deck's two depth ranges apart).
struct TableSums {
    double wl = 0, wlsq = 0, occ = 0;           // the game as set
    double wlRsa = 0, wlsqRsa = 0, occRsa = 0;  // the game with aces resplit
    double skipped = 0;
    double occCards = 0, occRounds = 0;  // depth indexes below 30, and from 30 (one deck)
    double wlRounds0 = 0, occRounds0 = 0;  // depth index 30: each shoe's first round (one deck)
};

inline TableSums sumTables(zbg::ZbG& z) {
    TableSums s;
    for (int32_t i = 0; i < zbg::quillam::kCells; ++i) {
        s.wl += z.zQLMwl(i);
        s.wlsq += z.zQLMwlsq(i);
        s.occ += z.zQLMocc(i);
        s.wlRsa += z.zQLMwlRSA(i);
        s.wlsqRsa += z.zQLMwlsqRSA(i);
        s.occRsa += z.zQLMoccRSA(i);
        const int32_t depth = i % zbg::quillam::kDepths;
        (depth < zbg::quillam::kRoundDepthBase ? s.occCards : s.occRounds) += z.zQLMocc(i);
        if (depth == zbg::quillam::kRoundDepthBase) {
            s.wlRounds0 += z.zQLMwl(i);
            s.occRounds0 += z.zQLMocc(i);
        }
    }
    for (int32_t i = 0; i < zbg::quillam::kSkipDepths; ++i) s.skipped += z.zQLMSkip(i);
    return s;
}

// Writes the depth-betting table "Temp.df" into the folder: the byte of
// each deck count (1..8), depth row (1..8) and count index (0..80) is
// slot(decks, row, countIndex).
template <class Slot>
inline void writeDepthTable(const zbfix::FixtureFolder& folder, Slot slot) {
    zb::DepthBetRecord table;
    for (int decks = 1; decks <= 8; ++decks)
        for (int row = 1; row <= 8; ++row)
            for (int c = 0; c <= 80; ++c)
                table.bet(decks, row, c - 40) = static_cast<uint8_t>(slot(decks, row, c));
    zb::writeDepthBetFile(folder.path() / "Temp.df", table);
}

// The rounds of the last call at each depth index (every count slot).
inline std::vector<int64_t> roundsByDepth(zbg::ZbG& z) {
    std::vector<int64_t> rounds(zbg::quillam::kDepths, 0);
    for (int32_t i = 0; i < zbg::quillam::kCells; ++i) rounds[static_cast<std::size_t>(i % zbg::quillam::kDepths)] += z.zQLMocc(i);
    return rounds;
}

// After a block of six decks (start depth 182, cut at 287) bet by a depth
// table by rows of 52 cards: depth index d > 0 is the round whose first card
// is 182 + d and lies in row (181 + d) / 52 + 1, depth 0 gathers rows 1 to
// 4, and every row the shoe reaches (1 to 6) has rounds, no other row.
inline void expectRoundsInTheirFirstCardsRow(zbg::ZbG& z) {
    namespace q = zbg::quillam;
    std::vector<int64_t> bySlot(q::kSlots, 0);
    for (int32_t slot = 0; slot < q::kSlots; ++slot)
        for (int32_t d = 0; d < q::kDepths; ++d) {
            const int32_t rounds = z.zQLMocc(d + q::kDepths * slot);
            bySlot[static_cast<std::size_t>(slot)] += rounds;
            if (rounds == 0) continue;
            if (d == 0)
                EXPECT_TRUE(slot >= 1 && slot <= 4) << "slot " << slot;
            else
                EXPECT_EQ(slot, (181 + d) / 52 + 1) << "depth " << d;
        }
    for (int32_t slot = 1; slot <= 6; ++slot) EXPECT_GT(bySlot[static_cast<std::size_t>(slot)], 0) << slot;
    EXPECT_EQ(bySlot[0] + bySlot[7] + bySlot[8] + bySlot[36], 0);
}

}  // namespace batch_support
