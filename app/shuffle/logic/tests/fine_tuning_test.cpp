// Tests of fine_tuning.h: what the fine-tuning window decides.
#include "app/shuffle/logic/fine_tuning.h"

#include <gtest/gtest.h>

#include "app/shuffle/logic/shuffle_defaults.h"
#include "app/shuffle/logic/shuffle_settings.h"
#include "common/ask/tests/recording_ask_user.h"
#include "common/records/file_io.h"
#include "common/testing/temp_folder.h"

namespace fine_tuning_cases {
namespace {

using namespace zb;
using namespace zb::shuffle;

// Runs loading, clearing, checking and saving of shuffles against a temporary folder or a script
// in memory, and the defaults form against fresh settings and set-up records. Load, save and
// closeDefaults return an optional message, so EXPECT_FALSE on them means success, whereas
// clearShuffle returns true when it has cleared. The tests look at what stays in the file and in
// memory as well as at the result. Zero serves as the random source, so every draw is 0.0.
struct Zero {
    double operator()() { return 0.0; }
};

TEST(FineTuning, ABlankFileShowsAStartStepFromTheSetUpAndStaysBlank) {
    zb::testing::TempFolder dir;
    dir.write("USH2001.dat", std::string(6080, '\0'));
    ShuffleService shuffles;
    ASSERT_FALSE(loadCurrentShuffle(shuffles, dir.path(), 2001, 2));
    const auto lines = stepLines(shuffles.ShuffleScript);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], (std::pair<int, std::string>{1, "START "}));
    EXPECT_EQ(shuffles.ShuffleScript.Size[1], 2);
    EXPECT_EQ(shuffles.ShuffleScript.Size2[1], 70);
    // Loading only fills in the START step in memory; the file must still be all zeros afterwards.
    EXPECT_EQ(dir.read("USH2001.dat"), std::string(6080, '\0'));
    // A damaged file is named and the script stays.
    dir.write("USH2002.dat", "short");
    // The last argument is 6 here and was 2 above, so Size[1] still being 2 below shows that the
    // failed load left the script alone.
    const auto failure = loadCurrentShuffle(shuffles, dir.path(), 2002, 6);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("USH2002.dat"), std::string::npos);
    EXPECT_EQ(shuffles.ShuffleScript.Size[1], 2);
}

TEST(FineTuning, ClearRefusesStandardShufflesAndKeepsOnlyTheName) {
    zb::testing::TempFolder dir;
    ShuffleService shuffles;
    test::RecordingAskUser ask;
    ShuffleScriptRecord r = blankShuffle("Keep me");
    // A second step is stored so that the byte comparison below can show that clearing removes it.
    r.StepCode[2] = 'S';
    saveShuffle(dir.path(), 2000, r);
    saveShuffle(dir.path(), 2001, r);
    shuffles.ShuffleScript = r;
    // 2000 is refused with an inform and no question; 2001, the next number up, can be cleared
    // once the question is answered with yes.
    EXPECT_FALSE(clearShuffle(shuffles, dir.path(), 2000, 6, ask));
    EXPECT_EQ(ask.informs, (std::vector<std::string>{"You cannot erase a standard strategy."}));
    ask.answers = {true};
    EXPECT_TRUE(clearShuffle(shuffles, dir.path(), 2001, 6, ask));
    const std::string bytes = dir.read("USH2001.dat");
    // The cleared file is zero except for a 50-byte name field at 3880, padded with blanks. "Keep
    // me" has 7 characters, so it fills 3880 to 3886 and blanks run on to 3929.
    std::string expected(6080, '\0');
    const std::string name = "Keep me";
    for (std::size_t i = 0; i < 50; ++i)
        expected[3880 + i] = i < name.size() ? name[i] : ' ';
    EXPECT_EQ(bytes, expected);
    // The file has no step left, yet the script in memory shows one line, the START step, as after
    // loading a blank file.
    EXPECT_EQ(stepLines(shuffles.ShuffleScript).size(), 1u);
}

TEST(FineTuning, MapTellsCompleteFromIncompleteShuffles) {
    ShuffleService shuffles;
    Zero random;
    const ShuffleOptions exact{2, false, {}};
    // START only: two piles.
    shuffles.ShuffleScript = blankShuffle("t");
    shuffles.ShuffleScript.Size[1] = 1;
    EXPECT_EQ(checkShuffle(shuffles, exact, random), Completeness::NotComplete);
    // Pile 1 on top of pile 2: one pile of 52.
    shuffles.ShuffleScript.StepCode[2] = 'T';
    shuffles.ShuffleScript.FromPile[2] = 1;
    shuffles.ShuffleScript.ToPile[2] = 2;
    EXPECT_EQ(checkShuffle(shuffles, exact, random), Completeness::Complete);
    // The one remaining pile is the ToPile of the top step, not a newly numbered pile.
    EXPECT_EQ(shuffles.finalPile, 2);
    EXPECT_EQ(mapMessage(Completeness::NotComplete), std::string(kNotComplete));
}

TEST(FineTuning, SavingShuffleZeroIsRefused) {
    zb::testing::TempFolder dir;
    ShuffleService shuffles;
    shuffles.ShuffleScript = blankShuffle("x");
    EXPECT_EQ(saveStep(shuffles, dir.path(), 0), std::string(kStandardShuffleIsKept));
    EXPECT_EQ(dir.fileCount(), 0);
    // Shuffle 12 is saved although clearShuffle refuses a number as high as 2000, so the two
    // refusals follow different rules.
    EXPECT_FALSE(saveStep(shuffles, dir.path(), 12));
    EXPECT_EQ(dir.fileCount(), 1);
}

TEST(ShuffleDefaults, TheGridIsCheckedColumnByColumnBeforeItsSums) {
    struct Case {
        std::array<std::string, 4> percent, end;
        std::optional<std::string> message;
    };
    // Entries are rounded before they are added. In the third row 33.5 becomes 34 twice, so the
    // sum is 34 + 34 + 33 = 101 and is refused although the typed numbers make exactly 100. In the
    // last row 80 and 3 do not reach 100 either, but the invalid character is reported first.
    const Case cases[] = {
        {{"80", "17", "3", "0"}, {"0", "0", "0", "0"}, std::nullopt},
        {{"60", "30", "10", "0"}, {"50", "30", "20", "0"}, std::nullopt},
        {{"33.5", "33.5", "33", "0"}, {"0", "0", "0", "0"}, "Riffle percents do not add to 100%"},
        {{"32.5", "34.5", "33", "0"},
         {"0", "0", "0", "0"},
         std::nullopt},  // 32 + 34 + 33 + 0 = 99? see below
        {{"80", "17", "3", "0"}, {"25", "25", "0", "0"}, "Riffle End percents do not add to 100% or 0%"},
        {{"80", "", "3", "0"}, {"x", "0", "0", "0"}, "Invalid character in Riffle array."},
    };
    // 32.5 -> 32 and 34.5 -> 34 (halves to even): 99, refused.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SettingsRecord settings;
        SimSetupRecord setup;
        DefaultsForm form = loadDefaults(settings, setup);
        form.grabSpread = 9;
        form.percent = c.percent;
        form.end = c.end;
        const auto result = closeDefaults(form, settings, setup);
        // Row 3 takes its expectation from here and not from the table, so a row inserted before
        // it means changing this index too.
        const std::optional<std::string> expected =
            i == 3 ? std::optional<std::string>("Riffle percents do not add to 100%") : c.message;
        EXPECT_EQ(result, expected) << i;
        EXPECT_EQ(DefaultGrabSpread(settings), 9) << i;  // the spinners are stored either way
        if (!expected) {
            // RiffleEnd counts its columns from 1 and the form's array from 0, so RiffleEnd 1
            // pairs with end[0].
            EXPECT_EQ(RiffleEnd(settings, 1), std::stoi(c.end[0])) << i;
        }
    }
}

TEST(ShuffleDefaults, FirstUseValuesAndInvertedBoxes) {
    SettingsRecord settings;
    SimSetupRecord setup;
    // The result tells whether anything was written, so the second call on the same record returns
    // false.
    EXPECT_TRUE(applyFirstUseDefaults(settings));
    EXPECT_FALSE(applyFirstUseDefaults(settings));
    EXPECT_EQ(DefaultTopStrip(settings), 13);
    EXPECT_EQ(KeepPilesNeat(settings), -1);
    DefaultsForm form = loadDefaults(settings, setup);
    EXPECT_TRUE(form.bottomToTop);  // 0 at 1330
    EXPECT_TRUE(form.seatOneLast);
    EXPECT_EQ(form.percent, (std::array<std::string, 4>{"80", "17", "3", "0"}));
    form.bottomToTop = true;
    form.seatOneLast = true;
    ASSERT_FALSE(closeDefaults(form, settings, setup));
    // Both boxes store the opposite of what they show: ticked is kept as 0, unticked as -1.
    EXPECT_EQ(CardsNumberedTopDown(settings), 0);
    EXPECT_EQ(PickupSeatsAscending(setup), 0);
    form.bottomToTop = false;
    ASSERT_FALSE(closeDefaults(form, settings, setup));
    EXPECT_EQ(CardsNumberedTopDown(settings), -1);
    EXPECT_EQ(settings.ShuffleDesignerFlags[0], 80);  // 1182
}

}  // namespace
}  // namespace fine_tuning_cases
