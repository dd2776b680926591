// Zip packing of archives and exports, and the guarded unpacking of archives
// that may come from other computers.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace zb {

// Result of a zip operation: 0 for success, otherwise a code that the
// caller reports as "Compression error: " followed by the code.
struct ZipResult {
    int code = 0;
    std::string detail;  // what went wrong, for logs and tests
    bool ok() const { return code == 0; }
};

// Creates (or replaces) `zipFile` holding the given files, each under the
// entry name paired with it. The zip file is replaced atomically.
ZipResult zipFiles(const std::filesystem::path& zipFile,
                   const std::vector<std::pair<std::filesystem::path, std::string>>& entries);

// Unpacks `zipFile` into `destFolder`, taking only entries whose names are
// exactly among `expectedNames` (case-insensitive, no folder part). An
// archive holding any other entry (a path, "..", an unexpected name) is
// refused as a whole and nothing is written. Each file is written
// atomically.
ZipResult unzipExpected(const std::filesystem::path& zipFile, const std::filesystem::path& destFolder,
                        const std::vector<std::string>& expectedNames);

// The entry names of a zip file (empty when it cannot be read).
std::vector<std::string> zipEntryNames(const std::filesystem::path& zipFile);

}  // namespace zb
