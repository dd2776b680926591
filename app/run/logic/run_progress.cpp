// The decisions of a run's life; see run_progress.h.
#include "app/run/logic/run_progress.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "app/run/logic/worker_master.h"
#include "common/format/number_format.h"
#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/records/rounds_count.h"
#include "common/records/setup_pair.h"
#include "common/results/results_serializer.h"
#include "common/results/results_steps.h"

namespace zb::run {

// Decides how a run is shared out, gathers what its workers played, and settles how it ends and
// what follows. planRun and workerTargets fix the shares. WorkerMerge keeps one checked block per
// worker; reset must come before readWorkerFile, which ignores a worker number outside the slots.
// RunResults then lays this run's figures together with those of an earlier base. tickState names
// the run's state from the rounds, and decideEndOfRun picks the message and the next multi-sim
// step or batch entry.
RunPlan planRun(std::int16_t threadsSetting, double roundsToPlay, bool debugOn, bool handLogChecked) {
    RunPlan plan;
    plan.threadsSetting = threadsSetting == 0 ? std::int16_t{4} : threadsSetting;
    // A setting of 1, debug or the hand log keeps the run in one process; the plan then returns
    // with no shares worked out.
    plan.multiProcess = plan.threadsSetting != 1 && !debugOn && !handLogChecked;
    if (!plan.multiProcess) return plan;
    const auto split = splitShares(millionsOfRounds(roundsToPlay), workerCountForThreads(plan.threadsSetting));
    // splitShares answers with either the shares or a text saying why it cannot split; the text
    // becomes the plan's refusal.
    if (const auto* why = std::get_if<std::string>(&split)) {
        plan.refusal = *why;
        return plan;
    }
    plan.shares = std::get<WorkerShares>(split);
    return plan;
}

std::vector<std::int32_t> workerTargets(const WorkerShares& shares) {
    std::vector<std::int32_t> targets(static_cast<std::size_t>(std::max(shares.workers, 0)), shares.share);
    // Only the first worker's target differs from the common share. It is rounded half to even:
    // 12.5 becomes 12 and 13.5 becomes 14.
    if (!targets.empty()) targets[0] = static_cast<std::int32_t>(fmt::roundHalfEven(shares.firstShare));
    return targets;
}

// Drops every block kept so far and makes one empty slot per worker; a negative count makes none.
void WorkerMerge::reset(int workers) {
    kept_.assign(static_cast<std::size_t>(std::max(workers, 0)), std::nullopt);
}

namespace {

// The per-player sums every chunk forms afresh from the true-count tables
// (twice the table for the initial bets).
struct PlayerSum {
    // Both sum and table are step numbers in the results block. Each cell is multiplied by factor
    // before it is added, and what names the figure in the message.
    int sum;
    int table;
    double factor;
    const char* what;
};
constexpr PlayerSum kPlayerSums[] = {
    {step::HandsWonByPlayer, step::HandsWonByTrueCount, 1, "hands won"},
    {step::SplitsByPlayer, step::SplitsByTrueCount, 1, "splits"},
    {step::HandsLostByPlayer, step::HandsLostByTrueCount, 1, "hands lost"},
    {step::HandsPushedByPlayer, step::HandsPushedByTrueCount, 1, "hands pushed"},
    {step::MoneyByPlayer, step::MoneyByTrueCount, 1, "money won"},
    {step::BetByPlayer, step::BetByTrueCount, 1, "amounts bet"},
    {step::InitialBetByPlayer, step::InitialBetByTrueCount, 2, "initial bets"},
};
// The cells of one player; a table holds the players one after another, each with this many cells.
constexpr int kTrueCountCells = 81;
// A sum formed in single precision over 81 cells differs from the exact sum
// by far less than this share of the cells' magnitudes.
constexpr double kSumTolerance = 1e-4;
// A share of the rounds: with 1,000,000 allowed, up to 1,000,001 pass.
constexpr double kRoundsTolerance = 1e-6;

// Looks at the single and double steps only; steps of other element kinds are passed over.
bool allFinite(const ResultsBlock& block) {
    for (const ResultsStep& s : resultsSteps()) {
        if (s.element == ResultsElement::Single) {
            for (double v : block.singles(s.number))
                if (!std::isfinite(v)) return false;
        } else if (s.element == ResultsElement::Double) {
            for (double v : block.doubles(s.number))
                if (!std::isfinite(v)) return false;
        }
    }
    return true;
}

}  // namespace

std::string damagedWorkerBlock(const ResultsBlock& block, double mostRounds) {
    // This has to come first: a NaN makes each comparison below false, so it would slip through
    // the range checks.
    if (!allFinite(block)) return "it holds figures that are not numbers";
    const double rounds = block.single(step::RoundsPlayed);
    if (rounds < 0) return "its rounds are negative";
    if (rounds > mostRounds * (1 + kRoundsTolerance))
        return "its rounds are more than the worker's share of " +
               fmt::formatNumber(mostRounds, "###,###,###,##0");
    if (block.single(step::ShufflesLastChunk) < 0 || block.dbl(step::ShufflesTotal) < 0)
        return "its shoes are negative";
    const auto byPlayer = block.singles(step::RoundsPlayedByPlayer);
    for (double v : byPlayer)
        if (v < 0 || v > rounds * (1 + kRoundsTolerance))
            return "a player's rounds are not within its rounds";
    // The number of players comes from the length of the hands-won sums and is used for all the
    // tables below.
    const int players = static_cast<int>(block.singles(step::HandsWonByPlayer).size());
    for (const PlayerSum& ps : kPlayerSums)
        for (int p = 0; p < players; ++p) {
            double sum = 0;
            double size = 0;
            const auto table = block.singles(ps.table);
            for (int j = 0; j < kTrueCountCells; ++j) {
                // Cell 5 of player 2 (both counted from 0) is at 5 + 81 x 2 = 167.
                const double v = table[static_cast<std::size_t>(j + kTrueCountCells * p)] * ps.factor;
                sum += v;
                // The tolerance grows with the magnitudes, not the sum, as wins and losses cancel:
                // cells of 50,000 and -50,000 sum to 0 but have size 100,000, which allows a
                // difference of about 10.
                size += std::fabs(v);
            }
            const double kept = block.singles(ps.sum)[static_cast<std::size_t>(p)];
            // The added constant leaves a small allowance even when all the cells are 0.
            if (std::fabs(kept - sum) > kSumTolerance * size + kSumTolerance)
                return std::string("its ") + ps.what + " do not add up to its table by true count";
        }
    return {};
}

WorkerMerge::Read WorkerMerge::readWorkerFile(int number, const std::filesystem::path& file,
                                              double mostRounds) {
    // Guards the index number - 1 below; a number outside the slots gives an empty Read, the same
    // answer as a file not yet written.
    if (number < 1 || number > workers()) return {};
    // A file the worker has not written yet is no fault.
    std::error_code ec;
    // With the error code nothing is thrown; a failed look-up counts as a file that is not there.
    if (!std::filesystem::exists(file, ec)) return {};
    const std::string whose =
        "The results file of worker " + std::to_string(number) + ", \"" + file.string() + "\", ";
    const std::string refused = "; nothing of it was added to the run.";
    // The whole file goes into a scratch block first: a file that is
    // short or damaged changes nothing.
    ResultsBlock scratch;
    ExactCounts exact = ExactCounts::Absent;
    try {
        exact = ReadResultsBlock(scratch, file, SerializeMode::Read, true);
    } catch (const std::exception& e) {
        return {false, whose + "cannot be read (" + errorReason(e) + ")" + refused, {}};
    }
    // On this way out, as after a failed read, the block kept from an earlier reading of this
    // worker stays in place.
    if (const std::string why = damagedWorkerBlock(scratch, mostRounds); !why.empty())
        return {false, whose + "is damaged: " + why + refused, {}};
    // Replaces the worker's earlier block rather than adding to it, so reading the same file twice
    // does not count its rounds twice.
    kept_[static_cast<std::size_t>(number - 1)] = std::move(scratch);
    Read taken{true, {}, {}};
    // The block is taken all the same; only the text in inexact tells the caller about the counts.
    if (exact == ExactCounts::Ignored)
        taken.inexact =
            whose + "is damaged: its exact counts do not fit its figures, which were added without them.";
    return taken;
}

// Forms the total afresh from the kept blocks, so it can be called after each reading; workers not
// heard from add nothing.
void WorkerMerge::sumInto(ResultsBlock& results) const {
    results.clear();
    for (const auto& block : kept_)
        if (block) results.add(*block);
}

// Gives 0 both for a number outside the slots and for a worker with no block yet.
double WorkerMerge::roundsOf(int number) const {
    if (number < 1 || number > workers()) return 0;
    const auto& block = kept_[static_cast<std::size_t>(number - 1)];
    return block ? static_cast<double>(block->single(zb::step::RoundsPlayed)) : 0.0;
}

int WorkerMerge::workersHeard() const {
    int n = 0;
    for (const auto& block : kept_)
        if (block) ++n;
    return n;
}

// Without a base, the figures shown are those of this run alone.
void RunResults::start(std::optional<ResultsBlock> base) {
    base_ = std::move(base);
    played_.clear();
}

// Counts the base's rounds only; what this run has played is not in it.
double RunResults::roundsDone() const {
    return base_ ? static_cast<double>(base_->single(zb::step::RoundsPlayed)) : 0.0;
}

void RunResults::showInto(ResultsBlock& shown) const {
    // This run's block first: the figures shown carry the version of the
    // block this program writes.
    shown = played_;
    if (base_) shown.add(*base_);
}

// Worker 3's file, for example, is xxx3.SZZ.
std::filesystem::path workerResultsFile(const std::filesystem::path& dataFolder, int number) {
    return dataFilePath(dataFolder, "xxx" + std::to_string(number) + ".SZZ");
}

void removeRunFiles(const std::filesystem::path& dataFolder, int workers, const std::vector<int>& running,
                    const std::string& setupName, KeptRunFiles keep) {
    // Finds the name whatever its case and removes regular files only. Errors are dropped, so a
    // file that cannot be removed stays without a word.
    const auto remove = [&](const std::string& name, bool onlyEmpty) {
        const auto file = findFileNoCase(dataFolder, name);
        if (!file) return;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(*file, ec)) return;
        // A failed size query gives the largest possible number, not 0, so a file whose size is
        // unknown is kept.
        if (onlyEmpty && std::filesystem::file_size(*file, ec) != 0) return;
        std::filesystem::remove(*file, ec);
    };
    const std::string playedFrom = trimBlanks(setupName);
    const auto removePair = [&](int instance) {
        const std::string pair = tempSetupName(instance);
        // When the run was played from a temporary pair itself, that pair is the user's set-up and
        // must survive.
        if (equalNoCase(pair, playedFrom)) return;
        remove(pair + kSimSetupExtension, false);
        remove(pair + kSeatSetupExtension, false);
    };
    // Instance 0 is outside the loop over the workers, so its pair goes even when workers is 0.
    removePair(0);
    for (int i = 1; i <= workers; ++i) {
        // A worker still running may be using its files, so all of them are left alone.
        if (std::find(running.begin(), running.end(), i) != running.end()) continue;
        if (!keep.results) remove(workerResultsFile(dataFolder, i).filename().string(), false);
        if (!keep.statusFiles) remove("temp" + std::to_string(i) + ".rep", true);
        removePair(i);
    }
}

// A stop is tested ahead of completion, so a stopped run is Aborted even when all its rounds are
// there. With no shoes played the rounds are not looked at, and only answered tells NoneStarted
// from NothingYet.
TickState tickState(double roundsToRun, double shoesPlayed, double roundsPlayed, int answered, bool aborted) {
    if (shoesPlayed == 0) {
        if (aborted) return TickState::Aborted;
        return answered == 0 ? TickState::NoneStarted : TickState::NothingYet;
    }
    if (aborted) return TickState::Aborted;
    if (roundsToRun - kEndMargin <= roundsPlayed) return TickState::Completed;
    // Comes after the completion test, so a run that has its rounds is not called incomplete
    // merely because answered has fallen to 0.
    if (answered == 0) return TickState::Incomplete;
    return TickState::Running;
}

namespace {

// The lines a worker wrote on its error output, each once (the engine's
// message and the run's failure are often the same line), without blank
// lines or trailing blanks.
std::vector<std::string> linesSaid(const std::string& errorOutput) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < errorOutput.size()) {
        std::size_t end = errorOutput.find('\n', at);
        if (end == std::string::npos) end = errorOutput.size();
        std::string line = errorOutput.substr(at, end - at);
        // On a line of blanks only, the search gives npos, and npos + 1 wraps to 0, so the whole
        // line is erased and then skipped below.
        line.erase(line.find_last_not_of(" \t\r") + 1);
        // Compares with all the lines kept so far, so a repeat is dropped even when other lines
        // stand between.
        if (!line.empty() && std::find(lines.begin(), lines.end(), line) == lines.end())
            lines.push_back(std::move(line));
        // Steps over the line break; after a last line without one, this goes past the end and
        // stops the loop.
        at = end + 1;
    }
    return lines;
}

}  // namespace

std::string workerFailureMessage(int number, int exitStatus, const std::string& errorOutput) {
    // A status that stands for a signal is told as the signal's number, any other as the plain
    // exit status.
    const std::optional<int> signal = signalThatEnded(exitStatus);
    std::string text =
        signal
            ? "Worker " + std::to_string(number) + " was ended by signal " + std::to_string(*signal)
            : "Worker " + std::to_string(number) + " stopped with exit status " + std::to_string(exitStatus);
    const std::vector<std::string> lines = linesSaid(errorOutput);
    if (lines.empty()) return text + ", without a message.";
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i == 0 ? ": " : "\n") + lines[i];
    return text;
}

// The first line is the bare exit status and the worker's lines follow, each without the program
// name and number it may begin with. For worker 2, a tagged line ending in "2: no file" leaves "no
// file".
std::string workerFailureReason(int number, int exitStatus, const std::string& errorOutput) {
    const std::string tag = std::string(kWorkerProgramName) + " " + std::to_string(number) + ": ";
    std::string reason = std::to_string(exitStatus);
    for (const std::string& line : linesSaid(errorOutput))
        reason += "\n" + (line.compare(0, tag.size(), tag) == 0 ? line.substr(tag.size()) : line);
    return reason;
}

std::string incompleteRunMessage(double roundsPlayed, double roundsToRun) {
    const char* pattern = "###,###,###,###,##0";
    // Rounding down keeps a run just short of its goal from looking complete: 999,999.7 shows as
    // 999,999, not 1,000,000.
    return "The worker processes ended before the run was complete: " +
           fmt::formatNumber(std::floor(roundsPlayed), pattern) + " of " +
           fmt::formatNumber(std::floor(roundsToRun), pattern) +
           " rounds were played. The run was archived as it stands; any multi-sim or batch was stopped.";
}

std::string replayedShareMessage(int workersLost) {
    const std::string lost = workersLost == 1 ? std::string("a worker process stopped during the run and the "
                                                            "others played its share")
                                              : std::to_string(workersLost) +
                                                    " worker processes stopped during the run and the "
                                                    "others played their share";
    return "The run is complete: " + lost + ". Every round was played and archived once.";
}

std::string failedShufflesMessage(const std::string& scriptFile, double failed, double shuffles) {
    const char* pattern = "###,###,###,###,##0";
    return "The shuffle script " + scriptFile + " named in the set-up could not complete " +
           fmt::formatNumber(std::floor(failed), pattern) + " of " +
           fmt::formatNumber(std::floor(shuffles), pattern) +
           " shuffles: the run played fresh decks for those.";
}

// Tells the best outcome that holds: the rounds were archived, none were played, they are still in
// worker files, or they are in the window only.
std::string noRoomMessage(const NoRoomEnd& end) {
    const char* pattern = "###,###,###,###,##0";
    const std::string folder = "the data folder \"" + end.dataFolder + "\" has no room left.";
    const std::string rounds = fmt::formatNumber(std::floor(end.roundsPlayed), pattern) + " of " +
                               fmt::formatNumber(std::floor(end.roundsToRun), pattern) + " rounds played";
    std::string text =
        end.runStopped ? "The run stopped: " + folder : "The run could not be archived: " + folder;
    if (end.archived) return text + " The " + rounds + " were archived; any multi-sim or batch was stopped.";
    if (!(end.roundsPlayed > 0)) return text + " Nothing was archived.";
    // When the run had not stopped, the opening sentence has already said that it could not be
    // archived.
    if (end.runStopped)
        text += " It could not be archived" +
                (end.archiveReason.empty() ? "" : " (" + end.archiveReason + ")") + ".";
    if (end.keptFiles.empty()) return text + " The " + rounds + " are kept in this window only.";
    std::string files;
    for (std::size_t i = 0; i < end.keptFiles.size(); ++i) {
        // Three files read "a", "b" and "c"; two are joined by "and" alone.
        const char* joint = i == 0 ? "" : i + 1 == end.keptFiles.size() ? " and " : ", ";
        files += joint + ("\"" + end.keptFiles[i] + "\"");
    }
    const bool one = end.keptFiles.size() == 1;
    return text + " The " + rounds + " are kept in the worker" + (one ? "'s file " : "s' files ") + files +
           " in that folder, until the next run replaces " + (one ? "it." : "them.");
}

std::string missingBatchSetupMessage(const std::string& name) {
    return "The batch stopped: its next set-up \"" + name + "\" is not in the data folder.";
}

std::optional<RunPlace> nextInSequence(const RunPlace& at) {
    RunPlace next = at;
    // Steps left in the multi-sim come before the batch, whose position and passes stay as they
    // are.
    if (at.multiSimStep < at.multiSimCount) {
        ++next.multiSimStep;
        return next;
    }
    if (at.batchPosition <= 0) return std::nullopt;
    // Entries are trimmed names; an empty one (or one past the list) ends it.
    auto entry = [&](int position) -> std::string {
        if (position < 1 || position > kBatchEntries) return {};
        const auto i = static_cast<std::size_t>(position - 1);
        if (i >= at.batchList.size()) return {};
        const std::string& name = at.batchList[i];
        const auto first = name.find_first_not_of(' ');
        // A name of blanks only, or one starting with a null character, counts as empty.
        if (first == std::string::npos || name[0] == '\0') return {};
        return name.substr(first, name.find_last_not_of(' ') - first + 1);
    };
    int position = at.batchPosition;
    // With entries A and B, position 2 and 2 passes left, position 3 is empty, so the passes drop
    // to 1 and the search restarts and finds A. Each restart uses up a pass, so the loop ends even
    // when the first entry is empty. Entries behind a gap are not reached.
    for (;;) {
        ++position;
        if (!entry(position).empty()) break;
        if (next.batchRepeatsLeft > 1) {
            --next.batchRepeatsLeft;
            position = 0;
            continue;
        }
        return std::nullopt;
    }
    next.batchPosition = position;
    // Stores the trimmed name back; entry() gave a name, so the index lies within the list.
    next.batchList[static_cast<std::size_t>(position - 1)] = entry(position);
    // The new entry starts as a single run; its own multi-sim count is not worked out here.
    next.multiSimStep = 1;
    next.multiSimCount = 1;
    return next;
}

EndOfRunDecision decideEndOfRun(const EndOfRunInput& in) {
    EndOfRunDecision d;
    // The place is carried over unchanged first, so each early return below alters only what its
    // case needs.
    d.multiSimStep = in.multiSimStep;
    d.batchPosition = in.batchPosition;
    d.batchRepeatsLeft = in.batchRepeatsLeft;

    // 2. A run that could not be archived ends with the archive's message
    //    only: never a completion, and no next step or batch entry (whose
    //    start would clear the workers' files the results can still be
    //    archived from).
    if (in.archiveFailed) {
        d.batchPosition = 0;
        d.batchRepeatsLeft = 0;
        d.multiSimStep = kMultiSimStopped;
        d.stopsMultiSimAndBatch = true;
        d.killWorkers = true;
        return d;
    }
    // 3. A stopped run (by the user, by its one debug or log chunk, or by
    //    its workers ending early) stops any multi-sim and batch.
    if (in.aborted || in.incomplete) {
        // The user's stop wins when both hold. silentStop holds back only the abort message, not
        // the one for an incomplete run.
        if (in.incomplete && !in.aborted)
            d.message = incompleteRunMessage(in.roundsPlayed, in.roundsToRun);
        else if (!in.silentStop)
            d.message = kAbortedMessage;
        // The batch stops with the run: a later batch starts its own passes.
        d.batchPosition = 0;
        d.batchRepeatsLeft = 0;
        d.multiSimStep = kMultiSimStopped;
        d.stopsMultiSimAndBatch = true;
        d.killWorkers = true;
        return d;
    }
    // 4. The last (or only) step of a run outside batches and index passes.
    if (in.multiSimStep == in.multiSimCount && in.batchPosition == 0 && !in.indexGeneration)
        d.showSimComplete = true;
    // 5. The next multi-sim step: the batch entry is not over yet.
    d.multiSimStep = in.multiSimStep + 1;
    // Compares the step just played, not the raised one: step 3 of 4 goes on as step 4, while step
    // 4 of 4 falls through to the batch with multiSimStep at 5.
    if (in.multiSimStep < in.multiSimCount) {
        d.saveSettings = true;
        d.closeWindow = true;
        return d;
    }
    // 6. The next batch entry.
    if (in.batchPosition > 0) {
        // No multi-sim step is left at this point, so nextInSequence can only move on in the batch
        // or give nothing.
        const std::optional<RunPlace> next = nextInSequence(RunPlace{.multiSimStep = in.multiSimStep,
                                                                     .multiSimCount = in.multiSimCount,
                                                                     .batchPosition = in.batchPosition,
                                                                     .batchName = {},
                                                                     .batchList = in.batchList,
                                                                     .batchRepeatsLeft = in.batchRepeatsLeft});
        if (!next) {
            d.batchPosition = 0;
            d.message = kBatchComplete;
            return d;
        }
        d.batchRepeatsLeft = next->batchRepeatsLeft;
        const std::string& name = next->batchList[static_cast<std::size_t>(next->batchPosition - 1)];
        d.saveSettings = true;
        // Without a setupExists function the next entry is taken as present. When it is missing,
        // closeWindow stays false while saveSettings is already set.
        if (in.setupExists && !in.setupExists(name)) {
            d.batchPosition = 0;
            d.batchRepeatsLeft = 0;
            d.message = missingBatchSetupMessage(name);
            return d;
        }
        // Moved only once the entry is known to go ahead; the missing set-up above ends the batch
        // with position 0 instead.
        d.batchPosition = next->batchPosition;
        d.closeWindow = true;
    }
    // 7. An index-generation pass returns to its driver.
    if (in.indexGeneration) d.closeWindow = true;
    return d;
}

}  // namespace zb::run
