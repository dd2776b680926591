// The part of the engine object that only the batch builds hold: the batch
// tables of the call, the count slots' geometry that NewSim fixes, the shoe
// geometry of the call, and the replay of a shoe after the tracked player's
// first ace split with the shoe position it starts again from.
//
// Fixed-size and trivially copyable; the round code reads and writes it only
// under `if constexpr (kBuild.batchTables)`.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/quillam/batch_tables.h"
#include "engine/quillam/depth_betting.h"

namespace zbg {
inline namespace ZBG_NS {
namespace quillam {

// Where a round started, as the replay's second pass starts again from it:
// the card pointer, the round of the shoe, the counts, the once-per-shoe
// marks, the back-counting state and the block's round counter.
struct SavedShoePosition {
    int32_t nextCard = 0;
    int32_t shoeRound = 0;
    int32_t runCount = 0;
    int32_t sideCount = 0;
    int32_t cardCount = 0;
    int32_t acesSeen = 0;
    int32_t tensSeen = 0;
    std::array<int32_t, 2> easyAddDone{};
    int32_t countingStopped = 0;
    int32_t wongState = 0;
    int32_t blockRounds = 0;
};

// Where a round of the several-seat build started, as the replay's second
// pass starts again from it: the card pointer, the round of the shoe, where
// the last round's cards start, the block's round counter, the rounds of a
// search for a new table still to be sat out after the round, the Big
// Player's call, and every seat's counts at the last round's start and now,
// its back-counting state and its last result (which its exit rules read).
struct SeatsPosition {
    static constexpr int kSeats = 7;
    int32_t nextCard = 0;
    int32_t shoeRound = 0;
    int32_t countedFrom = 0;
    int32_t blockRounds = 0;
    int32_t searchRoundsLeft = 0;
    int32_t bigPlayer = 0;
    std::array<int32_t, kSeats> runCount{}, roundStartCount{}, sideCount{}, roundStartSide{}, aces{},
        roundStartAces{}, tens{}, roundStartTens{}, cardCount{}, roundStartCardCount{}, wongState{}, lastResult{};
};

// The player's second hand (the several-seat build), from the betting
// strategy of the batch: mode 0 always one hand, 1 always two, 2 two hands
// from a count on; the threshold in force (99 one hand, -99 two hands) and
// the count of the record.
struct SecondHand {
    int32_t mode = 0;
    int32_t threshold = 99;
    int32_t count = 0;
};

struct BatchState {
    BatchTables tables;
    // The count slots (set by NewSim): QLMLow is the lowest count index with
    // a slot of its own, QLMHigh = QLMLow + 35, QLMBase = QLMLow - 1.
    int32_t QLMLow = 0;
    int32_t QLMHigh = kSlotSpan;
    int32_t QLMBase = -1;
    // The shoe of the call: its start depth and its fixed cut.
    ShoeGeometry geometry;
    Replay replay = Replay::None;
    // The rules' own resplitting of aces, put back after a second pass.
    int32_t resplitAcesAsSet = 0;
    SavedShoePosition saved;
    // The several-seat build: its saved position, the second hand, and the
    // depth index of the round being played.
    SeatsPosition seats;
    SecondHand secondHand;
    int32_t roundDepth = 0;
    // The first card of the round being played (the several-seat build),
    // which picks its depth row under depth betting.
    int32_t roundStart = 0;
    // Depth betting: the slots read from the depth-betting table.
    DepthBetting depth;
    // The several-seat build's search for the lowest count worth playing:
    // each seat's results of the rounds that began within the start depth,
    // by count index + 81 x seat, since the run was set up.
    std::array<int32_t, 81 * SeatsPosition::kSeats> startDepthWin{};

    // A batch's first pass: the rounds it recorded, whose
    // adjustments wait until the second pass is known to be needed, and
    // whether it is (a split ace drew an ace the rules did not let it
    // resplit, or more rounds than are kept).
    struct FirstPassRound {
        int32_t cell = 0, result = 0;
    };
    static constexpr int32_t kFirstPassRounds = 512;
    std::array<FirstPassRound, kFirstPassRounds> firstPassRounds{};
    int32_t firstPassCount = 0;
    bool secondPassNeeded = false;

    // The tracked player splits aces: the first time in a shoe, the rest of
    // the shoe will be played a second time with aces resplit.
    void noteAceSplit() {
        if (replay != Replay::None) return;
        replay = Replay::FirstPass;
        firstPassCount = 0;
        secondPassNeeded = false;
    }

    // One cell of the tracked player's round. A second pass's round goes to
    // the adjustments, any other to the game as set. A first pass's round
    // leaves the game with aces resplit only if the second pass is played:
    // it is kept until the shoe's end (past the rounds kept, it leaves at
    // once, and the second pass is then played).
    void recordCell(int32_t cell, int32_t result) {
        if (replay != Replay::FirstPass) {
            tables.add(cell, result, replay == Replay::SecondPass);
            return;
        }
        tables.add(cell, result, false);
        if (firstPassCount < kFirstPassRounds) {
            firstPassRounds[static_cast<std::size_t>(firstPassCount++)] = {cell, result};
            return;
        }
        tables.takeOutOfResplitGame(cell, result);
        secondPassNeeded = true;
    }

    // The first pass's kept rounds leave the game with aces resplit: its
    // second pass is played.
    void takeFirstPassOut() {
        for (int32_t k = 0; k < firstPassCount; ++k) {
            const auto& round = firstPassRounds[static_cast<std::size_t>(k)];
            tables.takeOutOfResplitGame(round.cell, round.result);
        }
        firstPassCount = 0;
    }

    // The count slot of a round whose first card is at `position`.
    int32_t slotOf(int32_t countIndex, int32_t position) const {
        if (depth.on) return depth.countSlot(position, countIndex);
        return countSlot(countIndex, QLMLow);
    }

    // The first cell of the row of a round whose first card is at
    // `position`, with count index `countIndex` (0..80): kDepths times its
    // count slot, read from the rows the lowest slot fixed.
    int32_t rowOf(int32_t countIndex, int32_t position) const {
        if (depth.on) return kDepths * depth.countSlot(position, countIndex);
        return rowOfCount[std::min<uint32_t>(static_cast<uint32_t>(countIndex), kLastCountIndex)];
    }

    void setLowestSlot(int32_t low) {
        QLMLow = low;
        QLMHigh = low + kSlotSpan;
        QLMBase = low - 1;
        rowOfCount = rowsFrom(low);
    }

    // The first cell of each count index's row, from the lowest slot.
    static constexpr std::array<int32_t, kLastCountIndex + 1> rowsFrom(int32_t low) {
        std::array<int32_t, kLastCountIndex + 1> rows{};
        for (int32_t c = 0; c <= kLastCountIndex; ++c)
            rows[static_cast<std::size_t>(c)] = kDepths * countSlot(c, low);
        return rows;
    }
    std::array<int32_t, kLastCountIndex + 1> rowOfCount = rowsFrom(0);
};

}  // namespace quillam
}  // namespace ZBG_NS
}  // namespace zbg
