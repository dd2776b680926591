// The decisions of a run's life: the choice of one process or
// workers with their shares, the targets told on every tick, the merge of
// the workers' files when one of them cannot be read, the end test, and what
// the end of a run does with multi-sims and batches.
#include "app/run/logic/run_progress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "common/records/file_io.h"
#include "common/results/results_serializer.h"
#include "common/results/results_steps.h"
#include "common/testing/temp_folder.h"

// This file's cases in a namespace of their own: the test files of a folder
// are compiled together.
namespace run_progress_cases {

namespace step = zb::step;


namespace {

using namespace zb;
using namespace zb::run;

// Checks the decisions made from the start of a run to its end, mostly with plain values in and a
// result out, so no worker process is started. planRun picks one process or several and sets the
// shares, workerTargets turns shares into whole millions, and tickState judges each tick.
// WorkerMerge reads the workers' files, keeps the last good block of each and sums them, and
// RunResults adds such figures to an archived run. decideEndOfRun then says what follows: a
// message, the next multi-sim step or the next batch entry. The merge tests write real files into
// a temporary folder; the others need none.
struct PlanCase {
    double rounds;
    std::int16_t threads;
    int workers;
    double firstShare;
    int share;
};

TEST(RunPlan, WorkerCountAndSharesFollowTheThreadsSetting) {
    // Shares are in millions of rounds. The workers after the first each take the rounded share,
    // and the first takes what is left: 100 million with 6 workers is 5 x 17 = 85 for the others
    // and 15 for the first. In the same way 10 million with 3 workers is 4 + 3 + 3.
    const PlanCase cases[] = {
        {10'000'000, 4, 3, 4, 3}, {100'000'000, 8, 6, 15, 17}, {5'000'000, 5, 1, 5, 5},
        {2'000'000, 2, 1, 2, 2},  {18'000'000, 9, 6, 3, 3},    {2'500'000, 4, 1, 2.5, 2},
        {10'000'000, 0, 3, 4, 3}, {12'000'000, 3, 2, 6, 6},    {30'000'000, 7, 5, 6, 6},
    };
    for (const PlanCase& c : cases) {
        const RunPlan plan = planRun(c.threads, c.rounds, false, false);
        SCOPED_TRACE(std::to_string(c.rounds) + " rounds, threads " + std::to_string(c.threads));
        ASSERT_TRUE(plan.multiProcess);
        EXPECT_EQ(plan.refusal, "");
        EXPECT_EQ(plan.shares.workers, c.workers);
        EXPECT_DOUBLE_EQ(plan.shares.firstShare, c.firstShare);
        // A single worker has the whole run as its first share, so the share of the others has no
        // meaning there and is not compared.
        if (c.workers > 1) {
            EXPECT_EQ(plan.shares.share, c.share);
        }
    }
}

// A setting of 0 is taken as 4 in the plan itself. With one thread, in a debug run or in a
// hand-log run, even a billion rounds stay in this process.
TEST(RunPlan, ZeroThreadsCountsAsFourAndOnePlaysHere) {
    EXPECT_EQ(planRun(0, 1e7, false, false).threadsSetting, 4);
    EXPECT_FALSE(planRun(1, 1e9, false, false).multiProcess);
    EXPECT_FALSE(planRun(8, 1e9, true, false).multiProcess) << "debug run";
    EXPECT_FALSE(planRun(8, 1e9, false, true).multiProcess) << "hand-log run";
}

// The plan still says multiProcess, so that flag alone does not mean the run can start: a caller
// has to look at the refusal text as well.
TEST(RunPlan, ARunShorterThanAChunkStartsNoWorker) {
    const RunPlan plan = planRun(4, 400'000, false, false);
    EXPECT_TRUE(plan.multiProcess);
    EXPECT_NE(plan.refusal, "");
}

// The arguments are the number of workers, the first share and the share of the others. A half
// goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
TEST(WorkerTargets, WorkerOneTakesTheRestToTheNearestMillion) {
    EXPECT_EQ(workerTargets({3, 4, 3}), (std::vector<std::int32_t>{4, 3, 3}));
    EXPECT_EQ(workerTargets({1, 2.5, 2}), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(workerTargets({2, 3.5, 3}), (std::vector<std::int32_t>{4, 3}));
}

// The run counts as complete from 9,100,000 of 10,000,000 rounds on; one round less is still
// running. Enough rounds complete it even when no worker answers any more, while too few with no
// answer make it incomplete. With no figures at all the state depends on whether a worker answers,
// and in the cases with too few rounds an abort comes before the other states.
TEST(TickState, TheEndTestOfATenMillionRoundRun) {
    struct Case {
        double shoes, rounds;
        int answered;
        bool aborted;
        TickState expected;
    } cases[] = {
        {0, 0, 4, false, TickState::NothingYet},          {0, 0, 4, true, TickState::Aborted},
        {0, 0, 0, false, TickState::NoneStarted},         {10, 9'099'999, 3, false, TickState::Running},
        {10, 9'100'000, 3, false, TickState::Completed},  {10, 10'000'000, 0, false, TickState::Completed},
        {10, 8'000'000, 0, false, TickState::Incomplete}, {10, 5'000'000, 1, true, TickState::Aborted},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tickState(10'000'000, c.shoes, c.rounds, c.answered, c.aborted), c.expected)
            << c.rounds << " rounds, " << c.answered << " answered";
}

// A worker's file holding `rounds` rounds and `shoes` shoes.
void writeWorkerFile(const std::filesystem::path& file, float rounds, float shoes) {
    // Only these two cells are set. The per-player sums and their tables stay equal at zero, so
    // the block passes the checks made on reading.
    ResultsBlock block;
    block.single(step::RoundsPlayed) = rounds;
    block.single(step::ShufflesLastChunk) = shoes;
    WriteResultsBlockFile(block, file);
}

// Every worker's share in these cases.
constexpr double kShare = 4e6;

// One merge is used over three ticks, as in a real run. It keeps a block per worker and replaces
// it only when a new file is taken, so a failed read costs no rounds already counted.
TEST(WorkerMerge, AWorkerWhoseFileCannotBeReadKeepsItsLastBlock) {
    zb::testing::TempFolder folder;
    const auto file = [&](int n) { return workerResultsFile(folder.path(), n); };
    WorkerMerge merge(3);
    ResultsBlock results;
    auto read = [&](int n) { return merge.readWorkerFile(n, file(n), kShare); };

    // Tick 1: worker 3 has written nothing yet, which is no fault.
    writeWorkerFile(file(1), 1e6, 10);
    writeWorkerFile(file(2), 2e6, 20);
    EXPECT_TRUE(read(1).taken);
    EXPECT_TRUE(read(2).taken);
    const auto notYet = read(3);
    EXPECT_FALSE(notYet.taken);
    EXPECT_EQ(notYet.refusal, "");
    // The sum replaces what the block held. If it were added instead, the second tick would show 3
    // + 5 = 8 million rounds.
    merge.sumInto(results);
    EXPECT_EQ(results.single(step::RoundsPlayed), 3e6f);
    // Worker 3 has given no block so far, and a file that is not there yet does not count as
    // heard.
    EXPECT_EQ(merge.workersHeard(), 2);

    // Tick 2: worker 2's file is cut short.
    writeWorkerFile(file(1), 2e6, 20);
    // Now 2 million from worker 1, the kept 2 million of worker 2 and 1 million from worker 3 make
    // 5 million. The shoes add up the same way: 20 + 20 + 10 = 50.
    writeWorkerFile(file(3), 1e6, 10);
    { std::filesystem::resize_file(file(2), 1000); }
    EXPECT_TRUE(read(1).taken);
    const auto cut = read(2);
    EXPECT_FALSE(cut.taken);
    EXPECT_NE(cut.refusal.find("worker 2, \"" + file(2).string() + "\""), std::string::npos) << cut.refusal;
    EXPECT_TRUE(read(3).taken);
    merge.sumInto(results);
    EXPECT_EQ(results.single(step::RoundsPlayed), 5e6f) << "worker 2 counts its last whole block once";
    EXPECT_EQ(results.single(step::ShufflesLastChunk), 50.0f);

    // Tick 3: worker 2's file is whole again.
    writeWorkerFile(file(2), 3e6, 30);
    // Workers 1 and 3 are not read again in this tick. Their kept blocks still count, so the sum
    // is 2 + 3 + 1 million.
    EXPECT_TRUE(read(2).taken);
    merge.sumInto(results);
    EXPECT_EQ(results.single(step::RoundsPlayed), 6e6f);
}

TEST(WorkerMerge, AForeignFileIsNotAdded) {
    zb::testing::TempFolder folder;
    const auto file = workerResultsFile(folder.path(), 1);
    // The file has exactly the length of a results stream, so the length alone cannot give it
    // away; the content has to be checked.
    std::ofstream(file, std::ios::binary) << std::string(kResultsStreamBytes, 'x');
    WorkerMerge merge(1);
    const auto read = merge.readWorkerFile(1, file, kShare);
    EXPECT_FALSE(read.taken);
    EXPECT_FALSE(read.refusal.empty());
    EXPECT_EQ(merge.workersHeard(), 0);
}

// A block as a worker's chunks leave it: 2,000,000 rounds, and per-player
// sums that are the sums of their tables.
ResultsBlock wholeBlock() {
    // The refusal cases below each spoil one cell of this block, so it has to pass the checks
    // itself: 2 million rounds are below the share of 4 million, and the player's 1.9 million are
    // below the rounds.
    ResultsBlock b;
    b.single(step::RoundsPlayed) = 2e6f;
    b.single(step::ShufflesLastChunk) = 10;
    b.dbl(step::ShufflesTotal) = 20;
    b.single(step::RoundsPlayedByPlayer, 0, 0) = 1.9e6f;
    // Three rows that add up to the per-player sums below: hands 3 x 400,000 = 1,200,000, and
    // money -250,000.5 + 2 x 125,000.25 = 0. The initial bets add up to 900,000, and their sum per
    // player must be twice that, 1,800,000.
    for (int j : {30, 40, 50}) {
        b.single(step::HandsWonByTrueCount, j, 0) = 400'000.0f;
        b.single(step::MoneyByTrueCount, j, 0) = j == 30 ? -250'000.5f : 125'000.25f;
        b.single(step::InitialBetByTrueCount, j, 0) = 300'000.0f;
    }
    b.single(step::HandsWonByPlayer, 0, 0) = 1'200'000.0f;
    b.single(step::MoneyByPlayer, 0, 0) = 0.0f;
    b.single(step::InitialBetByPlayer, 0, 0) = 1'800'000.0f;
    return b;
}

// Damaged files are refused with a message naming the worker and the file,
// and nothing of them reaches the sum.
TEST(WorkerMerge, DamagedFilesAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::function<void(ResultsBlock&)> damage;
    };
    // Each case breaks one rule: cells are finite, rounds lie between 0 and the share, a player's
    // rounds lie between 0 and the block's rounds, and a player's sums fit their tables. The last
    // case stores 900,000, the plain sum of the table, where twice that is required. The value
    // 3e38 is still a finite float, so it must be caught by the share and not by the test for
    // infinity.
    const Case cases[] = {
        {"rounds not a number", [&](ResultsBlock& b) { b.single(step::RoundsPlayed) = nan; }},
        {"rounds infinite", [&](ResultsBlock& b) { b.single(step::RoundsPlayed) = inf; }},
        {"rounds negative", [](ResultsBlock& b) { b.single(step::RoundsPlayed) = -1e6f; }},
        {"rounds above the share", [](ResultsBlock& b) { b.single(step::RoundsPlayed) = 5e6f; }},
        {"rounds far above the share", [](ResultsBlock& b) { b.single(step::RoundsPlayed) = 3e38f; }},
        {"a table cell not a number", [&](ResultsBlock& b) { b.single(step::HandsByDepth, 3, 0) = nan; }},
        {"a double cell infinite",
         [&](ResultsBlock& b) { b.dbl(step::BetSquaresByTrueCount, 40, 0) = -HUGE_VAL; }},
        {"shoes negative", [](ResultsBlock& b) { b.dbl(step::ShufflesTotal) = -5; }},
        {"a player's rounds above the rounds",
         [](ResultsBlock& b) { b.single(step::RoundsPlayedByPlayer, 2, 0) = 3e6f; }},
        {"a player's rounds negative",
         [](ResultsBlock& b) { b.single(step::RoundsPlayedByPlayer, 1, 0) = -1; }},
        {"hands won not the sum of their table",
         [](ResultsBlock& b) { b.single(step::HandsWonByTrueCount, 40, 0) += 1000; }},
        {"money not the sum of its table",
         [](ResultsBlock& b) { b.single(step::MoneyByPlayer, 0, 0) = 50'000; }},
        {"a sum of another player", [](ResultsBlock& b) { b.single(step::HandsPushedByPlayer, 6, 0) = 7; }},
        {"initial bets not twice their table",
         [](ResultsBlock& b) { b.single(step::InitialBetByPlayer, 0, 0) = 900'000; }},
    };
    zb::testing::TempFolder folder;
    const auto file = workerResultsFile(folder.path(), 2);
    WorkerMerge merge(2);
    ResultsBlock before;
    ResultsBlock whole = wholeBlock();
    WriteResultsBlockFile(whole, file);
    // The undamaged block must be taken first, or the refusals below would prove nothing. It also
    // gives the merge a last good block to hold on to. On failure the message shows the reason the
    // check gives.
    ASSERT_TRUE(merge.readWorkerFile(2, file, kShare).taken) << damagedWorkerBlock(whole, kShare);
    merge.sumInto(before);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResultsBlock damaged = wholeBlock();
        c.damage(damaged);
        WriteResultsBlockFile(damaged, file);
        const auto read = merge.readWorkerFile(2, file, kShare);
        EXPECT_FALSE(read.taken);
        // The refusal has to begin with this text; what follows it differs with the damage and is
        // not compared.
        EXPECT_EQ(read.refusal.rfind("The results file of worker 2, \"" + file.string() + "\", ", 0), 0u)
            << read.refusal;
        ResultsBlock sum;
        merge.sumInto(sum);
        // The sum is compared with the one taken before any damage, so the last good block of
        // worker 2 must still be in it, unchanged.
        EXPECT_TRUE(sum == before) << "nothing of a damaged file is added";
    }
}

// A worker's file whose exact-counts trailer holds a remainder that is none
// of its float (tag, count and fingerprint as written): the file is added
// as its floats hold it, and the user is told, naming the worker and the
// file. Money of 16,777,217 tenths is then added as 16,777,216, never as the
// value the spoilt remainder makes of it.
TEST(WorkerMerge, AFileWhoseExactCountsAreDamagedIsAddedAsItsFloats) {
    zb::testing::TempFolder folder;
    const auto file = workerResultsFile(folder.path(), 2);
    ResultsBlock block = wholeBlock();
    // This is 2^24 + 1, the first whole number a 32-bit float cannot hold. The float in the stream
    // is 16,777,216, and the remaining 1 goes into the trailer.
    block.single(step::MoneyByTrueCount, 40, 0) = 16'777'217.0;
    // The other two rows are set to 0 so that the table adds up to the player's money below.
    // Otherwise the block would be refused for its sums before its exact counts mattered.
    block.single(step::MoneyByTrueCount, 50, 0) = 0.0;
    block.single(step::MoneyByTrueCount, 30, 0) = 0.0;
    block.single(step::MoneyByPlayer, 0, 0) = 16'777'217.0;
    ASSERT_EQ(damagedWorkerBlock(block, kShare), "");
    struct Case {
        const char* name;
        float remainder;
    };
    const Case cases[] = {
        {"not a number", std::numeric_limits<float>::quiet_NaN()},
        {"1e30", 1e30f},
        {"a few off", 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResultsBlock written = block;
        WriteResultsBlockFile(written, file);
        // The trailer follows the stream; the first remainder that is not 0
        // is the money's (1: 16,777,217 = 16,777,216 + 1).
        Bytes bytes = readWholeFile(file);
        // Walks the trailer in steps of one 4-byte float. The bytes are copied out with memcpy,
        // since a position in a byte buffer need not be aligned for a float.
        std::size_t at = kResultsStreamBytes;
        float remainder = 0;
        for (; at < bytes.size(); at += 4) {
            std::memcpy(&remainder, bytes.data() + at, 4);
            if (remainder != 0) break;
        }
        // Makes sure the search has found the money's remainder before it is overwritten; damage
        // in another place would test something else.
        ASSERT_EQ(remainder, 1.0f);
        std::memcpy(bytes.data() + at, &c.remainder, 4);
        writeFileAtomic(file, bytes);

        // A new merge for each case, so that no block kept from an earlier case can stand in for
        // this one.
        WorkerMerge merge(2);
        const auto read = merge.readWorkerFile(2, file, kShare);
        EXPECT_TRUE(read.taken);
        // The file counts as taken, so the refusal stays empty and the notice comes in its own
        // field. A caller that looks only at the refusal would miss it.
        EXPECT_EQ(read.refusal, "");
        EXPECT_EQ(read.inexact,
                  "The results file of worker 2, \"" + file.string() +
                      "\", is damaged: its exact counts do not fit its figures, which were added "
                      "without them.");
        ResultsBlock sum;
        merge.sumInto(sum);
        EXPECT_EQ(sum.single(step::MoneyByPlayer, 0, 0), 16'777'216.0);
        EXPECT_EQ(sum.single(step::RoundsPlayed), 2e6);
    }
    // The file as written is added exactly, and nothing is said.
    ResultsBlock written = block;
    WriteResultsBlockFile(written, file);
    WorkerMerge merge(2);
    const auto read = merge.readWorkerFile(2, file, kShare);
    EXPECT_TRUE(read.taken);
    EXPECT_EQ(read.inexact, "");
    ResultsBlock sum;
    merge.sumInto(sum);
    EXPECT_EQ(sum.single(step::MoneyByPlayer, 0, 0), 16'777'217.0);
}

// A run that has played all its 10 million rounds, with the other fields at their defaults. The
// tests change only the fields they are about.
EndOfRunInput single() {
    EndOfRunInput in;
    in.roundsToRun = 1e7;
    in.roundsPlayed = 1e7;
    return in;
}

// A new run shows its own figures. An Extend shows the archived run's
// figures with this run's added cell by cell, a cell the run never adds to
// keeping its archived value, and plays only the rounds still to play.
TEST(RunResults, AnExtendAddsTheRunsFiguresOntoTheArchivedOnes) {
    zb::ResultsBlock archived;
    archived.single(zb::step::RoundsPlayed) = 6'000'000.0f;
    archived.single(zb::step::HoursPlayed) = 60'000.0f;
    archived.single(zb::step::NotFilled12) = 12345.0f;  // the run never adds to it
    archived.setVersion(1206.0f);

    // Started without a base, the object has nothing done yet, so the rounds still to play are the
    // whole target.
    zb::run::RunResults fresh;
    fresh.start();
    EXPECT_FALSE(fresh.extending());
    EXPECT_EQ(fresh.roundsStillToPlay(8'000'000), 8'000'000);
    fresh.played().single(zb::step::RoundsPlayed) = 1'000'000.0f;
    // The block is filled with archived figures on purpose: a new run has to overwrite them, also
    // in cells it never plays into.
    zb::ResultsBlock shown = archived;
    fresh.showInto(shown);
    EXPECT_EQ(shown.single(zb::step::RoundsPlayed), 1'000'000.0f);
    EXPECT_EQ(shown.single(zb::step::NotFilled12), 0.0f) << "a new run starts from nothing";

    zb::run::RunResults extend;
    extend.start(archived);
    EXPECT_TRUE(extend.extending());
    EXPECT_EQ(extend.roundsDone(), 6'000'000);
    // The target is the total including the archive: 8 million less the 6 million done.
    EXPECT_EQ(extend.roundsStillToPlay(8'000'000), 2'000'000);
    extend.showInto(shown);
    EXPECT_EQ(shown.single(zb::step::RoundsPlayed), 6'000'000.0f) << "the base before the first chunk";
    extend.played().single(zb::step::RoundsPlayed) = 2'000'000.0f;
    extend.played().single(zb::step::HoursPlayed) = 20'000.0f;
    // The base and the rounds played are held apart and added only here, 6 + 2 = 8 million rounds
    // and 60,000 + 20,000 hours. That is why showing twice gives the same figures.
    extend.showInto(shown);
    EXPECT_EQ(shown.single(zb::step::RoundsPlayed), 8'000'000.0f);
    EXPECT_EQ(shown.single(zb::step::HoursPlayed), 80'000.0f);
    EXPECT_EQ(shown.single(zb::step::NotFilled12), 12345.0f);
    // The archive carried version 1206; the sum is marked with the current version and not with
    // the archived one.
    EXPECT_EQ(shown.version(), zb::ResultsBlockVersion) << "the block this program writes";
    // Showing again does not add the base twice.
    extend.showInto(shown);
    EXPECT_EQ(shown.single(zb::step::RoundsPlayed), 8'000'000.0f);
}

TEST(EndOfRun, ASingleRunCompletes) {
    const auto d = decideEndOfRun(single());
    EXPECT_TRUE(d.showSimComplete);
    EXPECT_EQ(d.message, "");
    // The step is moved on at the end of a single run too, although the window stays open and
    // nothing follows.
    EXPECT_EQ(d.multiSimStep, 2);
    EXPECT_FALSE(d.closeWindow);
}

// Step 2 of 4 leads to step 3. The sims in between show no completion box, and the window closes
// with the settings marked for saving.
TEST(EndOfRun, AMultiSimStepsOn) {
    EndOfRunInput in = single();
    in.multiSimStep = 2;
    in.multiSimCount = 4;
    const auto d = decideEndOfRun(in);
    EXPECT_FALSE(d.showSimComplete);
    EXPECT_EQ(d.multiSimStep, 3);
    EXPECT_TRUE(d.saveSettings);
    EXPECT_TRUE(d.closeWindow);
}

TEST(EndOfRun, StoppedRunsStopMultiSimsAndBatches) {
    struct Case {
        bool aborted, silent, incomplete, archiveFailed;
        std::string message;
    } cases[] = {
        {true, false, false, false, "Aborted."},
        {true, true, false, false, ""},
        {false, false, true, false, incompleteRunMessage(5e6, 1e7)},
        // A run whose archive failed: the archive's message (shown before)
        // is its only one, neither a completion nor "archived as it stands".
        {false, false, false, true, ""},
        {false, false, true, true, ""},
        {true, false, false, true, ""},
    };
    // Each case stands in the middle of a batch and of a multi-sim, entry 2 of 3 with two passes
    // left and step 1 of 3, so there is something to stop in both.
    for (const Case& c : cases) {
        EndOfRunInput in = single();
        in.aborted = c.aborted;
        in.silentStop = c.silent;
        in.incomplete = c.incomplete;
        in.archiveFailed = c.archiveFailed;
        in.roundsPlayed = 5e6;
        in.batchPosition = 2;
        in.batchList = {"A", "B", "C"};
        in.batchRepeatsLeft = 2;
        in.multiSimStep = 1;
        in.multiSimCount = 3;
        const auto d = decideEndOfRun(in);
        EXPECT_EQ(d.message, c.message);
        EXPECT_FALSE(d.showSimComplete);
        EXPECT_EQ(d.batchPosition, 0);
        EXPECT_EQ(d.batchRepeatsLeft, 0) << "no pass of the stopped batch is left for a later one";
        // The step gets a marker of its own instead of the next number, so a stopped multi-sim can
        // be told from one that goes on.
        EXPECT_EQ(d.multiSimStep, kMultiSimStopped);
        EXPECT_TRUE(d.killWorkers);
        EXPECT_FALSE(d.closeWindow);
    }
    // The first 79 characters end with the second count, so this checks the wording and the
    // grouping of the digits, and leaves the rest of the message open.
    EXPECT_EQ(incompleteRunMessage(5e6, 1e7).substr(0, 79),
              "The worker processes ended before the run was complete: 5,000,000 of 10,000,000");
}

// Positions count from 1, and 0 means no batch is under way. After the last entry a further pass
// goes back to position 1 and uses up one repeat, 2 to 1; on the last pass the batch ends and the
// repeat count is left as it is. An empty entry, or one of blanks only, ends the list: in the
// fourth case "E" after the gap is never reached.
TEST(EndOfRun, BatchesStepThroughTheirEntriesAndPasses) {
    struct Case {
        std::vector<std::string> list;
        int position, repeatsLeft;
        int nextPosition, repeatsAfter;
        std::string message;
        bool close;
    } cases[] = {
        {{"A", "B", "C"}, 1, 1, 2, 1, "", true},
        {{"A", "B", "C"}, 3, 1, 0, 1, "Batch Complete.", false},
        {{"A", "B", "C"}, 3, 2, 1, 1, "", true},
        {{"A", "B", "", "", "E"}, 2, 1, 0, 1, "Batch Complete.", false},
        {{"A", "  ", "C"}, 1, 0, 0, 0, "Batch Complete.", false},
    };
    for (const Case& c : cases) {
        EndOfRunInput in = single();
        in.batchList = c.list;
        in.batchPosition = c.position;
        in.batchRepeatsLeft = c.repeatsLeft;
        in.setupExists = [](const std::string&) { return true; };
        const auto d = decideEndOfRun(in);
        SCOPED_TRACE(c.position);
        EXPECT_FALSE(d.showSimComplete) << "a batch never shows the completion box";
        EXPECT_EQ(d.batchPosition, c.nextPosition);
        EXPECT_EQ(d.batchRepeatsLeft, c.repeatsAfter);
        EXPECT_EQ(d.message, c.message);
        EXPECT_EQ(d.closeWindow, c.close);
    }
}

// A full list has no empty entry to mark its end, so the end must come from the length: after
// entry 200 there is no entry 201 to look at.
TEST(EndOfRun, AllTwoHundredEntriesUsedEndTheListAfterTheLast) {
    EndOfRunInput in = single();
    in.batchList.assign(200, "X");
    in.batchPosition = 200;
    in.setupExists = [](const std::string&) { return true; };
    EXPECT_EQ(decideEndOfRun(in).message, "Batch Complete.");
    EXPECT_EQ(decideEndOfRun(in).batchPosition, 0);
}

TEST(EndOfRun, AMissingBatchSetUpIsLookedUpNotCreatedAndStopsTheBatch) {
    EndOfRunInput in = single();
    in.batchList = {"A", "Gone"};
    in.batchPosition = 1;
    in.batchRepeatsLeft = 2;
    std::string asked;
    // Records the name it is asked for, which shows that the entry looked up is the next one,
    // "Gone", and not the "A" that has just been played.
    in.setupExists = [&](const std::string& name) {
        asked = name;
        return false;
    };
    const auto d = decideEndOfRun(in);
    EXPECT_EQ(asked, "Gone");
    EXPECT_EQ(d.batchPosition, 0);
    // The second pass is dropped too, since it would come to the same missing set-up again.
    EXPECT_EQ(d.batchRepeatsLeft, 0);
    EXPECT_EQ(d.message, missingBatchSetupMessage("Gone"));
    EXPECT_FALSE(d.closeWindow);
}

// The pass ends without a completion box, like a step of a multi-sim, but here the flag alone
// closes the window, with no batch or further sim set.
TEST(EndOfRun, AnIndexGenerationPassReturnsToItsDriver) {
    EndOfRunInput in = single();
    in.indexGeneration = true;
    const auto d = decideEndOfRun(in);
    EXPECT_FALSE(d.showSimComplete);
    EXPECT_TRUE(d.closeWindow);
}

}  // namespace

}  // namespace run_progress_cases
