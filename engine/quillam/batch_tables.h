// The batch builds' own part of the engine: the batch tables that record
// every round of the tracked player by count slot and depth, the shoe
// geometry of a batch (start depth and cut by shoe size), and the replay of
// the rest of a shoe with aces resplit after the first ace split.
//
// The round code calls these under `if constexpr (kBuild.batchTables)`; the
// deal, the play and the settlement stay the round's own. Everything here is
// fixed-size and inline: a round's recording is one index computation and
// three additions per table group, no allocation, no division.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "common/records/quillam_table_record.h"
#include "engine/class/build_traits.h"
#include "engine/setup/shoe_decks.h"

namespace zbg {
inline namespace ZBG_NS {
namespace quillam {

inline constexpr int32_t kDepths = 105;                // depth indexes 0..104
inline constexpr int32_t kSlots = 37;                  // count slots 0..36
inline constexpr int32_t kCells = kDepths * kSlots;    // 3,885
inline constexpr int32_t kSkipDepths = 261;            // the skipped rounds by depth index
inline constexpr int32_t kTopSlotOffset = 36 * kDepths;  // QLMTopSlotOffset: the first cell of slot 36
inline constexpr int32_t kLastDepth = kDepths - 1;
inline constexpr int32_t kLastSlot = kSlots - 1;
// A single-deck round is also recorded by its round number since the
// shuffle, at depth index 30 + round, the round held to 74 so that the
// index stays in the table (a single deck cut at 47 deals a dozen rounds).
inline constexpr int32_t kRoundDepthBase = 30;
inline constexpr int32_t kLastShoeRound = kLastDepth - kRoundDepthBase;
// Count slots 1..35 hold one count index each: QLMHigh = QLMLow + 35.
inline constexpr int32_t kSlotSpan = 35;

static_assert(kCells == zb::quillam_file::kCells && kSkipDepths == zb::quillam_file::kSkipDepths,
              "the batch tables are written as they are into the batch table file");

// The count slot of count index c (0..80): 0 below QLMLow, c - QLMBase from
// QLMLow to QLMHigh, 36 above.
inline constexpr int32_t countSlot(int32_t c, int32_t low) {
    const int32_t high = low + kSlotSpan;
    if (c < low) return 0;
    if (c > high) return kLastSlot;
    return c - (low - 1);
}

// Where a batch shoe starts counting depth and where it is cut: a fixed cut
// position by shoe size that replaces the set-up's for the batch.
struct ShoeGeometry {
    int32_t startDepth = 0;  // S: depth index = card position - S, at least 0
    int32_t cut = 0;         // reshuffle when the next card position reaches it
};

// The cut never comes before the fifth card, as the set-up's cut does not.
inline constexpr int32_t kEarliestCut = 5;

// The geometry of a shoe of one to eight full decks. `hands` is the number of
// hands dealt at the table (a single deck is cut earlier the more hands
// there are).
inline constexpr ShoeGeometry fullShoeGeometry(int32_t decks, int32_t hands) {
    switch (decks) {
        case 1:
            return {26, 52 - std::min<int32_t>(12, 3 * hands + 2)};
        case 2:
            return {52, 79};
        case 3:
            return {104, 131};
        case 4:
            return {130, 183};
        case 5:
            return {182, 235};
        case 6:
            return {182, 287};
        case 7:
            return {234, 339};
        default:
            return {260, 365};
    }
}

// The geometry of a shoe of `cards` cards. A shoe with cards taken out or
// added is measured from its own end: its start depth and its cut lie as
// many cards before its last card as they do in the full shoe of as many
// decks (`decksOfShoe`), so that as many of its cards are dealt between the
// start depth and the cut and as many stay behind the cut. Held to a start
// depth of 0 or more and a cut at the fifth card or later.
inline constexpr ShoeGeometry shoeGeometry(int32_t cards, int32_t hands) {
    const int32_t decks = decksOfShoe(cards);
    const ShoeGeometry full = fullShoeGeometry(decks, hands);
    const int32_t missing = 52 * decks - cards;
    return {std::max<int32_t>(full.startDepth - missing, 0),
            std::max<int32_t>(full.cut - missing, kEarliestCut)};
}

// The depth index of a round that starts with the next card at `position`.
// Held to the tables' last column: a round can start beyond the cut only when
// the shuffle waits for both the cut and the round limit.
inline int32_t depthIndex(int32_t position, int32_t startDepth) {
    return std::clamp<int32_t>(position - startDepth, 0, kLastDepth);
}

// The second depth index of a single-deck round: its round number since the
// shuffle (0 for the first), at most 74.
inline int32_t roundDepthIndex(int32_t shoeRound) {
    return kRoundDepthBase + std::clamp<int32_t>(shoeRound, 0, kLastShoeRound);
}

// The replay of the rest of a shoe: none; the first pass after the tracked
// player's first ace split; the second pass, with aces resplit.
enum class Replay : int32_t { None = 0, FirstPass = 1, SecondPass = 2 };

// The sums of one game by cell: the results, their squares and the rounds.
struct GameSums {
    std::array<int32_t, kCells> wlsq{};
    std::array<int32_t, kCells> occ{};
    std::array<int32_t, kCells> wl{};
};

// The seven tables of one call: the game as set (QLMwlsq, QLMocc, QLMwl),
// the three adjustment tables that turn it into the game with aces resplit
// (the getters with the suffix RSA add them), and the skipped rounds. The
// two games lie side by side so that a round picks its game by index.
struct BatchTables {
    static constexpr std::size_t kAsSet = 0;
    static constexpr std::size_t kResplitAdjustment = 1;
    std::array<GameSums, 2> games{};
    std::array<int32_t, kSkipDepths> QLMSkip{};

    auto& QLMwlsq() { return games[kAsSet].wlsq; }
    auto& QLMocc() { return games[kAsSet].occ; }
    auto& QLMwl() { return games[kAsSet].wl; }
    auto& QLMwlsqRSAdj() { return games[kResplitAdjustment].wlsq; }
    auto& QLMoccRSAdj() { return games[kResplitAdjustment].occ; }
    auto& QLMwlRSAdj() { return games[kResplitAdjustment].wl; }
    const auto& QLMwlsq() const { return games[kAsSet].wlsq; }
    const auto& QLMocc() const { return games[kAsSet].occ; }
    const auto& QLMwl() const { return games[kAsSet].wl; }
    const auto& QLMwlsqRSAdj() const { return games[kResplitAdjustment].wlsq; }
    const auto& QLMoccRSAdj() const { return games[kResplitAdjustment].occ; }
    const auto& QLMwlRSAdj() const { return games[kResplitAdjustment].wl; }

    // Every cell to 0, in place.
    void clear() {
        for (auto& game : games) {
            game.wlsq.fill(0);
            game.occ.fill(0);
            game.wl.fill(0);
        }
        QLMSkip.fill(0);
    }

    // One round's result (tenths of a one-unit stake) at `cell`, in the game
    // as set or, for a round of a second pass, in the adjustments. The game is
    // picked by index, not branched to: a round learns only at run time which
    // pass it belongs to. The sums wrap as 32-bit integers do.
    void add(int32_t cell, int32_t result, bool secondPass) {
        GameSums& game = games[secondPass ? kResplitAdjustment : kAsSet];
        const auto u = static_cast<uint32_t>(result);
        game.wl[cell] = wrapAdd(game.wl[cell], result);
        game.wlsq[cell] = wrapAdd(game.wlsq[cell], static_cast<int32_t>(u * u));
        game.occ[cell] = wrapAdd(game.occ[cell], 1);
    }

    // One round's result at `cell`, by the replay pass it was played in: a
    // first pass's round enters the game as set and leaves the game with
    // aces resplit at once.
    void record(int32_t cell, int32_t result, Replay pass) {
        add(cell, result, pass == Replay::SecondPass);
        if (pass == Replay::FirstPass) takeOutOfResplitGame(cell, result);
    }

    // A round recorded in the game as set that the second pass replays: it
    // leaves the game with aces resplit (as a first-pass round does).
    void takeOutOfResplitGame(int32_t cell, int32_t result) {
        const auto u = static_cast<uint32_t>(result);
        GameSums& adjustment = games[kResplitAdjustment];
        adjustment.wl[cell] = wrapAdd(adjustment.wl[cell], -result);
        adjustment.wlsq[cell] = wrapAdd(adjustment.wlsq[cell], -static_cast<int32_t>(u * u));
        adjustment.occ[cell] = wrapAdd(adjustment.occ[cell], -1);
    }

    static int32_t wrapAdd(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    }
};

}  // namespace quillam
}  // namespace ZBG_NS
}  // namespace zbg
