// SumIt; see sum_it.h.
#include "app/run/logic/sum_it.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <exception>
#include <fstream>

#include "common/archive/archive_sim.h"
#include "common/archive/archive_tree_model.h"
#include "common/archive/run_archive.h"
#include "common/records/file_io.h"
#include "common/results/results_serializer.h"
#include "common/services/program_services.h"

namespace zb::run {

// Sums archived runs into one results block and archives that block as a new run. The selected
// keys are filtered and freed of duplicates first; then each run is unpacked and its results are
// added to the sum, while its set-up and seat strategies are compared with the first run's. Every
// run is read from the same payload path, so each must be read completely before the next is
// unpacked. The archive is written only after the last run has been added, so a failure on the way
// returns without one.
std::vector<std::string> sumItKeys(const std::vector<std::string>& selectedKeys) {
    constexpr std::string_view kRunExtension = ".SZP";
    std::vector<std::string> keys;
    for (const std::string& key : selectedKeys) {
        // The length is tested first because size() - 4 would wrap around for a key shorter than
        // the extension.
        if (key.size() < kRunExtension.size() || key.compare(key.size() - 4, 4, kRunExtension) != 0) continue;
        // The first occurrence keeps its place: A, B, A gives A, B.
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
    return keys;
}

namespace {

// A run's set-up as its payload holds it, with the seven seats' strategy
// records stored beside it: what the run played.
struct PlayedSetup {
    SetupPair pair;
    std::array<Bytes, 7> betRecords;
    std::array<Bytes, 7> playRecords;
};

// Reads `length` bytes at `offset` of `file`; what lies past its end reads
// as zero bytes.
Bytes bytesAt(std::ifstream& file, std::size_t offset, std::size_t length) {
    // The buffer starts as zeros, so a read that stops early leaves zeros in the remainder.
    Bytes out(length, 0);
    // An earlier read past the end leaves the stream failed, and seekg would then do nothing;
    // clearing the state lets the same stream serve the next record.
    file.clear();
    file.seekg(static_cast<std::streamoff>(offset));
    if (file) file.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(length));
    return out;
}

PlayedSetup playedSetupOf(const std::filesystem::path& payload) {
    PlayedSetup played;
    const ArchivedSetup header = ReadArchiveHeader(payload);
    played.pair = header.pair;
    std::ifstream file(payload, std::ios::binary);
    // The header's position becomes a zero-based offset: 1 gives 0. The clamp keeps a position of
    // 0 or less from turning into a huge unsigned offset.
    const auto seats = static_cast<std::size_t>(std::max(header.seatRecordsPos - 1, 0));
    for (std::size_t s = 0; s < 7; ++s) {
        // Seat s begins s strides after the first seat; its bet record comes first and its play
        // record follows directly after it.
        played.betRecords[s] = bytesAt(file, seats + archive::kSeatStride * s, archive::kBetRecordSize);
        played.playRecords[s] = bytesAt(file, seats + archive::kSeatStride * s + archive::kBetRecordSize,
                                        archive::kPlayRecordSize);
    }
    return played;
}

bool samePlay(const PlayedSetup& a, const PlayedSetup& b) {
    // The comparison is byte for byte, so a difference in any stored field of the pair or in any
    // seat's strategy counts as another set-up.
    return a.pair.sim.toBytes() == b.pair.sim.toBytes() && a.pair.seat.toBytes() == b.pair.seat.toBytes() &&
           a.betRecords == b.betRecords && a.playRecords == b.playRecords;
}

}  // namespace

// Only `archived` tells success: after a failure the outcome may still hold the sum and the count
// of the runs added before it.
SumItOutcome SumIt(const SumItRequest& request) {
    SumItOutcome outcome;
    const auto show = [&](const std::string& text) {
        if (request.showMessage) request.showMessage(text);
    };
    const std::vector<std::string> keys = sumItKeys(request.selectedKeys);
    if (keys.empty()) {
        show(kSumItNothingSelected);
        return outcome;
    }
    // 1. An empty block, 2. every run added into it; the first run's set-up
    //    and strategies, as its payload holds them, are the sum's.
    outcome.sum.clear();
    PlayedSetup first;
    std::vector<std::string> differing;
    for (const std::string& key : keys) {
        // The filter looked only at the extension, so the rest of the key may still fail to give a
        // number.
        const auto number = archiveNumberOf(key, ".SZP");
        if (!number) {
            show("\"" + key + "\" is not the name of an archived run; no sum was made.");
            return outcome;
        }
        const ZipResult unpacked = unpackArchive(request.dataFolder, *number, request.showMessage);
        // No message is shown here, since unpackArchive was handed the message function itself.
        if (!unpacked.ok()) return outcome;
        const std::filesystem::path payload = request.dataFolder / archive::kPayloadName;
        try {
            ReadResultsBlock(outcome.sum, payload, SerializeMode::Add);
            // Read inside the try, so that a FileError from the set-up stops the sum just as one
            // from the results does.
            const PlayedSetup played = playedSetupOf(payload);
            // The counter rises only at the end of the loop body, so 0 marks the first run. Later
            // runs are compared with that one alone: if runs 2 and 3 match each other but not run
            // 1, both are listed.
            if (outcome.runsAdded == 0)
                first = played;
            else if (!samePlay(first, played))
                differing.push_back(key);
        } catch (const FileError&) {
            show("The archived run " + key + " does not hold results of this version; no sum was made.");
            return outcome;
        }
        ++outcome.runsAdded;
    }
    // 3. The sum archived under the name "SumIt", with the first run's
    //    set-up pair and seat strategies (never the configuration open now).
    SetupPair named = first.pair;
    // The name must be set before the pair is turned into bytes below, or the archive would carry
    // the first run's name.
    named.seat.SetupName = kSumItName;
    ArchiveContents contents;
    SaveResultsBlock(outcome.sum, contents.savedResults);
    contents.exactCounts = exactCountsTrailer(outcome.sum);
    contents.seatSetup = named.seat.toBytes();
    contents.simSetup = named.sim.toBytes();
    contents.betRecords = first.betRecords;
    contents.playRecords = first.playRecords;
    ArchiveRunInfo info;
    info.setupName = kSumItName;
    info.setupTitle = trimRight(named.seat.SetupTitle);
    info.simNotes = named.sim.SimNotes;
    // Taken from the summed block, not from the first run.
    info.rounds = outcome.sum.single(4);
    info.multiSimCount = CountMultiSims(named.sim);
    info.when = std::time(nullptr);
    // Without settings the last archive number counts as 0.
    const std::int32_t last = request.settings ? request.settings->LastArchiveNumber : 0;
    try {
        const ArchiveResult result = archiveRun(
            request.dataFolder, last,
            [&](std::int32_t n) {
                if (request.keepArchiveNumber) request.keepArchiveNumber(n);
            },
            contents, info);
        if (!result.zip.ok()) {
            show(result.zip.message());
            return outcome;
        }
        // Set only once the zip has succeeded, so a failed archive leaves the number at 0.
        outcome.number = result.number;
    } catch (const std::exception& e) {
        show(std::string("The sum could not be archived: ") + e.what());
        return outcome;
    }
    outcome.archived = true;
    // 4. Done; runs played under another set-up than the first's are named.
    if (differing.empty()) {
        show(kSumItCreated);
    } else {
        std::string names;
        // Three names give "A, B and C", two give "A and B": the last name gets " and ", the ones
        // between a comma.
        for (std::size_t i = 0; i < differing.size(); ++i)
            names += (i == 0 ? "" : i + 1 == differing.size() ? " and " : ", ") + differing[i];
        show(std::string(kSumItCreated) + " " + names + (differing.size() == 1 ? " was" : " were") +
             " played under another set-up than " + keys.front() + ": the sum carries the set-up of " +
             keys.front() + ".");
    }
    // Reached only after a successful archive; a sum that failed earlier leaves this false even if
    // a differing run had been met.
    outcome.setupsDiffer = !differing.empty();
    return outcome;
}

}  // namespace zb::run
