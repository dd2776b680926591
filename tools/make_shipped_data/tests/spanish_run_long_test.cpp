// The "Spanish 21" template played with its multi-strategy (tables by the
// cards of the hand) and with the two-card table alone for every hand: the
// multi-strategy is not worse by more than three standard errors of the
// difference, and each run lies near the exact calculator's expectation of
// its tables for the game (resplits to four hands, aces too, as the
// templates play them); so do the redoubling template and the rescue of
// doubled hands by the "Double Down Rescue" strategy. These runs play the
// calculator's game: a full shoe every round, and the rules of the
// templates it does not value switched off. The template as shipped, with
// the rescue and split aces drawn to and resplit, lies at the calculator's
// figure for those rules plus the closed form of a player Blackjack beating
// the dealer's. Each member file read back holds the calculator's table for
// its cards.
//
// At 20,000,000 rounds a run the error is about 0.025 %; ZB_SPANISH_CHUNKS
// (chunks of 1,000,000 rounds on each of two engines) lengthens every run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "common/records/file_io.h"
#include "common/records/setup_pair.h"
#include "common/services/data_folder.h"
#include "engine/tests/fixtures/fixtures.h"
#include "tools/exact_calc/strategy_cells.h"
#include "tools/make_shipped_data/spanish_game.h"

namespace fs = std::filesystem;
using namespace zb;
using namespace zb::shipped;

namespace {

constexpr int kTwoCardsH17 = 30130;
constexpr int kRescueStrategy = 30135;
constexpr int kEveryDouble = 300;    // a user strategy of the test
constexpr int kHardDoubleKind = 3;   // the record's hard-double table: rows 0 .. 6 are 11 .. 5
constexpr int kThreads = 2;
constexpr int kChunksPerThread = 10;

int chunksPerThread() {
    const char* chunks = std::getenv("ZB_SPANISH_CHUNKS");
    return chunks && std::atoi(chunks) > 0 ? std::atoi(chunks) : kChunksPerThread;
}
constexpr double kTolerance = 3.0;

// The templates' splits: to four hands, aces too.
calc::Rules templateRules(bool hitsSoft17) {
    calc::Rules rules = spanishRules(hitsSoft17);
    rules.maxSplitHands = 4;
    rules.resplitAces = true;
    return rules;
}

// Every round from a full shoe, as the calculator deals it (several rounds
// from one shoe read about 0.02 % below it).
void newShoeEveryRound(SetupPair& pair) {
    pair.sim.PenetrationMode = 1;
    pair.sim.RoundsPerShoe = 1;
    pair.sim.ShufflePointCards = 0;
}

// The calculator's game on a template's pair: split aces drawn to and
// resplit as the templates do, but no tied Blackjack win, no rescue, none
// of the bonuses it leaves out.
void playCalculatorsGame(SetupPair& pair) {
    newShoeEveryRound(pair);
    pair.sim.BonusFlags[16] = 0;
    pair.sim.DrawSplitAcesChar = 1;
    pair.sim.DoubleDownRescue = 0;
    pair.seat.SeatSideCountNumber[0] = 0;
    pair.seat.SeatSideCountName[0] = "";
    pair.sim.BonusFlags[11] = pair.sim.BonusFlags[13] = 0;  // the suited 7-7-7 and 6-7-8
    pair.sim.CustomRuleFlags[1][0] = 0;                     // the seven-card 21
}

// A template's pair in the calculator's game, stored under `name`.
void storeCalculatorsGame(const zbfix::FixtureFolder& folder, const std::string& from,
                          const std::string& name) {
    SetupPair pair = loadSetupPair(folder.path(), from);
    playCalculatorsGame(pair);
    pair.seat.SetupName = pair.seat.SetupTitle = name;
    folder.writeSetup(name, pair);
}

void copyShippedFiles(const zbfix::FixtureFolder& folder) {
    for (const auto& entry : fs::directory_iterator(runningProgramFolder() / kShippedFolderName))
        fs::copy_file(entry.path(), folder.path() / entry.path().filename(),
                      fs::copy_options::overwrite_existing);
}

TEST(SpanishRun, EachMemberPlaysTheTableOfItsCardsUnderItsTemplatesRule) {
    // The members of "Spanish 21" (the dealer hitting soft 17) and of
    // "Spanish 21 Redouble" (standing on it, redoubling).
    struct Case {
        int number, cards;
        bool hitsSoft17, redouble;
    };
    const Case cases[] = {
        {30130, 2, true, false},  {30131, 3, true, false},  {30132, 4, true, false}, {30133, 5, true, false},
        {30134, 6, true, false},  {30140, 2, false, true},  {30141, 3, false, true}, {30144, 4, false, true},
        {30142, 5, false, true},  {30143, 6, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const PlayStrategyRecord r = LoadPlayerRecord(runningProgramFolder() / kShippedFolderName, c.number);
        EXPECT_EQ(calc::tablesFor(r, spanishRules(c.hitsSoft17)),
                  spanishChoice(c.hitsSoft17, c.redouble).tables.forCards(c.cards));
    }
}

TEST(SpanishRun, TheMultiStrategyPlaysAtLeastAsWellAsTheTwoCardTable) {
    zbfix::FixtureFolder folder("spanish_run");
    copyShippedFiles(folder);
    storeCalculatorsGame(folder, "Spanish 21", "Multi");
    SetupPair plain = loadSetupPair(folder.path(), "Multi");
    ASSERT_NE(plain.sim.H17Char, 0);
    ASSERT_EQ(plain.sim.MaxSplitHands, 4);
    ASSERT_NE(plain.sim.ResplitAcesChar, 0);
    plain.seat.SeatPlayNumber[0] = kTwoCardsH17;
    plain.seat.SetupName = plain.seat.SetupTitle = "Two Cards";
    folder.writeSetup("Two Cards", plain);

    const zbfix::LongRun multi = zbfix::playLongRun(folder, "Multi", kThreads, chunksPerThread(), 5100);
    const zbfix::LongRun two = zbfix::playLongRun(folder, "Two Cards", kThreads, chunksPerThread(), 6100);
    ASSERT_TRUE(multi.everyChunkWhole);
    ASSERT_TRUE(two.everyChunkWhole);

    calc::CardCountCalculator calculator(templateRules(true), spanishSixDeckShoe(), spanishBonuses(false));
    const calc::CardChoice& chosen = spanishChoice(true, false);
    calc::CardTables twoEverywhere;
    twoEverywhere.byCards.fill(chosen.tables.forCards(2));
    const double exactMulti = calculator.expectation(chosen.tables);
    const double exactTwo = calculator.expectation(twoEverywhere);

    const double error = std::hypot(multi.error(), two.error());
    std::cout << "multi-strategy " << 100 * multi.mean << " % +- " << 100 * multi.error() << " (exact "
              << 100 * exactMulti << " %), two-card table " << 100 * two.mean << " % +- " << 100 * two.error()
              << " (exact " << 100 * exactTwo << " %), difference " << (multi.mean - two.mean) / error
              << " standard errors, " << multi.rounds << " rounds each" << std::endl;
    EXPECT_GE(multi.mean, two.mean - kTolerance * error);
    EXPECT_NEAR(multi.mean, exactMulti, kTolerance * multi.error());
    EXPECT_NEAR(two.mean, exactTwo, kTolerance * two.error());
}

TEST(SpanishRun, TheRescueStrategyGivesUpTheDoublesTheCalculatorValues) {
    // "Spanish 21" with the Double Down Rescue rule and "Double Down Rescue"
    // as the seat's second strategy, the seat playing the two-card table but
    // doubling every hard 5 to 11, so that many doubles are given up: the
    // run lies at the calculator's figure with the rescue, far from the one
    // without it.
    zbfix::FixtureFolder folder("spanish_rescue_run");
    copyShippedFiles(folder);
    PlayStrategyRecord doubling = LoadPlayerRecord(folder.path(), kTwoCardsH17);
    doubling.MultiStrategyNumbers[0] = kEveryDouble;
    for (int plane = 0; plane < 4; ++plane)
        for (int row = 0; row <= 6; ++row)
            for (int column = 0; column < 10; ++column)
                doubling.indexCell(plane, kHardDoubleKind, row, column) = calc::kAlways;
    SavePlayerRecord(folder.path(), kEveryDouble, doubling, PlayStrategyExtension());
    SetupPair pair = loadSetupPair(folder.path(), "Spanish 21");
    playCalculatorsGame(pair);
    pair.sim.DoubleDownRescue = -1;
    pair.seat.SeatPlayNumber[0] = kEveryDouble;
    pair.seat.SeatSideCountNumber[0] = kRescueStrategy;
    pair.seat.SetupName = pair.seat.SetupTitle = "Rescue";
    folder.writeSetup("Rescue", pair);
    const zbfix::LongRun run = zbfix::playLongRun(folder, "Rescue", kThreads, chunksPerThread(), 9100);
    ASSERT_TRUE(run.everyChunkWhole);

    calc::CardTables played;
    played.byCards.fill(spanishChoice(true, false).tables.forCards(2));
    for (auto& table : played.byCards)
        for (int up = 1; up <= 10; ++up)
            for (int t = 5; t <= 11; ++t) table[up].hardDouble[static_cast<std::size_t>(t)] = true;
    calc::CardCountCalculator without(templateRules(true), spanishSixDeckShoe(), spanishBonuses(false));
    const double exactWithout = without.expectation(played);
    played.rescue = spanishChoice(true, false, true).tables.rescue;
    calc::CardCountCalculator with(templateRules(true), spanishSixDeckShoe(), spanishBonuses(false, true));
    const double exact = with.expectation(played);
    std::cout << "doubling hard 5 to 11 with the rescue " << 100 * run.mean << " % +- " << 100 * run.error()
              << " (exact " << 100 * exact << " %, without the rescue " << 100 * exactWithout << " %), "
              << run.rounds << " rounds" << std::endl;
    EXPECT_NEAR(run.mean, exact, kTolerance * run.error());
    EXPECT_GT(std::abs(run.mean - exactWithout), kTolerance * run.error());
}

TEST(SpanishRun, TheRedoubleTemplatePlaysTheCalculatorsExpectation) {
    zbfix::FixtureFolder folder("spanish_redouble_run");
    copyShippedFiles(folder);
    storeCalculatorsGame(folder, "Spanish 21 Redouble", "Redouble");
    ASSERT_EQ(loadSetupPair(folder.path(), "Redouble").sim.H17Char, 0);
    const zbfix::LongRun run = zbfix::playLongRun(folder, "Redouble", kThreads, chunksPerThread(), 7100);
    ASSERT_TRUE(run.everyChunkWhole);
    calc::CardCountCalculator calculator(templateRules(false), spanishSixDeckShoe(), spanishBonuses(true));
    const double exact = calculator.expectation(spanishChoice(false, true).tables);
    std::cout << "redoubling " << 100 * run.mean << " % +- " << 100 * run.error() << " (exact " << 100 * exact
              << " %), " << run.rounds << " rounds" << std::endl;
    EXPECT_NEAR(run.mean, exact, kTolerance * run.error());
}

// "Spanish 21" as shipped, less only the rules the calculator does not value
// (the suited bonuses, the seven-card 21) and with a full shoe every round:
// the rescue by its second strategy and split aces drawn to and resplit lie
// at the calculator's figure for them, and a player Blackjack beating the
// dealer's adds its closed form, the natural's 3 to 2 times the chance that
// both hold one.
TEST(SpanishRun, TheTemplatesPlayerRulesPlayTheirExactValue) {
    zbfix::FixtureFolder folder("spanish_rules_run");
    copyShippedFiles(folder);
    SetupPair pair = loadSetupPair(folder.path(), "Spanish 21");
    ASSERT_NE(pair.sim.BonusFlags[16], 0);
    ASSERT_NE(pair.sim.DoubleDownRescue, 0);
    ASSERT_NE(pair.sim.DrawSplitAcesChar, 0);
    ASSERT_EQ(pair.seat.SeatSideCountNumber[0], kRescueStrategy);
    newShoeEveryRound(pair);
    pair.sim.BonusFlags[11] = pair.sim.BonusFlags[13] = 0;
    pair.sim.CustomRuleFlags[1][0] = 0;
    pair.seat.SetupName = pair.seat.SetupTitle = "Rules";
    folder.writeSetup("Rules", pair);
    const zbfix::LongRun run = zbfix::playLongRun(folder, "Rules", kThreads, chunksPerThread(), 8100);
    ASSERT_TRUE(run.everyChunkWhole);

    calc::CardTables played = spanishChoice(true, false).tables;
    played.rescue = spanishChoice(true, false, true).tables.rescue;
    calc::CardCountCalculator calculator(templateRules(true), spanishSixDeckShoe(),
                                         spanishBonuses(false, true));
    // Six Spanish decks: 24 aces and 72 ten-valued cards of 288.
    const double aces = 24, tens = 72, cards = 288;
    const double bothNaturals =
        2 * aces * tens / (cards * (cards - 1)) * 2 * (aces - 1) * (tens - 1) / ((cards - 2) * (cards - 3));
    const double exact = calculator.expectation(played) + 1.5 * bothNaturals;
    calc::CardCountCalculator plain(templateRules(true), spanishSixDeckShoe(), spanishBonuses(false));
    const double without = plain.expectation(spanishChoice(true, false).tables);
    std::cout << "Spanish 21 with its player rules " << 100 * run.mean << " % +- " << 100 * run.error()
              << " (exact " << 100 * exact << " %, without them " << 100 * without << " %), " << run.rounds
              << " rounds" << std::endl;
    EXPECT_NEAR(run.mean, exact, kTolerance * run.error());
}

}  // namespace
