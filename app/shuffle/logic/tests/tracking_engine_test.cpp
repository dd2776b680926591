// The engine plays what the tracking window wrote: a set-up made through the
// window's logic, saved to a set-up file and read back, places the slugs and
// takes the bets the window shows, as worked out by hand below.
#include <gtest/gtest.h>

#include <memory>

#include "app/shuffle/logic/tracking_setup.h"
#include "common/records/file_io.h"
#include "common/testing/temp_folder.h"
#include "engine/class/zbg.h"

namespace {

using zb::grid::CellEntry;
using zb::shuffle::kPoorSlug;
using zb::shuffle::kRichSlug;
using zb::shuffle::SlugMode;
using zb::shuffle::TrackingGrid;
using zb::shuffle::TrackingSetup;

class TrackingEngine : public ::testing::Test {
protected:
    // Both zone sets: each slug's play zone cut 10 (poor) or 11 (rich) with
    // error 2, start card 30 with error 4, length 5 with error 1; both
    // slugs disabled.
    TrackingEngine() : window(setup) {
        for (int set = 0; set < 2; ++set) {
            window.switchZoneSet(set);
            for (int slug = 0; slug < 2; ++slug) {
                enter(TrackingGrid::PlayZone, slug, 1, 1, slug == kPoorSlug ? "10" : "11");
                enter(TrackingGrid::PlayZone, slug, 1, 2, "2");
                enter(TrackingGrid::PlayZone, slug, 2, 1, "30");
                enter(TrackingGrid::PlayZone, slug, 2, 2, "4");
                enter(TrackingGrid::PlayZone, slug, 3, 1, "5");
                enter(TrackingGrid::PlayZone, slug, 3, 2, "1");
                window.setMode(slug, SlugMode::Disabled);
            }
        }
        window.switchZoneSet(0);
        window.setNeutral(0);
        window.setCutPercent(0, 100);
    }
    void enter(TrackingGrid grid, int slug, int row, int col, const char* text) {
        ASSERT_TRUE(window.enter(grid, slug, CellEntry{row, col, text, false}).accepted) << text;
    }
    // The set-up as the engine finds it: through a set-up file.
    std::unique_ptr<zbg::ZbG> engineWithSetup() {
        window.saveStuff();
        zb::writeFileAtomic(folder / "Game.zba", setup.toBytes());
        auto z = std::make_unique<zbg::ZbG>();
        z->setup.SimSetup = zb::SimSetupRecord::fromBytes(zb::readWholeFile(folder / "Game.zba"));
        z->setup.SimSetup.CutKind = 4;
        z->rng.runtimeGenerator.seed(11);
        z->setup.ShoeSize = 52;
        z->setup.SeatCount = 2;
        z->run.TcTableSet = 1;
        return z;
    }
    zb::testing::TempFolder folder;
    zb::SimSetupRecord setup;
    TrackingSetup window;
};

// Set B's rich slug counts: the tracking-zone count -4 is 4 below neutral and
// reads the table's row 3 ("-4"), multiplier 1.5 and addend -2.5 as shown;
// the adjustment 0.3 + 0.2 gives the factor 0.5.
TEST_F(TrackingEngine, ARichSlugCountsWithTheRowTheWindowShows) {
    window.switchZoneSet(1);
    window.setMode(kRichSlug, SlugMode::Counting);
    window.setRows(kRichSlug, 10);
    EXPECT_EQ(window.countGrid(kRichSlug).text(4, 0), "-4");
    enter(TrackingGrid::Count, kRichSlug, 4, 1, "1.5");
    enter(TrackingGrid::Count, kRichSlug, 4, 2, "-2.5");
    enter(TrackingGrid::PlayZone, kRichSlug, 5, 1, "0.3");
    enter(TrackingGrid::PlayZone, kRichSlug, 5, 2, "0.2");
    auto z = engineWithSetup();
    z->cut.ZoneCounts[0] = 0;
    z->cut.ZoneCounts[1] = -4;
    EXPECT_EQ(z->DoCut(), 13);  // cut 11 + error 2
    EXPECT_EQ(z->cut.ZoneState, 2);
    EXPECT_EQ(z->setup.TrackStart, 27);  // error 4 - start 30 + 52 + 1
    EXPECT_EQ(z->setup.TrackEnd, 32);    // + length 5 + error 1 - 1
    // The engine's multiplier and addend are the stored (negated) values.
    EXPECT_FLOAT_EQ(z->cut.ZoneBetA, -1.5f);
    EXPECT_FLOAT_EQ(z->cut.ZoneBetB, 2.5f);
    EXPECT_FLOAT_EQ(z->cut.ZoneFactor, 0.5f);
}

// Set A's poor slug with fixed bets over three rows "0", "1", ">=2": a count
// of 5 takes the ">=2" row's 7 units on 2 hands.
TEST_F(TrackingEngine, APoorSlugBetsTheRowTheWindowShows) {
    window.setMode(kPoorSlug, SlugMode::FixedBets);
    window.setRows(kPoorSlug, 3);
    EXPECT_EQ(window.betGrid(kPoorSlug).text(3, 0), ">=2");
    enter(TrackingGrid::Bet, kPoorSlug, 3, 1, "7");
    enter(TrackingGrid::Bet, kPoorSlug, 3, 2, "2");
    enter(TrackingGrid::Bet, kPoorSlug, 2, 1, "5");
    auto z = engineWithSetup();
    z->cut.ZoneCounts[0] = 5;
    EXPECT_EQ(z->DoCut(), 12);  // cut 10 + error 2
    EXPECT_EQ(z->cut.ZoneState, 1);
    EXPECT_EQ(z->cut.ZoneFixedBet, 1007);
    z->cut.ZoneCounts[0] = 1;
    z->DoCut();
    EXPECT_EQ(z->cut.ZoneFixedBet, 5);
}

}  // namespace
