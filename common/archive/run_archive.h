// The run archive: every finished run is kept as "sl<N>.SZP", a zip holding
// "temp.SZZ" (the results, the set-up pair and all seven seats' strategies),
// and record N of "ARC.LOG".
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "common/archive/archive_log_record.h"
#include "common/archive/archive_zip.h"
#include "common/records/byte_io.h"
#include "common/records/setup_pair.h"
#include "common/results/results_serializer.h"

namespace zb {

namespace archive {
constexpr std::size_t kSavedResultsSize = 375067;
constexpr std::size_t kTrailerOffset = 400000;
constexpr std::size_t kPayloadSize = 711608;
// A payload may be followed by the exact-counts trailer of its results.
constexpr std::size_t kPayloadMaxSize = kPayloadSize + kExactCountsTrailerBytes;
constexpr std::size_t kSeatSetupSize = 10400;
constexpr std::size_t kSimSetupSize = 17564;
constexpr std::size_t kBetRecordSize = 23512;
constexpr std::size_t kPlayRecordSize = 17008;
constexpr std::size_t kSeatStride = kBetRecordSize + kPlayRecordSize;  // 40,520
constexpr int32_t kMarkerCurrent = -12345681;
constexpr int32_t kMarker5680 = -12345680;
constexpr int32_t kMarker5007 = -12345679;
constexpr int32_t kMarkerOldest = -12345678;
constexpr const char* kPayloadName = "temp.SZZ";
}  // namespace archive

// "sl<N>.SZP".
std::string archiveFileName(int32_t number);
// What the user reads when an archived run cannot be read: "The <role> run
// sl<N>.SZP could not be read: <why>. <outcome>" (the reason's own full
// stop is dropped).
std::string unreadableRunMessage(const std::string& role, const std::string& file, std::string why,
                                 const std::string& outcome);
// "sl<N>.REP": the archived report of an index-generation pass.
std::string reportFileName(int32_t number);

// The first number above `lastArchiveNumber` for which neither "sl<N>.SZP"
// nor "sl<N>.REP" exists in `dataFolder` (the two share the record N of
// "ARC.LOG", so a number either of them holds is taken).
int32_t nextArchiveNumber(const std::filesystem::path& dataFolder, int32_t lastArchiveNumber);

// Takes the next archive number for something about to be stored: the
// counter becomes that number and is saved through `saveCounter` at once,
// so that the number is never handed out again, whatever happens next.
int32_t takeArchiveNumber(const std::filesystem::path& dataFolder, int32_t& counter,
                          const std::function<void()>& saveCounter);

// Everything one archived run holds.
struct ArchiveContents {
    Bytes savedResults;                // the saved results file (375,067 bytes)
    Bytes seatSetup;                   // 10,400 bytes
    Bytes simSetup;                    // 17,564 bytes
    std::array<Bytes, 7> betRecords;   // record 1 of each seat's betting strategy
    std::array<Bytes, 7> playRecords;  // record 1 of each seat's playing strategy
    Bytes exactCounts;                 // the results' exact-counts trailer, or nothing
};

// The payload "temp.SZZ" (711,608 bytes), followed by the results'
// exact-counts trailer when the contents carry one (older payloads have
// none, and older programs read the 711,608 bytes alone). Records shorter
// than their size are padded with zero bytes, longer ones cut.
Bytes buildArchivePayload(const ArchiveContents& contents);

// What the index record of a simulation run is made from.
struct ArchiveRunInfo {
    std::string setupName;   // set-up name
    std::string setupTitle;  // set-up title
    std::string simNotes;    // the set-up's notes
    double rounds = 0;       // rounds simulated (step 4 of the results)
    int16_t batchPosition = 0;
    std::string batchName;
    int multiSimCount = 0;
    std::time_t when = 0;
    // A run stopped before its end (by the user, or by itself): its index
    // record's notes say so, with the rounds played of those it was to play.
    bool stopped = false;
    double roundsToRun = 0;
};

// The note that starts the notes of a run stopped before its end:
// "Stopped before the end: 1,250,000 of 10,000,000 rounds".
std::string stoppedRunNote(double roundsPlayed, double roundsToRun);

// The index record of a simulation run. A new run starts ungrouped: blank
// group and spare, flag 0. A stopped run's notes are its note, then " - "
// and the set-up's notes, cut to the field.
ArchiveLogRecord simulationLogRecord(const ArchiveRunInfo& info);

struct ArchiveResult {
    int32_t number = 0;
    ZipResult zip;
};

// Archives a run under the next free number: writes "temp.SZZ", the zip and
// the index record, then saves the number through `saveLastArchiveNumber`.
// A run that cannot be stored (a zip failure, returned; a file error,
// thrown) leaves the numbering and "ARC.LOG" as they were and no zip, so
// the next run takes the same number. A number stored under is never
// handed out again: the next free number skips every archive present.
ArchiveResult archiveRun(const std::filesystem::path& dataFolder, int32_t lastArchiveNumber,
                         const std::function<void(int32_t)>& saveLastArchiveNumber, const ArchiveContents& contents,
                         const ArchiveRunInfo& info);

// The set-up pair stored in an unpacked payload, in any of the four layouts.
struct ArchiveHeader {
    Bytes seatSetup;  // 10,400 bytes; an older record is its leading part
    Bytes simSetup;   // 17,564 bytes
    int32_t markerRead = 0;
    int32_t seatRecordsPos = 0;  // one more than the offset of the per-seat records
    // The layouts older than the 5,680-byte seat record: the caller clears
    // the seat record's converted-bet-counts flag and suits-and-faces table.
    bool oldSeatLayout = false;
};

// Reads the set-up pair from a payload file. Throws FileError when the file
// is too short to hold it.
ArchiveHeader readArchiveHeader(const std::filesystem::path& payload);

// The archived set-up pair as the windows use it: older records brought to
// the current layout (their missing fields zero), the seat record's
// converted-bet-counts flag and suits-and-faces table cleared for the oldest
// layouts, and the hole-card and next-card defaults filled in when the
// set-up record predates them.
struct ArchivedSetup {
    SetupPair pair;
    int32_t markerRead = 0;
    int32_t seatRecordsPos = 0;
};
ArchivedSetup ReadArchiveHeader(const std::filesystem::path& payload);

// Unpacks archive N into the data folder. The archive must hold "temp.SZZ"
// of at most the payload's size and nothing else; any other archive is
// refused and the data folder is left as it was (the previous "temp.SZZ"
// included). A failure is shown through `showMessage` as "Compression
// error: " and the code, and returned.
ZipResult unpackArchive(const std::filesystem::path& dataFolder, int32_t number,
                        const ShowMessageFunction& showMessage);

// The rounds an archived run played, exactly as its results hold them: read
// from the payload of the archive `zipFile` (in memory; nothing is written)
// when the payload carries the exact counts of its results. Nothing for an
// archive that cannot be read, a payload without its exact counts (their
// floats are all the index record has too) or rounds that are not a
// number of rounds. Never throws.
std::optional<double> archivedRounds(const std::filesystem::path& zipFile);

}  // namespace zb
