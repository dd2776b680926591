// The worker's batch job: one share of one batch item, played chunk by
// chunk on the batch engine library the set-up needs, the batch tables of
// every chunk added into single-precision sums, and the sums written at the
// end as records 1 to 4 of "xxx<i>.SZZ" in the data folder.
//
// The job's engine is set up with CBI, FindBot and Mass 0, MultiNum the
// worker's number, then Init and NewSim on the set-up; QLMTop 5 (a chunk is
// 5,000,000 rounds). It stops after `target` chunks (no limit when the target
// is 0 or less; "millions N" from the master changes it between chunks),
// after 1,000,000 chunks, or on "abort". After each chunk it sleeps a share
// of the chunk's time (1 %, then 27 % more with the threads setting 2, or
// 10 % more with 5), and after every fifth chunk it tells the master
// "sofar 111". An aborted job writes no file; the file is written aside and
// renamed into place.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/run/batch_item.h"
#include "common/records/byte_io.h"
#include "common/records/quillam_table_record.h"
#include "common/records/settings_record.h"
#include "common/records/setup_pair.h"

namespace zb {

class IZbG;

// The job's sums of the batch tables over its chunks, as the main program
// sums an item it plays itself.
using QuillamJobSums = BatchTableSums;

// The name of worker `instance`'s table file, "xxx<i>.SZZ".
std::string quillamJobFileName(int instance);

// Plays the job and returns the worker's exit status (worker_main.h).
// `masterInput` is the channel from the master, `progress` where the
// "chunk" line of every chunk begun and the "sofar" lines go to it, `errors` where failures are told.
// The strategies are read from `strategyFolder` (the batch's own copy of
// them), or from the data folder when it is empty.
int quillamJob(int instance, std::int32_t target, const std::filesystem::path& dataFolder,
               const std::filesystem::path& strategyFolder, const SettingsRecord& settings, const SetupPair& current,
               int masterInput, std::ostream& progress, std::ostream& errors, const std::string& who);

}  // namespace zb
