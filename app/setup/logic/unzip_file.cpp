// Tools > UnZip a file; see unzip_file.h.
#include "app/setup/logic/unzip_file.h"

#include <cstdint>
#include <vector>

#include "common/archive/archive_zip.h"

namespace zb::setup {
namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kLargestUnzippedFile = 64ull << 20;

}  // namespace

std::string unzipIntoItsFolder(const fs::path& zip) {
    std::vector<ExpectedEntry> entries;
    for (const std::string& name : zipEntryNames(zip))
        entries.push_back({name, kLargestUnzippedFile});
    // A zip that cannot be opened lists nothing: the unpacking of nothing
    // says why.
    const ZipResult result = unzipExpected(zip, zip.parent_path(), entries);
    if (result.ok() && !entries.empty()) return "Done.";
    const std::string why =
        result.ok() ? "it holds no file" : result.reason() + " (" + result.message() + ")";
    return zip.filename().string() + " cannot be unpacked: " + why + "; nothing was unpacked.";
}

}  // namespace zb::setup
