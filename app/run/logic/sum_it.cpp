// SumIt; see sum_it.h.
#include "app/run/logic/sum_it.h"

#include <algorithm>
#include <exception>

#include "common/archive/archive_sim.h"
#include "common/archive/archive_tree_model.h"
#include "common/archive/run_archive.h"
#include "common/records/file_io.h"
#include "common/results/results_serializer.h"
#include "common/services/program_services.h"

namespace zb::run {

std::vector<std::string> sumItKeys(const std::vector<std::string>& selectedKeys) {
    constexpr std::string_view kRunExtension = ".SZP";
    std::vector<std::string> keys;
    for (const std::string& key : selectedKeys) {
        if (key.size() < kRunExtension.size() || key.compare(key.size() - 4, 4, kRunExtension) != 0) continue;
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
    return keys;
}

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
    // 1. An empty block, 2. every run added into it.
    outcome.sum.clear();
    for (const std::string& key : keys) {
        const auto number = archiveNumberOf(key, ".SZP");
        if (!number) {
            show("\"" + key + "\" is not the name of an archived run; no sum was made.");
            return outcome;
        }
        const ZipResult unpacked = unpackArchive(request.dataFolder, *number, request.showMessage);
        if (!unpacked.ok()) return outcome;
        try {
            ReadResultsBlock(outcome.sum, request.dataFolder / archive::kPayloadName, SerializeMode::Add);
        } catch (const FileError&) {
            show("The archived run " + key + " does not hold results of this version; no sum was made.");
            return outcome;
        }
        ++outcome.runsAdded;
    }
    // 3. The sum archived under the name "SumIt"; the set-up keeps its own name.
    SetupPair named = *request.current;
    named.seat.SetupName = kSumItName;
    ArchiveSimInput input;
    input.dataFolder = request.dataFolder;
    input.settings = request.settings;
    input.keepArchiveNumber = request.keepArchiveNumber;
    input.current = &named;
    input.results = &outcome.sum;
    input.multiSimCount = CountMultiSims(named.sim);
    input.showMessage = request.showMessage;
    try {
        const ArchiveResult result = ArchiveSim(input);
        if (!result.zip.ok()) return outcome;
        outcome.number = result.number;
    } catch (const std::exception& e) {
        show(std::string("The sum could not be archived: ") + e.what());
        return outcome;
    }
    outcome.archived = true;
    // 4. Done.
    show(kSumItCreated);
    return outcome;
}

}  // namespace zb::run
