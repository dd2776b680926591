// The shared strings of a workbook file; see import_strings.h.
#include "common/sheet/import_strings.h"

namespace zb::sheet::reading {

// Numbers a workbook's strings in the order they arrive and finds them by that number. Places
// below fileCount() read the file's own list, later ones read strings_, and a place past both
// gives an empty string.
const std::string& SharedStrings::at(std::size_t index) const {
    static const std::string none;
    if (index < fileCount()) return (*file_)[index];
    index -= fileCount();
    return index < strings_.size() ? strings_[index] : none;
}

std::size_t SharedStrings::append(std::string_view s) {
    const std::size_t index = appended_++;
    // Counts even when the text is dropped: with 3 file strings, the fourth append returns 3 and
    // fills strings_[0].
    if (index < fileCount()) return index;
    if (escaped_)
        strings_.push_back(decodeXlsxText(s));
    else
        strings_.emplace_back(s);
    return index;
}

std::size_t SharedStrings::add(std::string_view s) {
    const auto found = index_.find(std::string(s));
    if (found != index_.end()) return found->second;
    const std::size_t i = append(s);
    index_.emplace(std::string(s), i);
    return i;
}

std::size_t SharedStrings::commit_segments() {
    const std::size_t i = append(segments_);
    segments_.clear();
    return i;
}
}  // namespace zb::sheet::reading
