// The statistics harvest after each chunk of rounds; see chunk_harvest.h.
#include "common/run/chunk_harvest.h"

#include <algorithm>
#include <cassert>
#include <cfenv>
#include <limits>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/results/results_steps.h"
#include "engine/class/zbg_interface.h"

namespace zb {
namespace {

using namespace step;

// These extents serve both as loop bounds and as strides of the flat tables, so changing one moves
// the cells of every spot or player after the first.
constexpr int kTrueCounts = 81;
constexpr int kRunningCounts = 141;
constexpr int kDepths = 80;
constexpr int kSections = 8;
constexpr int kCountColumns = 11;
constexpr int kHandRows = 20;
constexpr int kUpCards = 10;
constexpr int kUnitRows = 56;
constexpr int kUnitPlanes = 6;
constexpr int kDrawdownBuckets = 9;
constexpr int kHourCells = 420;
constexpr int kStreakCells = 42;
constexpr int kInferenceCells = 70;
constexpr int kInferenceDrawCells = 200;
constexpr int kDealerUpCards = 10;
constexpr int kDealerTotalCells = 28;
constexpr int kCustomRules = 20;
constexpr int kBonusCountColumns = 11;
constexpr int kBonusCountStride = 16;  // steps 141 and 142 keep 16 count columns
constexpr int kBonusKinds = 9;
constexpr int kSessionCells = 56;
constexpr int kMiscPotsRead = 15;

// ---- The engine's index families ----
int trueCountIndex(int k, int j) {
    // Within a spot's block of 81 the engine counts down while the results count up: for spot 1, j
    // = 0 reads index 161 and j = 80 reads index 81.
    return kTrueCounts * k + kTrueCounts - 1 - j;
}
int runningCountIndex(int k, int j) {
    // Reversed like the true counts, in blocks of 141: for spot 2, j = 0 reads 422 and j = 140
    // reads 282.
    return kRunningCounts * k + kRunningCounts - 1 - j;
}
int floatingIndex(int k, int u, int r) {
    // The 88 is kSections * kCountColumns, 8 * 11, and must change with them. Spot 1, column 2,
    // section 3 gives 88 + 16 + 3 = 107.
    return 88 * k + kSections * u + r;
}
int depthIndex(int k, int j) {
    // Depths run the same way in the engine and in the results, so nothing is reversed here: spot
    // 1 starts at 80.
    return kDepths * k + j;
}
int handIndex(int k, int a, int b) {
    // The 200 is kHandRows * kUpCards and has to follow them; the up-card moves fastest, so spot
    // 1, row 2, column 3 is 223.
    return 200 * k + kUpCards * a + b;
}
int handColumn(int b) {
    // Moves the engine's first column to the end and the others one place down: 0 becomes 9, 1
    // becomes 0 and 9 becomes 8.
    return b == 0 ? 9 : b - 1;
}
int unitIndex(int k, int a) {
    return kUnitRows * k + a;
}

// How a getter's value is added: as it is, five times (half-units of a bet
// counted in tenths), or a fifth of it (tenths of a bet counted in half-units).
enum class Scale { One, Five, Fifth };

double scaled(std::int32_t v, Scale scale) {
    switch (scale) {
        case Scale::One:
            // The value becomes a double before any scaling, so five times 500,000,000 does not
            // overflow 32 bits, and a fifth of 7 stays 1.4 instead of being cut to 1.
            return static_cast<double>(v);
        case Scale::Five:
            return 5.0 * static_cast<double>(v);
        case Scale::Fifth:
            return static_cast<double>(v) / 5.0;
    }
    return static_cast<double>(v);
}

// A getter of one index read into a step.
struct Read {
    int step;
    // A pointer to member lets one loop read a whole list of getters, as (z_.*get)(i); it works
    // only for getters that take one index and return a 32-bit integer.
    std::int32_t (IZbG::*get)(std::int32_t);
    Scale scale;
};

// cell := cell + v, in the double precision the block keeps every cell in.
void add(double& cell, double v) {
    cell += v;
}

// A step's cells with its shape, first index fastest.
class Cells {
public:
    // Holds a view of the block's own cells, not a copy, so the block must outlive it. Two views
    // of the same step see each other's changes, which the hands-lost formulas rely on.
    Cells(ResultsBlock& block, int number, int rows, int columns = 1)
        : cells_(block.singles(number)), rows_(rows), columns_(columns) {}
    double& operator()(int i, int j = 0, int k = 0) {
        // With the default single column the second index is the player: for 81 rows, (5, 2) is 5
        // + 81 * 2 = 167. Tables with two inner dimensions pass the player third.
        const std::size_t at = static_cast<std::size_t>(i + rows_ * (j + columns_ * k));
        // Only the flattened position is checked, and only in builds that keep assertions, so i
        // and j must themselves stay inside the rows and columns or they land in another row's or
        // player's cell.
        assert(at < cells_.size());
        return cells_[at];
    }

private:
    std::span<double> cells_;
    int rows_;
    int columns_;
};

// The counterpart of Cells for the steps reached through doubles(), with two indices at most; the
// same rules on lifetime and index ranges hold.
class DoubleCells {
public:
    DoubleCells(ResultsBlock& block, int number, int rows = 1) : cells_(block.doubles(number)), rows_(rows) {}
    double& operator()(int i, int j = 0) {
        const std::size_t at = static_cast<std::size_t>(i + rows_ * j);
        assert(at < cells_.size());
        return cells_[at];
    }

private:
    std::span<double> cells_;
    int rows_;
};

// One harvest on working copies of the block and the totals.
class Harvest {
public:
    Harvest(IZbG& engine, ResultsBlock& block, PlayerSquareTotals& totals, const SpotLayout& layout,
            const HarvestSetUp& setUp)
        : z_(engine), b_(block), totals_(totals), layout_(layout), setUp_(setUp) {}

    // The order matters. roundsAndHours() sets the round count that skippedHands() needs; the
    // player sums must be cleared before playerSums() adds to them, and the true-count tables must
    // be complete by then; squareTotals() copies totals that the squares step has raised. The
    // Standard engine skips the separate reset and squares steps because trueCountTables() does
    // both for it.
    void run() {
        roundsAndHours();
        skippedHands();
        if (!standard()) resetPlayerSums();
        if (!standard()) squaresByTrueCount();
        trueCountTables();
        if (setUp_.massiveData) floatingTables();
        if (setUp_.massiveData) runningCountTables();
        if (setUp_.massiveData) depthTables();
        if (setUp_.massiveData) handTables();
        unitTables();
        if (full()) customRuleBets();
        playerSums();
        if (setUp_.massiveData) dealerStreaksDrawdownsInference();
        bonusCounts();
        sessions();
        if (full()) bonusTablesByCount();
        miscPots();
        shuffles();
        squareTotals();
    }

private:
    // The cells of each read's step, looked up once.
    std::vector<Cells> cellsOf(std::span<const Read> reads, int rows, int columns = 1) {
        std::vector<Cells> cells;
        cells.reserve(reads.size());
        // The views keep the order of the reads, so cells[n] always belongs to entry n of the list
        // it was made from.
        for (const Read& r : reads)
            cells.emplace_back(b_, r.step, rows, columns);
        return cells;
    }

    // A build can be neither Full nor Standard. It then reads every spot in play but leaves out
    // the steps reserved for the full engine, so !full() must not be taken to mean standard().
    bool full() const { return setUp_.build == EngineBuild::Full; }
    bool standard() const { return setUp_.build == EngineBuild::Standard; }

    // The spots read: every spot in play, or spot 0 of the Standard engine.
    int spotsRead() const { return standard() ? 1 : layout_.spotCount; }
    // The Standard engine never consults the layout here; its single spot belongs to player 0.
    int playerOf(int k) const { return standard() ? 0 : layout_.playerOf(k); }
    // Players whose per-player sums and streaks are kept.
    int playersKept() const { return standard() ? 1 : setUp_.players; }
    // Divides without a check, so callers test hoursKept() first. At 100 rounds an hour, 10,000
    // rounds make 100 hours.
    double perHour(double v) const { return v / setUp_.roundsPerHour; }
    bool hoursKept() const { return setUp_.roundsPerHour > 0; }

    // 1. Rounds and hours.
    void roundsAndHours() {
        // Keeps this chunk's rounds alone, while the block's cell collects the run's. The hours
        // are then worked out afresh from the run's total, so they do not gather a rounding error
        // with every chunk.
        rounds_ = z_.get_Rounds();
        add(b_.single(RoundsPlayed), rounds_);
        // Hours, not a count, stay the Single they always were.
        b_.single(HoursPlayed) = hoursKept() ? static_cast<float>(perHour(b_.single(RoundsPlayed))) : 0.0f;
    }

    // 2. Skipped hands; the rounds each player's first spot played.
    void skippedHands() {
        auto skipped = b_.singles(HandsSkippedByPlayer);
        auto played = b_.singles(RoundsPlayedByPlayer);
        for (int k = 0; k < spotsRead(); ++k) {
            const auto p = static_cast<std::size_t>(playerOf(k));
            const double v = z_.zxhndskptot1(k);
            // Skips are added for every spot, so a player with several spots gets the sum of them
            // all.
            add(skipped[p], v);
            // The rounds are credited through the player's first spot only; otherwise a player on
            // three spots would be credited three times. A chunk of 1,000 rounds with 200 skipped
            // at that spot adds 800.
            if (standard() || layout_.isFirstHand(k)) played[p] = played[p] - v + rounds_;
        }
    }

    // 3. The per-player sums are formed afresh after every chunk (the
    //    Standard engine keeps player 0's only).
    void resetPlayerSums() {
        // playerSums() adds up whole accumulated tables, not just this chunk, so old sums must go
        // first. If two chunks win 10 and 15 hands, the table holds 25; without the reset the sum
        // would become 10 + 25 = 35.
        for (int s : kPlayerSums) {
            auto cells = b_.singles(s);
            if (standard())
                cells[0] = 0.0;
            else
                std::fill(cells.begin(), cells.end(), 0.0);
        }
    }

    // 4. Sums of squares by true count, for the cells that saw a result.
    //    The full engine's figures need a positive sum of squared bets too,
    //    and a figure it cannot give is left out.
    void squaresByTrueCount() {
        DoubleCells betSquares(b_, BetSquaresByTrueCount, kTrueCounts);
        DoubleCells resultSquares(b_, ResultSquaresByTrueCount, kTrueCounts);
        Cells seatRounds(b_, SeatRoundsByTrueCount, kTrueCounts);
        for (int k = 0; k < spotsRead(); ++k) {
            const int p = playerOf(k);
            for (int j = 0; j < kTrueCounts; ++j) {
                const int i = trueCountIndex(k, j);
                // One failing cell must not cost the full engine its whole harvest, so a standard
                // exception there drops that cell only. Other builds pass it on, which ends the
                // harvest before the working copy is handed over.
                try {
                    const double n = z_.zxsttccntsqn(i);
                    // Written as a negation so that a NaN is skipped as well as zero and negative
                    // values; n <= 0 would let a NaN through into the sums.
                    if (!(n > 0)) continue;
                    const double r = z_.zxsttccntsqr(i);
                    if (full() && !(r > 0)) continue;
                    // All three figures are read before the first one is added, so a getter that
                    // throws leaves the cell out entirely instead of half updated.
                    const double h = z_.zxsttccntsqh(i);
                    add(betSquares(j, p), r);
                    add(resultSquares(j, p), n);
                    add(seatRounds(j, p), h);
                    // Hours come from spot 0 alone; adding the other spots would count the same
                    // playing time again for each of them.
                    if (k == 0 && hoursKept()) add(b_.dbl(FirstSeatHours), perHour(h));
                    // Gathers by player, over all counts and chunks, the same r that goes into the
                    // bet-squares table; squareTotals() later copies it into the block.
                    totals_[static_cast<std::size_t>(p)] += r;
                } catch (const std::exception&) {
                    if (!full()) throw;
                }
            }
        }
    }

    // 5. True-count tables, then hands lost; the Standard engine resets
    //    player 0's sums and forms its squares in the same pass.
    void trueCountTables() {
        if (standard()) resetPlayerSums();
        static constexpr Read kReads[] = {
            {HandsByTrueCount, &IZbG::zxsttccntocc, Scale::One},
            {HandsWonByTrueCount, &IZbG::zxsttccnthdw, Scale::One},
            {HandsPushedByTrueCount, &IZbG::zxsttccnthdt, Scale::One},
            {NaturalsByTrueCount, &IZbG::zxsttccntpbj, Scale::One},
            {BetByTrueCount, &IZbG::zxsttccnttub, Scale::Five},
            {MoneyByTrueCount, &IZbG::zxsttccnttwl, Scale::One},
            {SplitsByTrueCount, &IZbG::zxsttccntspl, Scale::One},
            {InitialBetByTrueCount, &IZbG::zxsttccnttubI, Scale::Five},
            {InsurancesByTrueCount, &IZbG::zxsttccntINS, Scale::One},
            {DoublesByTrueCount, &IZbG::zxsttccntDD, Scale::One},
            {InsuranceBetByTrueCount, &IZbG::zxsttccntINSub, Scale::One},
            {DoubleBetByTrueCount, &IZbG::zxsttccntDDub, Scale::One},
            {NaturalBetByTrueCount, &IZbG::zxsttccntpbjub, Scale::One},
            {SplitBetByTrueCount, &IZbG::zxsttccntsplub, Scale::One},
            {RoundsByTrueCount, &IZbG::zxsttccntRounds, Scale::One},
            {InsuranceMoneyByTrueCount, &IZbG::zxsttccntINSwl, Scale::One},
            {DoubleMoneyByTrueCount, &IZbG::zxsttccntDDwl, Scale::Fifth},
            {SplitMoneyByTrueCount, &IZbG::zxsttccntSPLwl, Scale::Fifth},
        };
        auto cells = cellsOf(kReads, kTrueCounts);
        // These are second views of cells the read list also fills, so after the inner loop they
        // show the totals including this chunk.
        Cells lost(b_, HandsLostByTrueCount, kTrueCounts);
        Cells hands(b_, HandsByTrueCount, kTrueCounts);
        Cells won(b_, HandsWonByTrueCount, kTrueCounts);
        Cells pushed(b_, HandsPushedByTrueCount, kTrueCounts);
        Cells splits(b_, SplitsByTrueCount, kTrueCounts);
        for (int k = 0; k < spotsRead(); ++k) {
            const int p = playerOf(k);
            for (int j = 0; j < kTrueCounts; ++j) {
                const int i = trueCountIndex(k, j);
                for (std::size_t n = 0; n < std::size(kReads); ++n)
                    add(cells[n](j, p), scaled((z_.*kReads[n].get)(i), kReads[n].scale));
                if (standard()) standardSquares(p, j, i);
                // Set, not added, because the terms on the right are already run totals. Each
                // split brings one more hand: 100 hands and 5 splits with 45 won and 9 pushed
                // leave 51 lost. When a player holds several spots the cell is worked out again
                // after each, and the last pass has them all.
                lost(j, p) = splits(j, p) + hands(j, p) - won(j, p) - pushed(j, p);
            }
        }
    }

    // Block 4 as the Standard engine runs it, inside the true-count pass.
    void standardSquares(int p, int j, int i) {
        // There is no try block here, so an exception from a getter ends the harvest. The squared
        // bets need not be positive either, unlike in the full engine's pass, and no test for spot
        // 0 is needed because only that spot is read.
        const double n = z_.zxsttccntsqn(i);
        if (!(n > 0)) return;
        const double r = z_.zxsttccntsqr(i);
        const double h = z_.zxsttccntsqh(i);
        add(b_.dbl(BetSquaresByTrueCount, j, p), r);
        add(b_.dbl(ResultSquaresByTrueCount, j, p), n);
        add(b_.single(SeatRoundsByTrueCount, j, p), h);
        if (hoursKept()) add(b_.dbl(FirstSeatHours), perHour(h));
        totals_[static_cast<std::size_t>(p)] += r;
    }

    // 6. Floating Advantage tables (Massive Data), then hands lost.
    void floatingTables() {
        // Every table the hands-lost formula below uses is in this list, so all of its terms are
        // up to date when the formula runs.
        static constexpr Read kReads[] = {
            {FloatingHands, &IZbG::zxsttccntoccf, Scale::One},
            {FloatingHandsWon, &IZbG::zxsttccnthdwf, Scale::One},
            {FloatingHandsPushed, &IZbG::zxsttccnthdtf, Scale::One},
            {FloatingNaturals, &IZbG::zxsttccntpbjf, Scale::One},
            {FloatingBet, &IZbG::zxsttccnttubf, Scale::Five},
            {FloatingMoney, &IZbG::zxsttccnttwlf, Scale::One},
            {FloatingSplits, &IZbG::zxsttccntsplf, Scale::One},
        };
        auto cells = cellsOf(kReads, kSections, kCountColumns);
        auto betSquares = b_.doubles(FloatingBetSquares);
        auto resultSquares = b_.doubles(FloatingResultSquares);
        auto seatRounds = b_.singles(FloatingSeatRounds);
        Cells lost(b_, FloatingHandsLost, kSections, kCountColumns);
        Cells hands(b_, FloatingHands, kSections, kCountColumns);
        Cells won(b_, FloatingHandsWon, kSections, kCountColumns);
        Cells pushed(b_, FloatingHandsPushed, kSections, kCountColumns);
        Cells splits(b_, FloatingSplits, kSections, kCountColumns);
        for (int k = 0; k < spotsRead(); ++k) {
            const int p = playerOf(k);
            for (int u = 0; u < kCountColumns; ++u)
                for (int r = 0; r < kSections; ++r) {
                    const int i = floatingIndex(k, u, r);
                    for (std::size_t n = 0; n < std::size(kReads); ++n)
                        add(cells[n](r, u, p), scaled((z_.*kReads[n].get)(i), kReads[n].scale));
                    // The squares only for the cells that saw a result.
                    const std::int32_t n = z_.zxsttccntsqnf(i);
                    if (n > 0) {
                        // The three squares tables are plain spans, so the position is worked out
                        // by hand in the order Cells uses: section fastest, then count column,
                        // then player. Section 3, column 2, player 1 is 3 + 8 * (2 + 11) = 107.
                        const std::size_t at =
                            static_cast<std::size_t>(r + kSections * (u + kCountColumns * p));
                        add(betSquares[at], 25.0 * static_cast<double>(z_.zxsttccntsqrf(i)));
                        // The count becomes a double before the multiplication: 25 times
                        // 100,000,000 is 2,500,000,000, more than 32 bits can hold.
                        add(resultSquares[at], 25.0 * static_cast<double>(n));
                        add(seatRounds[at], z_.zxsttccntsqhf(i));
                    }
                    lost(r, u, p) = splits(r, u, p) + hands(r, u, p) - won(r, u, p) - pushed(r, u, p);
                }
        }
    }

    // 7. Running-count tables (Massive Data).
    void runningCountTables() {
        static constexpr Read kFirst[] = {
            {HandsByRunningCount, &IZbG::zxstrccntocc, Scale::One},
            {HandsWonByRunningCount, &IZbG::zxstrccnthdw, Scale::One},
            {HandsPushedByRunningCount, &IZbG::zxstrccnthdt, Scale::One},
            {NaturalsByRunningCount, &IZbG::zxstrccntpbj, Scale::One},
            {BetByRunningCount, &IZbG::zxstrccnttub, Scale::Five},
            {MoneyByRunningCount, &IZbG::zxstrccnttwl, Scale::One},
            {SplitsByRunningCount, &IZbG::zxstrccntspl, Scale::One},
        };
        static constexpr Read kSecond[] = {
            {InitialBetByRunningCount, &IZbG::zxstrccnttubI, Scale::Five},
            {InsurancesByRunningCount, &IZbG::zxstrccntINS, Scale::One},
            {DoublesByRunningCount, &IZbG::zxstrccntDD, Scale::One},
            {InsuranceBetByRunningCount, &IZbG::zxstrccntINSub, Scale::One},
            {DoubleBetByRunningCount, &IZbG::zxstrccntDDub, Scale::One},
            {SplitBetByRunningCount, &IZbG::zxstrccntsplub, Scale::One},
            {InsuranceMoneyByRunningCount, &IZbG::zxstrccntINSwl, Scale::One},
            {DoubleMoneyByRunningCount, &IZbG::zxstrccntDDwl, Scale::Fifth},
            {SplitMoneyByRunningCount, &IZbG::zxstrccntSPLwl, Scale::Fifth},
            {NaturalBetByRunningCount, &IZbG::zxstrccntpbjub, Scale::One},
        };
        // The reads are split in two only around the hands-lost formula. Its four inputs are all
        // in the first list; moving one of them to the second would make the formula use a value
        // that lacks the spot being read.
        auto first = cellsOf(kFirst, kRunningCounts);
        auto second = cellsOf(kSecond, kRunningCounts);
        Cells lost(b_, HandsLostByRunningCount, kRunningCounts);
        Cells hands(b_, HandsByRunningCount, kRunningCounts);
        Cells won(b_, HandsWonByRunningCount, kRunningCounts);
        Cells pushed(b_, HandsPushedByRunningCount, kRunningCounts);
        Cells splits(b_, SplitsByRunningCount, kRunningCounts);
        for (int k = 0; k < spotsRead(); ++k) {
            const int p = playerOf(k);
            for (int j = 0; j < kRunningCounts; ++j) {
                const int i = runningCountIndex(k, j);
                for (std::size_t n = 0; n < std::size(kFirst); ++n)
                    add(first[n](j, p), scaled((z_.*kFirst[n].get)(i), kFirst[n].scale));
                lost(j, p) = splits(j, p) + hands(j, p) - won(j, p) - pushed(j, p);
                for (std::size_t n = 0; n < std::size(kSecond); ++n)
                    add(second[n](j, p), scaled((z_.*kSecond[n].get)(i), kSecond[n].scale));
            }
        }
    }

    // 8. Depth tables (Massive Data).
    void depthTables() {
        auto cardsDealt = b_.singles(CardsDealtByDepth);
        auto rounds = b_.singles(RoundsByDepth);
        // These two tables have no spot or player index, so they are read once, outside the spot
        // loop; inside it they would be added again for every spot.
        for (int j = 0; j < kDepths; ++j) {
            add(cardsDealt[static_cast<std::size_t>(j)], z_.zxstatcrddep(j));
            add(rounds[static_cast<std::size_t>(j)], z_.zxstathndocc2(j));
        }
        static constexpr Read kReads[] = {
            {MoneyByDepth, &IZbG::zxstatuwlhnd, Scale::One},
            {BetByDepth, &IZbG::zxstatbethnd, Scale::Five},
            {HandsWonByDepth, &IZbG::zxstatwindep, Scale::One},
            {HandsPushedByDepth, &IZbG::zxstattiedep, Scale::One},
            {TrueCountByDepth, &IZbG::zxstatTCdep, Scale::One},
            {RunningCountByDepth, &IZbG::zxstatRCdep, Scale::One},
            {SplitsByDepth, &IZbG::zxstatspldep, Scale::One},
            {SkippedByDepth, &IZbG::zxstatskidep, Scale::One},
            {HandsByDepth, &IZbG::zxstathndocc, Scale::One},
        };
        auto cells = cellsOf(kReads, kDepths);
        Cells lost(b_, HandsLostByDepth, kDepths);
        Cells hands(b_, HandsByDepth, kDepths);
        Cells splits(b_, SplitsByDepth, kDepths);
        Cells won(b_, HandsWonByDepth, kDepths);
        Cells pushed(b_, HandsPushedByDepth, kDepths);
        Cells skipped(b_, SkippedByDepth, kDepths);
        for (int k = 0; k < spotsRead(); ++k) {
            const int p = playerOf(k);
            for (int j = 0; j < kDepths; ++j) {
                const int i = depthIndex(k, j);
                for (std::size_t n = 0; n < std::size(kReads); ++n)
                    add(cells[n](j, p), scaled((z_.*kReads[n].get)(i), kReads[n].scale));
                // Skipped hands come off here too, unlike in the count tables: 100 hands and 4
                // splits with 40 won, 9 pushed and 10 skipped leave 45 lost.
                lost(j, p) = hands(j, p) + splits(j, p) - won(j, p) - pushed(j, p) - skipped(j, p);
            }
        }
    }

    // 9. Hand by up-card tables (Massive Data): the engine's column 0 (the
    //    ace) is the last result column.
    void handTables() {
        static constexpr Read kReads[] = {
            {MoneyByHardHand, &IZbG::zxply1tablup, Scale::One},
            {MoneyBySoftHand, &IZbG::zxply1tabdpu, Scale::One},
            {InitialBetByHardHand, &IZbG::zxply1tablupI, Scale::One},
            {InitialBetBySoftHand, &IZbG::zxply1tabdpuI, Scale::One},
            {HardHandsDealt, &IZbG::zxhtvdocctab, Scale::One},
            {SoftHandsDealt, &IZbG::zxspvdocctab, Scale::One},
            {BetByHardHand, &IZbG::zxtotunbethd, Scale::Five},
            {BetBySoftHand, &IZbG::zxtotunbetsp, Scale::Five},
            {HardHandsWon, &IZbG::zxwnbyhandtp, Scale::One},
            {SoftHandsWon, &IZbG::zxwnbyhandsp, Scale::One},
            {HardHandsPushed, &IZbG::zxpsbyhandtp, Scale::One},
            {SoftHandsPushed, &IZbG::zxpsbyhandsp, Scale::One},
        };
        auto cells = cellsOf(kReads, kUpCards, kHandRows);
        for (int k = 0; k < spotsRead(); ++k) {
            const int p = playerOf(k);
            for (int a = 0; a < kHandRows; ++a)
                for (int b = 0; b < kUpCards; ++b) {
                    // Only the destination column is remapped; the engine index keeps b as it is.
                    // For spot 0 and row 0, b = 0 reads engine cell 0 and adds it to result column
                    // 9.
                    const int i = handIndex(k, a, b);
                    for (std::size_t n = 0; n < std::size(kReads); ++n)
                        add(cells[n](handColumn(b), a, p), scaled((z_.*kReads[n].get)(i), kReads[n].scale));
                }
        }
    }

    // 10. Unit tables by bet size: planes 0, 1, 3, 4, 5 from the engine,
    //     plane 2 (hands lost) derived.
    void unitTables() {
        constexpr int kInsuranceRow = 51, kSurrenderRow = 52, kSplitRow = 53;
        Cells units(b_, BetSizeTable, kUnitPlanes, kUnitRows);
        for (int k = 0; k < spotsRead(); ++k) {
            const int p = playerOf(k);
            for (int a = 0; a < kUnitRows; ++a) {
                const int i = unitIndex(k, a);
                add(units(0, a, p), z_.zxply1tableu1(i));
                add(units(1, a, p), z_.zxply1tableu2(i));
                add(units(3, a, p), z_.zxply1tableu4(i));
                // Rows 0 to 52 count five for each engine unit, row 53 ten, and rows 54 and 55
                // twenty: a value of 3 adds 15, 30 or 60. The factor is a double, so the product
                // cannot overflow an integer.
                const double betScale = a <= kSurrenderRow ? 5.0 : (a == kSplitRow ? 10.0 : 20.0);
                add(units(4, a, p), betScale * z_.zxply1tableu5(i));
                // The money plane follows a different rule from the bet plane: only rows 51 and 52
                // are multiplied by five, and row 53 is taken as it is.
                const double moneyScale = (a == kInsuranceRow || a == kSurrenderRow) ? 5.0 : 1.0;
                add(units(5, a, p), moneyScale * z_.zxply1tableu6(i));
                // Formed from run totals and therefore assigned. Splits do not enter this one: 50
                // hands with 20 won and 5 pushed leave 25 lost.
                units(2, a, p) = units(0, a, p) - units(1, a, p) - units(3, a, p);
            }
        }
    }

    // 11. Custom bonus and side-bet bets (full engine): all seven engine
    //     spots, the spots out of play counting as player 0.
    void customRuleBets() {
        auto bets = b_.doubles(CustomRuleBets);
        auto totalBet = b_.doubles(CustomRuleTotalBet);
        DoubleCells wins(b_, CustomRuleWins, kCustomRules);
        for (int k = 0; k < kMaxSpots; ++k) {
            // Asks the layout directly, since only the full engine comes here. Several spots of
            // one player add into the same cells.
            const int p = layout_.playerOf(k);
            add(bets[static_cast<std::size_t>(p)], z_.zxxBonusNumBet(k));
            add(totalBet[static_cast<std::size_t>(p)], z_.zxxBonusTotBet(k));
            for (int rule = 0; rule < kCustomRules; ++rule)
                add(wins(rule, p), z_.zxxBonusNumWon(rule, k));
        }
    }

    // 12. Per-player sums over the true counts of the accumulated tables.
    void playerSums() {
        // Each pair names the sum first and its table second. The tables are already by player, so
        // the loop goes over players and not spots. A sum added here must also stand in
        // kPlayerSums, or it would keep growing from chunk to chunk.
        static constexpr std::pair<int, int> kSums[] = {
            {HandsWonByPlayer, HandsWonByTrueCount},   {SplitsByPlayer, SplitsByTrueCount},
            {HandsLostByPlayer, HandsLostByTrueCount}, {HandsPushedByPlayer, HandsPushedByTrueCount},
            {MoneyByPlayer, MoneyByTrueCount},         {BetByPlayer, BetByTrueCount},
        };
        for (int q = 0; q < playersKept(); ++q)
            for (int j = 0; j < kTrueCounts; ++j) {
                for (const auto& [sum, table] : kSums)
                    add(b_.singles(sum)[static_cast<std::size_t>(q)], b_.single(table, j, q));
                // Each cell counted twice.
                const double initial = b_.single(InitialBetByTrueCount, j, q);
                add(b_.singles(InitialBetByPlayer)[static_cast<std::size_t>(q)], initial + initial);
            }
    }

    // 13. Dealer totals, streaks, drawdowns and the inference tables
    //     (Massive Data). The streak getters count by the engine's player
    //     number, which after a move is the place the player sits at.
    void dealerStreaksDrawdownsInference() {
        // The dealer's table has no player index and is read once for the whole chunk.
        Cells dealer(b_, DealerTotals, kDealerUpCards);
        for (int a = 0; a < kDealerUpCards; ++a)
            for (int t = 0; t < kDealerTotalCells; ++t)
                add(dealer(a, t), z_.zzxDealerTotals(a, t));

        auto hourResults = b_.longs(HourResults);
        for (int q = 0; q < playersKept(); ++q) {
            // The engine is asked by place q, but the cells belong to the player c who sits there.
            // Using q for both would credit a moved player's results to someone else.
            const int c = standard() ? 0 : layout_.playerAtPlace(q);
            for (int j = 0; j < kHourCells; ++j) {
                auto& cell = hourResults[static_cast<std::size_t>(j + kHourCells * c)];
                // Added in 64 bits so that the range test sees the true sum: 2,147,483,000 + 1,000
                // is 2,147,484,000, above the limit of 2,147,483,647. Done in 32 bits, the
                // overflow would happen before it could be noticed.
                const std::int64_t sum = static_cast<std::int64_t>(cell) + z_.zxstreakunhr(j, q);
                // Throwing here leaves the caller's block as it was, because the harvest writes to
                // a working copy. The message adds one to c, which counts from zero.
                if (sum > std::numeric_limits<std::int32_t>::max() ||
                    sum < std::numeric_limits<std::int32_t>::min())
                    throw HarvestOverflow("The hourly results of player " + std::to_string(c + 1) +
                                          " no longer fit their table.");
                cell = static_cast<std::int32_t>(sum);
            }
        }
        Cells hours(b_, HourStreaks, kStreakCells);
        Cells hands(b_, HandStreaks, kStreakCells);
        for (int q = 0; q < playersKept(); ++q) {
            const int c = standard() ? 0 : layout_.playerAtPlace(q);
            for (int j = 0; j < kStreakCells; ++j) {
                add(hours(j, c), z_.zxstreakhurs(j, q));
                add(hands(j, c), z_.zxstreakhnds(j, q));
            }
        }
        Cells drawdowns(b_, DrawdownsBySize, kDrawdownBuckets);
        // Drawdowns are read by spot and not by place, so they go through playerOf() and the spots
        // of one player add up.
        for (int k = 0; k < spotsRead(); ++k) {
            const int p = playerOf(k);
            for (int j = 0; j < kDrawdownBuckets; ++j)
                add(drawdowns(j, p), z_.zxplymdeutab(j, k));
        }
        struct InferenceRead {
            int step;
            std::int32_t (IZbG::*get)(std::int32_t);
            // The inference tables come in two lengths, so each entry carries its own, which must
            // not exceed the size of its step: the span is indexed without a check.
            int cells;
        };
        static constexpr InferenceRead kInference[] = {
            {InferenceByHandLength, &IZbG::zxinf, kInferenceCells},
            {InferenceByHandLengthN, &IZbG::zxinfn, kInferenceCells},
            {InferenceByHandLengthU, &IZbG::zxinfu, kInferenceCells},
            {InferenceByDraw, &IZbG::zxinfb, kInferenceDrawCells},
            {InferenceByDrawN, &IZbG::zxinfnb, kInferenceDrawCells},
            {InferenceByDrawU, &IZbG::zxinfub, kInferenceDrawCells},
        };
        for (const InferenceRead& r : kInference) {
            auto cells = b_.doubles(r.step);
            for (int j = 0; j < r.cells; ++j)
                add(cells[static_cast<std::size_t>(j)], (z_.*r.get)(j));
        }
    }

    // 14. Fixed bonus counts and amounts: by player, or by the Standard
    //     engine's seat.
    void bonusCounts() {
        // The Standard engine reads one spot for the count tables but all the seats here, and each
        // seat has its own cell. In other builds the spots of one player share a cell.
        const int spots = standard() ? kMaxSpots : layout_.spotCount;
        for (int k = 0; k < spots; ++k) {
            const auto cell = static_cast<std::size_t>(standard() ? k : layout_.playerOf(k));
            add(b_.doubles(BonusCount1)[cell], z_.zxBonusN1(k));
            add(b_.doubles(BonusCount2)[cell], z_.zxBonusN2(k));
            add(b_.doubles(BonusCount3)[cell], z_.zxBonusN3(k));
            // Dividing by 5.0 rather than 5 keeps the fraction: 12 adds 2.4, not 2.
            add(b_.doubles(BonusUnits1)[cell], z_.zxBonusU1(k) / 5.0);
            add(b_.doubles(BonusUnits2)[cell], z_.zxBonusU2(k) / 5.0);
            add(b_.doubles(BonusUnits3)[cell], z_.zxBonusU3(k) / 5.0);
        }
    }

    // 15. Sessions, by home spot (not by player); the Multi-Tracking and
    //     Standard engines report all seven seats.
    void sessions() {
        const int spots = full() ? layout_.spotCount : kMaxSpots;
        for (int k = 0; k < spots; ++k) {
            // Uses the home spot where the bonus counts use the player, so two spots of one player
            // keep separate session figures.
            const auto cell = static_cast<std::size_t>(standard() ? k : layout_.homeOf(k));
            add(b_.doubles(SessionsWon)[cell], z_.zSessWon(k));
            add(b_.doubles(SessionsLost)[cell], z_.zSessLost(k));
            add(b_.doubles(SessionsAtTarget)[cell], z_.zSessTarget(k));
            add(b_.doubles(SessionsPlayed)[cell], z_.zSessNum(k));
            add(b_.doubles(SessionsBankrupt)[cell], z_.zSessBankrupt(k));
        }
        auto deviations = b_.doubles(SessionDeviations);
        auto means = b_.doubles(SessionMeans);
        // Both tables cover all spots together. They are added up chunk after chunk like the
        // counts, so a cell holds a sum over the chunks and not an average.
        for (int j = 0; j < kSessionCells; ++j) {
            add(deviations[static_cast<std::size_t>(j)], z_.zSessSD(j));
            add(means[static_cast<std::size_t>(j)], z_.zSessMean(j));
        }
    }

    // 16. Custom bonus tables by count (full engine). The engine's third
    //     index counts down: its 80 lands in cell 0.
    void bonusTablesByCount() {
        // Players lie 16 cells apart although only 11 columns are filled: player 1 starts at cell
        // 16, and cells 11 to 15 are left alone. Using the column count as the stride would mix
        // the players' figures.
        Cells wins(b_, BonusWinsByCount, kBonusCountStride);
        Cells units(b_, BonusUnitsByCount, kBonusCountStride);
        for (int k = 0; k < spotsRead(); ++k) {
            const int p = playerOf(k);
            for (int u = 0; u < kBonusCountColumns; ++u) {
                add(wins(u, p), z_.zyBonusN(u, k));
                add(units(u, p), z_.zyBonusU(u, k) / 5.0);
            }
        }
        auto tableA = b_.singles(CustomBonusWinsLow);
        auto tableB = b_.singles(CustomBonusUnitsLow);
        auto tableC = b_.singles(CustomBonusWins2Low);
        for (int k = 0; k < spotsRead(); ++k) {
            const int p = playerOf(k);
            for (int a = 0; a < kBonusKinds; ++a)
                for (int t = 0; t < kTrueCounts; ++t) {
                    const auto at = static_cast<std::size_t>(bonusCell(a, p, t));
                    // Only the engine's index is turned round: t = 30 reads column 50. The engine
                    // is asked by spot k while the cell is chosen by player p, so a player's spots
                    // add together.
                    const int engineColumn = kTrueCounts - 1 - t;
                    add(tableC[at], z_.zzBonusN2(a, k, engineColumn));
                    add(tableA[at], z_.zzBonusN(a, k, engineColumn));
                    add(tableB[at], z_.zzBonusU(a, k, engineColumn));
                }
        }
    }

    // 17. Miscellaneous pots: dealer errors, shuffles, back-counting, rebates.
    void miscPots() {
        auto pots = b_.doubles(MiscPots);
        // Only the first 15 pots are read; the loop leaves any later cells of the step as they
        // were.
        for (int j = 0; j < kMiscPotsRead; ++j)
            add(pots[static_cast<std::size_t>(j)], z_.zMiscPots(j));
    }

    // 18. Shuffles: the last chunk's count, and the run's total.
    void shuffles() {
        // The order counts, because the total is raised from the cell just written. After chunks
        // of 500 and 480 shuffles the first cell holds 480 and the total 980.
        b_.single(ShufflesLastChunk) = z_.get_xnumshuffle();
        add(b_.dbl(ShufflesTotal), b_.single(ShufflesLastChunk));
    }

    // 19. The run's squared-result totals.
    void squareTotals() {
        // Copied over, not added, since the totals already span the whole run; adding would count
        // earlier chunks again. The squares step must have run by now, or this chunk would be
        // absent.
        auto cells = b_.doubles(BetSquaresByPlayer);
        const int count = standard() ? kMaxSpots : layout_.spotCount;
        for (int i = 0; i < count; ++i)
            cells[static_cast<std::size_t>(i)] = totals_[static_cast<std::size_t>(i)];
    }

    // Must name exactly the sums that playerSums() fills: the six of its pair list and the initial
    // bet, which it adds separately.
    static constexpr int kPlayerSums[] = {SplitsByPlayer,      HandsWonByPlayer, HandsLostByPlayer,
                                          HandsPushedByPlayer, MoneyByPlayer,    BetByPlayer,
                                          InitialBetByPlayer};

    // A harvest owns none of these and writes straight through the references. Keeping or dropping
    // the result is up to the two callers below, which pass in working copies.
    IZbG& z_;
    ResultsBlock& b_;
    PlayerSquareTotals& totals_;
    const SpotLayout& layout_;
    const HarvestSetUp& setUp_;
    // This chunk's rounds, zero until roundsAndHours() has run.
    double rounds_ = 0;
};

}  // namespace

// Speed, the Massive Data switch and the number of players come from the saved set-up, while the
// layout comes from the current one. A player count of 0 is raised to 1, so that player 0's sums
// are always kept.
RunHarvest::RunHarvest(EngineBuild build, const SetupPair& saved, const SetupPair& current)
    : setUp_{build, saved.sim.RoundsPerHour, saved.sim.MassiveData != 0,
             std::max<int>(saved.sim.PlayersChar, 1)} {
    // For a build that does not play every spot the layout keeps its default.
    if (playsEverySpot(build)) layout_ = layOutSpots(current.sim.PlayersChar, current.seat.SeatHands);
}

void RunHarvest::add(IZbG& engine, ResultsBlock& block, bool finiteOnly) {
    // The floating-point flags of this chunk alone, the caller's put back
    // however the harvest ends.
    struct FloatFlags {
        explicit FloatFlags(bool on) : on_(on) {
            // Saves the caller's floating-point environment, clears the flags and stops exceptions
            // from trapping, so a flag seen later was raised after this point.
            if (on_) std::feholdexcept(&saved_);
        }
        ~FloatFlags() {
            // Puts the saved environment back whole, so flags raised by the harvest do not reach
            // the caller. As a destructor it also runs when the harvest throws.
            if (on_) std::fesetenv(&saved_);
        }
        bool notFinite() const {
            // The flags stay up once raised, so one test after the harvest covers all its steps.
            // Inexact and underflow are left out, since ordinary rounding raises the former.
            return on_ && std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) != 0;
        }
        bool on_;
        std::fenv_t saved_{};
    };
    // Everything is added to copies of the block and the totals, so any exception below leaves
    // both as the last good chunk made them and the caller never sees half a chunk.
    work_ = block;
    PlayerSquareTotals workTotals = totals_;
    {
        // Has to be built before the harvest starts; the inner braces end its life, and so restore
        // the environment, before the results are handed over.
        const FloatFlags flags(finiteOnly);
        Harvest(engine, work_, workTotals, layout_, setUp_).run();
        // Throws before the swap, so the whole chunk is refused and not just the statistic that
        // failed.
        if (flags.notFinite()) throw HarvestNotFinite("a statistic overflowed or could not be computed");
    }
    // Reached only after a complete harvest. The old contents end up in work_, where the next call
    // overwrites them.
    std::swap(block, work_);
    totals_ = workTotals;
}

// Follows the same rule of all or nothing as RunHarvest::add, but on totals and a layout the
// caller keeps, and without testing the floating-point flags.
void HarvestChunkStatistics(IZbG& engine, ResultsBlock& block, PlayerSquareTotals& totals,
                            const SpotLayout& layout, const HarvestSetUp& setUp) {
    ResultsBlock work = block;
    PlayerSquareTotals workTotals = totals;
    Harvest(engine, work, workTotals, layout, setUp).run();
    block = std::move(work);
    totals = workTotals;
}

}  // namespace zb
