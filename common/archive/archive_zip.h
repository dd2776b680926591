// Zip packing of archives and exports, and the guarded unpacking of archives
// that may come from other computers.
//
// Every function here reports failure by its result and never lets an
// exception escape: a damaged or hostile zip file, a full disk or a failed
// allocation all come back as a ZipResult with a code other than 0.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/records/byte_io.h"

namespace zb {

// Codes of our own for failures that are not the zip library's (whose codes
// are below 100).
namespace zip_code {
constexpr int kUnexpectedEntry = 1001;  // a name that is not expected, or with a folder part
constexpr int kWriteFailed = 1002;      // the unpacked files could not be written
constexpr int kArchiveMissing = 1003;   // no such archive in the folder
constexpr int kEntryTooLarge = 1004;    // an entry larger than what it may hold
constexpr int kEntryMissing = 1005;     // an expected entry is not in the archive
constexpr int kDuplicateEntry = 1006;   // two entries whose names differ at most in letter case
constexpr int kEntryDamaged = 1007;     // an entry that cannot be read whole
constexpr int kInternalError = 1008;    // anything else (out of memory, ...)
}  // namespace zip_code

// Result of a zip operation: 0 for success, otherwise a code that the user
// is shown as "Compression error: " followed by the code.
struct ZipResult {
    int code = 0;
    std::string detail;  // what went wrong, for logs and tests
    int systemError = 0;  // the errno behind a failure to write, when the system gave one
    bool ok() const { return code == 0; }
    // "Compression error: " and the code.
    std::string message() const;
    // What the code means, in words a user can act on ("it is not a zip
    // file", "it holds a file larger than a run can be").
    std::string reason() const;
};

// Where a failure is reported to the user: the program passes its message
// window, tests a recorder.
using ShowMessageFunction = std::function<void(const std::string&)>;

// Creates (or replaces) `zipFile` holding the given files, each under the
// entry name paired with it. The zip file is replaced atomically.
ZipResult zipFiles(const std::filesystem::path& zipFile,
                   const std::vector<std::pair<std::filesystem::path, std::string>>& entries);

// An entry an archive may hold: its name (compared without regard to
// letter case), the most bytes it may unpack to, and whether the archive
// must hold it.
struct ExpectedEntry {
    std::string name;
    std::uint64_t maxSize = 0;
    bool required = true;
};

// Unpacks `zipFile` into `destFolder`. The archive must hold every required
// entry exactly once, each optional one at most once, and nothing else: an
// entry with a folder part or "..", an unexpected name, two names that
// differ only in letter case, a missing required entry, or an entry that
// declares or unpacks to more than its `maxSize`
// makes the whole archive refused, and then nothing is written. Sizes are
// checked before anything is read, so an entry's claim never decides how
// much memory is taken. Each file is stored under the expected spelling and
// all are written atomically together.
ZipResult unzipExpected(const std::filesystem::path& zipFile, const std::filesystem::path& destFolder,
                        const std::vector<ExpectedEntry>& expected);

// The same checks as unzipExpected, but the entries are read into memory
// (each under its expected spelling, in the archive's order) and nothing is
// written. On a failure `entries` is left empty.
ZipResult readZipExpected(const std::filesystem::path& zipFile, const std::vector<ExpectedEntry>& expected,
                          std::vector<std::pair<std::string, Bytes>>& entries);

// The entry names of a zip file (empty when it cannot be read).
std::vector<std::string> zipEntryNames(const std::filesystem::path& zipFile);

}  // namespace zb
