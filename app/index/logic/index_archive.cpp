// The index window's bookkeeping; see index_archive.h.
#include "app/index/logic/index_archive.h"

#include <exception>
#include <system_error>

#include "common/archive/run_archive.h"
#include "common/records/file_io.h"

namespace zb::index {

namespace {

// Marks which table sets of a strategy are in use, and moves a finished run's report into the
// numbered archive. Archiving goes in a fixed order: take the next number, rename the report, save
// the settings, write the log record. Before the rename a failure ends the work with nothing
// archived; after it a failure is added to the problems and the report normally stays. The caller
// reads both the number and the problems, as both can be filled at once.
constexpr std::int16_t kInUse = 2;
constexpr std::int16_t kInUseLast = 3;
constexpr std::int16_t kUnused = 4;

// Covers tables 0 to 5 only; table 6 is left to the caller, which marks it for sets 1 to 3 alone.
void setRow(PlayStrategyRecord& s, int set, std::int16_t code) {
    for (int table = 0; table <= 5; ++table) s.tableSetMode(set, table) = code;
}

}  // namespace

void resetTableStatus(PlayStrategyRecord& s, const TableSetOptions& o) {
    // Every cell is first set to unused, because the options below only ever switch cells on. With
    // sdAndShoe alone, sets 0 and 1 end with 2 in tables 0 to 5, cell (1, 6) holds 3 and the rest
    // stay 4.
    for (int set = 0; set <= 6; ++set)
        for (int table = 0; table <= 6; ++table) s.tableSetMode(set, table) = kUnused;
    if (o.addDas) {
        s.tableSetMode(4, 4) = kInUse;
        if (o.sdAndShoe) s.tableSetMode(5, 4) = kInUse;
    }
    setRow(s, 0, kInUse);
    if (o.sdAndShoe) {
        setRow(s, 1, kInUse);
        s.tableSetMode(1, 6) = kInUseLast;
    }
    if (o.s17AndH17) {
        setRow(s, 2, kInUse);
        s.tableSetMode(2, 6) = kInUseLast;
    }
    if (o.sdAndShoe && o.s17AndH17) {
        setRow(s, 3, kInUse);
        s.tableSetMode(3, 6) = kInUseLast;
    }
    if (o.addEnh) setRow(s, 6, kInUse);
}

std::int16_t tableStatus(const PlayStrategyRecord& strategy, int set, int table) {
    // The eight sets of a table lie side by side, so set 3 of table 6 is entry 3 + 48 = 51.
    return strategy.TableSetModes.at(static_cast<std::size_t>(set + 8 * table));
}

ArchiveLogRecord indexReportLogRecord(const std::string& seatSetupName, std::time_t when, bool stopped) {
    ArchiveLogRecord r;
    // Cut to 50 and then padded to 60, so the field has a fixed width and ends in at least ten
    // spaces.
    std::string name = seatSetupName.substr(0, 50);
    name.resize(60, ' ');
    r.ArchiveName = name;
    r.ArchiveName2 = std::string(40, ' ');
    r.ArchiveDate = oleDateFromTime(when);
    r.ArchiveRounds = 0;
    r.ArchiveKind = "X";
    std::string notes = stopped ? kStoppedNote : "";
    notes.resize(80, ' ');
    r.ArchiveNotes = notes;
    r.ArchiveFlag = 0;
    return r;
}

ArchiveOutcome archiveIndexReport(const std::filesystem::path& dataFolder, std::int32_t& lastArchiveNumber,
                                  const std::string& seatSetupName, const std::function<void()>& saveSettings,
                                  std::time_t when, bool stopped) {
    ArchiveOutcome out;
    const std::int32_t n = nextArchiveNumber(dataFolder, lastArchiveNumber);
    // The counter moves before anything can fail, so it stays at n even when the outcome's number
    // is 0.
    lastArchiveNumber = n;
    const std::filesystem::path from = dataFilePath(dataFolder, kReportFileName);
    const std::filesystem::path to = dataFolder / reportFileName(n);
    std::error_code ec;
    if (!std::filesystem::exists(from, ec)) {
        // The run's report is written as its rows finish: none was written yet.
        try {
            writeFileAtomic(from, {});
        } catch (const std::exception& e) {
            out.problems.push_back(std::string("The index report could not be made: ") + e.what());
            return out;
        }
    }
    std::filesystem::rename(from, to, ec);
    if (ec) {
        out.problems.push_back("The index report was not archived as " + reportFileName(n) + " (" + ec.message() +
                               "); it stays in " + from.filename().string() + ".");
        return out;
    }
    out.number = n;
    try {
        // A failure here does not stop the log record from being written below.
        saveSettings();
    } catch (const std::exception& e) {
        out.problems.push_back(std::string("The settings were not saved (") + e.what() +
                               "): the last archive number " + std::to_string(n) + " was not written.");
    }
    try {
        writeArchiveLog(dataFolder, n, indexReportLogRecord(seatSetupName, when, stopped));
    } catch (const std::exception& e) {
        // An empty report without its record holds nothing and would only be
        // kept aside as unreadable at the next start: it goes, unarchived.
        std::error_code size;
        // Removed only if the size was really read as zero; if the removal fails too, the message
        // below tells that the report is kept.
        if (std::filesystem::file_size(to, size) == 0 && !size && std::filesystem::remove(to, size)) {
            out.number = 0;
            out.problems.push_back("The index report, which held no rows, was not archived: the archive index " +
                                   std::string(ArchiveLogRecord::kFileName) + " could not be written (" +
                                   e.what() + ").");
            return out;
        }
        out.problems.push_back("The archive index " + std::string(ArchiveLogRecord::kFileName) +
                               " was not written for " + reportFileName(n) + " (" + e.what() +
                               "): the report is kept, and is listed again at the next start.");
    }
    return out;
}

}  // namespace zb::index
