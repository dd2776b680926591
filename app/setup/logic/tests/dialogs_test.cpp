// The preferences, the about box and the start-up lists.
#include <gtest/gtest.h>

#include "app/setup/logic/about_box.h"
#include "app/setup/logic/preferences.h"
#include "app/setup/logic/startup_lists.h"
#include "common/records/settings_record.h"

using namespace zb;
using namespace zb::setup;

namespace {

// Small pieces behind the dialogs are checked without a window: preference values travel from the
// settings to a list and back, the about box gets its texts and its place, and fixed lists fill
// the drop-downs, grids and menus. The preference tests share one rule, that a box which is on is
// stored as -1. The hidden box takes part in reading and writing like the others, so a value it
// already had survives a save unchanged.
TEST(Preferences, EachBoxHasItsFieldAndTheHiddenOneKeepsItsValue) {
    SettingsRecord settings;
    settings.HtmlStyleHelp = 7;  // whatever an older program left there
    PreferenceValues values = readPreferences(settings);
    // The list is ordered by the box constants, and the hidden box is the third entry.
    EXPECT_EQ(values, (PreferenceValues{0, 0, 7, 0, 0}));
    values[kSuppressSounds] = -1;
    values[kNoTransitions] = -1;
    values[kSuppressBalloons] = -1;
    writePreferences(settings, values);
    EXPECT_EQ(settings.SuppressSounds, -1);
    EXPECT_EQ(settings.GreyTheme, 0);
    EXPECT_EQ(settings.HtmlStyleHelp, 7);
    EXPECT_EQ(settings.NoTransitions, -1);
    // This box has no field of its own like the others; it is kept among the option flags and read
    // through their accessor.
    EXPECT_EQ(settings.GetOptionFlag(OptionFlag::SuppressBalloons), -1);
    // Reading again must give the same list, which would reveal two boxes mixed up between reading
    // and writing.
    EXPECT_EQ(readPreferences(settings), values);
}

TEST(Preferences, VisibleBoxes) {
    // The flag decides about the balloon box alone; the other four answer the same for both
    // values.
    for (bool companion : {false, true}) {
        EXPECT_TRUE(preferenceBoxVisible(kSuppressSounds, companion));
        EXPECT_TRUE(preferenceBoxVisible(kGreyTheme, companion));
        EXPECT_FALSE(preferenceBoxVisible(kHtmlStyleHelp, companion));
        EXPECT_TRUE(preferenceBoxVisible(kNoTransitions, companion));
        EXPECT_EQ(preferenceBoxVisible(kSuppressBalloons, companion), companion);
    }
}

TEST(Preferences, ResetForgetsEveryOnceOnlyGreeting) {
    SettingsRecord settings;
    // The first slot, one in the middle and the last are set, so a loop that misses either end is
    // caught.
    for (int screen : {0, 40, 60})
        settings.AssistantGreeted[screen] = -1;
    forgetAssistantGreetings(settings);
    // Slot 60 is included, so 61 slots are checked.
    for (int screen = 0; screen <= 60; ++screen)
        EXPECT_EQ(settings.AssistantGreeted[screen], 0) << screen;
}

TEST(AboutBox, VersionLines) {
    EXPECT_EQ(aboutCaption(), "Orvanta Blackjack");
    EXPECT_EQ(aboutVersionLine(false), "Orvanta ZbData (Professional) Version 6.0.184");
    EXPECT_EQ(aboutVersionLine(true), "Orvanta ZbQm Version 6.0.184");
}

TEST(AboutBox, StandsNearTheLowerEdgeOfTheMainWindow) {
    // The main window is given as left, top, width and height, followed by the width and height of
    // the box.
    const Rect big = aboutBoxPlace({100, 50, 900, 700}, 500, 300);
    EXPECT_EQ(big.left, 300);  // 100 + (900 - 500) / 2
    EXPECT_EQ(big.top, 410);   // 50 + (700 - 300) x 0.9
    // A box larger than its window is not pushed back onto the screen: 100 + (300 - 500) / 2 = 0
    // and 50 + (200 - 300) x 0.9 = -40.
    const Rect small = aboutBoxPlace({100, 50, 300, 200}, 500, 300);
    EXPECT_EQ(small.left, 0);   // sticks out by half the difference
    EXPECT_EQ(small.top, -40);  // and by 0.9 of it
}

TEST(StartupLists, DropDownListsAndGridCaptions) {
    EXPECT_EQ(startupListEntries("cmbSim"),
              (std::vector<std::string>{"Standard", "Multi-Tracking", "ZbQm", "ZbIndex", "Rodo Zozired"}));
    EXPECT_EQ(startupListEntries("cmbOther").front(), "Average Players");
    EXPECT_EQ(startupListEntries("cmbTCR").size(), 4u);
    EXPECT_EQ(startupListEntries("cmbHDD").back(), "Any hard hand");
    // An unknown list name gives an empty list and no error.
    EXPECT_TRUE(startupListEntries("cmbNone").empty());
    EXPECT_EQ(shoeContentsHeaders().front(), "As");
    EXPECT_EQ(shoeContentsHeaders().back(), "10s");
    // For eleven columns, column k from 1 to 8 is headed k + 1; tens and aces follow as "X" and
    // "A" in columns 9 and 10.
    const auto headers = indexGridHeaders(11);
    EXPECT_EQ(headers[1], "2");
    EXPECT_EQ(headers[8], "9");
    EXPECT_EQ(headers[9], "X");
    EXPECT_EQ(headers[10], "A");
    EXPECT_EQ(compositionPlayKinds()[1].number, 1);
    EXPECT_EQ(compositionPlayKinds().back().text, "Insurance");
}

TEST(StartupLists, TheArchiveSortMenuHoldsSixTools) {
    const auto& tools = archiveSortTools();
    // A wrong size ends the test here, before the fixed indexes below could reach past the end.
    ASSERT_EQ(tools.size(), 6u);
    EXPECT_EQ(tools[0].caption, "ZbQm by Date Descending");
    EXPECT_EQ(tools[2].caption, "ZbQm by Name");
    EXPECT_EQ(tools[3].caption, "ZbData by Date Descending");
    EXPECT_EQ(tools[3].id, 1060);
    // The name is not always the caption: the first tool's name lacks the program in front, while
    // the fifth tool's name includes it.
    EXPECT_EQ(tools[0].name, "by Date Descending");
    EXPECT_EQ(tools[4].name, "ZbData by Date Ascending");
    EXPECT_EQ(tools[5].id, 1062);
}

}  // namespace
