// Decision cells as plays and back: the row and column of each play, the
// chart the round loop is checked against read as printed, and the table
// sets a run composes for each set of rules; a set-up's rules as the
// calculator takes them.
#include "tools/exact_calc/strategy_cells.h"

#include <gtest/gtest.h>

#include "engine/tests/fixtures/fixtures.h"

using namespace zb;
using namespace zb::calc;

namespace {

// Reads the stored chart through tablesFor and asks chartHard, chartSoft and chartPair the same
// question cell by cell, so an error in either the encoding or the reading shows up as a named
// hand and up card.
TEST(StrategyCells, TheChartReadsAsThePrintedChart) {
    // The round loop's chart, stored by its own encoder, read back by ours.
    const PlayTables t = tablesFor(zbfix::chartStrategy(), Rules{});
    for (int up = 1; up <= 10; ++up) {
        const UpCardPlays& p = t[up];
        for (int total = 5; total <= 21; ++total) {
            const zbfix::Play play = zbfix::chartHard(total, up);
            // The stand table answers for a hand that may not double. DoubleOrStand therefore
            // counts as standing, while DoubleOrHit reads as not standing.
            const bool stands = play == zbfix::Play::Stand || play == zbfix::Play::DoubleOrStand;
            EXPECT_EQ(p.hardStand[static_cast<std::size_t>(total)], stands)
                << "hard " << total << " v " << up;
            // Hard doubles are compared for totals 5 to 11. Here DoubleOrHit alone counts, whereas
            // the soft doubles below also accept DoubleOrStand.
            if (total <= 11) {
                EXPECT_EQ(p.hardDouble[static_cast<std::size_t>(total)], play == zbfix::Play::DoubleOrHit)
                    << "double " << total << " v " << up;
            }
        }
        // Soft totals run from A,2 as 13 to A,8 as 19; soft 20 is not compared.
        for (int total = 13; total <= 19; ++total) {
            const zbfix::Play play = zbfix::chartSoft(total, up);
            EXPECT_EQ(p.softStand[static_cast<std::size_t>(total)],
                      play == zbfix::Play::Stand || play == zbfix::Play::DoubleOrStand)
                << "soft " << total << " v " << up;
            // One chart entry feeds two tables: DoubleOrStand on a soft total must set both
            // softStand and softDouble, DoubleOrHit softDouble alone.
            EXPECT_EQ(p.softDouble[static_cast<std::size_t>(total)],
                      play == zbfix::Play::DoubleOrHit || play == zbfix::Play::DoubleOrStand)
                << "soft double " << total << " v " << up;
        }
        for (int pair = 1; pair <= 10; ++pair)
            EXPECT_EQ(p.split[static_cast<std::size_t>(pair)],
                      zbfix::chartPair(pair, up) == zbfix::Play::Split)
                << "pair " << pair << " v " << up;
    }
}

// Sets one play in otherwise empty tables and compares the cells before and after. The named cell
// must go from kNever to kAlways, and no second cell may follow it.
TEST(StrategyCells, EachPlayHasItsRowAndColumn) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the cases capture nothing; one
        // that captured would not convert.
        void (*set)(UpCardPlays&);
        int up, kind, row, column;
    };
    // The rows run downwards from the highest hand. Hard stands sit in row 17 - total (16 in row
    // 1, 11 in row 6), soft stands and soft doubles in 20 - total (18 in row 2, 13 in row 7), hard
    // doubles in 11 - total. Split aces take row 0 and the other pairs 11 - pair, so tens are in
    // row 1 and 2s in row 9. Columns are the up card less 2, with the ace last in column 9.
    const Case cases[] = {
        {"stand on 16 against a ten", [](UpCardPlays& p) { p.hardStand[16] = true; }, 10, kHardStandCells, 1,
         8},
        {"stand on hard 11 against a 2", [](UpCardPlays& p) { p.hardStand[11] = true; }, 2, kHardStandCells,
         6, 0},
        {"stand on soft 18 against a 2", [](UpCardPlays& p) { p.softStand[18] = true; }, 2, kSoftStandCells,
         2, 0},
        {"stand on soft 13 against a 3", [](UpCardPlays& p) { p.softStand[13] = true; }, 3, kSoftStandCells,
         7, 1},
        {"double 11 against an ace", [](UpCardPlays& p) { p.hardDouble[11] = true; }, kAce, kHardDoubleCells,
         0, 9},
        {"double 5 against a 6", [](UpCardPlays& p) { p.hardDouble[5] = true; }, 6, kHardDoubleCells, 6, 4},
        {"double A,2 against a 5", [](UpCardPlays& p) { p.softDouble[13] = true; }, 5, kSoftDoubleCells, 7,
         3},
        {"double A,9 against a 6", [](UpCardPlays& p) { p.softDouble[20] = true; }, 6, kSoftDoubleCells, 0,
         4},
        {"split aces against a 6", [](UpCardPlays& p) { p.split[1] = true; }, 6, kSplitCells, 0, 4},
        {"split tens against a 5", [](UpCardPlays& p) { p.split[10] = true; }, 5, kSplitCells, 1, 3},
        {"split 2s against a 7", [](UpCardPlays& p) { p.split[2] = true; }, 7, kSplitCells, 9, 5},
        {"surrender 15 against a ten", [](UpCardPlays& p) { p.surrender[15] = true; }, 10, kSurrenderCells, 2,
         8},
        {"surrender 8,8 against an ace", [](UpCardPlays& p) { p.surrenderEights = true; }, kAce,
         kSurrenderCells, 7, 9},
        {"surrender 7,7 against a ten", [](UpCardPlays& p) { p.surrenderSevens = true; }, 10, kSurrenderCells,
         8, 8},
    };
    for (const Case& c : cases) {
        PlayTables none;
        PlayTables one;
        // Tables are indexed by the up card itself, the ace as kAce, while cells use the column;
        // the case gives both, so the test also checks the step between them.
        c.set(one[c.up]);
        const TableSet before = cellsOf(none);
        const TableSet after = cellsOf(one);
        EXPECT_EQ(before.at(c.kind, c.row, c.column), kNever) << c.what;
        EXPECT_EQ(after.at(c.kind, c.row, c.column), kAlways) << c.what;
        // No other cell moved.
        int moved = 0;
        // Sweeps the full 10 by 10 grid of each kind, so a play written to a second place is
        // caught even when the expected cell is right. Each comparison adds 0 or 1 to the sum.
        for (int k = 0; k < kCellKinds; ++k)
            for (int r = 0; r < 10; ++r)
                for (int col = 0; col < 10; ++col)
                    moved += before.at(k, r, col) != after.at(k, r, col);
        EXPECT_EQ(moved, 1) << c.what;
    }
}

// Takes the tables the calculator chooses for default rules, which fill many cells at once, and
// requires the way to cells and back to lose nothing.
TEST(StrategyCells, PlaysSurviveCellsAndBack) {
    Calculator calc(Rules{});
    const PlayTables chosen = calc.choose().tables;
    EXPECT_TRUE(playsOf(cellsOf(chosen)) == chosen);
}

// A number in a cell is the count from which the play is made. Converted to plain plays the count
// is taken as zero, so indexes 0 and -1 turn the play on and 4 leaves it off.
TEST(StrategyCells, ACountIndexPlaysAsAtACountOfZero) {
    TableSet cells = cellsOf(PlayTables{});
    cells.at(kHardStandCells, 1, 8) = 0;    // 16 v T at 0 or more
    cells.at(kHardStandCells, 2, 8) = 4;    // 15 v T at +4
    cells.at(kHardDoubleCells, 0, 9) = -1;  // 11 v A at -1
    const PlayTables t = playsOf(cells);
    EXPECT_TRUE(t[10].hardStand[16]);
    EXPECT_FALSE(t[10].hardStand[15]);
    EXPECT_TRUE(t[kAce].hardDouble[11]);
    // The conversion must throw here rather than settle quietly on a play.
    cells.at(kSplitCells, 1, 3) = -31505;  // a reverse index has no play without a count
    EXPECT_THROW(playsOf(cells), std::invalid_argument);
}

// A strategy whose every plane says something of its own: plane v stands on
// hard 12 against the up card 2 + v, and nothing else.
PlayStrategyRecord markedPlanes() {
    PlayStrategyRecord r;
    for (int v = 0; v <= 3; ++v) {
        PlayTables t;
        // Every full plane also stands on hard 18 to 21, a background the planes share; only the
        // mark on 12 tells them apart.
        for (int up = 1; up <= 10; ++up)
            for (int total = 18; total <= 21; ++total)
                t[up].hardStand[static_cast<std::size_t>(total)] = true;
        // Plane 0 is marked against a 2 and plane 3 against a 5, so the up card found later gives
        // the plane back as up - 2.
        t[2 + v].hardStand[12] = true;
        writePlane(r, v, cellsOf(t));
    }
    // Planes 4 to 6 are laid over a full plane. All their cells but one say kNoChange, so the mark
    // of the plane beneath must still show after they are applied.
    for (int v = 4; v <= 6; ++v) {
        TableSet change;
        for (auto& kind : change.cell)
            for (auto& row : kind)
                row.fill(kNoChange);
        // Row 5 is hard 12, by 17 - 12. Plane 4 marks the 6, plane 5 the 7 and plane 6 the 8.
        change.at(kHardStandCells, 5, upColumn(2 + v)) = kAlways;  // stand on 12 against 2 + v
        writePlane(r, v, change);
    }
    // These entries switch the rule-dependent sets on. With the whole array zero the base set
    // alone is played, as the last check of TheRulesChooseTheTableSets shows.
    r.AffectingOptions = {-1, -1, -1, -1, 0};
    return r;
}

// The up card against which the composed tables stand on hard 12.
std::vector<int> standsOnTwelve(const PlayTables& t) {
    // The up cards come out in ascending order, so the expected lists must be written that way
    // too. The ace is not looked at; the highest mark is against an 8.
    std::vector<int> ups;
    for (int up = 2; up <= 10; ++up)
        if (t[up].hardStand[12]) ups.push_back(up);
    return ups;
}

TEST(StrategyCells, TheRulesChooseTheTableSets) {
    struct Case {
        const char* what;
        int decks;
        bool h17, das, peek;
        std::vector<int> planes;  // stood on 12 against 2 + plane
    };
    // The full plane is 0 for one deck and 1 for more, plus 2 when soft 17 is hit. Doubles after
    // splits add plane 4 or 5 by the decks, and no hole card adds plane 6. Six decks with
    // everything on give 1 + 2 = 3, then 5 and 6, hence marks against 5, 7 and 8.
    const Case cases[] = {
        {"one deck", 1, false, false, true, {2}},
        {"one deck, soft 17 hit", 1, true, false, true, {4}},
        {"two decks", 2, false, false, true, {3}},
        {"six decks, soft 17 hit", 6, true, false, true, {5}},
        {"one deck, doubles after splits", 1, false, true, true, {2, 6}},
        {"six decks, doubles after splits", 6, false, true, true, {3, 7}},
        {"six decks, no hole card", 6, false, false, false, {3, 8}},
        {"six decks, soft 17 hit, every overlay", 6, true, true, false, {5, 7, 8}},
    };
    const PlayStrategyRecord r = markedPlanes();
    for (const Case& c : cases) {
        Rules rules;
        rules.decks = c.decks;
        rules.hitsSoft17 = c.h17;
        rules.doubleAfterSplit = c.das;
        rules.peek = c.peek;
        EXPECT_EQ(standsOnTwelve(tablesFor(r, rules)), c.planes) << c.what;
    }
    // One or two decks in the single-deck sets.
    PlayStrategyRecord twoDecksSingle = r;
    // With this field set, two decks use plane 0, where the table above expects plane 1 for them.
    // Doubles after splits are off so that no overlay adds a mark of its own.
    twoDecksSingle.SingleColumnsDecks = 1;
    Rules two;
    two.decks = 2;
    two.doubleAfterSplit = false;
    EXPECT_EQ(standsOnTwelve(tablesFor(twoDecksSingle, two)), std::vector<int>{2});
    // A strategy without sets plays its base set whatever the rules.
    PlayStrategyRecord plain = r;
    // Clearing the switches must leave plane 0 in use even though the rules below ask for soft 17
    // to be hit and for no hole card.
    plain.AffectingOptions = {};
    Rules all;
    all.hitsSoft17 = true;
    all.peek = false;
    EXPECT_EQ(standsOnTwelve(tablesFor(plain, all)), std::vector<int>{2});
}

TEST(StrategyCells, ASplitCellCanHoldOnePlayForEachSoft17Rule) {
    // In a double-after-split set: split 9s against an ace only when the
    // dealer hits soft 17 (index -50 for him, 49 for the dealer who stands).
    PlayStrategyRecord r;
    // Both full planes are written because the test plays the same record under either soft 17
    // rule. Neither splits 9s, so a split can come only from the overlay.
    writePlane(r, kPlaneSingleDeck, cellsOf(PlayTables{}));
    writePlane(r, kPlaneSingleDeckH17, cellsOf(PlayTables{}));
    TableSet das;
    for (auto& kind : das.cell)
        for (auto& row : kind)
            row.fill(kNoChange);
    // Two indexes share one number, each raised by 50: the one for a dealer who hits soft 17
    // counts in hundreds, the other in units. Here that is -20000 + 0 + 99 = -19901. At a count of
    // zero -50 is reached and 49 is not. Row 2 is the pair of 9s.
    das.at(kSplitCells, 2, upColumn(kAce)) = static_cast<std::int16_t>(-20000 + 100 * (-50 + 50) + (49 + 50));
    writePlane(r, kPlaneSingleDeckDas, das);
    r.AffectingOptions = {-1, -1, -1, 0, 0};
    Rules rules;
    rules.decks = 1;
    rules.hitsSoft17 = true;
    EXPECT_TRUE(tablesFor(r, rules)[kAce].split[9]);
    rules.hitsSoft17 = false;
    EXPECT_FALSE(tablesFor(r, rules)[kAce].split[9]);
}

// Equal cells must come out as kNoChange, not as a repeat of the base play; otherwise laying the
// set over another plane would overwrite plays it has no say in.
TEST(StrategyCells, ChangesHoldOnlyTheCellsThatDiffer) {
    PlayTables base;
    PlayTables changed = base;
    changed[6].split[4] = true;
    const TableSet d = changesOf(base, changed);
    int held = 0;
    for (int k = 0; k < kCellKinds; ++k)
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c)
                if (d.at(k, r, c) != kNoChange) ++held;
    EXPECT_EQ(held, 1);
    // Row 7 is the pair of 4s, by 11 - 4.
    EXPECT_EQ(d.at(kSplitCells, 7, upColumn(6)), kAlways);
}

// Fills a setup record from each case and compares what rulesOf makes of it with the expected
// rules. The record says whether there is no hole card, the rules whether the dealer peeks, so the
// two values are opposites.
TEST(SetupRules, ASetUpsRulesAsTheCalculatorTakesThem) {
    struct Case {
        const char* what;
        std::uint8_t decks, h17, das, noHole, surrender, resplitAces, drawToAces;
        std::int16_t noHoleLoss, maxSplitHands, payoffFlag, payoffTenths;
        Rules expected;
    };
    // The expected rules are filled by position, so a field added in the middle of Rules would
    // shift the values after it. In the third case loss code 2 means OriginalOnly, and surrender
    // code 3 turns on both surrender and earlySurrenderTen.
    const Case cases[] = {
        {"six decks, S17, DAS, 3 to 2", 6, 0, 1, 0, 0, 0, 0, 0, 4, -1, 15,
         Rules{6, false, true, true, NaturalLoss::AllBets, false, 4, false, false, 1.5}},
        {"one deck, H17, no DAS, late surrender, 6 to 5", 1, 1, 0, 0, 1, 1, 1, 0, 2, -1, 12,
         Rules{1, true, false, true, NaturalLoss::AllBets, true, 2, true, true, 1.2}},
        {"no hole card, the original bet only, early surrender against a ten", 8, 0, 1, 1, 3, 0, 0, 2, 3, -1, 15,
         Rules{8, false, true, false, NaturalLoss::OriginalOnly, true, 3, false, false, 1.5, true, false}},
        // The payoff amount counts only while its option is on.
        {"payoff switched off", 6, 0, 1, 0, 0, 0, 0, 0, 4, 0, 15,
         Rules{6, false, true, true, NaturalLoss::AllBets, false, 4, false, false, 1.0}},
    };
    for (const Case& c : cases) {
        SimSetupRecord setup;
        setup.DecksChar = c.decks;
        setup.H17Char = c.h17;
        setup.DasChar = c.das;
        setup.NoHoleCardChar = c.noHole;
        setup.NoHoleCardLoss = c.noHoleLoss;
        setup.SurrenderChar = c.surrender;
        setup.MaxSplitHands = c.maxSplitHands;
        setup.ResplitAcesChar = c.resplitAces;
        setup.DrawSplitAcesChar = c.drawToAces;
        // Entry 15 holds the payoff of a natural in tenths: 15 gives 1.5 and 12 gives 1.2. With
        // its flag at 0 the amount is ignored and a natural pays 1.0.
        setup.BonusFlags[15] = c.payoffFlag;
        setup.BonusPayoffs[15] = c.payoffTenths;
        const Rules r = rulesOf(setup);
        const Rules& e = c.expected;
        // The fields are compared one at a time so that a failure names the rule that differs.
        EXPECT_EQ(r.decks, e.decks) << c.what;
        EXPECT_EQ(r.hitsSoft17, e.hitsSoft17) << c.what;
        EXPECT_EQ(r.doubleAfterSplit, e.doubleAfterSplit) << c.what;
        EXPECT_EQ(r.peek, e.peek) << c.what;
        EXPECT_EQ(r.noHoleLoss, e.noHoleLoss) << c.what;
        EXPECT_EQ(r.surrender, e.surrender) << c.what;
        EXPECT_EQ(r.maxSplitHands, e.maxSplitHands) << c.what;
        EXPECT_EQ(r.resplitAces, e.resplitAces) << c.what;
        EXPECT_EQ(r.drawToSplitAces, e.drawToSplitAces) << c.what;
        // This comparison is exact, with no tolerance, so the way tenths become a payoff matters:
        // in doubles 12 / 10.0 equals 1.2, but 12 * 0.1 does not.
        EXPECT_EQ(r.naturalPays, e.naturalPays) << c.what;
        EXPECT_EQ(r.earlySurrenderTen, e.earlySurrenderTen) << c.what;
        EXPECT_EQ(r.earlySurrenderAce, e.earlySurrenderAce) << c.what;
    }
    // Early surrender against an ace, with or without the late surrender.
    for (const std::uint8_t surrender : {0, 1}) {
        // With SurrenderChar at 0 the early surrender against an ace must still turn surrender on
        // by itself, and must not bring in the one against a ten.
        SimSetupRecord setup;
        setup.SurrenderChar = surrender;
        setup.EarlySurrenderAce = -1;
        const Rules r = rulesOf(setup);
        EXPECT_TRUE(r.surrender);
        EXPECT_TRUE(r.earlySurrenderAce);
        EXPECT_FALSE(r.earlySurrenderTen);
    }
}

}  // namespace
