// Tools > UnZip a file: what the user is told of each zip, in words that name
// the file, and that a refused zip leaves its folder as it was.
#include "app/setup/logic/unzip_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "common/archive/archive_zip.h"
#include "common/records/file_io.h"
#include "common/testing/temp_folder.h"

namespace unzip_file_cases {
namespace {

namespace fs = std::filesystem;
using namespace zb;

// Builds a two.zip for each case in a temporary folder of its own, passes it to
// unzipIntoItsFolder, then checks both the message and what lies on the disk.
TEST(UnzipAFile, TheUserIsToldWhatIsWrongWithTheFileItNames) {
    struct Case {
        const char* zip;
        std::function<void(const fs::path& folder)> make;
        const char* said;
        bool unpacked;
    } cases[] = {
        {"a zip of two files",
         [](const fs::path& folder) {
             writeFileAtomic(folder / "a.txt", Bytes(10, 'a'));
             writeFileAtomic(folder / "b.txt", Bytes(20, 'b'));
             // ASSERT_TRUE inside the lambda leaves only the lambda, so after a failure here the
             // loop below still runs the case.
             ASSERT_TRUE(
                 zipFiles(folder / "two.zip", {{folder / "a.txt", "a.txt"}, {folder / "b.txt", "b.txt"}})
                     .ok());
             // The sources are deleted so that finding them later proves they came out of the zip.
             fs::remove(folder / "a.txt");
             fs::remove(folder / "b.txt");
         },
         "Done.", true},
        {"a zip whose file lies in a folder",
         [](const fs::path& folder) {
             writeFileAtomic(folder / "a.txt", Bytes(10, 'a'));
             // The entry is stored under a name with a folder in it, and that alone makes the zip
             // refused.
             ASSERT_TRUE(zipFiles(folder / "two.zip", {{folder / "a.txt", "sub/a.txt"}}).ok());
             fs::remove(folder / "a.txt");
         },
         "two.zip cannot be unpacked: it holds a file it should not hold (Compression error: 1001); nothing "
         "was unpacked.",
         false},
        {"a text file named as a zip",
         [](const fs::path& folder) { writeFileAtomic(folder / "two.zip", Bytes(300, 'x')); },
         "two.zip cannot be unpacked: it is not a zip file", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zip);
        zb::testing::TempFolder folder;
        c.make(folder.path());
        const std::string said = setup::unzipIntoItsFolder(folder.path() / "two.zip");
        // rfind from position 0 tests for a prefix, so a case may leave the end open, as the
        // text-file case does before the error code.
        EXPECT_EQ(said.rfind(c.said, 0), 0u) << said;
        EXPECT_EQ(fs::exists(folder.path() / "a.txt"), c.unpacked);
        if (c.unpacked) {
            // Comparing all 20 bytes shows that the second file was written in full too.
            EXPECT_EQ(readWholeFile(folder.path() / "b.txt"), Bytes(20, 'b'));
        }
    }
}

}  // namespace
}  // namespace unzip_file_cases
