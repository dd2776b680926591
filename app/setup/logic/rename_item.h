// The stored item a rename job names, and the rename of the name kept
// inside a strategy's or a shuffle's file (the file keeps its number).
//
// Kinds: 0 a configuration (renamed by renameConfiguration), 1 a betting
// strategy "sambet<n>.zb", 2 a playing strategy "USP<n>.dat" or, for a
// negative number, the counting-by-inference strategy "USC<m>.dat" of the
// number without its sign, 3 a shuffle "ush<n>.dat".
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace zb::setup {

struct RenameTarget {
    std::string fileName;
    std::size_t recordLength = 0;
    std::size_t nameOffset = 0;
    std::size_t nameLength = 0;
};

// The file and name field of a rename job of kind 1 to 3; nothing for kind
// 0, any other kind, or a number that is not a whole number.
std::optional<RenameTarget> renameTarget(int renameKind, const std::string& renameFrom);

// The name as stored (with its trailing blanks); throws FileError when the
// file cannot be read or is shorter than one record.
std::string readStoredName(const std::filesystem::path& dataFolder, const RenameTarget& target);

// Writes `name` (cut to the field's length, padded with blanks) into the
// name field of record 1; everything else of the file stays as it was.
// Returns the reason of a failure, empty on success; the file is unchanged
// after a failure.
std::string writeStoredName(const std::filesystem::path& dataFolder, const RenameTarget& target,
                            const std::string& name);

}  // namespace zb::setup
