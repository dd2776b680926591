// Tests of strategy_import.h: importing playing strategies from two older programs.
#include <gtest/gtest.h>

#include <set>

#include "app/strategy/logic/strategy_import.h"
#include "app/strategy/logic/tests/strategy_files.h"
#include "common/records/file_io.h"
#include "common/testing/temp_folder.h"

namespace {

using namespace zb::strategy;
namespace fs = std::filesystem;

// Checks how strategies come in from an older program's folder: which files are offered, which
// number an import takes, and how the value of the seven is converted. The fixture gives a test
// its own temporary folder with a data and an older subfolder, plus settings held in memory. A
// test writes files into older, imports them through env(), and then looks at both the files in
// data and settings.LastUserStrategy, which must move together. The conversion test needs no files
// and runs without the fixture.
struct ImportFixture : ::testing::Test {
    zb::testing::TempFolder dir;
    fs::path data;
    fs::path older;
    zb::SettingsRecord settings;
    ImportFixture() {
        data = dir / "data";
        older = dir / "older";
        fs::create_directories(data);
        fs::create_directories(older);
    }
    // The result points at this fixture's settings and its callback captures this, so it must not
    // outlive the fixture. The callback changes the settings at once and returns true for every
    // change.
    ImportEnvironment env() {
        return {data, &settings, [this](const std::function<void(zb::SettingsRecord&)>& change) {
                    change(settings);
                    return true;
                }};
    }
};

TEST_F(ImportFixture, ListingKeepsTheSimulatorsUserNumbersOnly) {
    for (const char* name : {"usp99.dat", "usp20000.dat", "uspabc.dat", "usp.dat", "usp100.dat", "USP19999.DAT"})
        zb::strategy::testing::writePlayAs(older, name, std::string("Name of ") + name);
    // The blanks around the path check that typed input is trimmed before the folder is opened. Of
    // the six names only 100 and 19999 fit: 99 and 20000 lie just outside the range, and the other
    // two have no number.
    ImportListing listing = listSimulatorStrategies(" " + older.string() + " ", data);
    ASSERT_FALSE(listing.message);
    // Names go into a set because the order of the listing is not part of the check; they keep the
    // spelling found on disk.
    std::set<std::string> names;
    for (const auto& e : listing.entries) names.insert(e.fileName);
    EXPECT_EQ(names, (std::set<std::string>{"usp100.dat", "USP19999.DAT"}));
    EXPECT_EQ(zb::trimRight(listing.entries.front().name).rfind("Name of", 0), 0u);
}

TEST_F(ImportFixture, TheDataFolderItselfIsRefused) {
    ImportListing listing = listSimulatorStrategies(data.string(), data);
    EXPECT_EQ(listing.message, std::optional<std::string>("You are trying to import from ZBDATA."));
    EXPECT_TRUE(listing.entries.empty());
    // A folder that does not exist is reported by a message as well, not by an empty listing
    // alone.
    EXPECT_TRUE(listSimulatorStrategies((dir / "missing").string(), data).message.has_value());
}

TEST_F(ImportFixture, ImportsTakeConsecutiveNumbersAndAMissingFileTakesNone) {
    zb::strategy::testing::writePlayAs(older, "usp100.dat", "One");
    zb::strategy::testing::writePlayAs(older, "usp101.dat", "Two");
    settings.LastUserStrategy = 120;
    EXPECT_EQ(importStrategy(older / "usp100.dat", ImportSource::Simulator, env()).number, 121);
    // The counter stands at 121 here. The missing file must leave it there, so that the next
    // import gets 122 and no gap appears.
    ImportResult missing = importStrategy(older / "usp102.dat", ImportSource::Simulator, env());
    EXPECT_FALSE(missing.imported);
    EXPECT_EQ(settings.LastUserStrategy, 121);
    EXPECT_EQ(importStrategy(older / "usp101.dat", ImportSource::Simulator, env()).number, 122);
    EXPECT_TRUE(fs::exists(data / "USP121.DAT"));
    EXPECT_EQ(zb::trimRight(zb::LoadPlayerRecord(data, 122).StrategyName), "Two");
}

TEST_F(ImportFixture, AFailedWriteTakesNoNumber) {
    zb::strategy::testing::writePlayAs(older, "usp100.dat", "One");
    settings.LastUserStrategy = 120;
    // A directory under the target name makes the write fail even for a user whom file permissions
    // would not stop.
    fs::create_directory(data / "USP121.DAT");  // in the way of the new file
    ImportResult r = importStrategy(older / "usp100.dat", ImportSource::Simulator, env());
    EXPECT_FALSE(r.imported);
    EXPECT_NE(r.message.find("Nothing was imported"), std::string::npos);
    // The counter may move only after a successful write, so 121 stays free for the next attempt.
    EXPECT_EQ(settings.LastUserStrategy, 120);
    EXPECT_TRUE(fs::is_directory(data / "USP121.DAT"));
}

struct SevenCase {
    ImportSource source;
    std::int16_t red, black;
    std::int16_t stored;
    bool half;
};

// From the simulator, red 10 with black 0 becomes 5 with half points on, while black 5 leaves the
// 10 alone. From the game program the same change is triggered by 10000, and a plain 10 is kept.
TEST(ImportConversion, TheSevenOfTheOlderPrograms) {
    const SevenCase cases[] = {
        {ImportSource::Simulator, 10, 0, 5, true},
        {ImportSource::Simulator, 10, 5, 10, false},
        {ImportSource::Simulator, 10000, 0, 10000, false},
        {ImportSource::GameProgram, 10000, 0, 5, true},
        {ImportSource::GameProgram, 10, 0, 10, false},
    };
    for (const auto& c : cases) {
        zb::PlayStrategyRecord r;
        r.CardValues[7] = c.red;
        r.BlackCardValues[7] = c.black;
        convertOlderSeven(r, c.source);
        EXPECT_EQ(r.CardValues[7], c.stored) << c.red << "/" << c.black;
        EXPECT_EQ(r.HalfPoints != 0, c.half) << c.red << "/" << c.black;
    }
    // The file number is the strategy number plus 7: 1 gives US8.bin and 10 gives US17.bin.
    EXPECT_EQ(gameProgramStrategyPath("/games/zb ", 1).filename(), "US8.bin");
    EXPECT_EQ(gameProgramStrategyPath("/games/zb", 10).filename(), "US17.bin");
}

}  // namespace
