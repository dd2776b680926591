// The stored item a rename job names; see rename_item.h.
#include "app/setup/logic/rename_item.h"

#include <charconv>

#include "common/records/byte_io.h"
#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/records/strategy_files.h"

namespace zb::setup {
namespace fs = std::filesystem;

namespace {

// The whole text must be consumed: "-12" gives -12, while "12a", " 12", "+12", an empty text or a
// number too large for long gives nothing.
std::optional<long> wholeNumber(const std::string& text) {
    long value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last || text.empty()) return std::nullopt;
    return value;
}

// When no file matches, the plain path is returned, so a missing file shows up as an error of the
// read that follows.
fs::path targetPath(const fs::path& dataFolder, const RenameTarget& target) {
    if (auto found = findFileNoCase(dataFolder, target.fileName)) return *found;
    return dataFolder / target.fileName;
}

}  // namespace

std::optional<RenameTarget> renameTarget(int kind, const std::string& from) {
    auto number = wholeNumber(from);
    if (!number) return std::nullopt;
    switch (kind) {
        case 1:
            return RenameTarget{strategy_files::betFileName(*number), 23512, 12, 26};
        case 2:
            // The sign only picks the kind of file: "-7" leads to inference file 7 with its
            // 40-character name at offset 562, while 0 and "7" go to the playing files.
            if (*number < 0) return RenameTarget{strategy_files::inferenceFileName(-*number), 1002, 562, 40};
            return RenameTarget{strategy_files::playFileName(*number), 17008, 0, 30};
        case 3:
            return RenameTarget{"ush" + std::to_string(*number) + ".dat", 6080, 3880, 50};
        default:
            return std::nullopt;
    }
}

// A failure passes through as an exception here, unlike in writeStoredName, so the caller must
// catch it.
std::string readStoredName(const fs::path& dataFolder, const RenameTarget& target) {
    const Bytes bytes = readExactFile(targetPath(dataFolder, target), target.recordLength, true);
    return ByteImage(bytes).text(target.nameOffset, target.nameLength);
}

std::string writeStoredName(const fs::path& dataFolder, const RenameTarget& target, const std::string& name) {
    try {
        const fs::path file = targetPath(dataFolder, target);
        // The existing bytes are loaded first because the write puts back the whole image, not
        // just the name field.
        ByteImage image(readExactFile(file, target.recordLength, true));
        image.setText(target.nameOffset, target.nameLength, name);
        writeFileAtomic(file, image.bytes());
        return {};
    } catch (const std::exception& e) {
        // The fixed prefix keeps this result from being empty, which would mean success.
        return std::string("The name could not be changed: ") + e.what();
    }
}

}  // namespace zb::setup
