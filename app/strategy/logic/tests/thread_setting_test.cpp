// Tests of thread_setting.h: the maximum-threads setting ("Threads" window).
#include "app/strategy/logic/thread_setting.h"

#include <gtest/gtest.h>

namespace thread_setting_cases {
namespace {

using namespace zb::strategy::threads;

// Runs the thread-setting functions over small tables of inputs and expected results. They keep no
// state, so the cases are independent and may run in any order. The rounded advice is checked
// first as a number and later as it appears inside the advice text.
TEST(ThreadSetting, AdviceIsSevenTenthsOfTheProcessorsHalvesToEven) {
    // Both directions of a tie are covered: 5 processors give 3.5, which goes up to 4, and 15 give
    // 10.5, which goes down to 10.
    const std::pair<int, int> cases[] = {{1, 1},  {2, 1},   {4, 3},   {5, 4},   {8, 6},
                                         {12, 8}, {15, 10}, {16, 11}, {24, 17}, {32, 22}};
    for (const auto& [processors, advised] : cases)
        EXPECT_EQ(advisedThreads(processors), advised) << processors;
}

TEST(ThreadSetting, SettingsShowTheThreadsTheyAmountTo) {
    const std::pair<int, const char*> cases[] = {{1, "1"},       {2, "1\u00BD"}, {3, "2"},  {4, "3"},
                                                 {5, "3\u00BD"}, {6, "4"},       {25, "23"}};
    for (const auto& [setting, shown] : cases)
        EXPECT_EQ(threadsShown(setting), shown) << setting;
    // Values beyond the ends are moved to the nearest one: 0 becomes 1 and 40 becomes 25.
    EXPECT_EQ(spinValue(0), 1);
    EXPECT_EQ(spinValue(40), 25);
}

TEST(ThreadSetting, AdviceNamesProcessorsAndRecommendationAndEndsByOpener) {
    const std::string setup = adviceText(8, Opener::SetupWindow);
    // A search with rfind from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(setup.rfind("Your CPU can run 8 threads.", 0), 0u);
    EXPECT_NE(setup.find("setting max threads to 6 using the spinner below."), std::string::npos);
    EXPECT_NE(setup.find("mini-chart on the Summary page."), std::string::npos);
    const std::string quillam = adviceText(15, Opener::QuillamWindow);
    EXPECT_NE(quillam.find("setting max threads to 10 using"), std::string::npos);
    EXPECT_NE(quillam.find("about a minute after the sim starts."), std::string::npos);
}

}  // namespace
}  // namespace thread_setting_cases
