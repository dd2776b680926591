// The index-generation sequence of "Start Gen"; see index_start.h.
#include "app/run/logic/index_start.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>

#include "common/records/file_io.h"
#include "common/records/rounds_count.h"
#include "common/records/setup_pair.h"
#include "common/results/results_steps.h"

namespace zb::run {

namespace {

// Blanks and the NUL padding of text fields off both ends.
std::string trim(const std::string& s) {
    // The length 2 is given because the literal holds a NUL: built without it, the string would
    // stop there and only blanks would be trimmed.
    static const std::string padding(" \0", 2);
    const auto first = s.find_first_not_of(padding);
    // Text of nothing but padding comes back empty, which chooseTarget() answers by asking for a
    // name.
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(padding);
    return s.substr(first, last - first + 1);
}

// Flags count as set for any value but 0, so -1 and 1 both mean on.
bool on(std::int16_t flag) { return flag != 0; }

// The numbers are those of IndexTableKind in index_launch.h, unscoped so that they compare
// directly with the record's integers.
enum Decision { kNone = 0, kHardDD = 1, kSoftDD = 2, kSplit = 3, kSoftHS = 4, kSurrender = 5, kHardHS = 6, kIns = 7 };

// The text of the first failing check of one row; nothing when it passes.
std::optional<std::string> rowProblem(int decision, const std::array<std::int16_t, 6>& cards, int dealer) {
    // An ace counts 1 here and an empty place adds 0, so 10, 5, 2 gives 17. Only the first five of
    // the six places are summed.
    int total = 0;
    for (int k = 0; k < 5; ++k) total += cards[static_cast<std::size_t>(k)];
    const int c1 = cards[0];
    const int c2 = cards[1];
    const bool twoCardsOnly = decision == kHardDD || decision == kSoftDD || decision == kSplit ||
                              decision == kSurrender || decision == kIns;
    // The order of the checks decides which message the user sees: a row with several faults
    // reports only the first, beginning with the missing decision.
    if (decision == kNone) return ": Select a Decision.";
    if (cards[2] != 0 && twoCardsOnly)
        return ": Hard DD, Soft DD, Split, Insurance and Surrender can only have two player cards.";
    if (c2 == 0) return ": Must have at least two player cards.";
    if (dealer == 0) return ": No dealer card specified.";
    if (decision == kSplit && c1 != c2) return ": Player cards must be the same for Split.";
    if (decision == kIns && dealer != 1) return ": Dealer card must be Ace for Insurance.";
    // Both ends are allowed: 5 and 6 make 11 and pass, 2 and 3 make 5 and are refused.
    if (decision == kHardDD && (total < 6 || total > 11)) return ": Player cards out of range for Hard DD.";
    // This check and the next together ask for exactly one ace: 6, 7 fails here, a pair of aces
    // fails in the next, and ace, 7 passes both.
    if (decision == kSoftDD && c1 != 1 && c2 != 1) return ": Incorrect cards for Soft DD.";
    if (decision == kSoftDD && c1 == 1 && c2 == 1) return ": Incorrect cards for Soft DD.";
    // The ace must be one of the first two cards. Unlike Soft DD, a pair of aces passes.
    if (decision == kSoftHS && c1 != 1 && c2 != 1) return ": Incorrect cards for Soft H/S.";
    if (decision == kHardHS && (total < 11 || total > 17)) return ": Player cards out of range for Hard H/S.";
    return std::nullopt;
}

// The casts to unsigned char matter because std::tolower is undefined for a negative char, which
// letters outside ASCII can be.
bool equalNoCase(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

}  // namespace

std::optional<std::string> checkSimulatorOptions(const SimSetupRecord& setup) {
    const int sim = setup.SimulatorType;
    const bool standardOrIndex = sim == kStandardSimulator || sim == kIndexSimulator;
    // The index simulator (3) is not in this set, so EasyCount and the discard rules refuse an
    // index run although hole-carding and next-carding allow it.
    const bool standardOrZbQm = sim == kStandardSimulator || sim == 2 || sim == 5;
    const bool easyCount = std::any_of(setup.SimpleCountOptions.begin(), setup.SimpleCountOptions.end(),
                                       [](std::int16_t f) { return f != 0; });
    if (!standardOrIndex && on(setup.HoleCardingOn))
        return "Sorry, the Hole-Carding options on the Nuances Data screen are only supported by the standard and "
               "Index generation simulators.";
    if (!standardOrIndex && on(setup.NextCardingOn))
        return "Sorry, the Next-Carding options on the Nuances Data screen are only supported by the standard and "
               "Index generation simulators.";
    if (!standardOrZbQm && easyCount)
        return "Sorry, the EasyCount options on the Nuances Data screen are only supported by the standard "
               "simulator.";
    if (!standardOrZbQm && (on(setup.DiscardSplit) || on(setup.DiscardDouble)))
        return "Sorry, the Discard Split and Discard DD rules are only supported by the standard simulator.";
    return std::nullopt;
}

std::optional<std::string> checkCdRows(const SimSetupRecord& setup) {
    // The clamp holds the loop to at most 18 rows whatever the record says; a count of zero or
    // below checks no row and so passes.
    const int rows = std::clamp<int>(setup.CdCount, 0, kCdRowsMost);
    for (int r = 1; r <= rows; ++r) {
        const auto e = static_cast<std::size_t>(r - 1);
        if (auto text = rowProblem(setup.CdValue[e], setup.CdPlayerCards[e], setup.CdDealerCard[e]))
            return "Row " + std::to_string(r) + *text;
    }
    return std::nullopt;
}

int countSumOverShoe(const PlayStrategyRecord& strategy, const std::array<std::int16_t, 10>& shoe) {
    // Ranks 1..10 of the strategy against the shoe's ace-first order.
    double sum = 0;
    // Place 0 of CardValues is not read. As an example, a count with 2 to 6 at +1 and tens and
    // aces at -1 over one 52-card deck gives 20 - 16 - 4 = 0.
    for (int rank = 1; rank <= 10; ++rank)
        sum += static_cast<double>(strategy.CardValues[static_cast<std::size_t>(rank)]) *
               shoe[static_cast<std::size_t>(rank - 1)];
    // The shoe does not split a rank by colour, so all its cards are counted once with each set of
    // values and the total is halved. If only red sevens count 1, four sevens give (4 + 0) / 2 =
    // 2.
    if (strategy.SeparateRedBlack != 0) {
        for (int rank = 1; rank <= 10; ++rank)
            sum += static_cast<double>(strategy.BlackCardValues[static_cast<std::size_t>(rank)]) *
                   shoe[static_cast<std::size_t>(rank - 1)];
        // A half goes to the even neighbour: 5 / 2 becomes 2 and 7 / 2 becomes 4. A sum of 1 or -1
        // therefore ends as 0 and passes as balanced.
        sum = std::nearbyint(sum / 2);  // the default rounding mode: halves to even
    }
    return static_cast<int>(sum);
}

std::optional<int> userStrategyNumberOfFile(const std::string& fileName) {
    const std::string head = "usp";
    const std::string tail = ".dat";
    // This must come before the two comparisons, which would otherwise read outside a short name.
    // "usp.dat" is just long enough and falls later, at the empty middle.
    if (fileName.size() < head.size() + tail.size()) return std::nullopt;
    if (!std::equal(head.begin(), head.end(), fileName.begin(), equalNoCase)) return std::nullopt;
    // "usp*.dat" as the listing matches it: the backups "<n>.dat2" come too
    // and are skipped by their last character.
    if (fileName.back() == '2') return std::nullopt;
    if (!std::equal(tail.begin(), tail.end(), fileName.end() - static_cast<std::ptrdiff_t>(tail.size()), equalNoCase))
        return std::nullopt;
    const std::string middle = fileName.substr(head.size(), fileName.size() - head.size() - tail.size());
    // The 16-bit type does the range work: from_chars reports an error for 40000 instead of
    // wrapping it round.
    std::int16_t n = 0;
    const auto [end, ec] = std::from_chars(middle.data(), middle.data() + middle.size(), n);
    // The whole middle must be digits: "usp150a.dat" stops before the "a" and is refused. Leading
    // zeros pass, so "usp0150.dat" also stands for 150.
    if (ec != std::errc() || end != middle.data() + middle.size() || middle.empty()) return std::nullopt;
    if (n < 100 || n > 19999) return std::nullopt;
    return n;
}

StrategyScan scanForStrategyName(const std::vector<std::string>& names, const std::string& createName,
                                 const std::function<std::string(int number)>& nameOf,
                                 const std::function<bool(const std::string& name)>& confirm) {
    StrategyScan scan;
    const std::string wanted = trim(createName);
    for (const std::string& file : names) {
        const auto number = userStrategyNumberOfFile(file);
        if (!number) continue;
        std::string name;
        try {
            name = trim(nameOf(*number));
        } catch (const std::exception&) {
            // One unreadable file does not end the scan; it is noted for the caller to report, and
            // the next file is tried.
            scan.unreadable.push_back(file);
            continue;
        }
        // Names are compared exactly, with case, after both have lost their padding.
        if (name != wanted) continue;
        // The question comes up at most once, for the first match in listing order. A no ends the
        // scan as Terminated and does not look for another file of that name.
        if (!confirm(wanted)) {
            scan.outcome = StrategyScan::Outcome::Terminated;
            return scan;
        }
        scan.outcome = StrategyScan::Outcome::Found;
        scan.number = *number;
        return scan;
    }
    return scan;
}

std::int64_t preSimRounds(int indexSpeed, std::int64_t rounds) {
    // Speeds without a case, such as 3 and 4, fall to the default and keep the rounds passed in.
    switch (indexSpeed) {
        case 0: return 150'000'000;
        case 1: return 300'000'000;
        case 2: return 500'000'000;
        case 5: return 700'000'000;
        default: return rounds;
    }
}

RaTables buildRaTables(const ResultsBlock& results, int topBetCount) {
    // The clamp keeps 40 + t between 0 and 80, so it can be used as a row number below.
    const int t = std::clamp(topBetCount, -40, 40);
    RaTables ra;
    auto& a = ra.advantage;
    auto& v = ra.variance;
    // Row k of the block's true-count tables is the count k - 40.
    const auto money = results.singles(step::MoneyByTrueCount);
    const auto bets = results.singles(step::InitialBetByTrueCount);
    const auto squares = results.doubles(step::ResultSquaresByTrueCount);
    const auto rounds = results.singles(step::SeatRoundsByTrueCount);
    for (int k = 0; k <= 40 + t; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // The result is a percentage: money 30 over bets 1000 gives 3000 / 2000 = 1.5. A row
        // without bets stays at 0, which also avoids the division by zero.
        if (bets[i] != 0) a[i] = static_cast<float>((100.0 * money[i]) / (2.0 * bets[i]));
        // Squares of 26000 over 200 rounds give 260 / 200 = 1.3. A row without rounds takes 1.0.
        v[i] = rounds[i] != 0 ? static_cast<float>((squares[i] / 100.0) / rounds[i]) : 1.0f;
    }
    // Rows above the top bet count repeat its variance. Their advantage is still 0 here and is
    // lifted by the last loop.
    for (int k = 41 + t; k <= 80; ++k) v[static_cast<std::size_t>(k)] = v[static_cast<std::size_t>(40 + t)];
    // Looks for the lowest row from 25 (count -15) that starts four positive advantages in a row;
    // one positive row alone does not count. The bound 77 keeps i + 3 at the last row, 80.
    for (int k = 25; k <= 77; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (a[i] > 0 && a[i + 1] > 0 && a[i + 2] > 0 && a[i + 3] > 0) {
            // All rows below take the values of that row: if the run starts at row 41 (count +1),
            // rows 0 to 40 copy row 41. Without such a run nothing is copied.
            for (int j = k - 1; j >= 0; --j) {
                a[static_cast<std::size_t>(j)] = a[i];
                v[static_cast<std::size_t>(j)] = v[i];
            }
            break;
        }
    }
    // Set after the copying, which would overwrite it. With the loop below it becomes the floor of
    // the whole table.
    a[0] = 0.05f;
    for (std::size_t k = 1; k <= 80; ++k) {
        // Each row is raised to at least the one before, so the advantage never falls as the count
        // rises: 0.4, 0.3, 0.6 becomes 0.4, 0.4, 0.6.
        if (a[k] < a[k - 1]) a[k] = a[k - 1];
        if (v[k] == 0) v[k] = 1.0f;
    }
    return ra;
}

IndexStartJob::IndexStartJob(std::filesystem::path dataFolder, IndexStartProgram& program,
                             IndexStartState& state)
    : dataFolder_(std::move(dataFolder)), program_(program), state_(state) {}

bool IndexStartJob::refuse(const std::string& text) {
    program_.showMessage(text);
    return false;
}

void IndexStartJob::tellProgress() {
    if (!listener_) return;
    JobProgress progress;
    progress.subJobsDone = subJobsDone_;
    progress.subJobs = subJobs_;
    // Whole percent, rounded down: 1 of 3 gives 33. With no sub-jobs counted yet, as when
    // prepare() fails, it reports 100.
    progress.percent = subJobs_ > 0 ? subJobsDone_ * 100 / subJobs_ : 100;
    listener_->jobProgress(progress);
}

void IndexStartJob::subJobEnded() {
    ++subJobsDone_;
    tellProgress();
}

void IndexStartJob::end(JobEnd how) {
    // The step and the outcome are set before the listener is called, so a listener that asks
    // ended() or endedAs() gets the final answer.
    step_ = Step::Ended;
    endedAs_ = how;
    tellProgress();
    if (listener_) listener_->jobEnded(how, {});
}

bool IndexStartJob::prepare() {
    // A repeated call returns the first answer without running the checks or asking the user
    // again.
    if (step_ != Step::NotStarted || prepared_) return prepared_;
    prepared_ = check();
    if (!prepared_) {
        end(JobEnd::Failed);
        return false;
    }
    // Before a first pre-simulation the pages' seats are laid out and the
    // true-count page saved once more, as the user's click leaves them.
    const SimSetupRecord& sim = program_.sim();
    if (on(sim.IndexRaOn) && !on(sim.IndexSkipRaPreSim)) {
        program_.saveTcPageToSetup();
        program_.doseats();
        program_.saveTcPageToSetup();
    }
    // The sequence's own copy, made once: from here on the user's set-up is
    // only the user's.
    kept_ = SetupPair{program_.sim(), program_.seat()};
    // Only copy_ is changed later; kept_ stays as it was for the Auto Sim.
    copy_ = kept_;
    return true;
}

bool IndexStartJob::start() {
    if (step_ != Step::NotStarted) return false;
    if (!prepared_) {
        end(JobEnd::Failed);
        return false;
    }
    const SimSetupRecord& sim = copy_.sim;
    const bool ra = on(sim.IndexRaOn);
    const bool preSim = ra && !on(sim.IndexSkipRaPreSim);
    // Must stay in step with the condition in afterIndexWindow(), which decides whether the second
    // pass really runs; otherwise the progress total is wrong.
    const bool secondPass = !state_.IndexSecondPass && on(sim.IndexMultiPass) && ra && !on(sim.IndexCompDependent);
    // With pre-simulation, second pass and Auto Sim all on this is 1 + 1 + 2 + 1 = 5.
    subJobs_ = (preSim ? 1 : 0) + 1 + (secondPass ? 2 : 0) + (on(sim.IndexAutoSim) ? 1 : 0);
    tellProgress();
    if (!preSim) {
        openWindow();
        return true;
    }
    // A refused pre-simulation has already ended the job through afterPreSim(), although start()
    // still returns true; ended() tells the difference.
    startPreSim();
    return true;
}

void IndexStartJob::tick() {
    switch (step_) {
        case Step::PreSim:
            if (!program_.simulationUnderWay()) afterPreSim();
            return;
        case Step::IndexWindow:
            if (!program_.indexStepUnderWay()) afterIndexWindow();
            return;
        case Step::AutoSim:
            if (!program_.simulationUnderWay()) afterAutoSim();
            return;
        case Step::NotStarted:
        case Step::Ended: return;
    }
}

void IndexStartJob::abort() {
    if (ended()) return;
    // With a sub-job under way only the flag is set; the tick that finds the sub-job gone ends the
    // job. A job not started has no such tick, so it ends at once below.
    aborted_ = true;
    if (step_ == Step::NotStarted) end(JobEnd::Aborted);
}

void IndexStartJob::fail() {
    if (ended()) return;
    aborted_ = true;
    end(JobEnd::Failed);
}

bool IndexStartJob::check() {
    const SimSetupRecord& sim = program_.sim();
    if (on(sim.IndexAddInsurance) && on(sim.IndexDecimalInsurance)) {
        try {
            if (countSumOverShoe(program_.loadStrategy(playerFileNumberOf(program_.seat().SeatPlayNumber[0])),
                                 sim.ShoeContents) != 0)
                return refuse("Decimal insurance indices are not supported with running count strategies.");
        } catch (const std::exception& e) {
            return refuse(e.what());
        }
    }
    if (!program_.saveFormToSetup()) return false;
    if (on(sim.BonusFlags[23]) && on(sim.IndexAllInsurance))
        return refuse("You cannot specify the ALL option with a modified deck.");
    if (!program_.saveFormToSetup()) return false;
    if (on(sim.IndexRaOn) && sim.IndexRiskAversion < 1.0f) return refuse("Risk Aversion Ratio cannot be under 1.0");
    if (on(sim.IndexCompDependent))
        if (auto problem = checkCdRows(sim)) return refuse(*problem);
    if (!on(sim.IndexCompDependent) && on(sim.IndexCreateStrategy) && !chooseTarget()) return false;
    // Row 40 is the true count 0. buildRaTables() leaves no zero there, so a zero is read as no
    // table.
    if (on(sim.IndexRaOn) && on(sim.IndexSkipRaPreSim) && sim.IndexRaVariance[40] == 0)
        return refuse("You have Skip RA PreSim on, but you have not previously run a pre-sim for this configuration.");
    savedStrategy_ = program_.seat().SeatPlayNumber[0];
    return true;
}

bool IndexStartJob::chooseTarget() {
    const std::string name = trim(program_.sim().IndexNewStrategyName);
    if (name.empty())
        return refuse("Please enter a new strategy name in the Create field. It may be the same as the Playing Strategy.");
    const StrategyScan scan = scanForStrategyName(
        program_.listDataFiles(), name, [this](int n) { return program_.loadStrategy(n).StrategyName; },
        [this](const std::string& found) {
            return program_.askYesNo("Overwrite Confirm",
                                     "Strategy " + found + " already exists. Do you wish to overwrite it?");
        });
    // Reported before the outcome is acted on, so the user hears of skipped files whatever the
    // scan found.
    for (const std::string& file : scan.unreadable)
        program_.showMessage("The strategy file " + file + " could not be read and was passed over.");
    switch (scan.outcome) {
        case StrategyScan::Outcome::Terminated: return refuse(kTerminated);
        case StrategyScan::Outcome::Found: state_.TargetStrategyNumber = scan.number; return true;
        case StrategyScan::Outcome::NotFound: break;
    }
    // A new strategy takes the number after the last user strategy, 149 giving 150. It is raised
    // through the settings' door first and read back afterwards.
    program_.updateSettings([](SettingsRecord& settings) {
        settings.LastUserStrategy = static_cast<std::int16_t>(settings.LastUserStrategy + 1);
    });
    state_.TargetStrategyNumber = program_.settings().LastUserStrategy;
    return true;
}

// A pre-simulation: the sequence's copy with the standard simulator, the
// pre-simulation's betting strategy and the index speed's rounds, as step
// 1. The run plays its own copy of that pair; the sequence's copy itself
// keeps its simulator, bet and rounds, so nothing needs putting back.
bool IndexStartJob::startPreSim() {
    step_ = Step::PreSim;
    SetupPair preSim = copy_;
    preSim.sim.SimulatorType = kStandardSimulator;
    preSim.seat.SeatBetNumber[0] = kPreSimBetStrategy;
    setTotalRoundsCount(preSim.sim, preSimRounds(preSim.sim.IndexSpeed, totalRoundsCount(preSim.sim)));
    simulationStarted_ = program_.startSimulation(SimulationPass::PreSimulation, preSim);
    // Nothing is running to wait for, so the follow-up is called directly and ends the job as
    // Failed.
    if (!simulationStarted_) afterPreSim();
    return simulationStarted_;
}

void IndexStartJob::afterPreSim() {
    if (simulationStarted_) subJobEnded();
    // A pre-simulation that did not start ends the sequence as a stopped
    // one does: its tables would come from an older run's results.
    const bool stopped = program_.subJobStopped();
    if (stopped || !simulationStarted_ || aborted_) {
        state_.IndexSecondPass = false;
        return end(simulationStarted_ ? JobEnd::Aborted : JobEnd::Failed);
    }
    // The RA tables go into the sequence's copy, which its index step plays.
    const RaTables ra = buildRaTables(program_.results(), copy_.sim.IndexMaxBetCount);
    copy_.sim.IndexRaAdvantage = ra.advantage;
    copy_.sim.IndexRaVariance = ra.variance;
    openWindow();
}

void IndexStartJob::openWindow() {
    step_ = Step::IndexWindow;
    // When no window opened, the sequence goes on at once as if it had closed.
    if (!program_.openIndexWindow(copy_, state_.TargetStrategyNumber, state_.IndexSecondPass))
        afterIndexWindow();
}

void IndexStartJob::afterIndexWindow() {
    subJobEnded();
    const SimSetupRecord& sim = copy_.sim;
    const bool stopped = program_.subJobStopped();
    // IndexSecondPass being already set is what stops a third pass.
    if (!aborted_ && !state_.IndexSecondPass && on(sim.IndexMultiPass) && on(sim.IndexRaOn) && !stopped &&
        !on(sim.IndexCompDependent)) {
        // The second pass: a pre-simulation with the strategy just made, then
        // the index window again.
        state_.IndexSecondPass = true;
        copy_.seat.SeatPlayNumber[0] = static_cast<std::int16_t>(state_.TargetStrategyNumber);
        startPreSim();
        return;
    }
    if (state_.IndexSecondPass && on(sim.IndexMultiPass)) copy_.seat.SeatPlayNumber[0] = savedStrategy_;
    // Cleared before the job finishes, because start() and this method read the shared state to
    // decide whether a second pass is still due.
    state_.IndexSecondPass = false;
    finish();
}

// The "Auto Sim" plays the set-up as the user left it (not the RA tables
// nor the second pass's strategy of the sequence's copy) with the standard
// simulator and the strategy just made.
void IndexStartJob::finish() {
    if (aborted_) return end(JobEnd::Aborted);
    if (!on(kept_.sim.IndexAutoSim)) return end(JobEnd::Completed);
    SetupPair autoSim = kept_;
    autoSim.sim.SimulatorType = kStandardSimulator;
    autoSim.seat.SeatPlayNumber[0] = static_cast<std::int16_t>(state_.TargetStrategyNumber);
    step_ = Step::AutoSim;
    simulationStarted_ = program_.startSimulation(SimulationPass::AutoSim, autoSim);
    if (!simulationStarted_) afterAutoSim();
}

void IndexStartJob::afterAutoSim() {
    if (simulationStarted_) subJobEnded();
    // An Auto Sim that did not start is not counted as done, but the job still ends as Completed.
    end(JobEnd::Completed);
}

}  // namespace zb::run
