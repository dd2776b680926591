// Tests of startup_rules.h: what the program decides while it starts, without any window.
#include "app/setup/logic/startup_rules.h"

#include <gtest/gtest.h>

#include "common/records/settings_record.h"

using namespace zb;
using namespace zb::setup;

namespace {

// Checks start-up decisions as plain function calls on command-line arguments, screen measures, a
// settings record and table numbers. The two settings functions report whether something is to be
// done now and remember it in the record they are given, so their calls form a sequence in which
// each result depends on the ones before.
TEST(CompanionMode, OnlyTheExactSwitchAnywhereOnTheLine) {
    struct Case {
        std::vector<std::string> args;
        bool companion;
    };
    const Case cases[] = {
        {{"/Qm"}, true},      {{"-x", "/Qm"}, true}, {{"abc/Qmdef"}, true},  // between other characters
        {{"/qm"}, false},     {{"/QM"}, false},      {{"/qM"}, false},
        {{"/Q", "m"}, false},  // split over two arguments the line reads "/Q m"
        {{}, false},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const auto& a : c.args)
            line += a + " ";
        EXPECT_EQ(companionModeRequested(c.args), c.companion) << line;
    }
}

TEST(ScreenSize, ClassesByHeight) {
    struct Case {
        int height, sizeClass;
    };
    // Height 600 alone gives class 1, and 599 and 601 give 0. Class 2 runs from 768 to 2000
    // inclusive, with 767 and 2001 just outside.
    const Case cases[] = {{700, 0}, {600, 1},  {1024, 2}, {2160, 0}, {767, 0},
                          {768, 2}, {2000, 2}, {2001, 0}, {599, 0},  {601, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ScreenSizeClass(c.height), c.sizeClass) << c.height;
}

TEST(ScreenSize, ScaleOfOrdinaryAndLargeFontScreens) {
    // Both font scales agree with the argument divided by 12: 15 / 12 = 1.25 and 12 / 12 = 1.
    const ScreenScale ordinary = screenScale(15);
    EXPECT_DOUBLE_EQ(ordinary.FontScale, 1.25);
    EXPECT_EQ(ordinary.TwipsPerPixel, 15);
    EXPECT_EQ(ordinary.FormOffset, 420);
    const ScreenScale large = screenScale(12);
    EXPECT_DOUBLE_EQ(large.FontScale, 1.0);
    EXPECT_EQ(large.TwipsPerPixel, 12);
    EXPECT_EQ(large.FormOffset, 0);
}

TEST(SettingsAtStart, FirstColumnChoiceAndFlatChartsOnce) {
    SettingsRecord settings;
    EXPECT_TRUE(applyFirstColumnChoice(settings));
    // The -1 in this column is written by the first call, together with the chart type.
    EXPECT_EQ(settings.ResultsColumns[1], -1);
    EXPECT_EQ(settings.DefaultChartType, -1);
    settings.DefaultChartType = 0;  // the user switched three-dimensional charts back on
    EXPECT_FALSE(applyFirstColumnChoice(settings));
    EXPECT_EQ(settings.DefaultChartType, 0) << "a later start keeps the user's choice";
}

TEST(SettingsAtStart, LowColourWarningOncePerSettingsFile) {
    SettingsRecord settings;
    // A call without low colour must not use up the warning, or the next line would get false.
    EXPECT_FALSE(takeLowColourWarning(settings, false));
    EXPECT_TRUE(takeLowColourWarning(settings, true));
    EXPECT_FALSE(takeLowColourWarning(settings, true)) << "the mark travels with the settings file";
    SettingsRecord other;
    EXPECT_TRUE(takeLowColourWarning(other, true));
}

TEST(ResultsTables, TitlesByNumber) {
    struct Case {
        int table;
        const char* title;
    };
    // Titles are compared exactly, including the blank that ends number 24. Numbers outside the
    // table, such as -1 and 271, give an empty title.
    const Case cases[] = {
        {0, "Summary"},
        {24, "Streaks - Units per Hour "},
        {29, ""},
        {30, "Streaks - Hours in a Row"},
        {129, "Custom Side Bets"},
        {131, "Custom Side Bets"},
        {220, "Side Bet Probabilities"},
        {221, ""},
        {270, ""},
        {-1, ""},
        {271, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResultsTableTitle(c.table), c.title) << c.table;
}

}  // namespace
