// Randomly drawn house rules, each played on every engine build that accepts
// them (loaded by name, driven through the engine interface alone) against
// the exact calculator's figure for the same game: one seat betting one unit
// flat with the chart (and its surrender cells where the rules surrender),
// every round dealt from a freshly shuffled full shoe. Each build's mean lies
// within 3 standard errors of the exact figure, and builds that deal the
// same cards for a seed agree to the digit.
//
// Drawn: 1 to 8 decks, hit or stand on soft 17, doubling after splits, the
// peek (under an ace and a ten, under an ace only, none) or no hole card with
// what a natural found after play takes, late surrender or early surrender
// against a ten, early surrender against an ace, 2 to 4 split hands, resplit
// aces, drawing to split aces, a natural paying 3 to 2 or 6 to 5. A hole card
// the dealer does not look under is valued as the calculator values a peek
// (see calc::rulesOf): a natural found after play takes the first bet only
// and refuses a late surrender. Left out, as the calculator does not value
// them: the card bonuses and the custom rules (their automatic win among
// them).
//
// A failure names its rule set and its seed; ZB_SWEEP_ONLY=<n> plays rule
// set n alone, ZB_SWEEP_SETUPS and ZB_SWEEP_BLOCKS widen or narrow the sweep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/records/file_io.h"
#include "common/records/play_strategy_record.h"
#include "engine/builds/build_support.h"
#include "engine/tests/fixtures/blocks_by_name.h"
#include "engine/tests/fixtures/fixtures.h"
#include "tools/exact_calc/calculator.h"
#include "tools/exact_calc/strategy_cells.h"

namespace {

namespace calc = zb::calc;

int fromEnvironment(const char* name, int otherwise) {
    const char* v = std::getenv(name);
    return v != nullptr && std::atoi(v) > 0 ? std::atoi(v) : otherwise;
}

constexpr int kStrategy = 60;  // the chart with the drawn surrender cells
constexpr std::int16_t kOn = -1;
constexpr std::size_t kNaturalPayoff = 15;  // BonusFlags / BonusPayoffs cell of the natural's payoff
constexpr double kTolerance = 3.0;          // standard errors

struct Drawn {
    zb::SetupPair pair;
    zb::PlayStrategyRecord strategy;
    std::string text;
};

Drawn draw(std::mt19937& rng) {
    auto coin = [&] { return std::uniform_int_distribution<int>(0, 1)(rng) == 1; };
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Drawn d;
    d.pair = zbfix::gameR1();
    zb::SimSetupRecord& r = d.pair.sim;
    std::ostringstream text;
    const int decks = pick(1, 8);
    r.DecksChar = static_cast<std::uint8_t>(decks);
    zb::setStandardShoe(r, decks);
    text << decks << (decks == 1 ? " deck" : " decks");
    r.H17Char = coin() ? 1 : 0;
    text << (r.H17Char != 0 ? ", H17" : ", S17");
    r.DasChar = coin() ? 1 : 0;
    text << (r.DasChar != 0 ? ", DAS" : ", no DAS");
    switch (pick(0, 3)) {
        case 0:
            r.PeekChar = 1;
            text << ", peeks under an ace and a ten";
            break;
        case 1:
            r.PeekChar = 2;
            text << ", peeks under an ace only";
            break;
        case 2:
            r.PeekChar = 0;
            text << ", never peeks";
            break;
        default:
            r.NoHoleCardChar = 1;
            r.NoHoleCardLoss = static_cast<std::int16_t>(pick(0, 3));
            text << ", no hole card (loss rule " << r.NoHoleCardLoss << ")";
            break;
    }
    // No surrender, late surrender, or early surrender against a ten; and,
    // seldom, early surrender against an ace besides.
    const int surrenderKind = pick(0, 2);
    r.SurrenderChar = static_cast<std::uint8_t>(surrenderKind == 2 ? 3 : surrenderKind);
    text << (surrenderKind == 0   ? ", no surrender"
             : surrenderKind == 1 ? ", late surrender"
                                  : ", early surrender against a ten");
    if (pick(0, 3) == 0) {
        r.EarlySurrenderAce = kOn;
        text << ", early surrender against an ace";
    }
    const bool surrender = surrenderKind != 0 || r.EarlySurrenderAce != 0;
    r.MaxSplitHands = static_cast<std::int16_t>(pick(2, 4));
    text << ", " << r.MaxSplitHands << " split hands";
    r.ResplitAcesChar = coin() ? 1 : 0;
    if (r.ResplitAcesChar != 0) text << ", resplit aces";
    r.DrawSplitAcesChar = coin() ? 1 : 0;
    if (r.DrawSplitAcesChar != 0) text << ", draws to split aces";
    const bool sixToFive = coin();
    r.BonusFlags[kNaturalPayoff] = kOn;
    r.BonusPayoffs[kNaturalPayoff] = sixToFive ? 12 : 15;
    text << (sixToFive ? ", natural 6 to 5" : ", natural 3 to 2");
    d.pair.seat.SeatPlayNumber[0] = kStrategy;
    d.pair.seat.SetupName = d.pair.seat.SetupTitle = "Drawn";

    // The chart, surrendering hard 15 against a ten and hard 16 against a
    // 9, a ten and an ace where the rules surrender.
    d.strategy = zbfix::chartStrategy();
    if (surrender) {
        struct Cell {
            int total, up;
        };
        for (const Cell c : {Cell{15, 10}, Cell{16, 9}, Cell{16, 10}, Cell{16, 1}})
            for (int plane = calc::kPlaneSingleDeck; plane <= calc::kPlaneMultiDeckH17; ++plane)
                d.strategy.indexCell(plane, calc::kSurrenderCells, 17 - c.total, calc::upColumn(c.up)) = calc::kAlways;
    }
    d.text = text.str();
    return d;
}

// The mean of the first seat's results, in bets a round, and its standard
// error from the squared results.
double meanOf(const zbfix::BlockBooks& b) { return b.moneyTenths / 10.0 / static_cast<double>(b.rounds); }
double errorOf(const zbfix::BlockBooks& b) {
    const double n = static_cast<double>(b.rounds), m = meanOf(b);
    return std::sqrt((b.squares / 100.0 / n - m * m) / n);
}

struct BuildRun {
    const char* build;
    int number;
    bool batchGame;   // the game with aces not split
    int sameCardsAs;  // the run (index in kRuns) that deals the same cards, or -1
};

// A batch plays the rest of a shoe again, aces resplit, once a split ace drew
// an ace, and books both passes: the batch builds play each rule set with
// aces not split, beside the Standard and the Multi-Tracking builds, which
// deal them the same cards. The other runs play the rules as drawn; the
// fullest build deals the Multi-Tracking build's cards.
const BuildRun kRuns[] = {
    {"zbgo1a", 1, false, -1}, {"zbgo3a", 3, false, -1}, {"zbgo5a", 5, false, 1},  {"zbgo1a", 1, true, -1},
    {"zbgo2a", 2, true, 3},   {"zbgo3a", 3, true, -1},  {"zbgo7a", 7, true, 5},
};

TEST(RandomRulesExact, EveryBuildPlaysTheCalculatorsFigureForDrawnRules) {
    const int setups = fromEnvironment("ZB_SWEEP_SETUPS", 10);
    const int blocks = fromEnvironment("ZB_SWEEP_BLOCKS", 32);
    const int batchBlocks = std::max(1, blocks / 4);
    zbfix::FixtureFolder folder("random_rules_exact");
    std::mt19937 rng(12004);
    for (int n = 0; n < setups; ++n) {
        const Drawn d = draw(rng);
        const std::uint64_t seed = rng();
        if (const char* only = std::getenv("ZB_SWEEP_ONLY"); only != nullptr && std::atoi(only) != n) continue;
        const std::string what = "rule set " + std::to_string(n) + " (engine seed " + std::to_string(seed) +
                                 "): " + d.text;
        SCOPED_TRACE(what);
        zb::SavePlayerRecord(folder.path(), kStrategy, d.strategy, zb::PlayStrategyExtension());
        folder.writeSetup("Drawn", d.pair);
        zb::SetupPair batch = d.pair;
        batch.sim.NoSplitAcesChar = 1;
        batch.seat.SetupName = batch.seat.SetupTitle = "Drawn Batch";
        folder.writeSetup("Drawn Batch", batch);
        const calc::Rules rules = calc::rulesOf(d.pair.sim);
        const calc::PlayTables tables = calc::tablesFor(d.strategy, rules);
        calc::PlayTables noAceSplits = tables;
        for (int up = 1; up <= 10; ++up) noAceSplits[up].split[1] = false;
        calc::Calculator calculator(rules);
        const double exact = calculator.expectation(tables), exactBatch = calculator.expectation(noAceSplits);

        std::vector<zbfix::BlockBooks> figures;
        for (const BuildRun& run : kRuns) {
            SCOPED_TRACE(std::string(run.build) + (run.batchGame ? ", aces not split" : ""));
            figures.emplace_back();
            if (!zbg::unsupportedSetupOption(run.number, d.pair.sim).empty()) continue;
            const int runBlocks = run.batchGame ? batchBlocks : blocks;
            figures.back() =
                zbfix::playBlocksByName(run.build, folder, run.batchGame ? "Drawn Batch" : "Drawn", seed, runBlocks);
            const zbfix::BlockBooks& f = figures.back();
            ASSERT_TRUE(f.played) << "the run set-up refused the rules: " << f.refusal;
            ASSERT_EQ(f.rounds, int64_t{runBlocks} * zbfix::kRoundsOfOneBlock);
            const double expected = run.batchGame ? exactBatch : exact;
            std::ostringstream report;
            report.precision(4);
            report << std::fixed << what << "; " << run.build << (run.batchGame ? " (aces not split) " : " ")
                   << 100 * meanOf(f) << " % +- " << 100 * errorOf(f) << " (exact " << 100 * expected << " %, "
                   << (meanOf(f) - expected) / errorOf(f) << " standard errors)";
            std::cout << report.str() << std::endl;
            EXPECT_LE(std::fabs(meanOf(f) - expected), kTolerance * errorOf(f)) << report.str();
            if (run.sameCardsAs >= 0) {
                const zbfix::BlockBooks& twin = figures[static_cast<std::size_t>(run.sameCardsAs)];
                const char* twinName = kRuns[run.sameCardsAs].build;
                if (!twin.played) continue;
                EXPECT_EQ(f.moneyTenths, twin.moneyTenths) << "money, the same cards as " << twinName;
                EXPECT_EQ(f.won, twin.won) << "hands won, the same cards as " << twinName;
                EXPECT_EQ(f.pushed, twin.pushed) << "hands pushed, the same cards as " << twinName;
            }
        }
    }
}

}  // namespace
