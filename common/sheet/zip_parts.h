// The parts of a zipped workbook (.xlsx, .ods), checked before any is read.
#pragma once

#include <string>
#include <vector>

namespace zb::sheet::reading {

// The names of the parts of a zipped workbook, with every part's claimed
// size checked first: a file whose parts claim more bytes than they can hold
// is refused (an exception in words for the user). Nothing for data that is
// no zip.
std::vector<std::string> checkZipParts(const std::string& data);

}  // namespace zb::sheet::reading
