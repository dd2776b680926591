// Damaged workbooks from other writers: each is refused with a reason (or
// read as far as it reads), never a crash, a freed block freed twice or a
// copy left behind (the sanitizer build checks both), nor gigabytes taken
// for a part whose size the file's directory misstates.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/sheet/workbook_file.h"
#include "common/sheet/xlsx_extras.h"
#include "common/testing/temp_folder.h"

namespace damaged_workbook_cases {
namespace {

using namespace zb::sheet;
namespace fs = std::filesystem;

fs::path damaged(const std::string& name) {
    return fs::path(ZB_TOOLS_FIXTURES) / "damaged" / name;
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A workbook whose zip libzip can open but not copy (one byte of a part's
// name damaged in the directory) and one whose directory libzip refuses
// (its count of parts is wrong): the rewrite of their relationships gives
// the file back unchanged, and the reader says why it refuses them.
TEST(DamagedWorkbook, AZipLibzipCannotRewriteIsGivenBackUnchanged) {
    for (const char* name : {"one-byte-damaged.xlsx", "zip-libzip-refuses.xlsx"}) {
        const std::string file = bytesOf(damaged(name));
        ASSERT_FALSE(file.empty()) << name;
        EXPECT_EQ(withRelativeTargets(file), file) << name;
        const LoadedWorkbook loaded = readWorkbookFile(damaged(name));
        EXPECT_FALSE(loaded.book) << name;
        EXPECT_NE(loaded.error.find("damaged"), std::string::npos) << name << ": " << loaded.error;
    }
}

// A 1 KB file whose directory claims a part of 4 GB is refused by that
// claim before any part is unpacked, whatever its name says it is.
TEST(DamagedWorkbook, AnImpossiblePartSizeIsRefusedUnderEitherName) {
    zb::testing::TempFolder dir;
    const std::string file = bytesOf(damaged("declares-4GB.ods"));
    ASSERT_EQ(file.size(), 1031u);
    for (const char* name : {"declares-4GB.ods", "declares-4GB.xlsx"}) {
        dir.write(name, file);
        const LoadedWorkbook loaded = readWorkbookFile(dir / name);
        EXPECT_FALSE(loaded.book) << name;
        EXPECT_NE(loaded.error.find("its part \"mimetype\" claims 4294967040 bytes"), std::string::npos)
            << name << ": " << loaded.error;
    }
}

}  // namespace
}  // namespace damaged_workbook_cases
