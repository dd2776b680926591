// WorkerMain; see worker_main.h.
#include "worker/worker_main.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <variant>

#include "common/records/file_io.h"
#include "common/records/settings_record.h"
#include "common/records/setup_pair.h"
#include "common/results/results_block.h"
#include "common/run/process_priority.h"
#include "common/run/run_clock.h"
#include "common/run/run_control.h"
#include "common/run/run_driver.h"
#include "common/run/run_inputs.h"
#include "platform/engine_loader.h"
#include "worker/command_line.h"
#include "worker/data_folder.h"
#include "worker/index_job.h"
#include "worker/master_channel.h"
#include "worker/quillam_job.h"

namespace zb {
namespace fs = std::filesystem;

namespace {

// An index job loads the set-up of this fixed name, not the one the settings record names.
constexpr const char* kIndexJobSetup = kIndexStageSetupName;

// Plays a simulation share through RunDriver and turns its result into the worker's exit status.
// The channel and the driver are given the same control, which is how a line from the master
// reaches the run. The clock and the channel are declared before the driver because its callbacks
// and clock pointer refer to them and they must outlive it.
int simulationJob(int instance, std::int32_t target, const fs::path& dataFolder, const fs::path& strategyFolder,
                  const SettingsRecord& settings, const SetupPair& current, int masterInput,
                  int masterOutput, std::ostream& errors, const std::string& who) {
    // The harvest starts from a cleared block.
    ResultsBlock block;
    block.clear();
    RunControl control;
    control.setMillionsTarget(target);
    MasterChannel channel(masterInput, masterOutput, control);
    SteadyRunClock clock;

    RunProcess process;
    process.dataFolder = dataFolder;
    process.instance = instance;
    process.multiProcessRun = true;
    // The return type is written out because the lambda would otherwise deduce a value and try to
    // copy the engine.
    process.engines = [](const std::string& build) -> EngineObject& { return platform::engineByName(build); };
    process.clock = &clock;
    // This is how the master's lines get in during play: the poll takes what has arrived without
    // waiting, and a master that is gone marks the run aborted.
    process.yield = [&channel] { channel.poll(); };
    process.engineMessage = [&](const std::string& text) { errors << who << text << std::endl; };
    process.checkArithmetic = true;
    process.engineSeed = engineTestSeed();

    RunDriver driver(std::move(process), control, block);
    // Must be set before RunSimulation. The channel needs the number of the chunk in play to
    // answer a target lowered below it: "millions 1" during chunk 2 is answered "target 2".
    driver.onChunkStart = [&channel](int chunk) { channel.chunkStarting(chunk); };
    RunSettings run{trimRight(settings.CurrentSetupName), settings.ThreadsSetting,
                    settings.GetOptionFlag(OptionFlag::KeepHandLog) != 0};
    run.strategyFolder = strategyFolder;
    const RunResult result = driver.RunSimulation(run, current);
    // Only a failed run gives an error status; any other end falls through to kWorkerDone. Lack of
    // room is tested first, so it wins when savesFailed is set as well.
    if (result.end == RunEnd::Failed) {
        errors << who << result.message << std::endl;
        if (result.noRoom) return kWorkerNoRoom;
        return result.savesFailed ? kWorkerSavesFailed : kWorkerRunFailed;
    }
    return kWorkerDone;
}

}  // namespace

std::optional<std::uint64_t> engineTestSeed() {
    const char* text = std::getenv("ZB_ENGINE_TEST_SEED");
    // Empty text is turned away here because strtoull would return 0 for it and leave end at the
    // terminator, which would pass as a seed of 0.
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    const unsigned long long seed = std::strtoull(text, &end, 10);
    // The whole text must be a number: "77" gives 77, "77x" gives no seed.
    if (*end != '\0') return std::nullopt;
    return seed;
}

// A start check that fails tells its reason on errors and returns kWorkerCannotStart, so the job
// begins only once the folder, status file, settings and set-up are in place. The try block takes
// in the job too: a standard exception that leaves it also ends as kWorkerCannotStart.
int WorkerMain(const std::vector<std::string>& arguments, int masterInput, std::ostream& errors,
               int masterOutput) {
    // Declared outside the try block so that the handler can use it; it gains the worker's number
    // once the command line is parsed.
    std::string who = "zbmultia: ";
    try {
        // 1. The command line.
        if (arguments.size() != 1) {
            errors << who
                   << "expects one argument, \"<worker>,<share>\", \"-<worker>,<share>\" or \"<worker>\"."
                   << std::endl;
            return kWorkerCannotStart;
        }
        const auto parsed = parseWorkerCommandLine(arguments[0]);
        if (const auto* why = std::get_if<std::string>(&parsed)) {
            errors << who << *why << std::endl;
            return kWorkerCannotStart;
        }
        const WorkerCommandLine line = std::get<WorkerCommandLine>(parsed);
        const int instance = line.workerNumber;
        who = "zbmultia " + std::to_string(instance) + ": ";

        // 2. The data folder, which the worker never creates.
        const auto folder = workerDataFolder();
        if (const auto* why = std::get_if<std::string>(&folder)) {
            errors << who << *why << std::endl;
            return kWorkerCannotStart;
        }
        const fs::path dataFolder = std::get<fs::path>(folder);

        // 4. The status file, kept open until the process ends.
        const fs::path status = dataFilePath(dataFolder, "temp" + std::to_string(instance) + ".rep");
        // Without O_TRUNC, what an earlier status file holds stays in it. O_CLOEXEC keeps the
        // descriptor from a program started by exec.
        const int statusFile = ::open(status.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (statusFile < 0) {
            errors << who << "the status file " << status.string() << " cannot be opened." << std::endl;
            return kWorkerCannotStart;
        }

        // 7. The settings record, as the main program saved it: the run's own
        //    copy when the master names one, so that what the user does in
        //    the program while the workers start reaches none of them.
        const auto runSettings = runSettingsNamedBy(std::getenv(kRunSettingsVariable));
        // Three outcomes: a refusal ends the worker, a name selects the run's own copy, and
        // anything else falls back to the settings file that follows from the command line.
        if (const auto* refused = std::get_if<RunSettingsRefused>(&runSettings)) {
            errors << who << refused->message << std::endl;
            return kWorkerCannotStart;
        }
        const auto* runCopy = std::get_if<std::string>(&runSettings);
        const std::string settingsName = runCopy ? *runCopy : workerSettingsFileName(line);
        // The name on disk may differ in letter case, so the path found is used from here on, also
        // to derive the strategies folder.
        const auto settingsFile = findFileNoCase(dataFolder, settingsName);
        if (!settingsFile) {
            errors << who << (runCopy ? "the run's settings file " : "the settings file ")
                   << (dataFolder / settingsName).string() << " was not found." << std::endl;
            return kWorkerCannotStart;
        }
        const SettingsRecord settings = readSettingsFile(*settingsFile);
        //    With the run's copy, its own strategies, as they were when the
        //    run started (a batch: at its Go); an index stage's column reads
        //    the data folder's.
        fs::path strategyFolder;
        if (runCopy && settings.WorkerIndexJob == 0) {
            strategyFolder = runStrategiesOf(dataFolder, settingsFile->filename().string());
            // The overload with an error code returns false instead of throwing, so a path that
            // cannot be examined gets the message below rather than the general handler's.
            std::error_code ec;
            if (!fs::is_directory(strategyFolder, ec)) {
                errors << who << "the run's strategies folder " << strategyFolder.string() << " was not found."
                       << std::endl;
                return kWorkerCannotStart;
            }
        }

        // 8. The set-up pair.
        const bool quillamJob = settings.WorkerQuillamJob != 0;
        const bool indexJob = settings.WorkerIndexJob != 0;
        const std::string setupName =
            indexJob ? std::string(kIndexJobSetup) : trimRight(settings.CurrentSetupName);
        // True for an empty name as well as for one of blanks only.
        if (setupName.find_first_not_of(' ') == std::string::npos) {
            errors << who << "the settings file " << settingsFile->string()
                   << " names no current set-up: open a configuration and start the run again." << std::endl;
            return kWorkerCannotStart;
        }
        const SetupPair current = loadSetupPair(dataFolder, setupName);

        // 9. The idle priority, before the job's first engine call.
        if (settings.LowPriority != 0) SetPriority(kIdlePriorityClass);

        // 10. The job.
        if (quillamJob)
            return zb::quillamJob(instance, line.millionsTarget, dataFolder, strategyFolder, settings, current,
                                  masterInput, std::cout, errors, who);
        if (indexJob) return zb::indexJob(instance, dataFolder, current, masterInput, errors, who);
        // The job when neither flag is set, and the only one given masterOutput; the quillam job
        // above writes its progress to std::cout.
        return simulationJob(instance, line.millionsTarget, dataFolder, strategyFolder, settings, current,
                             masterInput, masterOutput, errors, who);
    } catch (const std::exception& e) {
        errors << who << e.what() << std::endl;
        return kWorkerCannotStart;
    }
}

}  // namespace zb
