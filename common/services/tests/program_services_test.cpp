// Tests of program_services.h: small program-wide services that need no window.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "common/records/play_strategy_record.h"
#include "common/records/sim_setup_record.h"
#include "common/services/program_services.h"

namespace fs = std::filesystem;
namespace {

// Gives each test an empty folder of its own, named after the process id and the test, so that
// parallel runs do not meet.
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zb_services_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // Deleting entries needs the owner's write and search rights on the folder, so these are
        // added back first. The error code keeps a failure here from throwing. A file without
        // rights of its own, such as locked.dat, does not hinder its deletion.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir);
    }
    // The default text makes the file one byte long, for tests that need only its presence.
    void put(const std::string& name, const std::string& text = "x") {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    fs::path dir;
};

// ---------------------------------------------------------------- MapIndexCode

TEST(MapIndexCode, DisplayValuesOfStoredCodes) {
    struct Case {
        std::int16_t code, shown;
    };
    // Each pair is the stored code and the value shown for it. Codes up to 999 pass unchanged, and
    // the pair 999 and 1000 pins that edge. Above it, some codes map to themselves, some to small
    // numbers, such as 1003 to 13, and others to 32000. Neighbours such as 10012 to 10014 are
    // listed to show that an exception covers one code only.
    const Case cases[] = {
        {-32000, -32000}, {-5, -5},     {0, 0},          {999, 999},      {1000, 32000},   {1002, 32000},
        {1003, 13},       {1004, 32000}, {1005, 32000},  {1006, 15},      {1007, 15},      {1008, 2},
        {1009, 32000},    {1010, 1010}, {1011, 32000},   {1039, 32000},   {1040, 1040},    {1041, 1041},
        {1042, 32000},    {1043, 1043}, {1044, 1044},    {1045, 1045},    {1046, 1046},    {1047, 1047},
        {1048, 32000},    {1049, 1049}, {1050, 32000},   {1199, 32000},   {1200, 1200},    {10012, 32000},
        {10013, 10013},   {10014, 32000}, {10015, 10015}, {10017, -32000}, {31500, 31500}, {32000, 32000},
    };
    for (const auto& c : cases) EXPECT_EQ(zb::MapIndexCode(c.code), c.shown) << "code " << c.code;
}

// ---------------------------------------------------------------- CountMultiSims

TEST(CountMultiSims, RunsOfTheFirstFourVariables) {
    // slot is the index into the record's MultiSim arrays, counted from 0, so slot 4 is the fifth
    // variable.
    struct Var {
        int slot, kind, start, end, step;
    };
    struct Case {
        const char* name;
        std::vector<Var> vars;
        int runs;
    };
    // An ordinary variable contributes (end - start) / step + 1 runs, rounded down: 1 to 10 by 4
    // gives 9 / 4 = 2, plus 1 = 3. The contributions are multiplied. The span from -30000 to 30000
    // is 60000, which does not fit into 16 bits, so the difference needs a wider type. Three
    // variables of 101 values each would give 1030301, hence the stop at 32767.
    const Case cases[] = {
        {"no variables", {}, 1},
        {"1 to 10 by 4 gives 1, 5, 9", {{0, 1, 1, 10, 4}}, 3},
        {"1 to 9 by 4 gives 1, 5, 9", {{0, 1, 1, 9, 4}}, 3},
        {"end equals start adds nothing", {{0, 2, 5, 5, 1}}, 1},
        {"end below start adds nothing", {{1, 2, 6, 5, 1}}, 1},
        {"kind 10 doubles whatever its values", {{2, 10, 0, 0, 0}}, 2},
        {"kinds 9 and 11 double", {{0, 9, 3, 1, 0}, {3, 11, 0, 50, 7}}, 4},
        {"variables multiply", {{0, 1, 1, 3, 1}, {1, 9, 0, 0, 0}, {2, 4, 2, 8, 3}}, 3 * 2 * 3},
        {"the fifth variable is not counted", {{4, 1, 1, 10, 1}}, 1},
        {"kind 0 is skipped whatever its values", {{0, 0, 1, 10, 1}}, 1},
        {"a step of 0 counts as one value", {{0, 1, 1, 10, 0}}, 1},
        {"a negative step counts as one value", {{0, 1, 1, 10, -4}}, 1},
        {"a span wider than 16 bits", {{0, 1, -30000, 30000, 10000}}, 7},
        {"the count stops at 32767", {{0, 1, 0, 100, 1}, {1, 1, 0, 100, 1}, {2, 1, 0, 100, 1}}, 32767},
    };
    for (const auto& c : cases) {
        // A fresh record for each case, so that slots left out of the case hold their defaults and
        // not values from the case before.
        zb::SimSetupRecord setup;
        for (const auto& v : c.vars) {
            setup.MultiSimKinds[v.slot] = static_cast<std::uint8_t>(v.kind);
            setup.MultiSimStart[v.slot] = static_cast<std::int16_t>(v.start);
            setup.MultiSimEnd[v.slot] = static_cast<std::int16_t>(v.end);
            setup.MultiSimStep[v.slot] = static_cast<std::int16_t>(v.step);
        }
        EXPECT_EQ(zb::CountMultiSims(setup), c.runs) << c.name;
    }
}

// ---------------------------------------------------------------- ParsePercent

TEST(ParsePercent, GridTexts) {
    struct Case {
        const char* text;
        float value;
    };
    // A text that is not a number as a whole gives 0, with no partial result: "12abc" is 0, not
    // 12. Just one percent sign is accepted, blanks and thousands commas are ignored, and "inf",
    // "nan" and the too large "1e99" give 0, so no infinite or undefined value gets into a
    // calculation.
    const Case cases[] = {
        {"", 0.0f},        {"12%", 12.0f},   {"12.5%", 12.5f},    {"abc", 0.0f},    {"-3.5", -3.5f},
        {"-3.5%", -3.5f},  {"0.125", 0.125f}, {" 7 ", 7.0f},      {"7 %", 7.0f},    {"1,234.5", 1234.5f},
        {"+2", 2.0f},      {"1e3", 1000.0f}, {".5", 0.5f},        {"%", 0.0f},      {"abc%", 0.0f},
        {"12%%", 0.0f},    {"--2", 0.0f},    {"inf", 0.0f},       {"nan", 0.0f},    {"12abc", 0.0f},
        {"1e99", 0.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(zb::ParsePercent(c.text), c.value) << "\"" << c.text << "\"";
}

// Money is read as the grids write it, so that the difference of two runs'
// dollar figures is not taken as 0.
TEST(ParsePercent, MoneyAsTheGridsWriteIt) {
    struct Case {
        const char* text;
        float value;
    };
    // One dollar sign may stand before or after the sign, but not behind the number, and neither
    // symbol may be doubled. The comparison is exact, so the result must be the float nearest to
    // the decimal text.
    const Case cases[] = {
        {"$12", 12.0f}, {"$1,131.74", 1131.74f}, {"-$3.90", -3.9f}, {"$-3.90", -3.9f}, {"+$2", 2.0f},
        {"$", 0.0f},    {"$$2", 0.0f},           {"2$", 0.0f},      {"-$-2", 0.0f},    {"$%", 0.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(zb::ParsePercent(c.text), c.value) << "\"" << c.text << "\"";
}

// ---------------------------------------------------------------- GaussianCdf

TEST(GaussianCdf, AgreesWithTheComplementaryErrorFunction) {
    // Counting in integers avoids the drift that repeated adding of 0.01 would cause. The lower
    // tail is also compared by ratio, since an absolute tolerance of 1e-14 says nothing about
    // values far below it. The ratio stops at -37, before the expected value loses digits near the
    // smallest doubles and then becomes zero.
    for (int i = -4000; i <= 4000; ++i) {
        double x = i / 100.0;
        double expected = 0.5 * std::erfc(-x / std::sqrt(2.0));
        double got = zb::GaussianCdf(x);
        ASSERT_NEAR(got, expected, 1e-14) << "x = " << x;
        // Relative accuracy of the lower tail: about twelve digits down to
        // x = -3, and at least seven and a half digits beyond (the
        // approximation's own accuracy out there, not rounding).
        if (x < 0 && x > -37) {
            double tolerance = x > -3 ? 1e-12 : 3e-8;
            ASSERT_NEAR(got / expected, 1.0, tolerance) << "lower tail at x = " << x;
        }
    }
}

// At 40 the missing tail is too small to change 1.0, and at -40 the true value lies below the
// smallest double, so both can be compared exactly. The last check takes two points 0.0002 apart
// around the switch. Their ratio should be about 1.0014, and a jump between the approximations
// would push it out of tolerance.
TEST(GaussianCdf, FixedPointsAndSymmetry) {
    EXPECT_EQ(zb::GaussianCdf(0.0), 0.5);
    EXPECT_EQ(zb::GaussianCdf(40.0), 1.0);
    EXPECT_EQ(zb::GaussianCdf(-40.0), 0.0);
    EXPECT_NEAR(zb::GaussianCdf(1.959963984540054), 0.975, 1e-15);
    for (double x : {0.1, 0.5, 1.0, 2.5, 7.0, 7.0705, 7.0715, 12.0, 36.9}) {
        EXPECT_NEAR(zb::GaussianCdf(-x), 1.0 - zb::GaussianCdf(x), 1e-15) << x;
    }
    // Both sides of the switch between the two approximations.
    EXPECT_NEAR(zb::GaussianCdf(-7.0709) / zb::GaussianCdf(-7.0711), std::exp(0.5 * (7.0711 * 7.0711 - 7.0709 * 7.0709)),
                1e-3);
}

// ---------------------------------------------------------------- decision cells

TEST(LookupDecisionCell, ColumnsBelowTenFromTheRecordTheRestFromTheExtension) {
    auto strategy = std::make_unique<zb::PlayStrategyRecord>();
    auto extension = std::make_unique<zb::PlayStrategyExtension>();
    // Each cell holds its own offset, so a lookup returns the offset it read. The extension's
    // cells hold -1 minus the offset, so the sign tells which of the two records was used.
    for (std::size_t e = 0; e < strategy->IndexCells.size(); ++e) strategy->IndexCells[e] = static_cast<std::int16_t>(e);
    for (std::size_t e = 0; e < extension->ExtensionCells.size(); ++e)
        extension->ExtensionCells[e] = static_cast<std::int16_t>(-1 - static_cast<int>(e));
    struct Case {
        int i, j, k, m;
        int expected;
    };
    // The offset is i + 8j + 56k + 616m, with m reduced by 10 for the extension. For 3, 2, 4, 11
    // that is 3 + 16 + 224 + 616 = 859, stored as -860.
    const Case cases[] = {
        {0, 0, 0, 0, 0},
        {1, 0, 0, 0, 1},                     // i varies fastest
        {0, 1, 0, 0, 8},                     // then the table kind
        {0, 0, 1, 0, 56},                    // then the hand row
        {0, 0, 0, 1, 616},                   // then the dealer column
        {7, 6, 10, 9, 7 + 48 + 560 + 5544},  // last cell read from the record
        {0, 0, 0, 10, -1},                   // column 10 is the extension's first column
        {3, 2, 4, 11, -1 - (3 + 16 + 224 + 616)},
        {7, 6, 10, 22, -1 - (7 + 48 + 560 + 616 * 12)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zb::LookupDecisionCell(*strategy, *extension, c.i, c.j, c.k, c.m), c.expected)
            << c.i << "," << c.j << "," << c.k << "," << c.m;

    // One value below and one above the range of each index. Without a check per index, i = 8
    // would quietly read offset 8, the cell of j = 1.
    const int bad[][4] = {{-1, 0, 0, 0}, {8, 0, 0, 0}, {0, -1, 0, 0}, {0, 7, 0, 0},
                          {0, 0, -1, 0}, {0, 0, 11, 0}, {0, 0, 0, -1}, {0, 0, 0, 23}};
    for (const auto& b : bad)
        EXPECT_THROW(zb::LookupDecisionCell(*strategy, *extension, b[0], b[1], b[2], b[3]), std::out_of_range)
            << b[0] << "," << b[1] << "," << b[2] << "," << b[3];
}

// ---------------------------------------------------------------- FileExists

TEST_F(TempFolder, FileExistsOnlyForReadableFiles) {
    put("sl12.SZP");
    fs::create_directories(dir / "folder");
    // Opening a pipe for reading waits for a writer, so a check that simply opened the path would
    // hang here.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Case {
        fs::path path;
        bool exists;
    };
    const Case cases[] = {
        {dir / "sl12.SZP", true},
        {dir / "SL12.szp", true},  // names in the data folder are matched without regard to case
        {dir / "sl13.SZP", false},
        {dir / "folder", false},
        {dir / "pipe", false},
        {dir / "folder" / "", false},
        {fs::path(), false},
        {dir / "missing" / "sl12.SZP", false},
    };
    for (const auto& c : cases) EXPECT_EQ(zb::FileExists(c.path), c.exists) << c.path;
}

// The file is there but has no permission bits, so the answer depends on being able to read it,
// not on its presence.
TEST_F(TempFolder, FileExistsIsFalseForAFileThatCannotBeRead) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    put("locked.dat");
    fs::permissions(dir / "locked.dat", fs::perms::none);
    EXPECT_FALSE(zb::FileExists(dir / "locked.dat"));
}

// ---------------------------------------------------------------- window titles

TEST(FindWindowTitle, FirstTitleThatContainsTheText) {
    struct Case {
        std::vector<std::string> titles;
        std::string text;
        std::string found;
    };
    // The search respects letter case, and "X" stands for no match. A title that begins with
    // "zbsim32" is passed over, while "Xzbsim32 Word", with the same text further in, is accepted.
    const Case cases[] = {
        {{"Results", "Document1 - Word", "Other - Word"}, "Word", "Document1 - Word"},
        {{"zbsim32 Word link", "Report - Word"}, "Word", "Report - Word"},
        {{"zbsim32 Word link"}, "Word", "X"},
        {{"Xzbsim32 Word"}, "Word", "Xzbsim32 Word"},
        {{"document - word"}, "Word", "X"},
        {{"", "Results"}, "Word", "X"},
        {{}, "Word", "X"},
    };
    for (const auto& c : cases) EXPECT_EQ(zb::FirstTitleContaining(c.titles, c.text), c.found) << c.text;
}

// The argument is the current suppress value, -1 or 0, and the result carries the opposite one, so
// feeding it back in switches between the two states.
TEST(BalloonToggle, DecisionTable) {
    auto on = zb::DecideBalloonToggle(-1);  // suppressed: switch balloons on
    EXPECT_EQ(on.suppressBalloons, 0);
    EXPECT_TRUE(on.balloonsOn);
    EXPECT_EQ(on.buttonBack, 0x00FF0000u);  // blue as 0x00BBGGRR
    EXPECT_EQ(on.buttonText, 0x00FFFF00u);  // cyan
    auto off = zb::DecideBalloonToggle(0);
    EXPECT_EQ(off.suppressBalloons, -1);
    EXPECT_FALSE(off.balloonsOn);
    EXPECT_EQ(off.buttonBack, 0x00C0C0C0u);
    EXPECT_EQ(off.buttonText, 0x00FFFFFFu);
}

}  // namespace
