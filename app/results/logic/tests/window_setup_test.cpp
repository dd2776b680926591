// What the results window works out when it loads: caption, seat rows and
// the seats that hold a multi-hand player's further hands.
#include "app/results/logic/window_setup.h"

#include <gtest/gtest.h>

namespace {

using namespace zb::results;

TEST(ResultsCaption, TheRulesApplyInOrder) {
    CaptionInput run;
    run.runStarting = true;
    run.setupName = "Six Decks";
    EXPECT_EQ(resultsCaption(run), "Statistics: Six Decks");

    CaptionInput viewed;
    viewed.archiveName = "Six Decks  ";
    viewed.archiveNotes = " ramp 1-8 ";
    EXPECT_EQ(resultsCaption(viewed), "Statistics: Six Decks ramp 1-8");

    CaptionInput batch = run;
    batch.batchPosition = 3;
    batch.batchEntryCount = 10;
    batch.batchRepeats = 2;
    batch.batchRepeatsLeft = 2;
    EXPECT_EQ(resultsCaption(batch), "Statistics: Six Decks: Batch 1-3 of 10");
    batch.batchRepeatsLeft = 0;
    EXPECT_EQ(resultsCaption(batch), "Statistics: Six Decks: Batch 3 of 10");

    CaptionInput multi = run;
    multi.multiSimCount = 4;
    multi.multiSimStep = 2;
    multi.setupSubtitle = "Players=2";
    EXPECT_EQ(resultsCaption(multi), "Statistics: Six Decks: MultiSim 2 of 4: Players=2");
    multi.runStarting = false;
    EXPECT_EQ(resultsCaption(multi), "Statistics: Six Decks: MultiSim: Players=2");
    // A step without a label ends with the step, not with a colon.
    multi.setupSubtitle = "   ";
    EXPECT_EQ(resultsCaption(multi), "Statistics: Six Decks: MultiSim");
    multi.runStarting = true;
    EXPECT_EQ(resultsCaption(multi), "Statistics: Six Decks: MultiSim 2 of 4");
}

TEST(SeatRows, OnlyTrackingSimulatorsListEveryPlayer) {
    EXPECT_EQ(seatRowCount(1, 1), 1);
    EXPECT_EQ(seatRowCount(1, 5), 5);
    EXPECT_EQ(seatRowCount(4, 7), 7);
    EXPECT_EQ(seatRowCount(0, 5), 1);
    EXPECT_EQ(chartSeatCount(0, 5), 1);
    EXPECT_EQ(chartSeatCount(3, 5), 5);
}

TEST(ExtraHandSeats, FurtherHandsOfAMultiHandPlayer) {
    EXPECT_EQ(extraHandSeats(3, 2, {2, 0, 1, 0, 0, 0, 0}),
              (std::array<bool, 7>{false, true, false, false, false, false, false}));
    EXPECT_EQ(extraHandSeats(5, 1, {3, 0, 0, 0, 0, 0, 0}),
              (std::array<bool, 7>{false, true, true, false, false, false, false}));
    EXPECT_EQ(extraHandSeats(1, 2, {2, 0, 1, 0, 0, 0, 0}), (std::array<bool, 7>{}));
    // Hands never reach beyond seat 7.
    EXPECT_EQ(extraHandSeats(3, 2, {6, 0, 0, 0, 0, 0, 4}),
              (std::array<bool, 7>{false, true, true, true, true, true, false}));
}

// Option 162 maximises the window again on a screen narrower than 650
// pixels, unless it is minimised or loading; it can be restored otherwise.
TEST(KeepMaximised, OnlyOnANarrowScreenWithTheOptionOn) {
    struct Case {
        bool option, minimised, maximised, loading;
        int screen;
        bool again;
    };
    for (const Case& c :
         {Case{true, false, false, false, 640, true}, Case{true, false, false, false, 649, true},
          Case{true, false, false, false, 650, false}, Case{false, false, false, false, 640, false},
          Case{true, true, false, false, 640, false}, Case{true, false, true, false, 640, false},
          Case{true, false, false, true, 640, false}})
        EXPECT_EQ(maximiseAgain(c.option, c.minimised, c.maximised, c.loading, c.screen), c.again)
            << c.option << c.minimised << c.maximised << c.loading << " " << c.screen;
}

}  // namespace
