// The table reader on hand-made table files: the records chosen, the
// cumulation over depth columns against sums the test forms itself, merged
// half counts, count labels, the single deck by rounds, two hands, the
// two-hands weights, and files that cannot be read.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/quillam/analysis/tests/analysis_fixture.h"

namespace table_reader_cases {

namespace {

using namespace zb::quillam;
using namespace zb::quillam::testing;
namespace qf = zb::quillam_file;

// Cells that tell their slot and depth: rounds 1000 s + d + 1, results
// 100 s - d tenths, squares 7 s + 3 d hundredths.
double roundsOf(int s, int d) {
    return 1000.0 * s + d + 1;
}
double resultsOf(int s, int d) {
    return 100.0 * s - d;
}
double squaresOf(int s, int d) {
    return 7.0 * s + 3 * d;
}

TableSet encodedSet() {
    TableSet set;
    for (int s = 0; s < 37; ++s)
        for (int d = 0; d < 105; ++d)
            set.add(s, d, roundsOf(s, d), resultsOf(s, d), squaresOf(s, d));
    return set;
}

// A set marked by its record number in its first cell.
TableSet markedSet(int number) {
    TableSet set;
    set.add(0, 0, number, 0, 0);
    return set;
}

TEST(TableReader, CumulatesEveryColumnAndPairsTheSquaresOneColumnLower) {
    Viewer viewer;
    viewer.load(encodedSet());
    const CountTables& t = viewer.analysis.tables();
    for (int s : {0, 1, 17, 36}) {
        double rounds = 0, results = 0, squares = 0;
        EXPECT_EQ(t.OccTab[s][0], 0);
        for (int k = 1; k <= 105; ++k) {
            // Column k holds the stored columns 0..k-1; the squares at k - 1
            // hold the same columns.
            rounds += roundsOf(s, k - 1);
            results += resultsOf(s, k - 1);
            squares += squaresOf(s, k - 1) * 0.01;
            ASSERT_EQ(t.OccTab[s][k], rounds) << s << " " << k;
            ASSERT_EQ(t.WLTab[s][k], results) << s << " " << k;
            ASSERT_NEAR(t.SqTab[s][k - 1], squares, 1e-9 * squares) << s << " " << k;
        }
    }
    EXPECT_EQ(t.SqTab[37][0], 0);  // the extra slot and columns stay 0
    EXPECT_EQ(t.MaxSlot, 36);
    EXPECT_EQ(viewer.controls.GA.rows(), 39);
    EXPECT_TRUE(viewer.shell.messages.empty());
}

TEST(TableReader, ReadsTheRecordsOfDeckRuleSetAndPlayers) {
    struct Case {
        int deckIndex, ruleSet, playersEntry, recordA;
    };
    const Case cases[] = {
        {0, 0, 0, 1},             // eight decks, "S17"
        {1, 0, 0, 33},            // six decks
        {4, 15, 0, 159},          // one deck, "H17 DAS Sr RSA"
        {1, 4, 1, 33 + 8 + 160},  // the heads-up block, 160 records on
        {3, 6, 1, 96 + 12 + 1 + 160},
    };
    for (const Case& c : cases) {
        Viewer viewer;
        std::map<int, TableSet> sets;
        for (int n : {c.recordA, c.recordA - 2, c.recordA + 2, c.recordA - 160 > 0 ? c.recordA - 160 : 1})
            if (n >= 1 && n <= 319) sets[n] = markedSet(n);
        for (auto& [n, set] : sets)
            set.a.HeadsUpSims = -1;
        writeTableFile(viewer.folder.path(), sets);
        viewer.controls.optDecks.index = c.deckIndex;
        viewer.controls.Combo1.index = c.ruleSet;
        viewer.controls.cmbHU.entries = {"5", "1"};
        viewer.controls.cmbHU.index = c.playersEntry;
        viewer.read();
        EXPECT_EQ(viewer.analysis.tables().recordA.RoundsByCell[0], c.recordA)
            << c.deckIndex << " " << c.ruleSet;
        EXPECT_EQ(viewer.controls.cmbHU.entries, (std::vector<std::string>{"5", "1"}));
        EXPECT_EQ(viewer.controls.cmbHU.index, c.playersEntry);
    }
}

// "chart it!" asks for a players entry by its text; the list is rebuilt from
// the batch's record first.
TEST(TableReader, ChartItChoosesThePlayersEntryItAsksFor) {
    Viewer viewer;
    TableSet players = markedSet(33);
    TableSet headsUp = markedSet(193);
    players.a.HeadsUpSims = headsUp.a.HeadsUpSims = -1;
    writeTableFile(viewer.folder.path(), {{33, players}, {193, headsUp}});
    viewer.flags.ChartPass = true;
    viewer.flags.ChartPlayers = "1";
    viewer.read();
    EXPECT_EQ(viewer.controls.cmbHU.entries, (std::vector<std::string>{"5", "1"}));
    EXPECT_EQ(viewer.controls.cmbHU.index, 1);
    EXPECT_EQ(viewer.analysis.tables().recordA.RoundsByCell[0], 193);
    viewer.flags.ChartPlayers = "5";
    viewer.read();
    EXPECT_EQ(viewer.controls.cmbHU.index, 0);
    EXPECT_EQ(viewer.analysis.tables().recordA.RoundsByCell[0], 33);
}

TEST(TableReader, AnOddRuleSetTakesItsTwinsSkipCounts) {
    Viewer viewer;
    TableSet plain = markedSet(37);
    plain.b.SkipsByDepth[0] = 77;
    plain.b.SkipsByDepth[5] = 3;
    TableSet resplit = markedSet(39);  // its own record B carries no skips
    writeTableFile(viewer.folder.path(), {{recordFor(1, 2), plain}, {recordFor(1, 3), resplit}});
    viewer.controls.Combo1.index = 3;
    viewer.read();
    const CountTables& t = viewer.analysis.tables();
    EXPECT_EQ(t.recordA.RoundsByCell[0], 39);
    EXPECT_EQ(t.SkipTab[0], 77);
    EXPECT_EQ(t.SkipTab[5], 3);
    EXPECT_FALSE(viewer.controls.optBC.checked);  // a back-counting batch: no back-counting of the viewer's
    viewer.controls.Combo1.index = 2;
    viewer.read();
    EXPECT_EQ(t.recordA.RoundsByCell[0], 37);
    EXPECT_EQ(t.SkipTab[0], 77);
}

// Half-count slots merged into whole counts: stored slot g is the count
// -1 + g/2; a half goes toward zero, or down when the batch rounded down.
TEST(TableReader, MergesHalfCountSlots) {
    for (int rounding : {0, 2}) {
        Viewer viewer;
        TableSet set;
        set.a.HalfCounts = "Y";
        set.a.HalfRounding = static_cast<std::int16_t>(rounding);
        for (int g = 0; g < 6; ++g)
            set.add(g, 0, 1 << g, 0, 0);  // -1, -1/2, 0, 1/2, 1, 1 1/2
        viewer.load(set);
        const CountTables& t = viewer.analysis.tables();
        EXPECT_EQ(t.MaxSlot, 18);
        EXPECT_EQ(t.LastRow, 20);
        EXPECT_EQ(viewer.controls.GA.rows(), 21);
        EXPECT_TRUE(viewer.controls.optHalf.visible);
        if (rounding == 2) {
            EXPECT_EQ(t.OccTab[0][1], 1 + 2);  // -1 and -1/2 -> -1
            EXPECT_EQ(t.OccTab[1][1], 4 + 8);  // 0 and 1/2 -> 0
        } else {
            EXPECT_EQ(t.OccTab[0][1], 1);          // -1
            EXPECT_EQ(t.OccTab[1][1], 2 + 4 + 8);  // -1/2, 0, 1/2 -> 0
        }
        EXPECT_EQ(t.OccTab[2][1], 16 + 32);  // 1 and 1 1/2 -> 1
        EXPECT_EQ(viewer.ga(2, 0), "-1<=");
        EXPECT_EQ(viewer.ga(20, 0), "17>=");
    }
}

TEST(TableReader, HalfCountsKeptWhenChosen) {
    Viewer viewer;
    TableSet set;
    set.a.HalfCounts = "Y";
    for (int g = 0; g < 6; ++g)
        set.add(g, 0, 1 << g, 0, 0);
    viewer.controls.optHalf.checked = true;
    viewer.load(set);
    const CountTables& t = viewer.analysis.tables();
    EXPECT_EQ(t.MaxSlot, 36);
    EXPECT_EQ(t.OccTab[1][1], 2);
    EXPECT_EQ(viewer.ga(2, 0), "-1<=");
    EXPECT_EQ(viewer.ga(3, 0), "-\u00bd");
    EXPECT_EQ(viewer.ga(6, 0), "1");
    EXPECT_EQ(viewer.ga(38, 0), "17>=");
}

TEST(TableReader, ALowCountIndexOf0CountsAs40) {
    for (int lowIndex : {0, 40}) {
        Viewer viewer;
        TableSet set;
        set.a.LowestCountPlus41 = static_cast<std::int16_t>(lowIndex);
        viewer.load(set);
        EXPECT_EQ(viewer.ga(2, 0), "-1<=") << lowIndex;
        EXPECT_EQ(viewer.ga(3, 0), "0") << lowIndex;
        EXPECT_EQ(viewer.ga(20, 0), "17") << lowIndex;
        EXPECT_EQ(viewer.ga(38, 0), "35>=") << lowIndex;
        EXPECT_EQ(viewer.controls.XP[kEntryCount].minimum, -1) << lowIndex;
        EXPECT_EQ(viewer.controls.XP[kEntryCount].maximum, 13) << lowIndex;
    }
    Viewer lower;
    TableSet set;
    set.a.LowestCountPlus41 = 38;  // slot 0 holds -3 and below
    lower.load(set);
    EXPECT_EQ(lower.ga(2, 0), "-3<=");
    TableSet rows;
    rows.a.DepthBetting = -1;  // rows labelled by number
    lower.load(rows);
    EXPECT_EQ(lower.ga(2, 0), "0B");
    EXPECT_EQ(lower.ga(38, 0), "36B");
}

TEST(TableReader, ASingleDeckByRoundsMovesTheFirst37CellsOfEachBlock) {
    Viewer viewer;
    viewer.controls.optDecks.index = 4;  // "Single"
    viewer.controls.OptRounds.checked = true;
    viewer.load(encodedSet());
    const auto& a = viewer.analysis.tables().recordA;
    const auto& sq = viewer.analysis.tables().SqRaw;
    for (int s : {0, 9, 36})
        for (int d = 0; d < 105; ++d) {
            const int from = d < 37 ? d + 30 : d;
            ASSERT_EQ(a.RoundsByCell[qf::cellIndex(s, d)], roundsOf(s, from)) << s << " " << d;
            ASSERT_EQ(a.ResultsByCell[qf::cellIndex(s, d)], resultsOf(s, from)) << s << " " << d;
            ASSERT_EQ(sq[qf::cellIndex(s, d)], static_cast<float>(squaresOf(s, from))) << s << " " << d;
        }
    EXPECT_TRUE(viewer.controls.OptRounds.visible);

    // Other deck counts offer no depth by rounds.
    viewer.controls.optDecks.index = 1;
    viewer.load(encodedSet());
    EXPECT_FALSE(viewer.controls.OptRounds.visible);
    EXPECT_FALSE(viewer.controls.OptRounds.checked);
    EXPECT_EQ(viewer.analysis.tables().recordA.RoundsByCell[0], roundsOf(0, 0));
}

TEST(TableReader, TwoHandsFromACountHalveTheResultsAbove) {
    Viewer viewer;
    TableSet set;
    set.a.TwoHandsMode = 2;
    set.a.TwoHandsCount = 3;
    for (int s = 0; s < 8; ++s)
        set.add(s, 0, 100, 40, 200);
    viewer.load(set);
    const CountTables& t = viewer.analysis.tables();
    for (int s = 0; s < 37; ++s)
        EXPECT_EQ(t.HandsAt[s], s <= 3 ? 1 : 2) << s;  // slot 4 is count 3
    EXPECT_EQ(t.WLTab[3][1], 40);
    EXPECT_EQ(t.WLTab[4][1], 20);
    EXPECT_EQ(t.TwoHandsMode, 2);

    TableSet oneHand;
    for (int s = 0; s < 8; ++s)
        oneHand.add(s, 0, 100, 40, 200);
    viewer.load(oneHand);
    for (int s = 0; s < 37; ++s)
        EXPECT_EQ(t.HandsAt[s], 0);
    EXPECT_EQ(t.WLTab[4][1], 40);
}

// The two-hands weights of a half-count batch read with two hands: each
// stored slot's cells times the weight of its players, offset and entry
// count, the players and entry count held to the weights' ranges.
TEST(TableReader, WeightsTheCellsForTheTwoHandsEstimate) {
    struct Case {
        std::string players;
        double entry;
        int weightPlayers, weightEntry;
    };
    const Case cases[] = {{"5", 3, 5, 3}, {"0", 3, 1, 3}, {"9", 3, 6, 3}, {"5", 12, 5, 8}};
    for (const Case& c : cases) {
        Viewer viewer;
        viewer.analysis.values().BetLobTable.at(c.weightPlayers, 0, c.weightEntry) = 2.5f;  // stored slot 2
        TableSet set;
        set.a.HalfCounts = "Y";
        for (int g = 0; g < 5; ++g)
            set.add(g, 0, 100, 10, 300);
        viewer.controls.optHalf.checked = true;
        viewer.controls.Opt2.checked = true;
        viewer.controls.XP[kTwoHandsEntry].maximum = 20;
        viewer.controls.XP[kTwoHandsEntry].value = c.entry;
        viewer.controls.cmbHU.entries = {c.players};
        viewer.controls.cmbHU.index = 0;
        viewer.load(set);
        const CountTables& t = viewer.analysis.tables();
        EXPECT_EQ(t.OccTab[1][1], 100) << c.players << " " << c.entry;
        EXPECT_EQ(t.OccTab[2][1], 250) << c.players << " " << c.entry;
        EXPECT_EQ(t.WLTab[2][1], 25);
        EXPECT_NEAR(t.SqTab[2][0], 7.5, 1e-12);
    }
}

TEST(TableReader, OddDeckBatchesAndHeadsUpShowInTheControls) {
    Viewer viewer;
    TableSet set;
    set.a.OddDeckSims = -1;
    set.a.HeadsUpSims = -1;
    set.a.PlayersByDecks[6] = 4;
    set.a.DeckIncluded[2] = 0;
    set.a.RuleExcluded[3] = -1;
    viewer.load(set);
    const ViewerControls& c = viewer.controls;
    EXPECT_EQ(c.optDecks.entries, (std::vector<std::string>{"Eight", "Seven", "Five", "Three", "Single"}));
    EXPECT_EQ(c.OptDeck[6].caption, "Seven Deck");
    EXPECT_EQ(c.OptDeck[2].caption, "Three Deck");
    EXPECT_EQ(c.cmbHU.entries, (std::vector<std::string>{"4", "1"}));
    EXPECT_EQ(c.cmbHU.index, 0);
    EXPECT_FALSE(c.OptDeck[2].checked);
    EXPECT_TRUE(c.OptDeck[6].checked);
    EXPECT_FALSE(c.OptRules[3].checked);
    EXPECT_TRUE(c.OptRules[2].checked);
    EXPECT_FALSE(c.OptRules[8].checked);
}

// A file that cannot be read leaves the tables and every figure as they were,
// and says which file it was.
TEST(TableReader, AMissingOrShortFileChangesNothing) {
    Viewer viewer;
    TableSet set;
    set.add(2, 0, 1000, 100, 130000);
    viewer.load(set);
    const ViewerControls before = viewer.controls;
    const double rounds = viewer.analysis.tables().OccTab[2][1];
    ASSERT_TRUE(viewer.shell.messages.empty());

    std::filesystem::remove(viewer.folder / "temp.SZZ");
    viewer.read();
    ASSERT_EQ(viewer.shell.messages.size(), 1u);
    EXPECT_NE(viewer.shell.messages[0].find("temp.SZZ"), std::string::npos) << viewer.shell.messages[0];
    EXPECT_EQ(viewer.analysis.tables().OccTab[2][1], rounds);
    EXPECT_EQ(viewer.controls.GA, before.GA);
    EXPECT_EQ(viewer.controls.GB, before.GB);
    EXPECT_FALSE(std::filesystem::exists(viewer.folder / "temp.SZZ"));  // a read creates nothing

    viewer.folder.write("temp.SZZ", std::string(qf::kRecordSize * 33, '\0'));  // record B of set 33 missing
    viewer.read();
    ASSERT_EQ(viewer.shell.messages.size(), 2u);
    EXPECT_NE(viewer.shell.messages[1].find("temp.SZZ"), std::string::npos);
    EXPECT_EQ(viewer.analysis.tables().OccTab[2][1], rounds);
    EXPECT_EQ(viewer.controls.GB, before.GB);
}

}  // namespace

}  // namespace table_reader_cases
