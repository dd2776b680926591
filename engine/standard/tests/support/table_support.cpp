// Hand-made engine objects for the tests of the Standard round's table.
#include "engine/standard/tests/support/table_support.h"

#include "engine/standard/tests/support/frame_support.h"
#include "engine/tests/fixtures/fixtures.h"

namespace zbtab {

namespace {

// Puts an engine into a known state so that a test can work out a round by hand. makeTable seats
// the players, fixes the count, sets the rules and writes the chart through pokeChart. A test may
// then change single settings, with fillCells or setTrueCount for example, stack the cards and
// play with the input from seatedInput. Each helper writes straight into the engine's own records,
// so the last write wins and changes must follow makeTable.
std::int16_t yes(bool b) { return b ? kAlways : kNever; }

bool standsOn(zbfix::Play p) { return p == zbfix::Play::Stand || p == zbfix::Play::DoubleOrStand; }
bool doublesOn(zbfix::Play p) { return p == zbfix::Play::DoubleOrHit || p == zbfix::Play::DoubleOrStand; }

}  // namespace

// Gives every cell a default first, stand and never act, so that slots the chart loops do not
// reach hold a defined entry. The chart then overwrites its own cells: up card 10 with a hard 16
// goes to cell 30 * 9 + 16 = 286.
void pokeChart(zbg::ZbG& g) {
    auto& run = g.run;
    for (int i = 0; i < zbg::kIndexTableSize; ++i) {
        run.HardStandCells[i] = run.SplitStandCells[i] = run.SoftStandCells[i] = kAlways;
        run.HardDoubleCells[i] = run.SoftDoubleCells[i] = run.SplitCells[i] = kNever;
        run.SurrenderCells[i] = run.DoubleSurrenderCells[i] = kNever;
    }
    for (int up = 1; up <= 10; ++up) {
        for (int t = 4; t <= 21; ++t) {
            const zbfix::Play p = zbfix::chartHard(t, up);
            // DoubleOrStand counts as standing and DoubleOrHit does not, so the stand cell also
            // settles the hand when doubling is not open to it.
            run.HardStandCells[cellOf(up, t)] = run.SplitStandCells[cellOf(up, t)] = yes(standsOn(p));
            run.HardDoubleCells[cellOf(up, t)] = yes(doublesOn(p));
        }
        // Soft totals 12..21 sit at slots 2..11 (the ace counted 1).
        for (int t = 2; t <= 11; ++t) {
            const zbfix::Play p = zbfix::chartSoft(t + 10, up);
            run.SoftStandCells[cellOf(up, t)] = yes(standsOn(p));
            run.SoftDoubleCells[cellOf(up, t)] = yes(doublesOn(p));
        }
        for (int v = 1; v <= 10; ++v) run.SplitCells[cellOf(up, v)] = yes(zbfix::chartPair(v, up) == zbfix::Play::Split);
    }
    for (int& cell : run.InsuranceCells) cell = 9995;
}

void fillCells(std::int16_t (&cells)[zbg::kIndexTableSize], std::int16_t entry) {
    for (auto& c : cells) c = entry;
}

// The true-count cells are bytes, so an index outside 0 to 255 would wrap there but not in the
// insurance table or the round's count. Only the first block of each table is written.
void setTrueCount(zbg::ZbG& g, int index) {
    for (auto& row : g.setup.TrueCountTable[0])
        for (auto& cell : row) cell = static_cast<std::uint8_t>(index);
    for (auto& row : g.setup.InsuranceTcTable[0])
        for (auto& cell : row) cell = index;
    g.play.RoundCount[0] = index;
}

std::unique_ptr<zbg::ZbG> makeTable(int players, int seat) {
    auto z = zbstd::makeEngine(1);
    zbg::ZbG& g = *z;
    zbstd::seatPlayers(g, players, seat);
    setTrueCount(g, kZeroCount);
    // Game R1.
    auto& s = g.setup;
    s.DealerStandTotal = 17;
    s.DealerHitTotal = 16;
    // Soft 17 with its ace counted as 1 is 7.
    s.DealerSoftStand = 7;
    s.BustTotal = 21;
    // In tenths of the bet: 15 is 1.5 bets, the 3 to 2 of the rules.
    s.NaturalPayout = 15;
    s.DoubleAfterSplit = -1;
    s.ResplitLimit = 3;
    s.DoubleCardLimit = 2;
    s.DrawToSplitAces = 0;
    g.run.PeekOnAce = g.run.PeekOnTen = -1;
    g.run.SurrenderMinimum = 99;
    g.run.SubStrategyCount[0] = 1;
    // A plane is 10 up cards of 30 slots, 300 cells, so the last cell of six planes is 1799.
    g.run.IndexTableLast = 6 * 300 - 1;
    g.standard.PlaneWidth = 300;
    pokeChart(g);
    g.play.UnseenCards[0] = 1;
    return z;
}

void stack(zbg::ZbG& g, std::initializer_list<int> cards) {
    zbstd::stackShoe(g, 1, cards);
    g.run.NextCard = 1;
    g.standard.RoundStartPos = 1;
}

// The next card and the round's start must move together, or the round would begin at one position
// and deal from another.
void stackAt(zbg::ZbG& g, int position, std::initializer_list<int> cards) {
    zbstd::stackShoe(g, position, cards);
    g.run.NextCard = position;
    g.standard.RoundStartPos = position;
}

zbg::standard::RoundInput seatedInput(int bet) {
    zbg::standard::RoundInput in;
    in.seated = true;
    in.bet = bet;
    // The value of kZeroCount written out; the two must change together to keep this input at the
    // count makeTable sets.
    in.ti = 40;
    in.ri = 70;
    in.di = 0;
    in.bi = bet - 1;
    in.fi = -1;
    return in;
}

}  // namespace zbtab
