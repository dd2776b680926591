// The run archive; see run_archive.h.
#include "common/archive/run_archive.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "common/records/byte_count.h"
#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/results/results_steps.h"

namespace zb {
namespace fs = std::filesystem;
using namespace archive;

std::string archiveFileName(int32_t number) { return "sl" + std::to_string(number) + ".SZP"; }

// Takes `why` by value to drop one closing full stop, since the sentence adds its own: "it is
// missing." and "it is missing" give the same message.
std::string unreadableRunMessage(const std::string& role, const std::string& file, std::string why,
                                 const std::string& outcome) {
    if (!why.empty() && why.back() == '.') why.pop_back();
    return "The " + role + " run " + file + " could not be read: " + why + ". " + outcome;
}

std::string reportFileName(int32_t number) { return "sl" + std::to_string(number) + ".REP"; }

// A number is free only when neither its zip nor its report exists in any letter case. With 4 as
// the last number, "sl5.SZP" and "sl6.REP" in the folder lead to 7.
int32_t nextArchiveNumber(const fs::path& dataFolder, int32_t lastArchiveNumber) {
    int32_t n = lastArchiveNumber + 1;
    while (findFileNoCase(dataFolder, archiveFileName(n)) || findFileNoCase(dataFolder, reportFileName(n))) ++n;
    return n;
}

// The counter is advanced before `saveCounter` runs, so the callback can store the new value from
// it. archiveRun instead saves its number only after the run is stored.
int32_t takeArchiveNumber(const fs::path& dataFolder, int32_t& counter, const std::function<void()>& saveCounter) {
    counter = nextArchiveNumber(dataFolder, counter);
    if (saveCounter) saveCounter();
    return counter;
}

namespace {

// Copies at most `size` bytes, so a long record cannot run into its neighbour, and a short one
// leaves the rest of its field as it was. The field must lie inside `out`.
void place(Bytes& out, std::size_t offset, const Bytes& record, std::size_t size) {
    const std::size_t n = std::min(record.size(), size);
    std::copy_n(record.begin(), n, out.begin() + static_cast<std::ptrdiff_t>(offset));
}

}  // namespace

Bytes buildArchivePayload(const ArchiveContents& c) {
    // Zero-filled at full size first, so fields that a record does not fill read as zeros and
    // every offset stays fixed.
    Bytes out(kPayloadSize, 0);
    place(out, 0, c.savedResults, kSavedResultsSize);
    ByteImage marker(4);
    marker.setI32(0, kMarkerCurrent);
    place(out, kTrailerOffset, marker.bytes(), 4);
    place(out, kTrailerOffset + 4, c.seatSetup, kSeatSetupSize);
    place(out, kTrailerOffset + 4 + kSeatSetupSize, c.simSetup, kSimSetupSize);
    const std::size_t seats = kTrailerOffset + 4 + kSeatSetupSize + kSimSetupSize;  // 427,968
    for (std::size_t s = 0; s < 7; ++s) {
        place(out, seats + kSeatStride * s, c.betRecords[s], kBetRecordSize);
        place(out, seats + kSeatStride * s + kBetRecordSize, c.playRecords[s], kPlayRecordSize);
    }
    // Counts of another size are left out whole, and the payload then ends at kPayloadSize.
    if (c.exactCounts.size() == kExactCountsTrailerBytes)
        out.insert(out.end(), c.exactCounts.begin(), c.exactCounts.end());
    return out;
}

namespace {

// A whole count with a comma between thousands.
std::string groupedCount(double count) {
    // Fractions are dropped and negative counts become 0. For 1234567 the commas go in from the
    // right, at 4 and then at 1, giving "1,234,567"; three digits or fewer get none.
    std::string digits = std::to_string(static_cast<long long>(std::floor(std::max(count, 0.0))));
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

}  // namespace

std::string stoppedRunNote(double roundsPlayed, double roundsToRun) {
    return "Stopped before the end: " + groupedCount(roundsPlayed) + " of " + groupedCount(roundsToRun) +
           " rounds";
}

ArchiveLogRecord simulationLogRecord(const ArchiveRunInfo& info) {
    ArchiveLogRecord r;
    r.ArchiveDate = oleDateFromTime(info.when);
    r.ArchiveName = cutText(info.setupName, 50);
    r.ArchiveName2 = cutText(info.setupTitle, 29);
    r.ArchiveRounds = static_cast<float>(info.rounds);  // the index record's single precision
    r.ArchiveKind = " ";
    r.ArchiveNotes = trimBlanks(info.simNotes);
    if (info.stopped) {
        const std::string note = stoppedRunNote(info.rounds, info.roundsToRun);
        // The note goes first, so the limit of 80 falls on the user's notes. For 1,234,567 of
        // 10,000,000 rounds it takes 54 characters, and the separator leaves 23 for them.
        r.ArchiveNotes = r.ArchiveNotes.empty() ? note : cutText(note + " - " + r.ArchiveNotes, 80);
    }
    // In a batch the batch's name takes first place and the set-up's name moves to the second,
    // replacing the title stored above.
    if (info.batchPosition > 0) {
        r.ArchiveName = cutText(info.batchName, 60);
        r.ArchiveName2 = cutText(info.setupName, 40);
        r.ArchiveKind = "B";
    }
    // Comes after the batch case on purpose: a run that is both gets "M" but keeps the batch
    // names.
    if (info.multiSimCount > 1) r.ArchiveKind = "M";
    r.ArchiveFlag = 0;
    r.ArchiveGroup.clear();
    r.ArchiveSpare.clear();
    return r;
}

// Failures reach the caller in two ways: a failed zip comes back in `result.zip`, while errors in
// writing the payload or the index record are thrown. `saveLastArchiveNumber` is called without a
// check, so it must be set.
ArchiveResult archiveRun(const fs::path& dataFolder, int32_t lastArchiveNumber,
                         const std::function<void(int32_t)>& saveLastArchiveNumber, const ArchiveContents& contents,
                         const ArchiveRunInfo& info) {
    ArchiveResult result;
    result.number = nextArchiveNumber(dataFolder, lastArchiveNumber);

    // 1. The payload and the zip: a failure here leaves the numbering and
    //    the archive index as they were.
    const fs::path payload = dataFilePath(dataFolder, kPayloadName);
    writeFileAtomic(payload, buildArchivePayload(contents));
    const fs::path zip = dataFolder / archiveFileName(result.number);
    result.zip = zipFiles(zip, {{payload, kPayloadName}});
    if (!result.zip.ok()) return result;
    // 2. The index record; without it the zip goes again.
    try {
        writeArchiveLog(dataFolder, result.number, simulationLogRecord(info));
    } catch (...) {
        // The removal reports into an error code so that it cannot throw and hide the exception
        // being passed on.
        std::error_code ignored;
        fs::remove(zip, ignored);
        throw;
    }
    // 3. The number is kept once the run is stored under it.
    saveLastArchiveNumber(result.number);
    return result;
}

// Finds the layout by probing for a marker, then cuts out both set-up records at the current
// sizes. For older layouts these pieces run on into the bytes that follow; ReadArchiveHeader trims
// them to their true lengths.
ArchiveHeader readArchiveHeader(const fs::path& payload) {
    const Bytes data = readWholeFile(payload);
    // Gives nothing past the end of the data, so a short payload falls through to the next probe
    // instead of failing here.
    auto longAt = [&](std::size_t off) -> std::optional<int32_t> {
        if (data.size() < off + 4) return std::nullopt;
        ByteImage img(Bytes(data.begin() + static_cast<std::ptrdiff_t>(off), data.begin() + static_cast<std::ptrdiff_t>(off + 4)));
        return img.i32(0);
    };
    auto isMarker = [](std::optional<int32_t> v) {
        return v && (*v == kMarkerCurrent || *v == kMarker5680 || *v == kMarker5007 || *v == kMarkerOldest);
    };
    auto take = [&](std::size_t off, std::size_t len) {
        if (data.size() < off + len)
            throw FileError(payload, "is too short to be an archived run (" + byteCount(data.size()) + ")");
        return Bytes(data.begin() + static_cast<std::ptrdiff_t>(off), data.begin() + static_cast<std::ptrdiff_t>(off + len));
    };

    ArchiveHeader h;
    std::size_t p = 0, pos = 0;
    if (auto m = longAt(400000); isMarker(m)) {
        h.markerRead = *m;
        p = 400000;
        pos = p + 4;
    } else if (auto m3 = longAt(300000); isMarker(m3)) {
        h.markerRead = *m3;
        p = 300000;
        pos = p + 4;
    } else {
        // This layout has no marker to step over, so the records start at P itself. The value
        // found at 300000, or 0, is still reported as `markerRead`.
        h.markerRead = m3.value_or(0);
        p = 254000;
        pos = p;
    }
    h.seatSetup = take(pos, kSeatSetupSize);
    pos += kSeatSetupSize;
    // Older seat set-ups are 4,720 bytes shorter than the piece just taken, so the position steps
    // back to where the next record starts.
    if (h.markerRead != kMarkerCurrent) pos -= 4720;
    if (h.markerRead == kMarker5680 || h.markerRead == kMarkerCurrent) {
        h.simSetup = take(pos, kSimSetupSize);
        pos += kSimSetupSize;
    } else {
        // 14,443-byte set-up record at P + 2,680, seats from P + 17,123.
        h.simSetup = take(p + 2680, kSimSetupSize);
        // With P = 300000 the set-up record is taken at 302,680 and the seats start at 317,123.
        pos = p + 17123;
        h.oldSeatLayout = true;
    }
    // Stored counting from 1, so offset 317,123 becomes 317,124.
    h.seatRecordsPos = static_cast<int32_t>(pos + 1);
    return h;
}

ArchivedSetup ReadArchiveHeader(const fs::path& payload) {
    ArchiveHeader h = readArchiveHeader(payload);
    // A marker other than the two named here, or none at all, selects the oldest length, in step
    // with the branch that sets `oldSeatLayout`.
    const std::size_t seatLength = h.markerRead == kMarkerCurrent ? kSeatSetupSize
                                   : h.markerRead == kMarker5680   ? kOlderSeatSetupSizeB
                                                                   : kOlderSeatSetupSizeA;
    const std::size_t simLength = h.oldSeatLayout ? kOlderSimSetupSize : kSimSetupSize;
    ArchivedSetup out;
    out.pair.seat = seatSetupFromOlderBytes(Bytes(h.seatSetup.begin(), h.seatSetup.begin() + static_cast<std::ptrdiff_t>(seatLength)));
    if (seatLength == kOlderSeatSetupSizeB) {
        // Both fields lie inside the 5,680-byte record: keep what it holds.
        const SeatSetupRecord asStored = SeatSetupRecord::fromBytes(h.seatSetup);
        out.pair.seat.BetCountsConverted = asStored.BetCountsConverted;
        out.pair.seat.SeatSuitsAndFaces = asStored.SeatSuitsAndFaces;
    }
    out.pair.sim = simSetupFromOlderBytes(Bytes(h.simSetup.begin(), h.simSetup.begin() + static_cast<std::ptrdiff_t>(simLength)));
    out.markerRead = h.markerRead;
    out.seatRecordsPos = h.seatRecordsPos;
    return out;
}

ZipResult unpackArchive(const fs::path& dataFolder, int32_t number, const ShowMessageFunction& showMessage) {
    ZipResult result;
    try {
        if (auto zip = findFileNoCase(dataFolder, archiveFileName(number)))
            result = unzipExpected(*zip, dataFolder, {{kPayloadName, kPayloadMaxSize}});
        else
            result = ZipResult{zip_code::kArchiveMissing, archiveFileName(number) + " not found"};
    } catch (const std::exception& e) {
        // Turns an exception from the folder search into a result as well, so the message below is
        // shown for it too.
        result = ZipResult{zip_code::kInternalError, e.what()};
    }
    // The user sees only the code, such as "Compression error: 1003" for a missing archive; the
    // detail stays in the result.
    if (!result.ok() && showMessage) showMessage(result.message());
    return result;
}

// Works in memory and writes nothing to the data folder. Each failure gives no value, so a caller
// needs another source for the rounds.
std::optional<double> archivedRounds(const fs::path& zipFile) {
    try {
        std::vector<std::pair<std::string, Bytes>> entries;
        if (!readZipExpected(zipFile, {{kPayloadName, kPayloadMaxSize}}, entries).ok() || entries.size() != 1)
            return std::nullopt;
        const Bytes& payload = entries.front().second;
        // The saved results open the payload, and its exact counts end it.
        ResultsBlock results;
        // Other outcomes mean that the exact counts were not taken from the payload, so the rounds
        // could not be vouched for as exact.
        if (readResultsStream(results, payload, SerializeMode::Read) != ExactCounts::Taken)
            return std::nullopt;
        const double rounds = results.single(step::RoundsPlayed);
        if (!std::isfinite(rounds) || rounds < 0) return std::nullopt;
        return rounds;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace zb
