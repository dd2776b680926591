// The index step of a launch; see index_step.h.
#include "app/index/logic/index_step.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <system_error>

#include "app/index/logic/index_archive.h"
#include "app/index/logic/index_grids.h"
#include "app/index/logic/multi_index.h"
#include "app/run/logic/index_launch.h"
#include "app/run/logic/worker_master.h"
#include "common/archive/run_archive.h"
#include "common/index_db/index_db.h"
#include "common/records/file_io.h"
#include "common/records/index_report_record.h"
#include "common/records/setup_pair.h"
#include "common/services/messages.h"
#include "common/services/settings_service.h"
#include "engine/class/zbg_interface.h"

namespace zb::index {

namespace mi = zb::multiindex;

namespace {

constexpr const char* kNoWorkers = "No worker can be started in this build; no index was computed.";
constexpr int kMostColumns = 23;
// A stopped run's end, as its window says it.
constexpr const char* kAbortedWords = "Aborted.";

bool on(std::int16_t flag) {
    return flag != 0;
}

}  // namespace

IndexStepJob::IndexStepJob(IndexStepInputs inputs) : inputs_(std::move(inputs)) {
    if (!inputs_.clock) inputs_.clock = &steadyClock_;
    genSim_ = inputs_.sim;
}

IndexStepJob::~IndexStepJob() {
    // The run held goes before the clock it may read.
    cdRun_.reset();
    generation_.reset();
}

void IndexStepJob::listenToCdRun(CdRunListener* listener) {
    cdListener_ = listener;
    if (cdRun_) cdRun_->setListener(listener);
}

void IndexStepJob::listenToGeneration(mi::GenerationListener* listener) {
    generationListener_ = listener;
}

void IndexStepJob::GenerationRelay::stageStarted(const mi::Stage& stage, const SimSetupRecord& stageSim,
                                                 bool withInsurance) {
    if (step_.generationListener_) step_.generationListener_->stageStarted(stage, stageSim, withInsurance);
}

void IndexStepJob::GenerationRelay::gridChanged() {
    if (step_.generationListener_) step_.generationListener_->gridChanged();
}

void IndexStepJob::GenerationRelay::stageEnded() {
    if (step_.generationListener_) step_.generationListener_->stageEnded();
}

void IndexStepJob::GenerationRelay::say(const std::string& message) {
    step_.runSaid(message);
}

void IndexStepJob::GenerationRelay::jobProgress(const run::JobProgress& progress) {
    if (step_.generationListener_) step_.generationListener_->jobProgress(progress);
}

void IndexStepJob::GenerationRelay::jobEnded(run::JobEnd end, const std::string& message) {
    if (step_.generationListener_) step_.generationListener_->jobEnded(end, message);
    step_.heldRunEnded();
}

PlayStrategyRecord& IndexStepJob::strategy() {
    return generation_ ? generation_->strategy() : strategy_;
}

PlayStrategyExtension& IndexStepJob::extension() {
    return generation_ ? generation_->extension() : extension_;
}

void IndexStepJob::say(const std::string& message, bool secondRoutine) {
    if (holding_ > 0)
        heldWords_.push_back({message, secondRoutine, false});
    else if (inputs_.say)
        inputs_.say(message, secondRoutine);
}

void IndexStepJob::runSaid(const std::string& message) {
    if (holding_ > 0)
        heldWords_.push_back({message, false, true});
    else if (generationListener_)
        generationListener_->say(message);
}

template <class Call>
void IndexStepJob::holdingWords(Call&& call) {
    // The outermost call also gathers what the program's services say
    // meanwhile (a failed save of the settings), and puts back the
    // gathering it found once it returns, however it returns.
    struct Hold {
        IndexStepJob& step;
        std::vector<std::string>* before = nullptr;
        ~Hold() {
            if (--step.holding_ == 0 && step.inputs_.messages) step.inputs_.messages->gatherInto(before);
        }
    };
    {
        std::vector<std::string>* before = nullptr;
        if (holding_ == 0 && inputs_.messages) before = inputs_.messages->gatherInto(&gathered_);
        ++holding_;
        const Hold hold{*this, before};
        call();
    }
    // Words the end took into its box are gone; any others go out now.
    if (holding_ == 0) passHeldWordsOn();
}

void IndexStepJob::passHeldWordsOn() {
    std::vector<HeldWord> words;
    words.swap(heldWords_);
    std::vector<std::string> gathered;
    gathered.swap(gathered_);
    for (const HeldWord& word : words) {
        if (word.ofTheRun)
            runSaid(word.text);
        else
            say(word.text, word.secondRoutine);
    }
    for (const std::string& text : gathered)
        inputs_.messages->ShowMessage(text);
}

void IndexStepJob::refuse(const std::string& message, bool secondRoutine) {
    outcome_.refused = true;
    say(message, secondRoutine);
}

void IndexStepJob::start() {
    if (started_ || ended_) return;
    started_ = true;
    holdingWords([this] {
        if (inputs_.inProcess)
            startInProcess();
        else
            startGeneration();
    });
}

void IndexStepJob::startInProcess() {
    const std::filesystem::path& data = inputs_.dataFolder;
    std::error_code ec;
    std::filesystem::remove(dataFilePath(data, kReportFileName), ec);  // an old report goes
    // A refusal here is said with the end, as a failed run's is.
    const auto refused = [this](const std::string& message) {
        outcome_.refused = true;
        finish(run::JobEnd::Failed, message, true);
    };
    // The strategy counts tens as nothing: every row is then "always" or "never".
    bool tensUncounted = false;
    try {
        const PlayStrategyRecord strategy =
            LoadPlayerRecord(data, playerFileNumberOf(inputs_.seat.SeatPlayNumber[0]), IfMissing::ReadZeros);
        tensUncounted = strategy.CardValues[10] == 0;
    } catch (const std::exception& e) {
        return refused(e.what());
    }
    EngineObject* object = nullptr;
    try {
        if (inputs_.indexEngine) object = &inputs_.indexEngine();
    } catch (const std::exception& e) {
        return refused(e.what());
    }
    if (!object || !object->engine || !object->index)
        return refused(std::string("The index engine ") + kIndexEngineBuild + " is not available.");
    CdJobInputs run;
    run.engine = object;
    run.sim = inputs_.sim;
    run.seat = inputs_.seat;
    run.tensUncounted = tensUncounted;
    run.dataFolder = data;
    run.reportFile = dataFilePath(data, kReportFileName);
    run.setupName = inputs_.setupName;
    run.compDependent = inputs_.sim.IndexCompDependent;
    run.rows = cdListGrid(inputs_.sim).rows();
    run.clock = inputs_.clock;
    cdRun_ = std::make_shared<CdRunJob>();
    cdRun_->setListener(cdListener_);
    cdRun_->start(std::move(run));
}

void IndexStepJob::startGeneration() {
    const std::filesystem::path& data = inputs_.dataFolder;
    for (int i = 1; i <= kMostColumns; ++i) {
        std::error_code ec;
        std::filesystem::remove(data / mi::workerReportName(i), ec);
    }
    // Workers of an earlier run of this program that outlived it end here;
    // no other process is touched.
    cleanUpAfterEarlierRun(data, inputs_.programFolder / kWorkerProgramName);
    std::unique_ptr<indexdb::IndexDatabase> db;
    std::string dbProblem;
    try {
        const indexdb::PrepareOutcome prepared = indexdb::prepareAtLoad(data);
        if (prepared.open.renamedAside)
            say("The index database was not readable and has been moved to " +
                prepared.open.renamedAside->string() + "; a new one is used.");
        db = std::make_unique<indexdb::IndexDatabase>(data / indexdb::kFileName);
    } catch (const indexdb::IndexDbError& e) {
        // Says which: a file kept where it is (no room, held by another
        // program, a read-only folder) or one that could not be opened.
        dbProblem = e.what();
    } catch (const std::exception& e) {
        dbProblem = std::string("The index database could not be opened: ") + e.what();
    }
    const std::filesystem::path report = dataFilePath(data, kReportFileName);
    {
        std::error_code ec;
        std::filesystem::remove(report, ec);
    }
    // A start refused from here on is no stop: its report is archived as a
    // complete one, as the window's close always did.
    const auto endRefused = [this] { finish(run::JobEnd::Failed, {}, false); };
    try {
        writeIndexReportFile(report, {});
    } catch (const std::exception& e) {
        refuse(e.what());
        return endRefused();
    }
    const SimSetupRecord& sim = inputs_.sim;
    // The shoe and the start card, as the launch checks them.
    if (auto refusal = run::checkIndexLaunch(sim.ShoeContents, sim.DecksChar, sim.ShufflePointCards,
                                             sim.IndexStartCard)) {
        refuse(refusal->message, refusal->secondRoutine);
        outcome_.closeWindow = !refusal->secondRoutine;
        return endRefused();
    }
    // The set-up pair as saved; the stages change a copy of it.
    genSim_ = sim;
    if (!inputs_.setupName.empty() && setupPairExists(data, inputs_.setupName)) {
        try {
            genSim_ = loadSetupPair(data, inputs_.setupName).sim;
        } catch (const std::exception& e) {
            say(e.what());
        }
    }
    const bool strategyPrepared = prepareStrategy();
    outcome_.strategyRead = true;
    if (!strategyPrepared) {
        outcome_.refused = true;
        return endRefused();
    }
    if (!db) {
        refuse(dbProblem);
        return endRefused();
    }
    if (!inputs_.workers || !inputs_.settings) {
        refuse(kNoWorkers);
        return endRefused();
    }
    const bool holeCarding = on(sim.HoleCardingOn);
    mi::StageOptions options;
    options.addDas = on(genSim_.IndexSets[2]);
    options.s17AndH17 = on(genSim_.IndexSets[0]);
    options.holeCarding = holeCarding;
    options.nextCarding = on(sim.NextCardingOn);
    options.dasChar = genSim_.DasChar;
    options.h17Char = genSim_.H17Char;
    mi::GenerationSetup generation;
    generation.dataFolder = data;
    generation.genSim = genSim_;
    generation.seat = inputs_.seat;
    generation.plan = mi::stagePlan(options);
    generation.lastColumn = holeCarding ? 22 : 9;
    generation.holeCarding = holeCarding;
    generation.nextCarding = options.nextCarding;
    generation.earlySurrender = strategy_.EarlySurrender != 0;
    generation.modifiedDeck = on(genSim_.BonusFlags[23]);
    generation.startDecks = sim.DecksChar;
    generation.createStrategy = createStrategy_;
    generation.newStrategyNumber = inputs_.newStrategyNumber;
    generation.strategy = strategy_;
    generation.extension = extension_;
    generation.firstPassOnly = on(genSim_.IndexMultiPass) && on(genSim_.IndexRaOn) && !inputs_.secondPass;
    generation.seriesRun = inputs_.seriesRun;
    generation.pollSeconds = inputs_.pollSeconds;
    generation.report = report;
    generation_ = std::make_shared<mi::IndexGeneration>(std::move(generation), std::move(db),
                                                        *inputs_.settings, *inputs_.clock, *inputs_.workers);
    generation_->setListener(&relay_);
    generation_->start();
}

bool IndexStepJob::prepareStrategy() {
    const std::filesystem::path& data = inputs_.dataFolder;
    try {
        readPlayStrategy(data, playerFileNumberOf(inputs_.seat.SeatPlayNumber[0]), strategy_, extension_,
                         IfMissing::ReadZeros);
    } catch (const std::exception& e) {
        say(e.what());
        return false;
    }
    createStrategy_ = on(genSim_.IndexCreateStrategy) && inputs_.newStrategyNumber > 0;
    if (!createStrategy_) return true;
    strategy_.StrategyName = genSim_.IndexNewStrategyName.substr(0, 30);
    TableSetOptions sets;
    sets.addDas = on(genSim_.IndexSets[2]);
    sets.s17AndH17 = on(genSim_.IndexSets[0]);
    resetTableStatus(strategy_, sets);
    try {
        if (on(genSim_.IndexEraseOld)) {
            // The index tables of the plain strategies replace the old ones.
            PlayStrategyRecord plain;
            PlayStrategyExtension plainExt;
            readPlayStrategy(data, 5, plain, plainExt, IfMissing::ReadZeros);
            strategy_.IndexCells = plain.IndexCells;
            if (plain.DoubleExposure != 0) {
                PlayStrategyRecord wide;
                readPlayStrategy(data, 99, wide, plainExt, IfMissing::ReadZeros);
                extension_.ExtensionCells = plainExt.ExtensionCells;
            }
        }
        if (on(genSim_.IndexMultiParam)) mi::prepareKeyCardStrategy(strategy_, genSim_.IndexMpValue);
        mi::saveCreatedStrategy(data, inputs_.newStrategyNumber, strategy_, extension_);
    } catch (const std::exception& e) {
        say(e.what());
        return false;
    }
    return true;
}

void IndexStepJob::tick() {
    if (!running()) return;
    holdingWords([this] {
        if (cdRun_) cdRun_->tick();
        if (generation_) generation_->tick();
        heldRunEnded();
    });
}

void IndexStepJob::abort() {
    if (ended_) return;
    holdingWords([this] {
        if (!started_) {
            started_ = true;
            return finish(run::JobEnd::Aborted, {}, true);
        }
        if (cdRun_) cdRun_->abort();
        if (generation_) generation_->abort();
        heldRunEnded();
    });
}

void IndexStepJob::fail() {
    if (ended_) return;
    // The run it holds fails with it and tells its window; the step's end
    // (the report archived, the engine reset) follows as at any end.
    holdingWords([this] {
        if (cdRun_) cdRun_->fail();
        if (generation_) generation_->fail();
        heldRunEnded();
        if (!ended_) {
            started_ = true;
            finish(run::JobEnd::Failed, {}, true);
        }
    });
}

void IndexStepJob::heldRunEnded() {
    if (ended_) return;
    if (cdRun_ && cdRun_->ended()) {
        const CdRunOutcome& run = cdRun_->outcome();
        const run::JobEnd end = run.end == CdRunEnd::Finished  ? run::JobEnd::Completed
                                : run.end == CdRunEnd::Aborted ? run::JobEnd::Aborted
                                                               : run::JobEnd::Failed;
        finish(end, run.message, run.end != CdRunEnd::Finished);
    } else if (generation_ && generation_->ended()) {
        outcome_.endedAfterOneStage = generation_->endedAfterOneStage();
        const run::JobEnd end = generation_->endedAs();
        finish(end, generation_->endMessage(), end != run::JobEnd::Completed);
    }
}

void IndexStepJob::finish(run::JobEnd end, const std::string& message, bool stopped) {
    ended_ = true;
    outcome_.end = end;
    outcome_.message = message;
    outcome_.stopped = stopped;
    // The index engine's running-count adjustment goes back to none.
    if (inputs_.indexEngine) {
        try {
            EngineObject& object = inputs_.indexEngine();
            if (object.engine) object.engine->put_IRCAdjust(0);
        } catch (const std::exception&) {
            // No engine was loaded: nothing to reset.
        }
    }
    const std::filesystem::path& data = inputs_.dataFolder;
    outcome_.report = dataFilePath(data, kReportFileName);
    // Stopped by the program's end before its first row: nothing to archive.
    std::error_code unread;
    const bool noRow = std::filesystem::file_size(outcome_.report, unread) == 0 || unread;
    std::vector<std::string> problems;
    if (programEnding_ && noRow) {
        std::error_code ignored;
        std::filesystem::remove(outcome_.report, ignored);
    } else {
        problems = archiveReport(stopped);
    }
    mi::removeGenerationFiles(data);
    // A generation the program's end stopped before its first row leaves
    // nothing else behind: its pair stays as the mark by which the next start
    // names the run it interrupted (and removes the pair).
    if (programEnding_ && noRow) {
        using mi::kStageSetupName;
        try {
            saveSetupPair(data, kStageSetupName, SetupPair{inputs_.sim, inputs_.seat});
        } catch (const std::exception&) {
            // No room for the mark: the run goes unnamed, as one killed at its start.
        }
    }
    // The end's one box: the run's own end words, what was said on the way
    // to the end (a refusal, a file the run could not write), and what the
    // program's services and the archive could not write. With nothing to
    // tell but the run's own end, the window says that end as it always has.
    std::vector<std::string> held;
    for (const HeldWord& word : heldWords_)
        held.push_back(word.text);
    const bool secondRoutine = heldWords_.size() == 1 && heldWords_.front().secondRoutine;
    heldWords_.clear();
    problems.insert(problems.begin(), gathered_.begin(), gathered_.end());
    gathered_.clear();
    if (!held.empty() || !problems.empty()) {
        std::vector<std::string> words;
        if (!message.empty())
            words.push_back(message);
        else if (end == run::JobEnd::Aborted)
            words.push_back(kAbortedWords);
        else if (end == run::JobEnd::Completed && generation_ && !outcome_.endedAfterOneStage)
            words.push_back(kDoneWords);
        words.insert(words.end(), held.begin(), held.end());
        words.insert(words.end(), problems.begin(), problems.end());
        std::string box;
        std::vector<std::string> told;
        for (const std::string& word : words) {
            if (word.empty() || std::find(told.begin(), told.end(), word) != told.end()) continue;
            told.push_back(word);
            box += (box.empty() ? "" : "\n\n") + word;
        }
        outcome_.endSaid = true;
        if (inputs_.say && !box.empty()) inputs_.say(box, secondRoutine && problems.empty());
    }
    if (listener_) listener_->stepEnded(outcome_);
}

std::vector<std::string> IndexStepJob::archiveReport(bool stopped) {
    if (!inputs_.settings) return {};
    const std::filesystem::path& data = inputs_.dataFolder;
    SettingsService& settings = *inputs_.settings;
    // A save of the settings that fails says so here, in the end's box.
    std::vector<std::string> said;
    std::vector<std::string>* gathering = inputs_.messages ? inputs_.messages->gatherInto(&said) : nullptr;
    std::int32_t last = settings.Settings.LastArchiveNumber;
    const auto keep = [&settings, &last] {
        settings.update([last](SettingsRecord& s) { s.LastArchiveNumber = last; });
    };
    ArchiveOutcome archived;
    try {
        archived = archiveIndexReport(data, last, inputs_.seat.SetupName, keep, std::time(nullptr), stopped);
        if (settings.Settings.LastArchiveNumber != last) keep();
    } catch (...) {
        if (inputs_.messages) inputs_.messages->gatherInto(gathering);
        throw;
    }
    if (inputs_.messages) inputs_.messages->gatherInto(gathering);
    outcome_.archivedAs = archived.number;
    if (archived.number > 0 && !std::filesystem::exists(outcome_.report))
        outcome_.report = data / reportFileName(archived.number);
    said.insert(said.end(), archived.problems.begin(), archived.problems.end());
    return said;
}

}  // namespace zb::index
