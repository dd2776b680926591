// Loading an archived run to extend it.
#include "app/run/logic/extend_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/archive/archive_sim.h"
#include "common/archive/run_archive.h"
#include "common/testing/temp_folder.h"

namespace {

using namespace zb::run;

// Archives a run of `roundsDone` rounds in `folder`; its number.
std::int32_t archiveRun(const zb::testing::TempFolder& folder, float roundsDone) {
    zb::SettingsRecord settings;
    zb::SetupPair pair;
    pair.seat.SetupName = "Six decks";
    pair.sim.PlayersChar = 3;
    zb::setTotalRoundsCount(pair.sim, 100'000'000);
    zb::ResultsBlock results;
    // Slot 4 of the singles is where loadRunToExtend finds the rounds played. It is a float, so a
    // test can also plant a NaN or an infinity there.
    results.single(4) = roundsDone;
    zb::ArchiveSimInput in;
    in.dataFolder = folder.path();
    in.settings = &settings;
    in.keepArchiveNumber = [&](std::int32_t n) { settings.LastArchiveNumber = n; };
    in.current = &pair;
    in.results = &results;
    const zb::ArchiveResult archived = zb::ArchiveSim(in);
    EXPECT_TRUE(archived.zip.ok());
    return archived.number;
}

TEST(ExtendRun, TheRunsSetupAndRoundsAreLoaded) {
    zb::testing::TempFolder folder;
    // A float holds whole numbers exactly up to 2^24 = 16,777,216, so 12,345,678 goes through the
    // archive unrounded and can be compared for equality below.
    const std::int32_t number = archiveRun(folder, 12'345'678.0f);
    std::vector<std::string> messages;
    const auto load = loadRunToExtend(folder.path(), zb::archiveFileName(number),
                                      [&](const std::string& text) { messages.push_back(text); });
    ASSERT_TRUE(load);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(load->roundsDone, 12'345'678.0);
    EXPECT_EQ(load->pair.sim.PlayersChar, 3);
    EXPECT_EQ(zb::totalRoundsCount(load->pair.sim), 100'000'000);
    EXPECT_EQ(zb::trimRight(load->pair.seat.SetupName), "Six decks");
}

// Damaged results: rounds no run plays are refused, never counted off the
// run's length.
TEST(ExtendRun, RoundsNoRunPlaysAreRefused) {
    // NaN answers false to both `<` and `>`, so a plain range test would let it through. 1e30 is
    // finite but beyond a 64-bit integer (about 9.2e18), and -5 is an ordinary number with the
    // wrong sign.
    for (float rounds : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(), -5.0f, 1e30f}) {
        zb::testing::TempFolder folder;
        const std::int32_t number = archiveRun(folder, rounds);
        std::vector<std::string> messages;
        EXPECT_FALSE(loadRunToExtend(folder.path(), zb::archiveFileName(number),
                                     [&](const std::string& text) { messages.push_back(text); }))
            << rounds;
        EXPECT_EQ(messages, std::vector<std::string>{kExtendRoundsDamaged}) << rounds;
    }
}

TEST(ExtendRun, OnlyASelectedRunCanBeExtended) {
    // An empty key selects nothing and a .REP name is refused for its kind. sl4.SZP has an
    // accepted extension but names a file the fresh folder does not hold, so the failure comes
    // from the zip.
    const struct {
        const char* key;
        const char* message;  // nullptr: the zip error's own message
    } cases[] = {{"", kExtendNothingSelected}, {"sl4.REP", kExtendOnlyRuns}, {"sl4.SZP", nullptr}};
    for (const auto& c : cases) {
        zb::testing::TempFolder folder;
        std::vector<std::string> messages;
        EXPECT_FALSE(
            loadRunToExtend(folder.path(), c.key, [&](const std::string& t) { messages.push_back(t); }));
        ASSERT_EQ(messages.size(), 1u) << c.key;
        // In the else branch, rfind with position 0 can match only at the start, which makes it a
        // prefix test; the rest of the zip error's text is not pinned.
        if (c.message)
            EXPECT_EQ(messages[0], c.message);
        else
            EXPECT_EQ(messages[0].rfind("Compression error: ", 0), 0u) << messages[0];
    }
}

}  // namespace
