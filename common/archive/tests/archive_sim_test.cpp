// Tests of archive_sim.h: archiving the run that has just ended.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "common/archive/archive_sim.h"
#include "common/archive/archive_log_record.h"
#include "common/archive/archive_tree_model.h"
#include "common/archive/run_archive.h"
#include "common/records/bet_strategy_record.h"
#include "common/records/file_io.h"
#include "common/records/play_strategy_record.h"
#include "common/results/results_serializer.h"
#include "common/results/results_steps.h"
#include "common/testing/temp_folder.h"

namespace fs = std::filesystem;
using namespace zb;

namespace {

class ArchiveSimTest : public ::testing::Test {
protected:
    zb::testing::TempFolder folder;
    const fs::path& data = folder.path();
};

TEST_F(ArchiveSimTest, ArchivedRunReadsBackWithItsPairAndStrategies) {
    SettingsRecord settings;
    settings.LastArchiveNumber = 4;
    int saves = 0;
    SetupPair pair;
    pair.seat.SetupName = "Six decks";
    pair.seat.SetupTitle = "H17";
    pair.sim.SimNotes = "  note ";
    pair.seat.SeatBetNumber[0] = 3;
    pair.seat.SeatPlayNumber[0] = 9;  // strategy slot 9 is file 101
    pair.seat.SeatBetNumber[1] = 4;   // no such file: stored as zeros
    BetStrategyRecord bet;
    bet.BetName = "Ramp 1-8";
    writeBetStrategy(data, 3, bet);
    PlayStrategyRecord play;
    play.StrategyName = "Hi-Lo";
    SavePlayerRecord(data, 101, play, PlayStrategyExtension());

    ResultsBlock results;
    results.single(4) = 2000000.0f;
    results.single(5, 2, 0) = 17.0f;
    results.single(6, 1, 0) = 16'777'217;  // no float holds it: the payload's exact counts do

    ArchiveSimInput in;
    in.dataFolder = data;
    in.settings = &settings;
    in.keepArchiveNumber = [&](std::int32_t n) {
        settings.LastArchiveNumber = n;
        ++saves;
    };
    in.current = &pair;
    in.results = &results;
    in.multiSimCount = 1;
    ArchiveResult r = ArchiveSim(in);
    ASSERT_TRUE(r.zip.ok()) << r.zip.detail;
    EXPECT_EQ(r.number, 5);
    EXPECT_EQ(settings.LastArchiveNumber, 5);
    EXPECT_EQ(saves, 1);

    // Unpack into a fresh folder and read everything back.
    fs::remove(data / "temp.SZZ");
    ASSERT_TRUE(unpackArchive(data, 5, {}).ok());
    const Bytes payload = readWholeFile(data / "temp.SZZ");
    ASSERT_EQ(payload.size(), archive::kPayloadMaxSize);
    ResultsBlock back;
    ReadResultsBlock(back, data / "temp.SZZ");
    EXPECT_EQ(back.single(4), 2000000.0f);
    EXPECT_EQ(back.single(5, 2, 0), 17.0f);
    EXPECT_EQ(back.single(6, 1, 0), 16'777'217.0);
    ArchivedSetup a = ReadArchiveHeader(data / "temp.SZZ");
    EXPECT_EQ(trimRight(a.pair.seat.SetupName), "Six decks");
    EXPECT_EQ(BetStrategyRecord::fromBytes(Bytes(payload.begin() + 427968, payload.begin() + 427968 + 23512)).toBytes(),
              bet.toBytes());
    EXPECT_EQ(Bytes(payload.begin() + 451480, payload.begin() + 451480 + 17008), play.toBytes());
    const Bytes seat1Bet(payload.begin() + 427968 + 40520, payload.begin() + 427968 + 40520 + 23512);
    EXPECT_EQ(seat1Bet, Bytes(23512, 0));
    EXPECT_FALSE(fs::exists(data / "sambet4.zb"));  // nothing created by reading

    auto rec = readArchiveLog(data, 5);
    ASSERT_TRUE(rec);
    EXPECT_EQ(trimRight(rec->ArchiveName), "Six decks");
    EXPECT_EQ(trimRight(rec->ArchiveName2), "H17");
    EXPECT_EQ(trimRight(rec->ArchiveNotes), "note");
    EXPECT_EQ(rec->ArchiveRounds, 2000000.0f);
}

// The archive index keeps a run's rounds as a float, so past 2^24 it may
// hold a neighbour of them (1,075,000,000 is held as 1,075,000,064). The
// History page shows the exact rounds that the archived results carry, in
// its entry and in a stopped run's note; the index record keeps its layout.
TEST_F(ArchiveSimTest, TheHistoryPageShowsTheExactRoundsPastAFloat) {
    SettingsRecord settings;
    SetupPair pair;
    pair.seat.SetupName = "Six decks";
    struct Case {
        double rounds;
        bool stopped;
        double roundsToRun;
        float indexRounds;  // the float the index record holds
        const char* shown;
    };
    const Case cases[] = {
        {1'075'000'000, false, 1'075'000'000, 1'075'000'064.0f, "(1,075,000,000)"},
        {2'281'000'000, true, 3'000'000'000, 2'280'999'936.0f,
         "(2,281,000,000) [Stopped before the end: 2,281,000,000 of 3,000,000,000 rounds]"},
        {16'777'217, false, 16'777'217, 16'777'216.0f, "(16,777,217)"},
        {16'777'216, false, 16'777'216, 16'777'216.0f, "(16,777,216)"},
        {2'000'000, false, 2'000'000, 2'000'000.0f, "(2,000,000)"},
    };
    int32_t number = 0;
    for (const Case& c : cases) {
        ResultsBlock results;
        results.single(step::RoundsPlayed) = c.rounds;
        ArchiveSimInput in;
        in.dataFolder = data;
        in.settings = &settings;
        in.keepArchiveNumber = [&](std::int32_t n) { settings.LastArchiveNumber = n; };
        in.current = &pair;
        in.results = &results;
        in.multiSimCount = 1;
        in.stopped = c.stopped;
        in.roundsToRun = c.roundsToRun;
        const ArchiveResult r = ArchiveSim(in);
        ASSERT_TRUE(r.zip.ok()) << r.zip.detail;
        number = r.number;
        const auto record = readArchiveLog(data, number);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->ArchiveRounds, c.indexRounds) << c.shown;
        const ArchiveTreeModel tree = buildArchiveTree(data, ArchiveTreeOptions{});
        const int entry = tree.find(archiveFileName(number));
        ASSERT_GE(entry, 0);
        const std::string& text = tree.nodes[static_cast<std::size_t>(entry)].text;
        EXPECT_NE(text.find(std::string(" - Six decks ") + c.shown), std::string::npos) << text;
        EXPECT_EQ(archivedRounds(data / archiveFileName(number)), c.rounds);
    }
    // An archive that cannot be read, or whose results carry no exact counts
    // (every archive of older programs), shows the index record's rounds.
    const fs::path last = data / archiveFileName(number);
    fs::resize_file(last, 100);
    EXPECT_EQ(archivedRounds(last), std::nullopt);
    const ArchiveTreeModel tree = buildArchiveTree(data, ArchiveTreeOptions{});
    const std::string& text = tree.nodes[static_cast<std::size_t>(tree.find(archiveFileName(number)))].text;
    EXPECT_NE(text.find("(2,000,000)"), std::string::npos) << text;

    ArchiveContents older;
    older.savedResults.resize(archive::kSavedResultsSize);
    ResultsBlock results;
    results.single(step::RoundsPlayed) = 1'075'000'000;
    SaveResultsBlock(results, older.savedResults);
    ArchiveRunInfo info;
    info.setupName = "Older";
    info.rounds = 1'075'000'000;
    const ArchiveResult r = archiveRun(
        data, settings.LastArchiveNumber, [](int32_t) {}, older, info);
    ASSERT_TRUE(r.zip.ok()) << r.zip.detail;
    const Bytes payloadBefore = readWholeFile(data / "temp.SZZ");
    EXPECT_EQ(archivedRounds(data / archiveFileName(r.number)), std::nullopt);
    const ArchiveTreeModel withOlder = buildArchiveTree(data, ArchiveTreeOptions{});
    const std::string& olderText =
        withOlder.nodes[static_cast<std::size_t>(withOlder.find(archiveFileName(r.number)))].text;
    EXPECT_NE(olderText.find("(1,075,000,064)"), std::string::npos) << olderText;
    EXPECT_EQ(readWholeFile(data / "temp.SZZ"), payloadBefore) << "the archives are read, never unpacked";
}

// A run that cannot be stored (the zip library fails, or the index cannot
// be written, as on a full disk) takes no number and leaves "ARC.LOG" as it
// was: the next run is stored under the number the failed one would have had.
TEST_F(ArchiveSimTest, ARunThatCannotBeStoredLeavesTheNumberingAndTheIndexAsTheyWere) {
    struct Case {
        const char* name;
        fs::path blocker;  // a folder in the way of what the archive writes
        bool zipFails;
    };
    const Case cases[] = {
        {"the zip", data / (".sl5.SZP.tmp" + std::to_string(::getpid())) / "blocker", true},
        {"the index", data / "ARC.LOG" / "blocker", false},
    };
    SetupPair pair;
    pair.seat.SetupName = "Six decks";
    ResultsBlock results;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data);
        fs::create_directories(data);
        // Four runs stored before; the index's records stand for them
        // (where the index itself is in the way, it is written afterwards).
        if (c.zipFails) writeArchiveLog(data, 4, ArchiveLogRecord{});
        const auto indexBefore = c.zipFails ? fs::file_size(data / "ARC.LOG") : 0;
        SettingsRecord settings;
        settings.LastArchiveNumber = 4;
        fs::create_directories(c.blocker);

        std::vector<std::string> shown;
        ArchiveSimInput in;
        in.dataFolder = data;
        in.settings = &settings;
        in.keepArchiveNumber = [&](std::int32_t n) { settings.LastArchiveNumber = n; };
        in.current = &pair;
        in.results = &results;
        in.showMessage = [&](const std::string& text) { shown.push_back(text); };
        if (c.zipFails) {
            const ArchiveResult r = ArchiveSim(in);
            ASSERT_FALSE(r.zip.ok());
            EXPECT_EQ(shown, std::vector<std::string>{"Compression error: " + std::to_string(r.zip.code)});
            EXPECT_EQ(fs::file_size(data / "ARC.LOG"), indexBefore);
            EXPECT_TRUE(fs::exists(data / "temp.SZZ"));
        } else {
            EXPECT_THROW(ArchiveSim(in), FileError);
        }
        EXPECT_EQ(settings.LastArchiveNumber, 4);
        EXPECT_FALSE(fs::exists(data / "sl5.SZP"));

        // The way cleared, the next run is run 5.
        fs::remove_all(c.blocker.parent_path());
        if (!c.zipFails) writeArchiveLog(data, 4, ArchiveLogRecord{});
        const ArchiveResult next = ArchiveSim(in);
        ASSERT_TRUE(next.zip.ok());
        EXPECT_EQ(next.number, 5);
        EXPECT_EQ(settings.LastArchiveNumber, 5);
        EXPECT_TRUE(fs::exists(data / "sl5.SZP"));
        EXPECT_EQ(fs::file_size(data / "ARC.LOG"), 5 * ArchiveLogRecord::kSize);
    }
}

}  // namespace
