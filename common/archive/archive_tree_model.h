// What the archive browser shows: the fixed groups and one entry per
// archived run, built from the data folder's file names and "ARC.LOG". The
// index record keeps a run's rounds in single precision, exact only up to
// 16,777,216; an archived run of more rounds is opened (read, never
// unpacked) for the exact rounds its results hold. The window puts the model
// on its tree control.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/archive/archive_log_record.h"

namespace zb {

struct ArchiveTreeNode {
    std::string key;
    std::string text;
    int parent = -1;  // index of the parent node, -1 for the root
    int image = 4;
    int selectedImage = 10;  // -1: none
    bool bold = true;        // groups bold, archive entries not
    bool expanded = false;
    bool isEntry = false;  // an archived run (key = its file name)
    std::vector<int> children;
};

struct ArchiveTreeOptions {
    int qmArchiveSort = 0;   // 0 by date descending, 1 by date ascending, 2 by name
    int simArchiveSort = 0;  // same, for all other groups
    bool showFileNumbers = false;
    std::string dataFolder;  // removed (in capitals) from batch names
};

struct ArchiveTreeModel {
    std::vector<ArchiveTreeNode> nodes;  // nodes[0] is "Archives"; children already in display order
    int find(const std::string& key) const;
};

// The exact rounds of the archived run in the file of that name, when they
// can be read.
using ExactRoundsReader = std::function<std::optional<double>(const std::string& fileName)>;

// Builds the tree from the folder listing and a reader of "ARC.LOG" records.
// An archived run whose record holds more rounds than a float keeps exactly
// shows the rounds `exactRounds` gives for it, else the record's.
ArchiveTreeModel buildArchiveTree(const std::vector<std::string>& fileNames,
                                  const std::function<std::optional<ArchiveLogRecord>(int32_t)>& readRecord,
                                  const ArchiveTreeOptions& options,
                                  const ExactRoundsReader& exactRounds = {});

// The same from the data folder on disk.
ArchiveTreeModel buildArchiveTree(const std::filesystem::path& dataFolder, const ArchiveTreeOptions& options);

// Text pieces of an entry; "-" for rounds or a date no run has (not a
// number, negative rounds, a date outside the years 100 to 9999).
std::string formatArchiveRounds(double rounds);    // "1,000,000", "1,234,567,936"
std::string formatArchiveDate(double oleDate);     // "yy/mm/dd"
std::string formatArchiveTime(double oleDate);     // "hh:mm"

// The archive number in "sl<N>.SZP" / "sl<N>.REP"; nothing when it is not a
// positive 32-bit number.
std::optional<int32_t> archiveNumberOf(const std::string& fileName, const std::string& extension);

}  // namespace zb
