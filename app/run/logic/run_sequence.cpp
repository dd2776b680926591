// A multi-sim series or a batch list as one job; see run_sequence.h.
#include "app/run/logic/run_sequence.h"

#include <utility>

namespace zb::run {

// Plays several runs one after another as a single job: the steps of one configuration, or the
// entries of a batch list with the steps of each. After start launches the first run, each tick
// waits for the current run to stop, reads its outcome, and then launches the place nextInSequence
// gives or ends the job. place_ holds the position reached, while name_ and pair_ hold the
// configuration being played.
RunSequence::RunSequence(SequenceProgram& program, std::string name, SetupPair pair)
    : program_(program), name_(std::move(name)), pair_(std::move(pair)) {
    place_.multiSimCount = program_.stepsOf(pair_);
}

// Leaves name_ and pair_ unset: openEntry fills them once start has moved the position from 0 to
// entry 1.
RunSequence::RunSequence(SequenceProgram& program, std::vector<std::string> list, std::string batchName,
                         int repeats)
    : program_(program) {
    place_.batchList = std::move(list);
    place_.batchName = std::move(batchName);
    place_.batchRepeatsLeft = repeats;
    place_.batchPosition = 0;
    batch_ = true;
}

bool RunSequence::start() {
    if (!batch_) return startRun();
    // Entry 1 first; an empty entry ends the list.
    const std::string first = place_.batchList.empty() ? std::string() : place_.batchList.front();
    const auto from = first.find_first_not_of(' ');
    // A first name that is empty, all spaces or begins with a NUL character leaves nothing to
    // play, so the job ends as Completed although start returns false.
    if (from == std::string::npos || first[0] == '\0') {
        finish(JobEnd::Completed);
        return false;
    }
    // Trims the spaces at both ends: " a b " has from = 1 and its last other character at 3, so 3
    // characters are kept, "a b".
    place_.batchList.front() = first.substr(from, first.find_last_not_of(' ') - from + 1);
    place_.batchPosition = 1;
    if (!openEntry()) return false;
    return startRun();
}

// Needs place_.batchPosition to be a valid 1-based entry already. On failure it has ended the job
// itself, so callers only return.
bool RunSequence::openEntry() {
    const std::string name = place_.batchList[static_cast<std::size_t>(place_.batchPosition - 1)];
    std::string why;
    std::optional<SetupPair> pair = program_.readPair(name, why);
    if (!pair) {
        program_.say(why.empty() ? missingBatchSetupMessage(name)
                                 : "The batch stopped: the configuration \"" + name +
                                       "\" of its next entry could not be read (" + why +
                                       "). Nothing further was run.");
        finish(JobEnd::Failed);
        return false;
    }
    name_ = name;
    pair_ = std::move(*pair);
    place_.multiSimStep = 1;
    place_.multiSimCount = program_.stepsOf(pair_);
    return true;
}

bool RunSequence::startRun() {
    run_ = program_.launch(name_, pair_, place_);
    if (run_ != 0) return true;
    finish(JobEnd::Failed);
    return false;
}

void RunSequence::tick() {
    if (ended_) return;
    if (run_ == 0 || program_.running(run_)) return;
    // An outcome without a value counts as Failed. A completed run that stops the sequence still
    // ends the job as Completed.
    const std::optional<JobEnd> end = program_.outcome(run_);
    if (end != JobEnd::Completed || program_.endStopsSequence(run_)) {
        finish(end == JobEnd::Completed ? JobEnd::Completed : end.value_or(JobEnd::Failed));
        return;
    }
    // The next run starts once every worker of the last one has ended.
    if (!program_.workersIdle()) return;
    const std::optional<RunPlace> next = nextInSequence(place_);
    if (!next) {
        finish(JobEnd::Completed);
        return;
    }
    const bool newEntry = next->batchPosition != place_.batchPosition;
    place_ = *next;
    if (newEntry && !openEntry()) return;
    startRun();
}

void RunSequence::abort() {
    // The owner has stopped the run under way first; nothing more starts.
    // Stopped between two runs, the sequence names the next to the program.
    if (!ended_ && run_ != 0 && !program_.running(run_) && program_.outcome(run_) == JobEnd::Completed &&
        !program_.endStopsSequence(run_)) {
        if (const std::optional<RunPlace> next = nextInSequence(place_)) {
            if (next->batchPosition == place_.batchPosition) {
                program_.stoppedBefore(name_, pair_, *next);
            } else {
                const std::string entry = place_.batchList[static_cast<std::size_t>(next->batchPosition - 1)];
                std::string why;
                // An entry that cannot be read is not named to the program, and its reason is
                // dropped.
                if (const std::optional<SetupPair> pair = program_.readPair(entry, why)) {
                    RunPlace first = *next;  // the entry's first run, as openEntry places it
                    first.multiSimStep = 1;
                    first.multiSimCount = program_.stepsOf(*pair);
                    program_.stoppedBefore(entry, *pair, first);
                }
            }
        }
    }
    finish(JobEnd::Aborted);
}

void RunSequence::fail() {
    finish(JobEnd::Failed);
}

// The first end recorded stands: an abort after completion changes nothing.
void RunSequence::finish(JobEnd end) {
    if (ended_) return;
    ended_ = true;
    endedAs_ = end;
}

}  // namespace zb::run
