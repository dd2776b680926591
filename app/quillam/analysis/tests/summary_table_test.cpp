// The summary table built from a table file whose rule pairs are tagged by
// their advantage: which records are read, where values and differences
// go, what a deck count or rule pair left out of the batch does, the
// automatic minimum bet, the messages; and the table's fixed parts (depth
// slots, labels, ramps, patterns, differences, the back-count search).
#include "app/quillam/analysis/summary_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/quillam/analysis/tests/analysis_fixture.h"
#include "common/testing/temp_folder.h"

namespace zb::quillam::summary {
namespace {

using testing::TableSet;
namespace qf = quillam_file;
namespace colours = zb::grid::colours;

constexpr int kSix = 1;  // deck list places
constexpr int kFour = 2;

// Rule pair i of every deck count wins (i + 1) % at slot 0 (count -1 and
// below); the resplit-aces record after it wins 50 %, so a wrong record
// shows at once. The batch's parameters come from `base`.
void writeTaggedBatch(const std::filesystem::path& folder, const TableSet& base) {
    std::map<int, TableSet> sets;
    for (int deck = 0; deck < 5; ++deck)
        for (int rule = 0; rule < 16; ++rule) {
            TableSet set = base;
            set.a.RoundsByCell = {};
            set.a.ResultsByCell = {};
            set.b.SquaresByCell = {};
            const double advantage = rule % 2 == 0 ? (rule / 2 + 1) / 100.0 : 0.5;
            set.add({0, 1000, advantage, 1.2});
            sets[qf::recordNumberA(deck, rule)] = set;
        }
    testing::writeTableFile(folder, sets);
}

struct SummaryFixture {
    zb::testing::TempFolder folder;
    ViewerControls controls;
    SummaryChoices choices;
    SummaryViewer viewer;
    grid::GridDescription GS = newSummaryGrid();

    SummaryFixture() {
        controls.XP[kMinimumBet].value = 10;
        controls.XP[kChipSize].value = 1;
        controls.XP[kRoundsPerHour].value = 100;
        controls.txtBankroll = "10000";
        controls.kellyFactor = 1;
        controls.OptAuto0.checked = true;
        choices.tableKind = SummaryKind::WinLossEV;
        choices.deckIndex = kSix;
        viewer.archiveKind = "Z";
        for (int i = 2; i <= 40; ++i)
            viewer.viewerBets[static_cast<std::size_t>(i)] = 10;
    }
    SummaryRun build() { return DoSumm(folder.path(), choices, viewer, controls, GS); }
    // Marks every body cell, to see which ones a build leaves.
    void mark() {
        for (int r = 2; r < GS.rows(); ++r)
            for (int c = 2; c < GS.cols(); ++c)
                GS.setText(r, c, "keep");
    }
};

TEST(SummaryTable, EachRulePairsRecordsFillItsColumns) {
    SummaryFixture f;
    writeTaggedBatch(f.folder.path(), TableSet());
    const SummaryRun run = f.build();
    ASSERT_TRUE(run.built);
    EXPECT_TRUE(run.messages.empty());
    EXPECT_EQ(f.GS.rows(), kSummaryRows);
    // Pair i's value column 2i + 1 (pair 0: column 2) shows (i + 1) %, its
    // difference from pair 0 beside it; every spread and penetration alike.
    for (int row : {2, 3, 4, 5, 7, 9, 11, 13, 15, 17, 19, 21}) {
        EXPECT_EQ(f.GS.text(row, 2), "1.00") << row;
        for (int pair = 1; pair < 8; ++pair) {
            EXPECT_EQ(f.GS.text(row, 2 * pair + 1), std::to_string(pair + 1) + ".00") << row << " " << pair;
            EXPECT_EQ(f.GS.text(row, 2 * pair + 2), std::to_string(pair) + ".00") << row << " " << pair;
        }
    }
    // The viewer's grids hold the last cell's figures: pair 7 winning 8 % at
    // its one count, which has all the rounds, 1.2 units squared a round.
    EXPECT_EQ(f.controls.GA.text(2, 1), "100%");
    EXPECT_EQ(f.controls.GA.text(2, 2), "8.00%");
    EXPECT_EQ(f.controls.GA.text(2, 4), "1.095");
    EXPECT_EQ(f.controls.GA.text(3, 2), "");
    EXPECT_EQ(f.controls.GB.text(kGbCustomRow, 2), "8.00%");
    EXPECT_EQ(f.controls.GB.text(kGbCustomRow, 3), "8.00");  // 100 rounds an hour, 0.08 a round
    EXPECT_EQ(f.controls.GB.text(kGbCustomRow, 5), "1.10");
    // The difference rows of penetrations 2 to 4: equal texts give 0.
    for (int row : {6, 8, 10, 12, 14, 16, 18, 20, 22})
        EXPECT_EQ(f.GS.text(row, 3), "0.00") << row;
    // Labels of six decks.
    const std::vector<std::pair<int, std::string>> penetrations = {
        {2, "4"}, {4, "4"}, {5, "4.5"}, {10, "4.5"}, {11, "5"}, {17, "5.5"}, {22, "5.5"}};
    for (const auto& [row, label] : penetrations)
        EXPECT_EQ(f.GS.text(row, 0), label) << row;
    const std::vector<std::pair<int, std::string>> spreads = {
        {2, "1-8"}, {3, "1-12"}, {4, "1-16"}, {5, "1-8"}, {6, "1-8"}, {9, "1-16"}, {10, "1-16"}};
    for (const auto& [row, label] : spreads)
        EXPECT_EQ(f.GS.text(row, 1), label) << row;
}

// A losing cell: 8 % lost a round, 100 rounds an hour at a $10 minimum
// bet, is -8.00 units and -$80.00 an hour, the minus sign before the dollar
// sign.
TEST(SummaryTable, ALossInDollarsPutsTheSignBeforeTheDollarSign) {
    SummaryFixture f;
    std::map<int, TableSet> sets;
    for (int deck = 0; deck < 5; ++deck)
        for (int rule = 0; rule < 16; ++rule) {
            TableSet set;
            set.add({0, 1000, -0.08, 1.2});
            sets[qf::recordNumberA(deck, rule)] = set;
        }
    testing::writeTableFile(f.folder.path(), sets);
    ASSERT_TRUE(f.build().built);
    EXPECT_EQ(f.controls.GB.text(kGbCustomRow, 3), "-8.00");
    EXPECT_EQ(f.controls.GB.text(kGbCustomRow, 4), "-$80.00");
}

TEST(SummaryTable, DeckCountsAndRulePairsLeftOut) {
    struct Case {
        const char* what;
        int deckIndex;
        int skippedPair;  // -1 none
        bool sixDecksPlayed;
        int rows;
    };
    const Case cases[] = {
        {"six decks not played", kSix, -1, false, kSummaryRows},
        {"pair 3 skipped", kSix, 3, true, kSummaryRows},
        {"pair 0 skipped", kSix, 0, true, kSummaryRows},
        {"four decks", kFour, -1, true, kFourDeckRows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SummaryFixture f;
        TableSet base;
        if (!c.sixDecksPlayed) base.a.DeckIncluded[6] = 0;
        if (c.skippedPair >= 0) base.a.RuleExcluded[static_cast<std::size_t>(c.skippedPair)] = -1;
        writeTaggedBatch(f.folder.path(), base);
        f.choices.deckIndex = c.deckIndex;
        f.controls.Combo1.entries.resize(16);
        f.controls.Combo1.index = 2;  // the viewer on pair 1, which every case plays
        f.mark();
        f.build();
        EXPECT_EQ(f.GS.rows(), c.rows);
        if (!c.sixDecksPlayed) {
            for (int r = 2; r < f.GS.rows(); ++r)
                for (int col = 2; col < f.GS.cols(); ++col)
                    ASSERT_EQ(f.GS.text(r, col), " ") << r << " " << col;
            continue;
        }
        if (c.skippedPair == 3) {
            EXPECT_EQ(f.GS.text(2, 7), "keep");
            EXPECT_EQ(f.GS.text(2, 8), "keep");
            // The pair the batch did not play is not drawn as figures.
            for (int col : {7, 8})
                for (int r = 2; r < f.GS.rows(); ++r)
                    ASSERT_EQ(f.GS.cell(r, col).back, colours::kLightGrey) << r << " " << col;
            EXPECT_EQ(f.GS.cell(2, 9).back, colours::kGreen) << "a pair it played";
            EXPECT_EQ(f.GS.text(2, 9), "5.00");
            EXPECT_EQ(f.GS.text(2, 10), "4.00");
        }
        if (c.skippedPair == 0) {
            EXPECT_EQ(f.GS.text(2, 2), "keep");
            for (int col = 4; col <= 16; col += 2)
                EXPECT_EQ(f.GS.text(2, col), "keep") << col;
            EXPECT_EQ(f.GS.text(2, 3), "2.00");
            EXPECT_EQ(f.GS.text(6, 3), "0.00");  // the penetration differences still come
        }
        if (c.deckIndex == kFour) {
            EXPECT_EQ(f.GS.text(2, 0), "2.5");
            EXPECT_EQ(f.GS.text(11, 0), "3.5");
        }
    }
}

TEST(SummaryTable, AutomaticMinimumBetComputesEachCellTwice) {
    struct Case {
        const char* what;
        bool manual;
        bool frozen;
        bool rational;
        int calculations;
        bool betChanged;
    };
    const Case cases[] = {
        {"manual", true, false, false, 8 * 4 * 3, false},
        {"automatic", false, false, false, 8 * 4 * 3 * 2, true},
        {"frozen chart", false, true, false, 8 * 4 * 3, false},
        {"rational bets, automatic", false, false, true, 8 * 4 * 3 * 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SummaryFixture f;
        writeTaggedBatch(f.folder.path(), TableSet());
        f.controls.OptAuto0.checked = c.manual;
        f.viewer.chartFreeze = c.frozen;
        f.controls.OptSimp[kRationalBets] = c.rational;
        f.controls.XP[kMinimumBet].value = 7;
        const SummaryRun run = f.build();
        EXPECT_TRUE(run.built);
        EXPECT_EQ(run.cellCalculations, c.calculations);
        EXPECT_EQ(f.controls.XP[kMinimumBet].value != 7, c.betChanged);
        EXPECT_EQ(f.GS.text(2, 2), "1.00");  // the EV does not depend on the unit
    }
}

TEST(SummaryTable, MessagesAndNothingWritten) {
    struct Case {
        const char* what;
        bool writeFile;
        std::string bankroll;
        std::string message;  // a part of it
    };
    const Case cases[] = {
        {"bankroll text", true, "ten", "Bankroll not numeric"},
        {"no table file", false, "10000", "temp.SZZ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SummaryFixture f;
        if (c.writeFile) writeTaggedBatch(f.folder.path(), TableSet());
        f.controls.txtBankroll = c.bankroll;
        f.mark();
        const SummaryRun run = f.build();
        EXPECT_FALSE(run.built);
        ASSERT_EQ(run.messages.size(), 1u);
        EXPECT_NE(run.messages[0].find(c.message), std::string::npos) << run.messages[0];
        EXPECT_EQ(f.GS.text(2, 2), "keep");
    }
    // A minimum bet of 0: the bankroll in units cannot be formed.
    SummaryFixture f;
    writeTaggedBatch(f.folder.path(), TableSet());
    f.controls.XP[kMinimumBet].value = 0;
    const SummaryRun run = f.build();
    EXPECT_FALSE(run.built);
    EXPECT_EQ(run.messages, std::vector<std::string>{"Bankroll not numeric"});
}

TEST(SummaryTable, ViewersRuleSetNotInTheBatchEndsTheBuild) {
    SummaryFixture f;
    TableSet base;
    base.a.RuleExcluded[5] = -1;
    writeTaggedBatch(f.folder.path(), base);
    f.controls.Combo1.entries.resize(16);
    f.controls.Combo1.index = 11;  // "H17 DAS RSA": pair 5
    const SummaryRun run = f.build();
    EXPECT_FALSE(run.built);
    EXPECT_TRUE(run.messages.empty());
    EXPECT_TRUE(f.controls.SSPanel1.visible);
    EXPECT_FALSE(f.controls.GBDisplay.visible);
}

TEST(SummaryLayout, DepthSlotsLabelsAndRamps) {
    struct Case {
        int decks;
        const char* kind;
        int slots[4];
        const char* labels[4];
    };
    const Case cases[] = {
        {1, "Z", {0, 5, 9, 13}, {"26", "31", "35", "39"}},
        {1, "C", {0, 5, 9, 13}, {"26", "31", "35", "39"}},
        {2, "C", {0, 10, 18, 26}, {"52", "62", "70", "78"}},
        {6, "C", {0, 26, 52, 78}, {"4", "4.5", "5", "5.5"}},
        {8, "Y", {26, 52, 78, 104}, {"5.5", "6", "6.5", "7"}},
        {4, "Z", {26, 52, 78, 104}, {"2.5", "3", "3.5", ""}},
    };
    for (const Case& c : cases)
        for (int g = 1; g <= 4; ++g) {
            EXPECT_EQ(groupDepthSlot(c.decks, c.kind, g), c.slots[g - 1]) << c.decks << c.kind << g;
            EXPECT_EQ(penetrationLabel(c.decks, g), c.labels[g - 1]) << c.decks << g;
        }
    struct RampCase {
        int decks;
        bool backCounting;
        int spread;
        std::array<double, 7> units;
        const char* label;
    };
    const RampCase ramps[] = {
        {1, false, 3, {1, 1, 2, 4, 4, 4, 4}, "1-4"},   {1, true, 2, {1, 1, 2, 3, 3, 3, 3}, "1-3"},
        {2, false, 2, {1, 1, 1, 2, 6, 6, 6}, "1-6"},   {2, true, 3, {1, 1, 1, 2, 4, 4, 4}, "1-4"},
        {6, false, 3, {1, 1, 1, 2, 4, 6, 16}, "1-16"}, {8, false, 1, {1, 1, 1, 2, 4, 6, 8}, "1-8"},
        {4, true, 1, {1, 1, 1, 2, 2, 2, 2}, "1-2"},
    };
    for (const RampCase& r : ramps) {
        EXPECT_EQ(spreadUnits(r.decks, r.backCounting, r.spread), r.units) << r.decks << " " << r.spread;
        EXPECT_EQ(spreadLabel(r.decks, r.backCounting, r.spread), r.label) << r.decks << " " << r.spread;
    }
}

TEST(SummaryLayout, CellTextsAndDifferences) {
    const std::string low = cellText(1.234, cellPattern(SummaryKind::WinRate, 1.234));
    const std::string high = cellText(1.236, cellPattern(SummaryKind::WinRate, 1.236));
    EXPECT_EQ(low, "1.23");
    EXPECT_EQ(high, "1.24");
    EXPECT_EQ(differenceText(high, low, "##0.00"), "0.01");  // from the texts, not 0.002
    EXPECT_EQ(differenceText(low, low, "##0.00"), "0.00");
    EXPECT_EQ(differenceText("", low, "##0.00"), "");
    EXPECT_EQ(cellText(99.96, cellPattern(SummaryKind::OptimalCScore, 99.96)), "100.0");
    EXPECT_EQ(cellText(100, cellPattern(SummaryKind::OptimalCScore, 100)), "100");
    EXPECT_EQ(cellText(12.345, cellPattern(SummaryKind::Risk, 12.345)), "12.3");
    EXPECT_EQ(cellText(std::nan(""), "##0.00"), "");
}

TEST(SummaryBackCountSearch, BestImprovingEntry) {
    struct Case {
        std::vector<double> values;  // at entries 1, 2, ...
        double best;
        int evaluations;
    };
    const Case cases[] = {
        {{5.0, 6.0, 5.5}, 6.0, 3},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 8, 9},  // rising throughout: the entry-8 value
        {{0}, 0, 1},
        {{-2.5}, 0, 1},
    };
    for (const Case& c : cases) {
        int evaluations = 0;
        const double best = bestBackCountValue([&](int entry) {
            ++evaluations;
            return c.values.at(static_cast<std::size_t>(entry - 1));
        });
        EXPECT_DOUBLE_EQ(best, c.best);
        EXPECT_EQ(evaluations, c.evaluations);
    }
}

}  // namespace
}  // namespace zb::quillam::summary

namespace zb::quillam::summary {
namespace {

// A short batch's table file against its rounds summed by hand: spread 1 of
// six decks at the first penetration (depth slot 26), every round with its
// bet of the ramp 1 1 1 2 4 6 8 (8 from slot 6 up).
TEST(SummaryTable, ShortBatchCellAgainstItsRounds) {
    const testing::ShortBatch batch(20000, 11);
    SummaryFixture f;
    std::map<int, TableSet> sets;
    for (int rule = 0; rule < 16; ++rule)
        sets[qf::recordNumberA(kSix, rule)] = batch.set;
    testing::writeTableFile(f.folder.path(), sets);
    const double ramp[7] = {1, 1, 1, 2, 4, 6, 8};
    double won = 0;
    double bet = 0;
    double squares = 0;
    double rounds = 0;
    for (const testing::PlayedRound& r : batch.rounds) {
        if (r.depth > 26) continue;
        const double units = ramp[std::min(r.slot, 6)];
        won += units * r.result;
        bet += units;
        squares += units * units * r.result * r.result;
        rounds += 1;
    }
    const double ev = 100 * won / bet;
    const double di = 1000 * (won / rounds) / std::sqrt(squares / rounds);

    f.choices.tableKind = SummaryKind::WinLossEV;
    ASSERT_TRUE(f.build().built);
    EXPECT_NEAR(std::stod(f.GS.text(2, 2)), ev, 0.005 + 1e-9);
    f.choices.tableKind = SummaryKind::DI;
    ASSERT_TRUE(f.build().built);
    EXPECT_NEAR(std::stod(f.GS.text(2, 2)), di, 0.005 + 1e-9);
    f.choices.tableKind = SummaryKind::WinRate;  // 100 rounds an hour
    ASSERT_TRUE(f.build().built);
    EXPECT_NEAR(std::stod(f.GS.text(2, 2)), 100 * won / rounds, 0.005 + 1e-9);
}

}  // namespace
}  // namespace zb::quillam::summary

namespace zb::quillam::summary {
namespace {

// The summary's cell and the viewer's calculation on the same short batch
// agree: six decks cut 104 cards from the end (4 decks dealt: depth slot
// 26, the first penetration), the viewer's Custom bets set to spread 1
// (1 1 1 2 4 6 8 units of 10, 8 from slot 6 up). The viewer shows its
// deviation in money.
TEST(SummaryTable, CellAgreesWithTheViewersCustomRow) {
    const testing::ShortBatch batch(20000, 5);
    testing::Viewer viewer;
    viewer.chooseDecks(kSix);
    viewer.controls.XP[kCutOff].setRange(0, 999);
    viewer.controls.XP[kCutOff].value = 104;
    viewer.load(batch.set);
    std::map<int, std::string> bets = {{0, "10"}, {1, "10"}, {2, "10"}, {3, "20"}, {4, "40"}, {5, "60"}};
    for (int slot = 6; slot <= 36; ++slot)
        bets[slot] = "80";
    viewer.freezeCustomBets(bets);
    std::string evText = viewer.gb(kGbCustomRow, 2);
    if (!evText.empty() && evText.back() == '%') evText.pop_back();
    const double viewerEV = testing::numberIn(evText);
    const double viewerSD = testing::numberIn(viewer.gb(kGbCustomRow, 5));
    ASSERT_FALSE(std::isnan(viewerEV)) << viewer.gb(kGbCustomRow, 2);
    ASSERT_FALSE(std::isnan(viewerSD)) << viewer.gb(kGbCustomRow, 5);

    const CountWindow w = buildCountWindow(batch.set.a, batch.set.b, 0, 36, 26, false);
    std::array<int, kCountRows> ramp{};
    const int units[7] = {1, 1, 1, 2, 4, 6, 8};
    for (int i = 2; i <= 38; ++i)
        ramp[static_cast<std::size_t>(i)] = units[std::min(i - 2, 6)];
    CellSettings s;
    const CellFigures f = calculateCell(w, ramp, 38, s);
    EXPECT_NEAR(f.customEVPercent, viewerEV, 0.005 + 1e-9);
    EXPECT_NEAR(10 * f.customSDRound, viewerSD, 0.005 + 1e-9);
}

}  // namespace
}  // namespace zb::quillam::summary
