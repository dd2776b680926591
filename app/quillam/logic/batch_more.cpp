// The export of the archives under one archive-tree node (see batch_more.h).
#include "app/quillam/logic/batch_more.h"

namespace zb::quillam::exporting {

// Exports the selected archive and those after it, in list order, gathering one ExportRun per
// archive and summing them up at the end. Each archive is opened, walked by DoLots and closed
// before the next is opened.
MoreRun DoMore(const std::vector<ArchiveNode>& archives, int selected, ArchiveOpener& opener,
               const std::filesystem::path& folder, const ExportWriter& write) {
    MoreRun more;
    if (selected < 0 || static_cast<std::size_t>(selected) >= archives.size()) {
        more.message = "No archive is selected.";
        return more;
    }
    for (std::size_t i = static_cast<std::size_t>(selected); i < archives.size(); ++i) {
        const ArchiveNode& archive = archives[i];
        std::string error;
        if (!opener.open(archive, error)) {
            // An archive that does not open becomes a run with no files and one failure, so the
            // closing message counts it and the loop goes on without a close.
            ExportRun failed;
            failed.failures.push_back(archive.name + ": " + error);
            more.runs.push_back(failed);
            continue;
        }
        more.runs.push_back(DoLots(opener.viewer(), opener.contents(), folder, archive.nodeNumber, write));
        opener.close();
    }
    more.message = exportSummary(more.runs);
    return more;
}

}  // namespace zb::quillam::exporting
