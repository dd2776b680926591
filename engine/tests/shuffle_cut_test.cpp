// Cut-card placement after a real shuffle, including the shuffle tracker's
// zone counts, slug placement and true-count table switch.
#include <gtest/gtest.h>

#include <memory>

#include "engine/class/zbg.h"
#include "engine/features/real_shuffle.h"
#include "engine/play/shoe_mix.h"

namespace {

class Cut : public ::testing::Test {
protected:
    void SetUp() override {
        z = std::make_unique<zbg::ZbG>();
        z->rng.runtimeGenerator.seed(11);
        z->setup.ShoeSize = 52;
        z->setup.SeatCount = 2;
        // Result pile 3 holds card numbers 1..52; card c is identity c.
        z->realShuffle.ResultPile = 3;
        z->realShuffle.PileSizes[4] = 52;
        for (int c = 1; c <= 52; ++c) {
            z->realShuffle.ShufflePiles[4][c] = c;
            z->realShuffle.ShuffleDeck[c] = static_cast<int16_t>(c);
        }
    }
    // Puts an ace (identity 1) at slot `slot` and non-aces elsewhere.
    void aceAt(int slot) {
        for (int c = 1; c <= 52; ++c) z->realShuffle.ShuffleDeck[c] = 2;
        z->realShuffle.ShuffleDeck[slot] = 1;
    }
    std::unique_ptr<zbg::ZbG> z;
};

TEST_F(Cut, SimpleKinds) {
    z->setup.SimSetup.CutKind = 1;
    EXPECT_EQ(z->DoCut(), 0);
    z->setup.SimSetup.CutKind = 2;
    z->setup.CutCards = 17;
    EXPECT_EQ(z->DoCut(), 17);
    z->setup.SimSetup.CutKind = 9;
    EXPECT_EQ(z->DoCut(), 0);
    z->setup.SimSetup.CutKind = 0;
    int high = 0;
    for (int i = 0; i < 20000; ++i) {
        const int m = z->DoCut();
        ASSERT_GE(m, 0);
        high = std::max(high, m);
    }
    EXPECT_EQ(high, 47);  // round(0.9 x 52 x r) with r just below 1
}

TEST_F(Cut, AceToTheFirstPlayer) {
    struct Case {
        int aceSlot;
        int32_t burn;
        int16_t expected;
    } cases[] = {
        {10, 0, 43},  // 52 - 10 + 1
        {10, 1, 44},
        {1, 0, 0},   // slots 1 and 2 are not searched: no ace found
        {2, 3, 3},
        {52, 0, 1},
    };
    z->setup.SimSetup.CutKind = 3;
    for (const auto& c : cases) {
        aceAt(c.aceSlot);
        z->setup.BurnCards = c.burn;
        EXPECT_EQ(z->DoCut(), c.expected) << c.aceSlot;
    }
}

// A cut deeper than the shoe (the ace among the burn cards) turns the stack
// round by the cut less the shoe, which still brings the ace to the first
// card after the burn cards.
TEST_F(Cut, AceSteeringPastTheBurnCardsStaysInTheShoe) {
    z->setup.SimSetup.CutKind = 3;
    z->setup.BurnCards = 5;
    aceAt(4);
    EXPECT_EQ(z->DoCut(), 54);

    // Through the whole shuffle: a script that keeps the stub as it is.
    auto& g = *z;
    for (int v = 0; v < 9; ++v) g.setup.SimSetup.ShoeContents[static_cast<std::size_t>(v)] = 4;
    g.setup.SimSetup.ShoeContents[9] = 16;
    g.setup.ShoeSize = 52;
    zbg::layOutFreshShoe(g);
    // Put an ace at stub position 4: the fresh layout has aces at 1..4.
    std::swap(g.setup.ShoeCards[1], g.setup.ShoeCards[30]);
    std::swap(g.setup.ShoeValues[1], g.setup.ShoeValues[30]);
    std::swap(g.setup.ShoeCards[2], g.setup.ShoeCards[31]);
    std::swap(g.setup.ShoeValues[2], g.setup.ShoeValues[31]);
    std::swap(g.setup.ShoeCards[3], g.setup.ShoeCards[32]);
    std::swap(g.setup.ShoeValues[3], g.setup.ShoeValues[32]);
    int sum = 0;
    for (int i = 1; i <= 52; ++i) sum += g.setup.ShoeCards[i];
    g.run.ShoeChecksum = static_cast<int16_t>(sum);
    g.run.RealShuffleOn = -1;
    g.setup.SimSetup.ShufflesPerDecks = 50;
    g.realShuffle.ShuffleCounter = 0;
    g.play.DiscardTrayCount = 0;
    g.run.ShuffleScript.StepCode[2] = 'M';
    g.run.ShuffleScript.ToPile[2] = 2;
    g.run.ShuffleScript.StepCode[3] = ' ';
    ASSERT_EQ(g.DoZbSHuf(), -1);
    EXPECT_EQ(g.setup.ShoeValues[6], 1);
    EXPECT_EQ(g.setup.ShoeCards[6], 40);
}

class TrackingCut : public Cut {
protected:
    void SetUp() override {
        Cut::SetUp();
        auto& st = z->setup.SimSetup;
        st.CutKind = 4;
        st.StNeutral = 0;
        z->run.TcTableSet = 1;
        // Slug rows of set 0 and 1: cut (row 0), start (row 1), length (row 2).
        for (std::size_t s = 0; s < 2; ++s)
            for (std::size_t zz = 0; zz < 2; ++zz) {
                st.StZoneTableA[0][zz][s] = static_cast<int16_t>(10 + zz);
                st.StZoneTableB[0][zz][s] = 2;
                st.StZoneTableA[1][zz][s] = 30;
                st.StZoneTableB[1][zz][s] = 4;
                st.StZoneTableA[2][zz][s] = 5;
                st.StZoneTableB[2][zz][s] = 1;
            }
        // Distinct bytes in the tracking tables.
        for (int m = 0; m <= 140; ++m)
            for (int p = 1; p <= 468; ++p) {
                z->run.TcTableBase[m * 469 + p] = 1;
                z->run.TcTablePoorSlug[m * 469 + p] = 2;
                z->run.TcTableRichSlug[m * 469 + p] = 3;
                z->run.TcTablePoorSlug[zbg::kTrackTableSize + m * 469 + p] = 12;
                z->run.TcTableRichSlug[zbg::kTrackTableSize + m * 469 + p] = 13;
            }
    }
    uint8_t installed(int seat, int m, int p) const { return z->setup.TrueCountTable[seat][m - zbg::kTcRunningLow][p]; }
};

TEST_F(TrackingCut, DisabledZonesGiveARandomCutAndTheBaseTable) {
    z->cut.ZoneCounts[0] = 5;
    z->run.TcTableSet = 2;
    const int m = z->DoCut();
    EXPECT_LE(m, 47);
    EXPECT_EQ(z->setup.TrackStart, 9999);
    EXPECT_EQ(z->setup.TrackEnd, 9999);
    EXPECT_EQ(z->run.TcTableSet, 1);
    EXPECT_EQ(installed(1, 100, 52), 1);
    EXPECT_EQ(z->cut.ZoneCutPlaced, 0);
}

TEST_F(TrackingCut, CountedSlugsPlaceTheWindowAndSwitchTheTable) {
    struct Case {
        int32_t zone0, zone1;
        int16_t enablePoor, enableRich;
        int32_t state;
        int16_t cut;
        int32_t tableSet;
        uint8_t tableByte;
    } cases[] = {
        // Set 0 is further from neutral; its count is high: a poor slug.
        {6, 1, 1, 0, 1, 12, 2, 2},
        // Set 1 with a low count: a rich slug.
        {0, -4, 0, 1, 2, 13, 13, 13},
    };
    for (const auto& c : cases) {
        SetUp();
        auto& st = z->setup.SimSetup;
        st.StPercent[0] = 100;
        st.StEnable[0][0] = st.StEnable[0][1] = c.enablePoor;
        st.StEnable[1][0] = st.StEnable[1][1] = c.enableRich;
        st.StCountStart[1][1] = 10;
        st.StCountTable[3][1][0][1] = -1.5f;
        st.StCountTable[3][1][1][1] = 2.5f;
        st.StZoneTableA[4][1][1] = 30;
        st.StZoneTableB[4][1][1] = 20;
        z->cut.ZoneCounts[0] = c.zone0;
        z->cut.ZoneCounts[1] = c.zone1;
        EXPECT_EQ(z->DoCut(), c.cut);
        EXPECT_EQ(z->cut.ZoneState, c.state);
        EXPECT_EQ(z->cut.ZoneCutPlaced, -1);
        // Start 4 - 30 + 52 + 1, length 1 + 5.
        EXPECT_EQ(z->setup.TrackStart, 27);
        EXPECT_EQ(z->setup.TrackEnd, 32);
        EXPECT_EQ(z->run.TcTableSet, c.tableSet);
        EXPECT_EQ(installed(0, 30, 1), c.tableByte);
        EXPECT_EQ(installed(1, 140, 52), c.tableByte);
        EXPECT_EQ(installed(1, 29, 52), 0);  // counts below 30 are left alone
        if (c.state == 2) {
            // Rich count 4 reads row 3 of the count grid.
            EXPECT_FLOAT_EQ(z->cut.ZoneBetA, -1.5f);
            EXPECT_FLOAT_EQ(z->cut.ZoneBetB, 2.5f);
            EXPECT_FLOAT_EQ(z->cut.ZoneFactor, 0.5f);
        }
    }
}

TEST_F(TrackingCut, FixedBetPoorSlugReplacesTheRandomCut) {
    auto& st = z->setup.SimSetup;
    st.StPercent[0] = 100;
    st.StEnable[0][0] = 2;
    st.StCountStart[0][0] = 3;
    st.StBetTable[2][0][0] = 7;
    st.StBetTable[3][0][0] = 99;  // beyond the table's three rows
    z->run.TrackerSeat = 1;
    z->setup.BetTable1[1][1][0] = 1004;
    z->cut.ZoneCounts[0] = 5;
    EXPECT_EQ(z->DoCut(), 12);
    EXPECT_EQ(z->cut.ZoneFixedBet, 7);  // the count 5 reads the last row, ">=2"
    EXPECT_EQ(z->cut.ZoneState, 1);
    EXPECT_EQ(z->setup.TrackStart, 27);
    EXPECT_EQ(z->run.TcTableSet, 1);
    EXPECT_EQ(z->run.BetRow[1], 1004);
}

TEST_F(TrackingCut, SlugChanceBelowAHundredPercent) {
    auto& st = z->setup.SimSetup;
    st.StEnable[0][0] = 1;
    st.StPercent[0] = 0;
    st.StPercent[1] = 50;
    st.StPercent[2] = 3;
    z->cut.ZoneCounts[0] = 2;  // below the excess of 3: chance 0 %
    int placed = 0;
    for (int i = 0; i < 1000; ++i) {
        z->DoCut();
        placed += z->cut.ZoneCutPlaced != 0;
    }
    EXPECT_EQ(placed, 0);
    z->cut.ZoneCounts[0] = 4;  // 50 %
    placed = 0;
    for (int i = 0; i < 4000; ++i) {
        z->DoCut();
        placed += z->cut.ZoneCutPlaced != 0;
    }
    EXPECT_NEAR(placed, 2000, 200);
}

TEST_F(TrackingCut, ZoneCountsFromTheTray) {
    auto& st = z->setup.SimSetup;
    // Tracker seat 1: offset 10, hi-lo values, black cards one more.
    st.StSeatOffset = 10;
    for (int v = 2; v <= 6; ++v) z->run.CountValues[1][v] = 1;
    z->run.CountValues[1][10] = -1;
    z->run.CountValues[1][1] = -1;
    z->run.ColourValues[1][5] = 1;
    z->setup.BurnCards = 1;
    // Tray: burn card, then fives (identity 5 red, 44 black) and tens.
    const int16_t tray[] = {5, 5, 44, 10, 5, 10, 10, 5};
    for (int i = 0; i < 8; ++i) z->play.DiscardTray[i + 1] = tray[i];
    z->play.DiscardTrayCount = 8;
    // Set 0: zone A covers 1..4 (the burn card skipped: 2..4), zone B 6..20
    // (only 6..8 were picked up).
    st.StZoneA[0][0] = 1;
    st.StZoneA[1][0] = 4;
    st.StZoneB[0][0] = 6;
    st.StZoneB[1][0] = 15;
    // Set 1: one zone 5..5 (zone B empty).
    st.StZoneA[0][1] = 5;
    st.StZoneA[1][1] = 1;
    st.StZoneB[0][1] = 9;
    st.StZoneB[1][1] = 0;
    zbg::computeZoneCounts(*z);
    EXPECT_EQ(z->cut.ZoneCounts[0], (1 + 2 - 1) + (-1 - 1 + 1));
    EXPECT_EQ(z->cut.ZoneCounts[1], 1);
}

}  // namespace
