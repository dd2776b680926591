// The index window's bookkeeping: the table-status matrix of a strategy
// rebuilt from the table-set options, and the archive of a run's report
// ("sl<N>.REP" with its "ARC.LOG" record of kind "X").
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/archive/archive_log_record.h"
#include "common/records/play_strategy_record.h"

namespace zb::index {

inline constexpr const char* kReportFileName = "temp.rep";
// The archive entry's note of a generation stopped before its end (the
// archive tree shows it after the entry's date and name).
inline constexpr const char* kStoppedNote = "Stopped before the end: incomplete";

// The four table-set options, by their set-up captions.
struct TableSetOptions {
    bool addDas = false;      // "Add DAS"
    bool sdAndShoe = false;   // "SD && Shoe"
    bool s17AndH17 = false;   // "S17 && H17"
    bool addEnh = false;      // "Add ENH"
};

// Rebuilds the status of table sets 0 to 6 (set 7 is left alone).
void resetTableStatus(PlayStrategyRecord& strategy, const TableSetOptions& options);
// The status of (set, table), sets 0 to 7, tables 0 to 6.
std::int16_t tableStatus(const PlayStrategyRecord& strategy, int set, int table);

// The archive record of an index report; a stopped generation's carries
// kStoppedNote in its notes.
ArchiveLogRecord indexReportLogRecord(const std::string& seatSetupName, std::time_t when,
                                      bool stopped = false);

// Stores the run's report file as the next free archive number. The counter
// takes the number; `saveSettings` keeps it (throws on failure). Each
// failure is told through the list of problems, naming what was not
// written; when the report cannot be renamed it stays under its own name.
struct ArchiveOutcome {
    int number = 0;        // 0 when nothing was archived
    std::vector<std::string> problems;
};
ArchiveOutcome archiveIndexReport(const std::filesystem::path& dataFolder, std::int32_t& lastArchiveNumber,
                                  const std::string& seatSetupName, const std::function<void()>& saveSettings,
                                  std::time_t when, bool stopped = false);

}  // namespace zb::index
