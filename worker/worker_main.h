// WorkerMain: the worker program's one job, from its command line to its
// exit status.
//
// In order: the command line (command_line.h); the data folder
// (data_folder.h), which must exist; the status file "temp<i>.rep", opened
// (created when missing) and kept open until the process ends; the channel
// from the master on standard input (master_channel.h); the settings record
// (the run's own copy when ZB_RUN_SETTINGS names one, common/run/run_inputs.h,
// whose strategies folder must exist and is where the job reads its strategies;
// else "zuvuziraQm.dat" for a worker number of 0 or less, or "zuvuzira.dat");
// the set-up pair ("zzzztempIx" for an index job, else the settings' current
// set-up); the idle priority when the settings ask for it; then the job:
//   - the Quillam-job flag set: a batch share (quillam_job.h), its progress
//     told to the master on standard output,
//   - the index-job flag set: an index column,
//   - otherwise a simulation share: a cleared results block and the run
//     driver, with the worker's own temporary pair and partial results.
// Every failure is written to the error output, naming what failed.
//
// Environment read: ZB_DATA_DIR (the data folder, data_folder.h);
// ZB_RUN_SETTINGS (the run's own settings file in it, run_inputs.h);
// ZB_ENGINE_TEST_SEED, a test seam only: seeds the engine so that tests can
// repeat a worker's run exactly.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/run/worker_protocol.h"

namespace zb {

// Exit statuses of the worker program.
inline constexpr int kWorkerDone = 0;             // the share was played, or stopped on request
inline constexpr int kWorkerRunFailed = 1;        // the run failed (message on the error output)
inline constexpr int kWorkerCannotStart = 2;      // command line, data folder, settings or set-up
inline constexpr int kWorkerSavesFailed = 4;      // its results file does not hold its last results
inline constexpr int kWorkerNoRoom = protocol::kExitNoRoom;  // the same: the data folder has no room left

// The engine seed ZB_ENGINE_TEST_SEED asks for (a whole decimal number);
// nothing when it is not set or not such a number.
std::optional<std::uint64_t> engineTestSeed();

// Runs the worker with its arguments (without the program name), its
// standard input as the channel from its master, its standard output as the
// channel to it (-1: none) and `errors` for messages.
int WorkerMain(const std::vector<std::string>& arguments, int masterInput, std::ostream& errors,
               int masterOutput = -1);

}  // namespace zb
