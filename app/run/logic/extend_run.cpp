// Extend; see extend_run.h.
#include "app/run/logic/extend_run.h"

#include <exception>

#include "common/archive/archive_tree_model.h"
#include "common/archive/run_archive.h"
#include "common/results/results_serializer.h"

namespace zb::run {

std::optional<ExtendLoad> loadRunToExtend(const std::filesystem::path& dataFolder, const std::string& key,
                                          const ShowMessageFunction& showMessage) {
    // An empty showMessage is allowed: the refusals made here are then silent and only the empty
    // result tells the caller.
    const auto show = [&](const std::string& text) {
        if (showMessage) showMessage(text);
    };
    if (key.empty()) {
        show(kExtendNothingSelected);
        return std::nullopt;
    }
    const auto number = archiveNumberOf(key, ".SZP");
    if (!number) {
        show(kExtendOnlyRuns);
        return std::nullopt;
    }
    // The unpacking is handed showMessage itself, so its failure gets no second message here.
    if (!unpackArchive(dataFolder, *number, showMessage).ok()) return std::nullopt;
    const std::filesystem::path payload = dataFolder / archive::kPayloadName;
    try {
        ExtendLoad load;
        load.pair = ReadArchiveHeader(payload).pair;
        ReadResultsBlock(load.results, payload);
        // The range test below is negated so that a NaN, which fails both comparisons, is refused
        // as well; 0 and exactly 1e15 rounds pass.
        load.roundsDone = load.results.single(4);
        // Damaged results may hold rounds no run has played; they are never
        // counted off a run's length.
        if (!(load.roundsDone >= 0 && load.roundsDone <= kMostRoundsToExtend)) {
            show(kExtendRoundsDamaged);
            return std::nullopt;
        }
        return load;
    } catch (const std::exception& e) {
        show(std::string("The archived run could not be read: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace zb::run
