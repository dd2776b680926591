// Tests of balloon_texts.h: balloon help.
#include "app/setup/logic/balloon_texts.h"

#include <gtest/gtest.h>

using namespace zb::setup;

namespace {

// Each check asks for the help of one control in one window and compares the answer with a fixed
// text. The helper folds the answer into a single string, so a shown balloon and a missing one,
// "(none)", can be compared in the same way. The table tests go through it with just a window and
// a name. The results grid also needs the number of the table on display and the list of
// descriptions, so its test calls the lookup directly and reads the flags as well.
std::string text(BalloonWindow window, const std::string& name) {
    const BalloonAnswer a = BalloonLookup(window, name);
    return a.show ? a.text : "(none)";
}

// Fixed counts make a key that is lost or added by accident show up here, even when no other test
// asks for it.
TEST(BalloonTables, EveryKeyOfEveryTableIsThere) {
    EXPECT_EQ(sharedBalloonKeys(), 244u);
    EXPECT_EQ(quillamBalloonKeys(), 30u);
    EXPECT_EQ(resultsBalloonKeys(), 45u) << "g1 and g2 are answered by their own rule";
    EXPECT_EQ(viewerBalloonKeys(), 43u);
}

TEST(BalloonTables, NamesMatchWithoutRegardToCase) {
    const std::string panel = text(BalloonWindow::Main, "SSPanel2(4)");
    // rfind with position 0 can match at the very start alone, so this is a test for a prefix.
    EXPECT_EQ(panel.rfind("Most people do not use the same accuracy", 0), 0u);
    EXPECT_EQ(text(BalloonWindow::Main, "sspanel2(4)"), panel);
    EXPECT_EQ(text(BalloonWindow::Main, "SSPANEL2(4)"), panel);
    EXPECT_EQ(text(BalloonWindow::Main, "sspanel2"), "(none)") << "the index is part of the name";
}

// SSPanel2(4) and SSCommand1 have a text in the main window but none in the Quillam window, so a
// miss there is not filled from the main table.
TEST(BalloonTables, TheBatchWindowsOwnTextsTakePrecedence) {
    struct Case {
        const char* name;
        // A null means that the main window's text is not checked for this name, while "(none)"
        // means that the name must have no balloon there.
        const char* setup;
        const char* batch;
    };
    const Case cases[] = {
        {"Text2",
         "The number of rounds (in millions) to be simulated can be set from 50 to 300,000 for 50 million to "
         "300 "
         "billion rounds.",
         "The number of rounds (in millions) to be simulated can be set from 50 to 300,000 for 50 million to "
         "300 "
         "billion rounds. Vosk used 2000."},
        {"SSPanel2(4)", nullptr, "(none)"},
        {"SSCommand1",
         "This invokes an interactive editor that allows you to graphically create a shuffle or animate a "
         "currently "
         "defined shuffle.",
         "(none)"},
        {"cmdDo(0)", "Create a new sim configuration with your own set of parameters",
         "Click to view the archived Sims. These are sims included with ZbQm, downloaded from the Internet "
         "or "
         "created by you."},
        {"cmdDo(3)", nullptr, "Enter the Risk of Ruin, Bankroll Calculator"},
        {"cmdWong", "(none)", "Set up Wonging parameters."},
        {"notAControl", "(none)", "(none)"},
    };
    for (const Case& c : cases) {
        // The null has to be skipped, because comparing a std::string with a null pointer is
        // undefined.
        if (c.setup) { EXPECT_EQ(text(BalloonWindow::Main, c.name), c.setup) << c.name; }
        EXPECT_EQ(text(BalloonWindow::Quillam, c.name), c.batch) << c.name;
    }
}

TEST(BalloonTables, KeysThatShareOneText) {
    const std::string bonus = text(BalloonWindow::Main, "BonusP(0)");
    // In the pairs checked here the optx index is 80 above the BonusP index: optx(80) goes with 0,
    // optx(93) with 13 and, below, optx(95) with 15.
    for (const char* key : {"BonusP(13)", "optx(80)", "optx(93)"})
        EXPECT_EQ(text(BalloonWindow::Main, key), bonus);
    // Index 14 lies between two answered keys and has no text, so the keys cannot be treated as
    // one unbroken range.
    EXPECT_EQ(text(BalloonWindow::Main, "BonusP(14)"), "(none)");
    EXPECT_EQ(text(BalloonWindow::Main, "BonusP(15)"),
              "Set the BlackJack payoff. This is normally set to 15:10.");
    EXPECT_EQ(text(BalloonWindow::Main, "optx(95)"), text(BalloonWindow::Main, "BonusP(15)"));
}

TEST(BalloonTables, TheResultsWindowAndTheViewer) {
    EXPECT_EQ(text(BalloonWindow::Results, "ppb(3)"),
              "Click on a button to display the data for the appropriate seat or player.");
    EXPECT_NE(text(BalloonWindow::Results, "ppb(7)"), text(BalloonWindow::Results, "ppb(3)"));
    EXPECT_EQ(text(BalloonWindow::Results, "optrep(15)").substr(0, 12), "There are 24");
    EXPECT_EQ(text(BalloonWindow::Results, "optrep(16)"), "(none)");
    EXPECT_EQ(text(BalloonWindow::Results, "cmdsys"), "(none)") << "the set-up table is not consulted there";
    EXPECT_EQ(text(BalloonWindow::Viewer, "XP(5)").substr(0, 26), "This is the bet resolution");
    EXPECT_EQ(text(BalloonWindow::Viewer, "xp(5)"), text(BalloonWindow::Viewer, "XP(5)"));
    EXPECT_EQ(text(BalloonWindow::None, "cmdsys"), "(none)") << "a window without a table gets no balloons";
}

TEST(BalloonTables, TheResultsGridDescribesTheTableOnDisplay) {
    // The vector is indexed by table number, with entry 0 for the summary. Entries not set below
    // stay empty, which the cases for tables 22 and 6 depend on.
    std::vector<std::string> help(271);
    help[0] = "Summary of the run.";
    help[5] = "Streaks of hands.";
    help[19] = "Running counts.";
    help[117] = "Contributions by RC.";
    struct Case {
        int table;
        const char* start;
    };
    const Case cases[] = {
        {19,
         "This is a Cumulative table. Click on the arrow in the upper left to change the direction of "
         "acumulation. Running counts."},
        {117,
         "This is a Cumulative table. Each row includes the data in the row before. Contributions by RC."},
        {5, "Streaks of hands."},
        {22, "This is a Cumulative table. Each row includes the data in the row before. "},
    };
    for (const Case& c : cases) {
        // The balloon is an optional note on cumulative tables followed by the description. Table
        // 22 has an empty description but still shows its note, whereas table 6 has neither and
        // shows nothing.
        const BalloonAnswer a = BalloonLookup(BalloonWindow::Results, "g1", c.table, help);
        EXPECT_TRUE(a.show) << c.table;
        EXPECT_EQ(a.text, c.start) << c.table;
        EXPECT_EQ(a.displaySetting2, 2);
    }
    EXPECT_FALSE(BalloonLookup(BalloonWindow::Results, "g1", 6, help).show)
        << "an empty description: no balloon";
    // G2 takes entry 0 although table 19 is passed, and it gets no cumulative note.
    const BalloonAnswer g2 = BalloonLookup(BalloonWindow::Results, "G2", 19, help);
    EXPECT_EQ(g2.text, "Summary of the run.");
    // An ordinary control carries 3 in this field where the grid carries 2, even when the table
    // arguments are passed along.
    EXPECT_EQ(BalloonLookup(BalloonWindow::Results, "ppb(0)", 19, help).displaySetting2, 3);
}

}  // namespace
