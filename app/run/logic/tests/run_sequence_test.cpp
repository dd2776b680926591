// A multi-sim series and a batch list as one job, on a stand-in program:
// each run started once, in order, at its own place, under its own
// configuration as the sequence took it; the next only once the last run's
// workers have ended; a stopped, failed or stopping run ends the sequence;
// a batch's entries read as they start, its passes its own.
#include "app/run/logic/run_sequence.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace zb;
using namespace zb::run;

// A pair whose multi-sim has `steps` steps, named by its title.
SetupPair pairOf(const std::string& title, int steps) {
    SetupPair pair;
    pair.seat.SetupTitle = title;
    pair.sim.SimNotes = std::to_string(steps);
    return pair;
}

struct StandInProgram : SequenceProgram {
    struct Started {
        std::string name;
        std::string title;
        int step;
        int steps;
        int batchPosition;
        bool operator==(const Started&) const = default;
    };
    std::vector<Started> started;
    std::map<JobId, std::optional<JobEnd>> runs;  // nothing: running
    std::set<JobId> stopping;                    // runs whose end stops the sequence
    std::map<std::string, SetupPair> folder;     // the data folder's configurations
    std::map<std::string, std::string> damaged;  // configurations that cannot be read, and why
    bool idle = true;
    bool refuse = false;
    std::vector<std::string> said;

    JobId launch(const std::string& name, const SetupPair& pair, const RunPlace& place) override {
        if (refuse) return 0;
        started.push_back({name, pair.seat.SetupTitle, place.multiSimStep, place.multiSimCount,
                           place.batchPosition});
        const JobId id = static_cast<JobId>(started.size()) + 100;
        runs[id] = std::nullopt;
        return id;
    }
    bool running(JobId run) const override { return runs.at(run) == std::nullopt; }
    std::optional<JobEnd> outcome(JobId run) const override { return runs.at(run); }
    bool endStopsSequence(JobId run) const override { return stopping.count(run) > 0; }
    bool workersIdle() override { return idle; }
    std::optional<SetupPair> readPair(const std::string& name, std::string& why) override {
        if (auto it = damaged.find(name); it != damaged.end()) {
            why = it->second;
            return std::nullopt;
        }
        auto it = folder.find(name);
        if (it == folder.end()) return std::nullopt;
        return it->second;
    }
    void say(const std::string& text) override { said.push_back(text); }
    int stepsOf(const SetupPair& pair) const override { return std::stoi(pair.sim.SimNotes); }
    std::vector<Started> stoppedBefores;  // the runs a stop between two runs named
    void stoppedBefore(const std::string& name, const SetupPair& pair, const RunPlace& place) override {
        stoppedBefores.push_back(
            {name, pair.seat.SetupTitle, place.multiSimStep, place.multiSimCount, place.batchPosition});
    }

    // The run under way ends as `end`.
    void end(JobEnd end = JobEnd::Completed) {
        for (auto& [id, outcome] : runs)
            if (!outcome) {
                outcome = end;
                return;
            }
        FAIL() << "no run under way";
    }
};

TEST(Sequence, AMultiSimRunsEachStepOnceInOrderFromItsOwnCopy) {
    StandInProgram program;
    RunSequence series(program, "a one", pairOf("a one", 3));
    ASSERT_TRUE(series.start());
    series.tick();  // step 1 still plays: nothing more starts
    for (int step = 1; step <= 3; ++step) {
        ASSERT_EQ(program.started.size(), static_cast<std::size_t>(step));
        program.end();
        // The last step's workers are still ending: the next waits for them.
        program.idle = false;
        series.tick();
        series.tick();
        EXPECT_EQ(program.started.size(), static_cast<std::size_t>(step));
        program.idle = true;
        series.tick();
    }
    using S = StandInProgram::Started;
    EXPECT_EQ(program.started,
              (std::vector<S>{{"a one", "a one", 1, 3, 0}, {"a one", "a one", 2, 3, 0}, {"a one", "a one", 3, 3, 0}}));
    EXPECT_TRUE(series.ended());
    EXPECT_EQ(series.endedAs(), JobEnd::Completed);
    series.tick();
    EXPECT_EQ(program.started.size(), 3u) << "nothing after the last step";
}

// A run that is stopped or fails, or whose end stops the sequence (its
// archive could not be written), ends the sequence as it ended; so does the
// user's stop of the sequence, and a first run the launch refused.
TEST(Sequence, ARunThatStopsEndsItsSequence) {
    struct Case {
        const char* name;
        JobEnd runEnd;
        bool endStops;
        JobEnd sequenceEnd;
    };
    for (const Case& c : {Case{"stopped", JobEnd::Aborted, false, JobEnd::Aborted},
                          Case{"failed", JobEnd::Failed, false, JobEnd::Failed},
                          Case{"not archived", JobEnd::Completed, true, JobEnd::Completed}}) {
        SCOPED_TRACE(c.name);
        StandInProgram program;
        RunSequence series(program, "a one", pairOf("a one", 2));
        ASSERT_TRUE(series.start());
        program.end(c.runEnd);
        if (c.endStops) program.stopping.insert(program.runs.begin()->first);
        series.tick();
        EXPECT_TRUE(series.ended());
        EXPECT_EQ(series.endedAs(), c.sequenceEnd);
        EXPECT_EQ(program.started.size(), 1u);
    }
    StandInProgram program;
    RunSequence stopped(program, "a one", pairOf("a one", 2));
    ASSERT_TRUE(stopped.start());
    stopped.abort();
    program.end(JobEnd::Aborted);
    stopped.tick();
    EXPECT_EQ(stopped.endedAs(), JobEnd::Aborted);
    EXPECT_EQ(program.started.size(), 1u);
    StandInProgram refusing;
    refusing.refuse = true;
    RunSequence refused(refusing, "a one", pairOf("a one", 2));
    EXPECT_FALSE(refused.start());
    EXPECT_TRUE(refused.ended());
}

// A batch list runs its entries in order, each read from the data folder as
// it starts (an entry that is a multi-sim plays all its steps first), then
// goes round again while passes are left; what the dialog changes in the
// list afterwards reaches none of it.
TEST(Sequence, ABatchListRunsItsEntriesAndPassesFromItsOwnCopy) {
    StandInProgram program;
    program.folder = {{"a six", pairOf("six", 1)}, {"a two", pairOf("two", 2)}};
    std::vector<std::string> list = {"a six", "a two", ""};
    RunSequence batch(program, list, "a bf.btc", 2);
    list[1] = "changed";
    ASSERT_TRUE(batch.start());
    for (int run = 0; run < 6; ++run) {
        program.end();
        batch.tick();
    }
    using S = StandInProgram::Started;
    EXPECT_EQ(program.started, (std::vector<S>{{"a six", "six", 1, 1, 1},
                                               {"a two", "two", 1, 2, 2},
                                               {"a two", "two", 2, 2, 2},
                                               {"a six", "six", 1, 1, 1},
                                               {"a two", "two", 1, 2, 2},
                                               {"a two", "two", 2, 2, 2}}));
    EXPECT_TRUE(batch.ended());
    EXPECT_EQ(batch.endedAs(), JobEnd::Completed);
    EXPECT_TRUE(program.said.empty());
}

// An entry gone from the data folder, or one that cannot be read, stops the
// batch with a word naming it; nothing further runs.
TEST(Sequence, ABatchEntryThatCannotBeReadStopsTheBatch) {
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "gone");
        StandInProgram program;
        program.folder = {{"a six", pairOf("six", 1)}};
        if (damaged) program.damaged["a two"] = "file is too short";
        RunSequence batch(program, {"a six", "a two", "a six"}, "a bf.btc", 1);
        ASSERT_TRUE(batch.start());
        program.end();
        batch.tick();
        EXPECT_TRUE(batch.ended());
        EXPECT_EQ(batch.endedAs(), JobEnd::Failed);
        EXPECT_EQ(program.started.size(), 1u);
        ASSERT_EQ(program.said.size(), 1u);
        EXPECT_EQ(program.said[0],
                  damaged ? "The batch stopped: the configuration \"a two\" of its next entry could not be read "
                            "(file is too short). Nothing further was run."
                          : missingBatchSetupMessage("a two"));
    }
}

// Every run is launched from the sequence's own copy: a configuration the
// user saves or changes meanwhile (a multi-sim's own, or a batch entry's
// while it plays) changes no step of it, and nothing is handed back to the
// program when the sequence ends, however it ends.
TEST(Sequence, EveryRunIsLaunchedFromTheSequencesOwnCopy) {
    {
        SCOPED_TRACE("a series whose configuration is saved during step 1");
        StandInProgram program;
        program.folder = {{"a one", pairOf("a one", 3)}};
        RunSequence series(program, "a one", pairOf("a one", 3));
        ASSERT_TRUE(series.start());
        program.folder["a one"] = pairOf("saved meanwhile", 1);
        for (int step = 1; step <= 3; ++step) {
            program.end();
            series.tick();
        }
        EXPECT_EQ(series.endedAs(), JobEnd::Completed);
        ASSERT_EQ(program.started.size(), 3u);
        for (const auto& run : program.started)
            EXPECT_EQ(run.title, "a one") << "step " << run.step;
    }
    {
        SCOPED_TRACE("a batch whose multi-sim entry is saved during its step 1");
        StandInProgram program;
        program.folder = {{"a six", pairOf("six", 1)}, {"a two", pairOf("two", 2)}};
        RunSequence batch(program, {"a six", "a two"}, "a bf.btc", 0);
        ASSERT_TRUE(batch.start());
        program.end();
        batch.tick();
        ASSERT_EQ(program.started.size(), 2u);
        program.folder["a two"] = pairOf("saved meanwhile", 1);
        program.end();
        batch.tick();
        ASSERT_EQ(program.started.size(), 3u);
        EXPECT_EQ(program.started[2].title, "two");
        EXPECT_EQ(program.started[2].step, 2);
        EXPECT_EQ(program.started[2].steps, 2);
    }
}

}  // namespace

namespace {

// A stop that falls between two runs (the last ended whole, the next not yet
// started) names the run that never starts, so that the program's end can
// leave its mark; a stop of a run under way, or after the last run, names
// nothing (the stopped run is archived as stopped).
TEST(Sequence, AStopBetweenTwoRunsNamesTheRunThatNeverStarts) {
    using S = StandInProgram::Started;
    {
        StandInProgram program;
        RunSequence series(program, "a one", pairOf("a one", 3));
        ASSERT_TRUE(series.start());
        program.end();
        series.abort();
        EXPECT_EQ(program.stoppedBefores, (std::vector<S>{{"a one", "a one", 2, 3, 0}}));
        EXPECT_EQ(series.endedAs(), JobEnd::Aborted);
        EXPECT_EQ(program.started.size(), 1u);
    }
    {
        StandInProgram program;
        program.folder = {{"one", pairOf("one", 1)}, {"two", pairOf("two", 3)}};
        RunSequence list(program, {"one", "two", ""}, "Nightly.btc", 0);
        ASSERT_TRUE(list.start());
        program.end();
        list.abort();
        EXPECT_EQ(program.stoppedBefores, (std::vector<S>{{"two", "two", 1, 3, 2}}));
    }
    for (const bool underWay : {true, false}) {
        SCOPED_TRACE(underWay ? "a run under way" : "after the last run");
        StandInProgram program;
        RunSequence series(program, "a one", pairOf("a one", 1));
        ASSERT_TRUE(series.start());
        if (!underWay) program.end();
        series.abort();
        EXPECT_TRUE(program.stoppedBefores.empty());
    }
}

}  // namespace
