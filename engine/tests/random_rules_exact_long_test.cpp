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
// A second sweep draws the same rules on a modified shoe: ranks taken out
// or added, a shoe without tens (no naturals) or without aces, extra aces, a
// deck or two less one rank, small shoes and shoes of one or two ranks, each
// at least as large as the most cards a round can take. Where the dealer
// peeks and surrender is late or none, it now and then draws the card
// bonuses the calculator values besides (the five- and six-card 21, 7-7-7,
// 6-7-8, the custom rule of a player 21 of three or more cards beating the
// dealer's 21, redoubling, and the rescue of a doubled hand where the game
// surrenders late), valued by the calculator's tables by cards,
// and a natural paying even money or 2 to 1 besides. A shoe of
// more cards than the engine's tables hold is refused by every build with a
// message.
//
// A failure names its rule set and its seed; ZB_SWEEP_ONLY=<n> plays rule
// set n alone, ZB_SWEEP_SETUPS and ZB_SWEEP_BLOCKS widen or narrow the sweep
// (ZB_SHOE_SWEEP_SETUPS the second's number of rule sets).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <optional>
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
#include "tools/exact_calc/card_tables.h"
#include "tools/exact_calc/strategy_cells.h"

namespace {

namespace calc = zb::calc;

int fromEnvironment(const char* name, int otherwise) {
    const char* v = std::getenv(name);
    return v != nullptr && std::atoi(v) > 0 ? std::atoi(v) : otherwise;
}

constexpr int kStrategy = 60;        // the chart with the drawn surrender cells
constexpr int kRescueStrategy = 61;  // the cells of the doubled hands given up
constexpr std::int16_t kOn = -1;
constexpr std::size_t kNaturalPayoff = 15;  // BonusFlags / BonusPayoffs cell of the natural's payoff
constexpr double kTolerance = 3.0;          // standard errors
constexpr double kRounding = 1e-9;          // bets a round

struct Drawn {
    zb::SetupPair pair;
    zb::PlayStrategyRecord strategy;
    // The seat's second strategy, where a double may be given up.
    std::optional<zb::PlayStrategyRecord> rescue;
    std::string shoe, rules;  // the drawn shoe and the drawn rules, for the failure's trace
    std::string text() const { return shoe + ", " + rules; }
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
    d.shoe = std::to_string(decks) + (decks == 1 ? " deck" : " decks");
    r.H17Char = coin() ? 1 : 0;
    text << (r.H17Char != 0 ? "H17" : "S17");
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
    d.rules = text.str();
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

// The figures a drawn game is judged by: the game as drawn, and the game
// with aces not split that the batch runs play; and both as the Standard
// round plays them (it has no redoubling: the Standard simulator does not
// offer it; and it gives up hard doubles only). No figure: not judged.
struct Exact {
    double game = 0, batch = 0;
    double standardGame = 0, standardBatch = 0;
};

// Plays `d` (its files already in `folder`) on every build that accepts it
// and judges each against `exact`. A build that deals the same cards as an
// earlier one agrees with it to the digit. When `refusable`, every build
// refuses it, each saying why.
void playOnEveryBuild(const zbfix::FixtureFolder& folder, const std::string& what, const Drawn& d,
                      std::uint64_t seed, int blocks, const Exact& exact, bool refusable) {
    const int batchBlocks = std::max(1, blocks / 4);
    std::vector<zbfix::BlockBooks> figures;
    for (const BuildRun& run : kRuns) {
        SCOPED_TRACE(std::string(run.build) + (run.batchGame ? ", aces not split" : ""));
        figures.emplace_back();
        if (!zbg::unsupportedSetupOption(run.number, d.pair.sim).empty()) continue;
        const int runBlocks = run.batchGame ? batchBlocks : blocks;
        figures.back() = zbfix::playBlocksByName(run.build, folder, run.batchGame ? "Drawn Batch" : "Drawn",
                                                 seed, runBlocks);
        const zbfix::BlockBooks& f = figures.back();
        if (refusable) {
            EXPECT_FALSE(f.played) << "a shoe larger than the engine's tables is refused";
            EXPECT_FALSE(f.refusal.empty()) << "a refused shoe is refused with a message";
            std::cout << what << "; " << run.build << " refused: " << f.refusal << std::endl;
            continue;
        }
        ASSERT_TRUE(f.played) << "the run set-up refused the rules: " << f.refusal;
        ASSERT_EQ(f.rounds, int64_t{runBlocks} * zbfix::kRoundsOfOneBlock);
        const bool standardRound = run.number == 1 || run.number == 2;
        const double expected = standardRound ? (run.batchGame ? exact.standardBatch : exact.standardGame)
                                              : (run.batchGame ? exact.batch : exact.game);
        if (std::isnan(expected)) {
            std::cout << what << "; " << run.build << (run.batchGame ? " (aces not split) " : " ")
                      << 100 * meanOf(f) << " %, no exact figure for this build's game" << std::endl;
            continue;
        }
        std::ostringstream report;
        report.precision(4);
        report << std::fixed << what << "; " << run.build << (run.batchGame ? " (aces not split) " : " ")
               << 100 * meanOf(f) << " % +- " << 100 * errorOf(f) << " (exact " << 100 * expected << " %, "
               << (meanOf(f) - expected) / errorOf(f) << " standard errors)";
        std::cout << report.str() << std::endl;
        // (A shoe of one rank deals one round over and over: no error, and
        // the figure to the last bits of the sums.)
        EXPECT_LE(std::fabs(meanOf(f) - expected), kTolerance * errorOf(f) + kRounding) << report.str();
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

// Writes the drawn game, its strategy and its batch twin (aces not split)
// into `folder`.
void store(const zbfix::FixtureFolder& folder, const Drawn& d) {
    zb::SavePlayerRecord(folder.path(), kStrategy, d.strategy, zb::PlayStrategyExtension());
    if (d.rescue)
        zb::SavePlayerRecord(folder.path(), kRescueStrategy, *d.rescue, zb::PlayStrategyExtension());
    folder.writeSetup("Drawn", d.pair);
    zb::SetupPair batch = d.pair;
    batch.sim.NoSplitAcesChar = 1;
    batch.seat.SetupName = batch.seat.SetupTitle = "Drawn Batch";
    folder.writeSetup("Drawn Batch", batch);
}

TEST(RandomRulesExact, EveryBuildPlaysTheCalculatorsFigureForDrawnRules) {
    const int setups = fromEnvironment("ZB_SWEEP_SETUPS", 10);
    const int blocks = fromEnvironment("ZB_SWEEP_BLOCKS", 32);
    zbfix::FixtureFolder folder("random_rules_exact");
    std::mt19937 rng(12004);
    for (int n = 0; n < setups; ++n) {
        const Drawn d = draw(rng);
        const std::uint64_t seed = rng();
        if (const char* only = std::getenv("ZB_SWEEP_ONLY"); only != nullptr && std::atoi(only) != n)
            continue;
        const std::string what =
            "rule set " + std::to_string(n) + " (engine seed " + std::to_string(seed) + "): " + d.text();
        SCOPED_TRACE(what);
        store(folder, d);
        const calc::Rules rules = calc::rulesOf(d.pair.sim);
        const calc::PlayTables tables = calc::tablesFor(d.strategy, rules);
        calc::PlayTables noAceSplits = tables;
        for (int up = 1; up <= 10; ++up)
            noAceSplits[up].split[1] = false;
        calc::Calculator calculator(rules);
        const double game = calculator.expectation(tables), batch = calculator.expectation(noAceSplits);
        const Exact exact{game, batch, game, batch};
        playOnEveryBuild(folder, what, d, seed, blocks, exact, false);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// ---------------------------------------------------------------------------
// Modified shoes.

constexpr int kMostShoeCards = 416;  // the engine's tables hold a shoe of up to eight decks
constexpr int kHandsOfARound = 5;    // four split hands and the dealer's

using Counts = std::array<int, 11>;  // cards of each value 1 (ace) .. 10

int cardsOf(const Counts& c) {
    int total = 0;
    for (int v = 1; v <= 10; ++v)
        total += c[static_cast<std::size_t>(v)];
    return total;
}

// The most cards one round of one seat can take from a shoe: each hand (the
// split hands and the dealer's) takes its last card at a hard total of 20 or
// less, so the cards before the last ones add up to at most 5 x 20, and
// the most cards that do are the shoe's smallest.
int mostCardsOfARound(const Counts& c) {
    int points = 0, cards = 0;
    for (int v = 1; v <= 10; ++v)
        for (int k = 0; k < c[static_cast<std::size_t>(v)]; ++k) {
            if (points + v > kHandsOfARound * 20) return cards + kHandsOfARound;
            points += v;
            ++cards;
        }
    return cards + kHandsOfARound;
}

// Draws a modified shoe into `r` (with the decks the engine reads from its
// size) and returns its description.
std::string drawShoe(std::mt19937& rng, zb::SimSetupRecord& r) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::ostringstream text;
    Counts c{};
    auto standard = [&](int decks) {
        for (int v = 1; v <= 9; ++v)
            c[static_cast<std::size_t>(v)] = 4 * decks;
        c[10] = 16 * decks;
    };
    const int decks = pick(1, 8);
    switch (pick(0, 7)) {
        case 0:
            standard(decks);
            for (int v = 1; v <= 10; ++v) {
                int& n = c[static_cast<std::size_t>(v)];
                n = std::max(0, n + pick(-2 * decks, 2 * decks));
            }
            text << decks << (decks == 1 ? " deck" : " decks") << ", ranks taken out and added";
            break;
        case 1:
            standard(decks);
            c[10] -= 4 * decks;
            text << decks << (decks == 1 ? " deck" : " decks") << " less the tens";
            break;
        case 2:
            standard(decks);
            c[10] = 0;
            text << decks << (decks == 1 ? " deck" : " decks") << " without ten-valued cards";
            break;
        case 3:
            standard(decks);
            c[1] = 0;
            text << decks << (decks == 1 ? " deck" : " decks") << " without aces";
            break;
        case 4: {
            const int d = std::min(decks, 6), extra = 4 * d * pick(1, 3);
            standard(d);
            c[1] += extra;
            text << d << (d == 1 ? " deck" : " decks") << " and " << extra << " aces more";
            break;
        }
        case 5: {
            const int d = pick(1, 2), rank = pick(1, 10);
            standard(d);
            c[static_cast<std::size_t>(rank)] = 0;
            text << d << (d == 1 ? " deck" : " decks") << " less every " << rank;
            break;
        }
        case 6:
            for (int v = 1; v <= 10; ++v)
                c[static_cast<std::size_t>(v)] = pick(0, 4);
            c[static_cast<std::size_t>(pick(1, 10))] += pick(1, 8);
            text << "a small shoe";
            break;
        default: {
            const int a = pick(1, 10), b = pick(0, 1) == 1 ? pick(1, 10) : a;
            c[static_cast<std::size_t>(a)] += pick(1, 40);
            c[static_cast<std::size_t>(b)] += pick(1, 40);
            text << (a == b ? "one rank" : "two ranks");
            break;
        }
    }
    // A shoe too small for a round holds its cards twice, and again.
    while (cardsOf(c) < mostCardsOfARound(c))
        for (int v = 1; v <= 10; ++v)
            c[static_cast<std::size_t>(v)] *= 2;
    const int cards = cardsOf(c);
    r.BonusFlags[23] = kOn;  // a modified shoe
    for (int v = 1; v <= 10; ++v)
        r.ShoeContents[static_cast<std::size_t>(v - 1)] =
            static_cast<std::int16_t>(c[static_cast<std::size_t>(v)]);
    r.DecksChar = static_cast<std::uint8_t>(std::clamp(cards / 52, 1, 8));
    text << ":";
    for (int v = 1; v <= 10; ++v)
        text << " " << c[static_cast<std::size_t>(v)];
    return text.str();
}

calc::Shoe shoeOf(const zb::SimSetupRecord& r) {
    calc::Shoe shoe;
    for (int v = 1; v <= 10; ++v) {
        shoe.count[static_cast<std::size_t>(v)] = r.ShoeContents[static_cast<std::size_t>(v - 1)];
        shoe.total += shoe.count[static_cast<std::size_t>(v)];
    }
    return shoe;
}

// The card bonuses, the player's 21 beating the dealer's and redoubling,
// drawn into `r` where the calculator values them (the dealer peeks,
// surrender late or none); amounts in tenths of a bet.
constexpr std::size_t kFiveCard21 = 8, kSixCard21 = 9, kSevens = 10, kSixSevenEight = 12;

std::string drawBonuses(std::mt19937& rng, zb::SimSetupRecord& r, calc::CardBonuses& bonuses) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::ostringstream text;
    struct Bonus {
        std::size_t flag;
        double calc::CardBonuses::*amount;
        const char* name;
    };
    const Bonus kinds[] = {{kFiveCard21, &calc::CardBonuses::fiveCard21, "five-card 21"},
                           {kSixCard21, &calc::CardBonuses::sixCard21, "six-card 21"},
                           {kSevens, &calc::CardBonuses::sevens, "7-7-7"},
                           {kSixSevenEight, &calc::CardBonuses::sixSevenEight, "6-7-8"}};
    for (const Bonus& b : kinds) {
        if (pick(0, 1) == 0) continue;
        const int tenths = 5 * pick(1, 20);
        r.BonusFlags[b.flag] = kOn;
        r.BonusPayoffs[b.flag] = static_cast<std::int16_t>(tenths);
        bonuses.*b.amount = tenths / 10.0;
        text << ", " << b.name << " pays " << tenths / 10.0;
    }
    if (pick(0, 2) == 0) {
        // A custom rule: a 21 of three or more cards wins, doubled or not,
        // split or not.
        constexpr std::int16_t kFirstSideBetPlusOne = 11;  // rules 0 to 9 are bonuses
        constexpr std::int16_t kAllHands = 4;              // split-hand code: every hand of a split
        constexpr std::int16_t kMoreThanTwoCards = 7;      // number-of-cards code
        constexpr std::int16_t kTotal21 = 20;              // total code
        r.CustomRuleBonusCount = kFirstSideBetPlusOne;
        r.CustomRuleNames[0] = "Player 21 wins";
        r.CustomRuleFlags[0][0] = kOn;
        r.CustomRuleFlags[0][1] = kAllHands;
        r.CustomRuleFlags[0][3] = kOn;
        r.CustomRuleAutoWin[0] = kOn;
        r.CustomRulePlayerHand[0][0] = kMoreThanTwoCards;
        r.CustomRulePlayerHand[0][1] = kTotal21;
        bonuses.player21Wins = true;
        text << ", a player 21 of three or more cards wins";
    }
    if (pick(0, 2) == 0) {
        r.Redouble = kOn;
        bonuses.redouble = true;
        text << ", redoubles";
    }
    return text.str();
}

// The rescue of a doubled hand for one bet: the seat's second strategy's
// surrender cells say which, by up card and doubled total 12 to 17 (in a
// game with surrender: without it no double is given up). Half the time the
// cells leave out the up cards the chart doubles soft hands against (3 to
// 6), where the Standard round, which gives up hard doubles only, plays the
// calculator's game too.
using RescueCells = std::array<std::array<bool, 22>, 11>;

std::string drawRescue(std::mt19937& rng, Drawn& d, RescueCells& cells, bool& besideSoftDoubles) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::ostringstream text;
    text << ", doubles given up";
    const bool awayFromSoftDoubles = pick(0, 1) == 0;
    besideSoftDoubles = false;
    d.rescue = zbfix::chartStrategy();
    for (int up = 1; up <= 10; ++up) {
        if ((awayFromSoftDoubles && up >= 3 && up <= 6) || pick(0, 1) == 0) continue;
        const int from = pick(12, 17);
        besideSoftDoubles = besideSoftDoubles || (up >= 3 && up <= 6);
        text << " against " << up << " from " << from;
        for (int t = from; t <= 17; ++t) {
            cells[static_cast<std::size_t>(up)][static_cast<std::size_t>(t)] = true;
            for (int plane = calc::kPlaneSingleDeck; plane <= calc::kPlaneMultiDeckH17; ++plane)
                d.rescue->indexCell(plane, calc::kSurrenderCells, 17 - t, calc::upColumn(up)) = calc::kAlways;
        }
    }
    d.pair.sim.DoubleDownRescue = kOn;
    d.pair.seat.SeatSideCountNumber[0] = kRescueStrategy;
    return text.str();
}

TEST(RandomRulesExact, EveryBuildPlaysTheCalculatorsFigureForDrawnShoes) {
    const int setups = fromEnvironment("ZB_SHOE_SWEEP_SETUPS", 4);
    const int blocks = fromEnvironment("ZB_SWEEP_BLOCKS", 8);
    zbfix::FixtureFolder folder("random_shoes_exact");
    std::mt19937 rng(12005);
    int refused = 0;
    for (int n = 0; n < setups; ++n) {
        Drawn d = draw(rng);
        zb::SimSetupRecord& r = d.pair.sim;
        d.shoe = drawShoe(rng, r);
        // Besides 3 to 2 and 6 to 5, a natural paying even money (the
        // payoff switched off) or 2 to 1.
        switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
            case 0:
                r.BonusFlags[kNaturalPayoff] = 0;
                d.rules += ", the natural's payoff off (even money)";
                break;
            case 1:
                r.BonusPayoffs[kNaturalPayoff] = 20;
                d.rules += ", natural 2 to 1";
                break;
            default:
                break;
        }
        calc::CardBonuses bonuses;
        const bool peeks = r.NoHoleCardChar == 0,
                   lateOrNone = r.SurrenderChar <= 1 && r.EarlySurrenderAce == 0;
        if (peeks && lateOrNone && std::uniform_int_distribution<int>(0, 2)(rng) == 0)
            d.rules += drawBonuses(rng, r, bonuses);
        RescueCells rescueCells{};
        bool besideSoftDoubles = false;
        if (peeks && lateOrNone && r.SurrenderChar == 1 && r.Redouble == 0 &&
            std::uniform_int_distribution<int>(0, 2)(rng) == 0) {
            d.rules += drawRescue(rng, d, rescueCells, besideSoftDoubles);
            bonuses.rescue = true;
        }
        const std::uint64_t seed = rng();
        if (const char* only = std::getenv("ZB_SWEEP_ONLY"); only != nullptr && std::atoi(only) != n)
            continue;
        const std::string what =
            "shoe set-up " + std::to_string(n) + " (engine seed " + std::to_string(seed) + "): " + d.text();
        SCOPED_TRACE(what);
        store(folder, d);
        const calc::Shoe shoe = shoeOf(r);
        const calc::Rules rules = calc::rulesOf(r);
        const calc::PlayTables tables = calc::tablesFor(d.strategy, rules);
        calc::PlayTables noAceSplits = tables;
        for (int up = 1; up <= 10; ++up)
            noAceSplits[up].split[1] = false;
        // The batch build plays its game without the custom rules, the
        // Standard round without redoubling.
        calc::CardBonuses batchBonuses = bonuses, standardBonuses = bonuses;
        batchBonuses.player21Wins = false;
        standardBonuses.redouble = false;
        auto figure = [&](const calc::CardBonuses& b, const calc::PlayTables& t) {
            const bool any = b.fiveCard21 != 0 || b.sixCard21 != 0 || b.sevens != 0 || b.sixSevenEight != 0 ||
                             b.player21Wins || b.redouble || b.rescue;
            if (!any) return calc::Calculator(rules, shoe).expectation(t);
            calc::CardTables byCards;
            byCards.byCards.fill(t);
            byCards.rescue = rescueCells;
            return calc::CardCountCalculator(rules, shoe, b).expectation(byCards);
        };
        constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();
        const Exact exact{figure(bonuses, tables), figure(batchBonuses, noAceSplits),
                          besideSoftDoubles ? kUnknown : figure(standardBonuses, tables),
                          besideSoftDoubles ? kUnknown : figure(standardBonuses, noAceSplits)};
        const bool refusable = shoe.total > kMostShoeCards;
        playOnEveryBuild(folder, what, d, seed, blocks, exact, refusable);
        if (refusable) ++refused;
        if (::testing::Test::HasFatalFailure()) return;
    }
    std::cout << setups - refused << " shoes played, " << refused << " refused" << std::endl;
    // Refused shoes play nothing: they stay a small share of the sweep.
    EXPECT_LE(refused, setups / 10);
}

// Shoes of one rank deal the same round over and over, and the chart plays
// it one way: each build's result is that round's, worked out by hand, and
// so is the calculator's. (The dealer draws to 17 and more; split aces take
// one card each unless they draw.)
TEST(RandomRulesExact, OneRankShoesPlayTheirRoundWorkedByHand) {
    struct Case {
        int rank, hands;
        bool resplitAces, drawToSplitAces, hitsSoft17;
        double game, batch;  // bets a round; the batch game does not split aces
        const char* round;
    };
    const Case cases[] = {
        {10, 4, false, false, false, 0, 0, "20 against 20"},
        {1, 4, true, false, false, -4, 1,
         "aces split to four soft 12s against the dealer's seven-ace soft 17; unsplit, soft 19 wins"},
        {1, 2, false, false, true, -2, 1, "two soft 12s against the dealer's eight-ace soft 18"},
        {1, 4, true, true, false, 4, 1, "split aces drawn to: four soft 19s against soft 17"},
        {1, 3, false, true, false, 2, 1, "aces not resplit: two soft 19s"},
        {9, 3, false, false, false, 0, 0, "three split 18s against 18"},
        {8, 3, false, false, false, -3, -3, "three split 16s hit and bust against an 8"},
        {7, 4, false, false, false, 0, 0, "four split 14s hit to 21 against 21"},
        {6, 4, false, false, false, -4, -4, "four split 12s stand against the dealer's 18"},
        {5, 4, false, false, false, -2, -2, "10 doubled to 15 against 20"},
        {4, 4, false, false, true, -1, -1, "4,4 not split against a 4: 12 stands against 20"},
        {3, 4, false, false, false, -4, -4, "four split hands hit to 15 against 18"},
        {2, 2, false, false, false, -2, -2, "two split hands hit to 14 against 18"},
    };
    zbfix::FixtureFolder folder("one_rank_shoes");
    for (const Case& c : cases) {
        Drawn d;
        d.pair = zbfix::gameR1();
        zb::SimSetupRecord& r = d.pair.sim;
        r.BonusFlags[23] = kOn;
        r.ShoeContents.fill(0);
        r.ShoeContents[static_cast<std::size_t>(c.rank - 1)] = 128;
        r.DecksChar = 2;
        r.MaxSplitHands = static_cast<std::int16_t>(c.hands);
        r.ResplitAcesChar = c.resplitAces ? 1 : 0;
        r.DrawSplitAcesChar = c.drawToSplitAces ? 1 : 0;
        r.H17Char = c.hitsSoft17 ? 1 : 0;
        d.pair.seat.SeatPlayNumber[0] = kStrategy;
        d.pair.seat.SetupName = d.pair.seat.SetupTitle = "Drawn";
        d.strategy = zbfix::chartStrategy();
        d.shoe = "128 cards of " + std::to_string(c.rank);
        d.rules = c.round;
        const std::string what = d.text();
        SCOPED_TRACE(what);
        store(folder, d);
        const calc::Rules rules = calc::rulesOf(r);
        const calc::PlayTables tables = calc::tablesFor(d.strategy, rules);
        calc::PlayTables noAceSplits = tables;
        for (int up = 1; up <= 10; ++up)
            noAceSplits[up].split[1] = false;
        calc::Calculator calculator(rules, shoeOf(r));
        EXPECT_NEAR(calculator.expectation(tables), c.game, kRounding) << "the calculator";
        EXPECT_NEAR(calculator.expectation(noAceSplits), c.batch, kRounding)
            << "the calculator, aces not split";
        playOnEveryBuild(folder, what, d, 1, 1, Exact{c.game, c.batch, c.game, c.batch}, false);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace
