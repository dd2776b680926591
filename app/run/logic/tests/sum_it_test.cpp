// SumIt: archived runs added cell by cell into a new archived run.
#include "app/run/logic/sum_it.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/archive/archive_log_record.h"
#include "common/archive/archive_sim.h"
#include "common/archive/run_archive.h"
#include "common/records/bet_strategy_record.h"
#include "common/records/file_io.h"
#include "common/results/results_serializer.h"
#include "common/testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace zb::run;
using zb::ResultsBlock;

// The first step of each element kind that is not the version.
int firstStepOf(zb::ResultsElement element) {
    // Steps 1 to 4 are passed over, so the step found is never the version, nor step 4, whose
    // single holds the rounds the tests set on their own.
    for (const zb::ResultsStep& s : zb::resultsSteps())
        if (s.element == element && s.number > 4) return s.number;
    // No step matched: 0 stands for "none", since a real match is above 4.
    return 0;
}

// One test's world: a temporary data folder, the settings with the last archive number, the set-up
// now open and the messages shown. archive() and sum() keep their new number in the same settings,
// so runs and sums are numbered in one sequence. sum() gives SumIt no open set-up, so what a sum
// carries has to come from the archives.
struct Archive {
    zb::testing::TempFolder folder;
    zb::SettingsRecord settings;
    zb::SetupPair pair;
    std::vector<std::string> messages;

    Archive() { pair.seat.SetupName = "Six decks"; }

    std::string archive(const ResultsBlock& results) {
        zb::ArchiveSimInput in;
        in.dataFolder = folder.path();
        in.settings = &settings;
        // Without this write-back the settings would keep the old number, and the tests that
        // compare LastArchiveNumber before and after a sum would have nothing to go by.
        in.keepArchiveNumber = [&](std::int32_t n) { settings.LastArchiveNumber = n; };
        in.current = &pair;
        // The input takes a pointer to a mutable block. The blocks the tests pass are non-const
        // locals, so casting the const away is well defined.
        in.results = const_cast<ResultsBlock*>(&results);
        in.multiSimCount = 1;
        const zb::ArchiveResult r = zb::ArchiveSim(in);
        // EXPECT, not ASSERT: a fatal assertion returns without a value and so does not compile in
        // a function that returns one.
        EXPECT_TRUE(r.zip.ok());
        return zb::archiveFileName(r.number);
    }

    SumItOutcome sum(const std::vector<std::string>& keys) {
        SumItRequest request;
        request.dataFolder = folder.path();
        request.selectedKeys = keys;
        request.settings = &settings;
        request.keepArchiveNumber = [&](std::int32_t n) { settings.LastArchiveNumber = n; };
        request.showMessage = [this](const std::string& text) { messages.push_back(text); };
        return SumIt(request);
    }

    ResultsBlock resultsOf(std::int32_t number) {
        // Unpacking leaves the payload in temp.SZZ, where it stays until the next unpacking. Tests
        // that read the header from temp.SZZ afterwards depend on this call having been the last
        // one, for the archive they mean.
        EXPECT_TRUE(zb::unpackArchive(folder.path(), number, {}).ok());
        ResultsBlock block;
        zb::ReadResultsBlock(block, folder / "temp.SZZ");
        return block;
    }
};

// The seven seats' betting records stored in archive `number`'s payload.
zb::Bytes betRecordsOf(Archive& a, std::int32_t number) {
    EXPECT_TRUE(zb::unpackArchive(a.folder.path(), number, {}).ok());
    std::ifstream in(a.folder / "temp.SZZ", std::ios::binary);
    zb::Bytes payload((std::istreambuf_iterator<char>(in)), {});
    // Offset of the first seat's part in the payload. Seat s (from 0) starts at 427,968 +
    // kSeatStride * s, and its betting record is the first kBetRecordSize bytes there; the rest of
    // the stride is skipped.
    const std::size_t seats = 427'968;
    // All seven strides must be there before an iterator is formed into them; a shorter payload
    // gives an empty result instead of reading past the end.
    if (payload.size() < seats + zb::archive::kSeatStride * 7) return {};
    zb::Bytes out;
    for (std::size_t s = 0; s < 7; ++s) {
        const auto at = payload.begin() + static_cast<std::ptrdiff_t>(seats + zb::archive::kSeatStride * s);
        out.insert(out.end(), at, at + static_cast<std::ptrdiff_t>(zb::archive::kBetRecordSize));
    }
    return out;
}

// One cell of each element kind gets values whose sums are exact in binary, so the figures can be
// compared with == after the trip through the archive: 1.5 + 2.25 = 3.75 and -41.5 + 100.25 =
// 58.75. Even 30,000,000, past the 2^24 up to which a float holds every integer, is exact because
// it is even.
TEST(SumIt, TwoRunsSumCellByCellRoundsIncluded) {
    Archive a;
    const int doubleStep = firstStepOf(zb::ResultsElement::Double);
    const int integerStep = firstStepOf(zb::ResultsElement::Integer);
    const int longStep = firstStepOf(zb::ResultsElement::Long);
    ResultsBlock first, second;
    first.single(4) = 10'000'000.0f;
    second.single(4) = 20'000'000.0f;
    first.single(5, 2, 0) = 1.5f;
    second.single(5, 2, 0) = 2.25f;
    first.doubles(doubleStep)[3] = -41.5;
    second.doubles(doubleStep)[3] = 100.25;
    first.integers(integerStep)[1] = 7;
    second.integers(integerStep)[1] = 5;
    first.longs(longStep)[0] = 123456;
    second.longs(longStep)[0] = 1;
    const std::string k1 = a.archive(first);
    const std::string k2 = a.archive(second);

    const SumItOutcome outcome = a.sum({k1, k2});
    ASSERT_TRUE(outcome.archived);
    EXPECT_EQ(outcome.runsAdded, 2);
    // The text is spelled out here, while the other tests use kSumItCreated, so a change of the
    // wording shows up in this test.
    EXPECT_EQ(a.messages, std::vector<std::string>{"SumIt sim created and added to the archives."});

    const ResultsBlock summed = a.resultsOf(outcome.number);
    EXPECT_EQ(summed.single(4), 30'000'000.0f);
    // Cell (2, 0) of step 5, set above by its two indexes, is element 2 of the flat view.
    EXPECT_EQ(summed.singles(5)[2], 3.75f);
    EXPECT_EQ(summed.doubles(doubleStep)[3], 58.75);
    EXPECT_EQ(summed.integers(integerStep)[1], 12);
    EXPECT_EQ(summed.longs(longStep)[0], 123457);
    // Comparing whole blocks also covers the cells not set above, which a stray addition would
    // change.
    ResultsBlock expected = first;
    expected.add(second);
    EXPECT_TRUE(summed == expected);

    // The archive index names the sum "SumIt" with the summed rounds; the
    // set-up keeps its own name.
    const auto record = zb::readArchiveLog(a.folder.path(), outcome.number);
    ASSERT_TRUE(record);
    EXPECT_EQ(zb::trimRight(record->ArchiveName), "SumIt");
    EXPECT_EQ(record->ArchiveRounds, 30'000'000.0f);
    EXPECT_EQ(a.pair.seat.SetupName, "Six decks");
}

// Two runs of a three-seat table, each seat with its own strategies and
// units, summed with nothing (or another game) open: the sum carries the
// runs' own set-up, all three seats and their strategies, and its figures
// are the runs' added by hand.
TEST(SumIt, TheSumCarriesTheRunsOwnSetUpAndStrategies) {
    Archive a;
    a.pair.seat.SetupTitle = "Three seats";
    for (std::size_t s = 0; s < 3; ++s) {
        // Seats 1 to 3 get betting strategies 30000 to 30002. The loop below writes records under
        // the same numbers, and must do so before the runs are archived for the archives to take
        // them up.
        a.pair.seat.SeatBetNumber[s] = static_cast<std::int16_t>(30000 + s);
        a.pair.seat.SeatPlayNumber[s] = static_cast<std::int16_t>(s + 1);
        a.pair.seat.SeatPlayName[s] = "Strategy " + std::to_string(s + 1);
    }
    a.pair.sim.DecksChar = 6;
    a.pair.sim.SimNotes = "three seats";
    // Each seat's strategies: records whose bytes say whose they are.
    for (std::size_t s = 0; s < 3; ++s) {
        zb::BetStrategyRecord bet;
        bet.BetName = "Ramp of seat " + std::to_string(s + 1);
        bet.WongInValue = static_cast<std::int16_t>(5 * (s + 1));
        zb::writeBetStrategy(a.folder.path(), 30000 + static_cast<int>(s), bet);
    }
    ResultsBlock first, second;
    first.single(4) = 1'000'000.0f;
    second.single(4) = 3'000'000.0f;
    // Seat 2's money won, by hand: 1,132.5 + -4.25 = 1,128.25.
    const int doubleStep = firstStepOf(zb::ResultsElement::Double);
    first.doubles(doubleStep)[2] = 1132.5;
    second.doubles(doubleStep)[2] = -4.25;
    const std::string k1 = a.archive(first);
    const std::string k2 = a.archive(second);
    // Both copies are taken before the open set-up is replaced: they are what the sum is held
    // against. The first archive of a fresh folder has number 1.
    const zb::SetupPair played = a.pair;
    const zb::Bytes playedBets = betRecordsOf(a, 1);

    // What is open now has nothing to do with the sum.
    a.pair = zb::SetupPair();
    a.pair.seat.SetupName = "Spanish 21";
    const SumItOutcome outcome = a.sum({k1, k2});
    ASSERT_TRUE(outcome.archived);
    EXPECT_FALSE(outcome.setupsDiffer);
    EXPECT_EQ(a.messages, std::vector<std::string>{kSumItCreated});
    const ResultsBlock summed = a.resultsOf(outcome.number);
    EXPECT_EQ(summed.single(4), 4'000'000.0f);
    EXPECT_EQ(summed.doubles(doubleStep)[2], 1128.25);
    // Reads the temp.SZZ that resultsOf just unpacked, so this is the sum's header and not that of
    // run 1, unpacked earlier.
    const zb::ArchivedSetup header = zb::ReadArchiveHeader(a.folder / "temp.SZZ");
    EXPECT_EQ(zb::trimRight(header.pair.seat.SetupName), "SumIt");
    EXPECT_EQ(zb::trimRight(header.pair.seat.SetupTitle), "Three seats");
    EXPECT_EQ(header.pair.sim.DecksChar, 6);
    for (std::size_t s = 0; s < 3; ++s) {
        EXPECT_EQ(header.pair.seat.SeatBetNumber[s], played.seat.SeatBetNumber[s]) << s;
        EXPECT_EQ(header.pair.seat.SeatPlayNumber[s], played.seat.SeatPlayNumber[s]) << s;
        EXPECT_EQ(zb::trimRight(header.pair.seat.SeatPlayName[s]), "Strategy " + std::to_string(s + 1)) << s;
    }
    // Byte for byte, all seven seats: the strategies come through the sum unchanged, not merely
    // their numbers.
    EXPECT_EQ(betRecordsOf(a, outcome.number), playedBets);
    const auto record = zb::readArchiveLog(a.folder.path(), outcome.number);
    ASSERT_TRUE(record);
    EXPECT_EQ(zb::trimRight(record->ArchiveName), "SumIt");
    EXPECT_EQ(record->ArchiveRounds, 4'000'000.0f);
}

// Runs of different games: the sum is made under the first's set-up, and
// the message says which run differed and whose set-up the sum carries.
TEST(SumIt, RunsOfDifferentSetUpsAreSaidInWords) {
    Archive a;
    a.pair.sim.DecksChar = 6;
    ResultsBlock run;
    run.single(4) = 2'000'000.0f;
    const std::string k1 = a.archive(run);
    a.pair.sim.DecksChar = 2;
    // The same results under 2 decks instead of 6, so only the set-up can make the runs differ.
    const std::string k2 = a.archive(run);
    const SumItOutcome outcome = a.sum({k1, k2});
    ASSERT_TRUE(outcome.archived);
    EXPECT_TRUE(outcome.setupsDiffer);
    EXPECT_EQ(a.messages, std::vector<std::string>{std::string(kSumItCreated) + " " + k2 +
                                                   " was played under another set-up than " + k1 +
                                                   ": the sum carries the set-up of " + k1 + "."});
    EXPECT_EQ(a.resultsOf(outcome.number).single(4), 4'000'000.0f);
    EXPECT_EQ(zb::ReadArchiveHeader(a.folder / "temp.SZZ").pair.sim.DecksChar, 6);
}

TEST(SumIt, ARunSelectedTwiceIsAddedOnce) {
    Archive a;
    ResultsBlock run;
    run.single(4) = 8'000'000.0f;
    const std::string key = a.archive(run);
    // The .REP key names no file here and still causes no error, as it is dropped before any
    // archive is opened. The repeated key would otherwise give 16,000,000 rounds.
    const SumItOutcome outcome = a.sum({key, "sl99.REP", key});
    ASSERT_TRUE(outcome.archived);
    EXPECT_EQ(outcome.runsAdded, 1);
    EXPECT_EQ(a.resultsOf(outcome.number).single(4), 8'000'000.0f);
}

TEST(SumIt, KeysOfOtherKindsOrLetterCasesArePassedOver) {
    // The ending must be exactly ".SZP"; the keys left keep their order, and a repeated one stays
    // at its first place.
    EXPECT_EQ(
        sumItKeys({"sl1.SZP", "sl2.szp", "sl3.Szp", "sl4.REP", "Batch Simulations", "sl1.SZP", "sl5.SZP"}),
        (std::vector<std::string>{"sl1.SZP", "sl5.SZP"}));
}

TEST(SumIt, AnEmptySelectionIsRefused) {
    // Nothing selected, and a selection that is empty once the other kinds are dropped, end the
    // same way: one message, no index file and no archive number used up.
    for (const std::vector<std::string>& keys :
         {std::vector<std::string>{}, std::vector<std::string>{"sl3.REP"}}) {
        Archive a;
        const SumItOutcome outcome = a.sum(keys);
        EXPECT_FALSE(outcome.archived);
        EXPECT_EQ(a.messages, std::vector<std::string>{kSumItNothingSelected});
        EXPECT_FALSE(fs::exists(a.folder / "ARC.LOG"));
        EXPECT_EQ(a.settings.LastArchiveNumber, 0);
    }
}

TEST(SumIt, AMissingArchiveStopsTheSumWithNoArchive) {
    Archive a;
    ResultsBlock run;
    const std::string key = a.archive(run);
    const SumItOutcome outcome = a.sum({key, "sl7.SZP"});
    EXPECT_FALSE(outcome.archived);
    // The first run had been added when the second could not be unpacked, so the count is 1
    // although no sum was archived.
    EXPECT_EQ(outcome.runsAdded, 1);
    ASSERT_EQ(a.messages.size(), 1u);
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // detail after it open.
    EXPECT_EQ(a.messages[0].rfind("Compression error: ", 0), 0u) << a.messages[0];
    EXPECT_EQ(a.settings.LastArchiveNumber, 1);
}

TEST(SumIt, ResultsOfAnOlderVersionAreNotAdded) {
    Archive a;
    ResultsBlock run;
    run.single(4) = 5'000'000.0f;
    const std::string good = a.archive(run);
    // An archive whose results carry another version.
    ResultsBlock older;
    zb::ArchiveContents contents;
    zb::Bytes saved;
    zb::SaveResultsBlock(older, saved);
    // As a little-endian Single, 1207 is the bytes 00 E0 96 44; clearing the first two leaves 00
    // 00 96 44, which is 1200.
    saved[0] = 0;  // the version Single 1207 becomes another number
    saved[1] = 0;
    contents.savedResults = saved;
    // The set-up is the one the good run was archived with, so the version is what stops the sum.
    contents.seatSetup = a.pair.seat.toBytes();
    contents.simSetup = a.pair.sim.toBytes();
    zb::ArchiveRunInfo info;
    info.setupName = "old";
    const zb::ArchiveResult r = zb::archiveRun(
        a.folder.path(), a.settings.LastArchiveNumber,
        [&](std::int32_t n) { a.settings.LastArchiveNumber = n; }, contents, info);
    ASSERT_TRUE(r.zip.ok());
    const std::int32_t before = a.settings.LastArchiveNumber;
    // The good run comes first, so the refusal comes with a run already added, and still nothing
    // is archived.
    const SumItOutcome outcome = a.sum({good, zb::archiveFileName(r.number)});
    EXPECT_FALSE(outcome.archived);
    EXPECT_EQ(a.messages,
              std::vector<std::string>{"The archived run " + zb::archiveFileName(r.number) +
                                       " does not hold results of this version; no sum was made."});
    EXPECT_EQ(a.settings.LastArchiveNumber, before);
}

}  // namespace
