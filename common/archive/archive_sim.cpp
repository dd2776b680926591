// Archiving the run that has just ended; see archive_sim.h.
#include "common/archive/archive_sim.h"

#include <string>

#include "common/records/bet_strategy_record.h"
#include "common/records/file_io.h"
#include "common/records/play_strategy_record.h"
#include "common/results/results_serializer.h"

namespace zb {

namespace {

// A seat's strategy records as they stand; a missing or unreadable file is
// stored as an all-zero record (no file is created).
Bytes betRecordOf(const std::filesystem::path& folder, int number) {
    try {
        // A missing file is already read as zeros by the flag. The catch covers a file that exists
        // but cannot be read, so one seat's strategy does not stop the run from being archived.
        return readBetStrategy(folder, number, IfMissing::ReadZeros).toBytes();
    } catch (const FileError&) {
        return Bytes(archive::kBetRecordSize, 0);
    }
}

Bytes playRecordOf(const std::filesystem::path& folder, int slot) {
    try {
        // The set-up holds a slot, which has to be turned into a player file number before
        // loading. The catch is wider than for bet records and takes any standard exception.
        return LoadPlayerRecord(folder, playerFileNumberOf(slot), IfMissing::ReadZeros).toBytes();
    } catch (const std::exception&) {
        return Bytes(archive::kPlayRecordSize, 0);
    }
}

}  // namespace

// Collects the run's bytes and its description, then leaves numbering and storing to archiveRun.
// The results, current and settings pointers are used without a check, so the caller must set all
// three.
ArchiveResult ArchiveSim(const ArchiveSimInput& in) {
    ArchiveContents contents;
    SaveResultsBlock(*in.results, contents.savedResults);
    contents.exactCounts = exactCountsTrailer(*in.results);
    contents.seatSetup = in.current->seat.toBytes();
    contents.simSetup = in.current->sim.toBytes();
    const std::filesystem::path& strategies = in.strategyFolder.empty() ? in.dataFolder : in.strategyFolder;
    // Bet and play records are stored by seat, so index s in both arrays belongs to the same seat.
    for (std::size_t s = 0; s < 7; ++s) {
        contents.betRecords[s] = betRecordOf(strategies, in.current->seat.SeatBetNumber[s]);
        contents.playRecords[s] = playRecordOf(strategies, in.current->seat.SeatPlayNumber[s]);
    }
    ArchiveRunInfo info;
    info.setupName = trimRight(in.current->seat.SetupName);
    info.setupTitle = trimRight(in.current->seat.SetupTitle);
    info.simNotes = in.current->sim.SimNotes;
    info.rounds = in.results->single(4);
    info.batchPosition = in.batchPosition;
    info.batchName = trimRight(in.batchName);
    info.multiSimCount = in.multiSimCount;
    info.stopped = in.stopped;
    info.roundsToRun = in.roundsToRun;
    info.when = in.when ? in.when : std::time(nullptr);
    // The callback may be left empty, and then the new number is not passed on to anyone.
    auto save = [&](int32_t n) {
        if (in.keepArchiveNumber) in.keepArchiveNumber(n);
    };
    ArchiveResult result = archiveRun(in.dataFolder, in.settings->LastArchiveNumber, save, contents, info);
    // A zip failure is both shown and returned, while a FileError from archiveRun passes through
    // to the caller.
    if (!result.zip.ok() && in.showMessage) in.showMessage(result.zip.message());
    return result;
}

}  // namespace zb
