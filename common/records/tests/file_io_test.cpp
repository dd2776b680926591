// Tests of file_io.h: file access shared by every record of the data folder.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <filesystem>
#include <fstream>

#include "common/records/byte_count.h"
#include "common/records/byte_io.h"
#include "common/records/file_io.h"
#include "common/testing/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Checks byte packing and file access on real files in a temporary folder: reads of an exact
// length, lookups that ignore case, and writes that replace one or several files or leave the old
// ones in place. The fixture writes and reads files directly, so that results are not judged by
// the functions under test. The failure tests provoke errors with a limit on file size, folder
// permissions or a folder standing where a file should go. They then compare the old contents, and
// several also count the folder's entries, since a forgotten temporary file would raise that
// number.
class TempDir : public ::testing::Test {
protected:
    void put(const std::string& name, const std::string& text) { folder.write(name, text); }
    // A file that cannot be opened gives an empty string, the same as an empty file, so a caller
    // that must tell them apart has to check for existence.
    std::string get(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    int fileCount() { return folder.fileCount(); }
    zb::testing::TempFolder folder;
    // Must stay below folder: members are initialised in the order of their declaration, and this
    // one calls folder.path().
    const fs::path& dir = folder.path();
};

// The fields are packed without alignment: a 32-bit value sits at byte 2 and a 64-bit one at byte
// 10, each starting where the one before it ends.
TEST(ByteImage, LittleEndianFields) {
    zb::ByteImage img(32);
    img.setI16(0, -2);
    img.setI32(2, 0x01020304);
    img.setF32(6, 1207.0f);
    img.setF64(10, -1.5);
    img.setText(18, 6, "ab");
    EXPECT_EQ(img.u8(0), 0xFE);
    EXPECT_EQ(img.u8(1), 0xFF);
    EXPECT_EQ(img.u8(2), 0x04);
    EXPECT_EQ(img.u8(5), 0x01);
    // 1207.0 as a Single is 00 E0 96 44.
    EXPECT_EQ(img.u8(6), 0x00);
    EXPECT_EQ(img.u8(7), 0xE0);
    EXPECT_EQ(img.u8(8), 0x96);
    EXPECT_EQ(img.u8(9), 0x44);
    EXPECT_EQ(img.i16(0), -2);
    EXPECT_EQ(img.i32(2), 0x01020304);
    EXPECT_EQ(img.f64(10), -1.5);
    EXPECT_EQ(img.text(18, 6), "ab    ");
    EXPECT_EQ(zb::trimRight(img.text(18, 6)), "ab");
}

TEST(ByteImage, FieldOutsideRecordIsRefused) {
    zb::ByteImage img(8);
    // Four bytes from 5 would need byte 8 of an image that ends at byte 7; an offset of 4 is the
    // last that fits.
    EXPECT_THROW(img.i32(5), zb::FieldRangeError);
    EXPECT_THROW(img.setF64(1, 0), zb::FieldRangeError);
    // Even a text of no length is refused when its offset lies beyond the end of the image.
    EXPECT_THROW(img.text(9, 0), zb::FieldRangeError);
    EXPECT_NO_THROW(img.i32(4));
}

TEST_F(TempDir, FindsFileWhateverItsCase) {
    put("USH12.dat", "x");
    ASSERT_TRUE(zb::findFileNoCase(dir, "ush12.dat"));
    // The result carries the spelling found on disk, not the one asked for, so a later write goes
    // to the existing file and makes no second one beside it.
    EXPECT_EQ(zb::findFileNoCase(dir, "USh12.DAT")->filename(), "USH12.dat");
    EXPECT_FALSE(zb::findFileNoCase(dir, "ush13.dat"));
    // With no match the path keeps the requested spelling, which lets the same call serve for a
    // file yet to be created.
    EXPECT_EQ(zb::dataFilePath(dir, "ush13.dat"), dir / "ush13.dat");
}

TEST_F(TempDir, ReadingAMissingFileCreatesNothing) {
    EXPECT_THROW(zb::readWholeFile(dir / "nothing.zba"), zb::FileError);
    EXPECT_FALSE(fs::exists(dir / "nothing.zba"));
}

struct LengthCase {
    const char* what;
    std::size_t size;
    bool allowLonger;
    bool ok;
};

// The parameters come in through WithParamInterface because TempDir is already a test fixture;
// TestWithParam would bring in a second Test base.
class ExactLength : public TempDir, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(ExactLength, ChecksTheLength) {
    put("r.dat", std::string(GetParam().size, 'a'));
    if (GetParam().ok) {
        // A longer file that is allowed comes back whole: 11 bytes are returned, not the 10 asked
        // for.
        EXPECT_EQ(zb::readExactFile(dir / "r.dat", 10, GetParam().allowLonger).size(), GetParam().size);
    } else {
        try {
            zb::readExactFile(dir / "r.dat", 10, GetParam().allowLonger);
            FAIL();
        } catch (const zb::FileError& e) {
            EXPECT_NE(std::string(e.what()).find("r.dat"), std::string::npos) << e.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ExactLength,
                         ::testing::Values(LengthCase{"exact", 10, false, true}, LengthCase{"empty", 0, false, false},
                                           LengthCase{"short", 9, false, false}, LengthCase{"long", 11, false, false},
                                           LengthCase{"long allowed", 11, true, true}));

// Every message about a file's length says its byte counts in one form.
TEST_F(TempDir, ByteCountsAreSaidWithThousandsSeparators) {
    const std::pair<std::uintmax_t, const char*> counts[] = {
        {0, "0 bytes"},        {1, "1 byte"},         {999, "999 bytes"},
        {1000, "1,000 bytes"}, {4794, "4,794 bytes"}, {1234567, "1,234,567 bytes"},
    };
    for (const auto& [count, said] : counts)
        EXPECT_EQ(zb::byteCount(count), said);
    put("r.dat", std::string(1000, 'a'));
    try {
        zb::readExactFile(dir / "r.dat", 17564, false);
        FAIL();
    } catch (const zb::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("file is too short: 1,000 bytes, expected 17,564"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(TempDir, AtomicWriteReplacesAndLeavesNoTemporaryFile) {
    put("a.dat", "old");
    zb::writeFileAtomic(dir / "a.dat", zb::Bytes{'n', 'e', 'w'});
    EXPECT_EQ(get(dir / "a.dat"), "new");
    EXPECT_EQ(fileCount(), 1);
}

// A save that fails on a full disk names the user's file, never the
// temporary file it was writing aside (".zuvuzira.dat.tmp..."), and leaves
// the old file and no temporary file. The disk is "full" by a limit on the
// size of a file this process may write.
TEST_F(TempDir, AFailedSaveNamesTheUsersFileNotItsTemporaryFile) {
    put("zuvuzira.dat", "old");
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Writing past the limit raises SIGXFSZ, which would end the whole test process by default.
    // When the signal is ignored, the write fails with an error code instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Only the soft limit is lowered. An ordinary process cannot raise a hard limit again, so
    // lowering that too would make the restoring call fail.
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Kept outside the try block so that the limit and the signal handler are restored before any
    // check runs. If nothing is thrown it stays empty, and the check of its beginning fails.
    std::string what;
    try {
        zb::writeFileAtomic(dir / "zuvuzira.dat", zb::Bytes(5000, 1));
    } catch (const zb::FileError& e) {
        what = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(what.rfind("\"zuvuzira.dat\": could not be written: ", 0), 0u) << what;
    EXPECT_EQ(what.find(".tmp"), std::string::npos) << what;
    EXPECT_EQ(get(dir / "zuvuzira.dat"), "old");
    EXPECT_EQ(fileCount(), 1);
}

// A writer that fills the temporary file itself: its file replaces the old
// one; a writer that fails leaves the old file and no temporary file.
TEST_F(TempDir, WriterOfItsOwnFileReplacesAtomically) {
    put("book.xlsx", "old");
    zb::writeFileAtomicWith(dir / "book.xlsx", [&](const fs::path& temp) {
        // The temporary file must be in the target's own folder, because a rename replaces a file
        // in one step only within one file system.
        EXPECT_EQ(temp.parent_path(), dir);
        // The unnamed stream is closed at the end of this statement, so its data is in the file
        // before the writer returns and the file takes the target's place.
        std::ofstream(temp, std::ios::binary) << "new";
    });
    EXPECT_EQ(get(dir / "book.xlsx"), "new");
    EXPECT_EQ(fileCount(), 1);
    EXPECT_THROW(zb::writeFileAtomicWith(dir / "book.xlsx",
                                         [](const fs::path& temp) {
                                             std::ofstream(temp, std::ios::binary) << "half";
                                             // An exception of another type has to reach the
                                             // caller as a FileError, so callers need to handle
                                             // only one kind.
                                             throw std::runtime_error("disk full");
                                         }),
                 zb::FileError);
    // A writer that returns normally without having made its file counts as a failure too, and the
    // earlier contents stay.
    EXPECT_THROW(zb::writeFileAtomicWith(dir / "book.xlsx", [](const fs::path&) {}), zb::FileError);
    EXPECT_EQ(get(dir / "book.xlsx"), "new");
    EXPECT_EQ(fileCount(), 1);
}

TEST_F(TempDir, FailedPairWriteKeepsBothOldFiles) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    put("p.zba", "old1");
    put("p.cfa", "old2");
    // Without write permission on the folder, no file can be created or renamed in it, although
    // both old files remain readable.
    fs::permissions(dir, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_THROW(zb::writeFilesAtomic({{dir / "p.zba", zb::Bytes{'1'}}, {dir / "p.cfa", zb::Bytes{'2'}}}), zb::FileError);
    // Given back before the checks, so that the temporary folder can be emptied again even when
    // one of them fails.
    fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(get(dir / "p.zba"), "old1");
    EXPECT_EQ(get(dir / "p.cfa"), "old2");
}

TEST_F(TempDir, PairWhoseSecondTargetCannotBeReplacedRollsBackTheFirst) {
    put("p.zba", "old1");
    fs::create_directories(dir / "p.cfa" / "blocker");  // a non-empty folder cannot be renamed over
    // The target that fails is second in the list, so whatever was already done to p.zba by then
    // has to be undone.
    EXPECT_THROW(zb::writeFilesAtomic({{dir / "p.zba", zb::Bytes{'1'}}, {dir / "p.cfa", zb::Bytes{'2'}}}), zb::FileError);
    EXPECT_EQ(get(dir / "p.zba"), "old1");
    EXPECT_TRUE(fs::is_directory(dir / "p.cfa"));
    EXPECT_EQ(fileCount(), 2);  // p.zba and the folder: no temporary files left
}

TEST_F(TempDir, FailedBackupReportsItsRealReason) {
    put("p.zba", "old1");
    fs::create_directories(dir / "p.cfa" / "blocker");  // a folder can be neither linked nor copied as a file
    try {
        zb::writeFilesAtomic({{dir / "p.zba", zb::Bytes{'1'}}, {dir / "p.cfa", zb::Bytes{'2'}}});
        FAIL() << "no error";
    } catch (const zb::FileError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("p.cfa"), std::string::npos) << what;
        EXPECT_NE(what.find("backed up"), std::string::npos) << what;
        // An error code that was cleared before the message was built would read as "Success" and
        // hide the actual cause.
        EXPECT_EQ(what.find("Success"), std::string::npos) << what;
    }
    EXPECT_EQ(get(dir / "p.zba"), "old1");
}

TEST_F(TempDir, EmptyWriteListWritesNothing) {
    put("a.dat", "old");
    EXPECT_NO_THROW(zb::writeFilesAtomic({}));
    EXPECT_EQ(get(dir / "a.dat"), "old");
    EXPECT_EQ(fileCount(), 1);
}

TEST_F(TempDir, PairWriteCreatesBothFiles) {
    // Neither target exists beforehand, so a missing old file must not be treated as a failed
    // backup.
    zb::writeFilesAtomic({{dir / "p.zba", zb::Bytes{'1'}}, {dir / "p.cfa", zb::Bytes{'2'}}});
    EXPECT_EQ(get(dir / "p.zba"), "1");
    EXPECT_EQ(get(dir / "p.cfa"), "2");
    EXPECT_EQ(fileCount(), 2);
}

struct NameCase {
    const char* name;
    bool ok;
};

class FileBaseName : public ::testing::TestWithParam<NameCase> {};

TEST_P(FileBaseName, AcceptsOrRefuses) {
    // checkFileBaseName answers with a text that is empty for an accepted name, hence the
    // comparison of empty() with ok.
    EXPECT_EQ(zb::checkFileBaseName(GetParam().name).empty(), GetParam().ok) << GetParam().name;
}

// Two dots in a row are refused even inside a name, as in "x..y", and so are names of blanks only,
// both kinds of slash, control characters and a dot at the end.
INSTANTIATE_TEST_SUITE_P(Cases, FileBaseName,
                         ::testing::Values(NameCase{"Simple Six Deck Simulation", true}, NameCase{"H17 DAS (2)", true},
                                           NameCase{"", false}, NameCase{"   ", false}, NameCase{"a/b", false},
                                           NameCase{"a\\b", false}, NameCase{"..", false}, NameCase{"x..y", false},
                                           NameCase{"what?", false}, NameCase{"tab\there", false},
                                           NameCase{"trailing.", false}));

}  // namespace
