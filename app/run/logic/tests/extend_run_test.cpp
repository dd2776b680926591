// Loading an archived run to extend it.
#include "app/run/logic/extend_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/archive/archive_sim.h"
#include "common/archive/run_archive.h"
#include "common/testing/temp_folder.h"

namespace {

using namespace zb::run;

TEST(ExtendRun, TheRunsSetupAndRoundsAreLoaded) {
    zb::testing::TempFolder folder;
    zb::SettingsRecord settings;
    zb::SetupPair pair;
    pair.seat.SetupName = "Six decks";
    pair.sim.PlayersChar = 3;
    zb::setTotalRoundsCount(pair.sim, 100'000'000);
    zb::ResultsBlock results;
    results.single(4) = 12'345'678.0f;
    zb::ArchiveSimInput in;
    in.dataFolder = folder.path();
    in.settings = &settings;
    in.saveSettings = [] {};
    in.current = &pair;
    in.results = &results;
    const zb::ArchiveResult archived = zb::ArchiveSim(in);
    ASSERT_TRUE(archived.zip.ok());

    std::vector<std::string> messages;
    const auto load = loadRunToExtend(folder.path(), zb::archiveFileName(archived.number),
                                      [&](const std::string& text) { messages.push_back(text); });
    ASSERT_TRUE(load);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(load->roundsDone, 12'345'678.0);
    EXPECT_EQ(load->pair.sim.PlayersChar, 3);
    EXPECT_EQ(zb::totalRoundsCount(load->pair.sim), 100'000'000);
    EXPECT_EQ(zb::trimRight(load->pair.seat.SetupName), "Six decks");
}

TEST(ExtendRun, OnlyASelectedRunCanBeExtended) {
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
        if (c.message)
            EXPECT_EQ(messages[0], c.message);
        else
            EXPECT_EQ(messages[0].rfind("Compression error: ", 0), 0u) << messages[0];
    }
}

}  // namespace
