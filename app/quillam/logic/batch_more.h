// The export of every archive under one node of the archive tree: from the
// selected archive on through the archives after it under the same node,
// each opened in a viewer and exported (see batch_export.h), then one
// message saying how many files were written and naming any failure.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/quillam/logic/batch_export.h"

namespace zb::quillam::exporting {

// One archive of the node: the tree's own number for it names its files.
struct ArchiveNode {
    int nodeNumber = 0;
    std::string name;
};

// Opens archives in a viewer, one at a time, as the main window's
// archive-open command does, without showing the viewer.
class ArchiveOpener {
public:
    virtual ~ArchiveOpener() = default;
    // False (with `error` saying why) when the archive cannot be opened.
    virtual bool open(const ArchiveNode& archive, std::string& error) = 0;
    virtual ExportViewer& viewer() = 0;
    virtual BatchContents contents() = 0;
    virtual void close() = 0;
};

struct MoreRun {
    std::vector<ExportRun> runs;  // one per archive tried
    std::string message;          // the closing message
};

// Exports `archives[selected]` and every archive after it; nothing (and a
// message saying so) when `selected` names no archive.
MoreRun DoMore(const std::vector<ArchiveNode>& archives, int selected, ArchiveOpener& opener,
               const std::filesystem::path& folder, const ExportWriter& write = writeExportFile);

}  // namespace zb::quillam::exporting
