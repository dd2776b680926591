// The worker program's command line, as the main program writes it:
//   "i,n"   worker i plays a share of n (millions of rounds; Quillam jobs:
//           chunks), with the settings of "zuvuzira.dat"
//   "-i,n"  the same with the companion settings "zuvuziraQm.dat"
//   "i"     worker i computes an index column (no share)
// (A run's own copy of the settings, named by ZB_RUN_SETTINGS, is read in
// place of either file: worker_main.h.)
// Each field is a number with blanks around it allowed; a fraction is
// rounded to the nearest whole number, halves to even; the worker number
// must fit 16 bits and the share 32 bits. A field after the second is ignored. Anything else is refused
// with a message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace zb {

struct WorkerCommandLine {
    int workerNumber = 0;             // the absolute value of the first field
    std::int32_t millionsTarget = 0;  // the second field; 0 without one
    bool companionSettings = false;   // the first field was 0 or negative
};

// The parsed command line, or the message saying what is wrong with it.
std::variant<WorkerCommandLine, std::string> parseWorkerCommandLine(std::string_view text);

// The settings file the worker reads.
std::string workerSettingsFileName(const WorkerCommandLine& line);

}  // namespace zb
