// Tests of data_folder.h: where the user's files live, and the first-start fill of that folder from the
// files shipped with the program.
#include "common/services/data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fstream>
#include <optional>

#include "common/archive/archive_zip.h"
#include "common/records/file_io.h"
#include "common/records/settings_record.h"
#include "common/services/messages.h"
#include "common/services/settings_service.h"
#include "common/services/shuffle_import.h"
#include "common/services/tests/fake_platform.h"
#include "common/services/user_export.h"

namespace fs = std::filesystem;
using namespace zb;

namespace {

// Opening the stream truncates an existing file, which the tests rely on to play a user's edit. A
// failed open goes unnoticed here, so the parent folder has to exist before the call.
void writeText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::string readText(const fs::path& file) {
    Bytes b = readWholeFile(file);
    return std::string(b.begin(), b.end());
}

// A directory iterator yields entries in no defined order, so the names are sorted to make lists
// comparable. The order is by byte value: "Simple Six Deck Simulation.zba" precedes "sample.dbb"
// because capitals sort first. Subfolders and leftover temporary files would be listed too, so an
// equal list also proves that nothing extra was made.
std::vector<std::string> sortedNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Gives each test its own tree under the temporary folder. SetUp creates the shipped folder but
// not the data folder, so that a test can see whether resolveFolders creates it; a test that needs
// it beforehand creates it itself.
class Folders : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time apart, and the test name
        // does the same for tests within one process.
        root = fs::temp_directory_path() / ("zb_datafolder_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An aborted run may have left a tree under the same process id, and its files would be
        // taken for a user's.
        fs::remove_all(root);
        program = root / "bin";
        shipped = program / kShippedFolderName;
        data = root / "home" / "tolvane" / "zbdata";
        fs::create_directories(shipped);
    }
    void TearDown() override { fs::remove_all(root); }

    void ship(const std::string& name, const std::string& text) { writeText(shipped / name, text); }

    fs::path root, program, shipped, data;
};

// --- data folder and first-start fill

TEST_F(Folders, FirstStartCreatesTheFolderAndCopiesTheShippedFiles) {
    ship("sample.dbb", "marker");
    ship("Simple Six Deck Simulation.zba", "pair");
    // From here on nothing may reach the data folder: program, help, character and library files
    // in mixed letter case, a hidden file, and a subfolder with its content.
    ship("zbdataa.EXE", "program");
    ship("help.chm", "help");
    ship("Genie.Acs", "character");
    ship("engine.dll", "library");
    ship(".hidden", "hidden");
    fs::create_directories(shipped / "folder");
    writeText(shipped / "folder" / "inner.txt", "inner");

    ResolvedFolders r = resolveFolders(program, data, true);
    EXPECT_TRUE(r.filled);
    EXPECT_EQ(r.data, data);
    EXPECT_EQ(r.work, data);
    EXPECT_EQ(r.program, program);
    EXPECT_EQ(sortedNames(data), (std::vector<std::string>{"Simple Six Deck Simulation.zba", "sample.dbb"}));
    EXPECT_EQ(readText(data / "sample.dbb"), "marker");
    ASSERT_FALSE(r.fill.copied.empty());
    EXPECT_EQ(r.fill.copied.back(), "sample.dbb");  // the marker comes last
}

// The first call leaves the marker sample.dbb in the data folder, and its presence makes the
// second call skip the fill, so filled is false and the edit survives.
TEST_F(Folders, SecondStartKeepsTheUsersFiles) {
    ship("sample.dbb", "marker");
    ship("Simple Six Deck Simulation.zba", "shipped pair");
    resolveFolders(program, data, true);
    writeText(data / "Simple Six Deck Simulation.zba", "edited by the user");

    ResolvedFolders r = resolveFolders(program, data, true);
    EXPECT_FALSE(r.filled);
    EXPECT_EQ(readText(data / "Simple Six Deck Simulation.zba"), "edited by the user");
}

// No sample.dbb is shipped, so the data folder has no marker and the second call fills again. Of
// the shipped files, USP1.dat is present under the same name, USP2.dat under another letter case
// and USP3.dat not at all, so only USP3.dat is copied.
TEST_F(Folders, WithoutTheMarkerARepeatedFillReplacesNothing) {
    ship("USP1.dat", "shipped strategy");
    resolveFolders(program, data, true);
    writeText(data / "USP1.dat", "edited by the user");
    writeText(data / "usp2.DAT", "user's own");
    ship("USP2.dat", "shipped second strategy");
    ship("USP3.dat", "new in this version");

    ResolvedFolders r = resolveFolders(program, data, true);
    EXPECT_TRUE(r.filled);
    EXPECT_EQ(readText(data / "USP1.dat"), "edited by the user");
    EXPECT_EQ(readText(data / "usp2.DAT"), "user's own");  // another letter case is the same file
    // Where the file system tells letter case apart, a USP2.dat beside usp2.DAT would be possible;
    // this shows that none was made.
    EXPECT_FALSE(fs::exists(data / "USP2.dat"));
    EXPECT_EQ(readText(data / "USP3.dat"), "new in this version");
    // Kept files are reported in the shipped spelling, USP2.dat, not in the user's.
    EXPECT_EQ(r.fill.kept, (std::vector<std::string>{"USP1.dat", "USP2.dat"}));
}

TEST_F(Folders, InterruptedFillIsFinishedAtTheNextStart) {
    // The marker arrives last; a folder without it is filled again.
    ship("sample.dbb", "marker");
    ship("a.cfa", "a");
    fs::create_directories(data);
    // The text differs from the shipped "a", so that an overwrite would show.
    writeText(data / "a.cfa", "copied before the stop");
    ResolvedFolders r = resolveFolders(program, data, true);
    EXPECT_TRUE(r.filled);
    EXPECT_EQ(r.fill.copied, (std::vector<std::string>{"sample.dbb"}));
    EXPECT_EQ(readText(data / "a.cfa"), "copied before the stop");
}

// A nearly full disk, stood in for by a limit on the size of the files a
// child process may write: the large file is not copied, the marker is kept
// back so that the next start tries again, and the message names the file
// and why. The next start, with room, finishes the fill.
TEST_F(Folders, AFillThatCannotCopyEveryFileSaysWhichAndIsTriedAgain) {
    // 65536 bytes. The big file below has twice that, 131072, while the other two hold a few bytes
    // and fit.
    constexpr rlim_t kRoom = 64 * 1024;
    ship("sample.dbb", "marker");
    ship("a.cfa", "small");
    ship("big.zba", std::string(2 * kRoom, 'x'));
    fs::create_directories(data);
    // Results that the test framework records in a forked child do not reach the parent, so the
    // child sends its message through this pipe and the parent does the checking.
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    // The limit would bind the whole process, and the later refill needs to write the big file, so
    // only a child gets it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(report[0]);
        // The default action of this signal ends the process. With it ignored, the write returns
        // EFBIG, the error that the expected message spells out.
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
        // Soft and hard limit are both lowered, and an ordinary process cannot raise its hard
        // limit again.
        const rlimit limit{kRoom, kRoom};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::string text = fillFailureMessage(resolveFolders(program, data, true).fill, data);
        // The child leaves through _exit, because returning from the test would run TearDown and
        // delete the tree that the parent still examines. Its exit code is 0 only if the whole
        // message went into the pipe.
        const ssize_t written = ::write(report[1], text.data(), text.size());
        ::_exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
    }
    ::close(report[1]);
    std::string message;
    char chunk[512];
    // read returns 0 only when no write end is open any more. The parent has closed its own copy
    // by now, else this loop would wait forever after the child's end.
    for (ssize_t n; (n = ::read(report[0], chunk, sizeof chunk)) > 0;)
        message.append(chunk, static_cast<std::size_t>(n));
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    EXPECT_EQ(message, "1 file shipped with the program could not be put in the data folder " +
                           data.string() + ":\nbig.zba: could not be written: " + std::strerror(EFBIG) +
                           "\nThe program tries again at its next start.");
    // The failure of big.zba did not stop a.cfa from being copied, and it left no partial file
    // behind. The marker is absent, which is what makes the next call fill again.
    EXPECT_EQ(sortedNames(data), (std::vector<std::string>{"a.cfa"}));

    const ResolvedFolders again = resolveFolders(program, data, true);
    EXPECT_TRUE(again.filled);
    // a.cfa is not in this list because it is already in place; the marker again comes last.
    EXPECT_EQ(again.fill.copied, (std::vector<std::string>{"big.zba", "sample.dbb"}));
    EXPECT_TRUE(fillFailureMessage(again.fill, data).empty());
    EXPECT_EQ(sortedNames(data), (std::vector<std::string>{"a.cfa", "big.zba", "sample.dbb"}));
}

// With false as the third argument the path is still resolved and returned, but the disk is left
// alone, even though a marker is there to be copied.
TEST_F(Folders, WorkerNeitherCreatesNorCopies) {
    ship("sample.dbb", "marker");
    ResolvedFolders r = resolveFolders(program, data, false);
    EXPECT_FALSE(r.filled);
    EXPECT_EQ(r.data, data);
    EXPECT_FALSE(fs::exists(data));
}

TEST_F(Folders, AMissingShippedFolderGivesAnEmptyDataFolder) {
    fs::remove_all(shipped);
    // Appending an empty path adds a trailing separator. Path comparison tells "zbdata/" from
    // "zbdata", so the next check would fail if the separator were kept.
    ResolvedFolders r = resolveFolders(program, data / "", true);
    EXPECT_EQ(r.data, data);  // a trailing separator is dropped
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_TRUE(r.fill.copied.empty());
}

// An empty path and a path that names an ordinary file both end in a FileError, and for the latter
// the text has to name the path, so that the user can find the obstacle.
TEST_F(Folders, AnUnusableDataFolderIsReported) {
    EXPECT_THROW(resolveFolders(program, fs::path(), true), FileError);
    writeText(root / "afile", "x");
    try {
        resolveFolders(program, root / "afile", true);
        FAIL() << "a file cannot be the data folder";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("afile"), std::string::npos);
    }
}

// Only the last extension counts, and it needs its dot: "file.exe.txt" and the bare names "exe"
// and "dll" are not program files.
TEST(DataFolder, ProgramFilesAreKnownInAnyLetterCase) {
    struct Case { const char* name; bool program; };
    const Case cases[] = {
        {"zbdataa.exe", true}, {"ZBDATAA.EXE", true}, {"Help.Chm", true}, {"genie.ACS", true},
        {"zbgo1a.dll", true},  {"sample.dbb", false}, {"exe", false},     {"file.exe.txt", false},
        {"USP1.dat", false},   {"dll", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isProgramOnlyFile(c.name), c.program) << c.name;
}

TEST(DataFolder, EnvironmentVariableOverridesTheLocation) {
    const char* old = std::getenv(kDataFolderVariable);
    // The value is copied at once, since the setenv call below may invalidate the pointer that
    // getenv returned.
    std::string saved = old ? old : "";
    ::setenv(kDataFolderVariable, "/tmp/somewhere/zbdata", 1);
    EXPECT_EQ(standardDataFolder(), fs::path("/tmp/somewhere/zbdata"));
    ::unsetenv(kDataFolderVariable);
    const fs::path standard = standardDataFolder();
    EXPECT_EQ(standard.filename(), "zbdata");
    EXPECT_EQ(standard.parent_path().filename(), "tolvane");
    // If the variable was not set before, the unsetenv above has already restored that state.
    if (old) ::setenv(kDataFolderVariable, saved.c_str(), 1);
}

// Sets environment variables for the life of the object, then puts the old
// values back.
class ScopedEnvironment {
public:
    // A null value removes the variable. The old state is saved before the change, on each call,
    // even for a name that was set before.
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // An empty optional means the variable was not set, which differs from being set to an
        // empty string.
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnvironment() {
        // Undoing in reverse order matters when one name is set twice. With HOME going from A to B
        // to C, the saved values are A and B; restoring B first and A last ends at A.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// XDG_DATA_HOME wins only if it holds an absolute path. Unset, empty and relative values fall back
// to .local/share under HOME.
TEST(DataFolder, UserDataFolderFollowsTheDesktopsRules) {
    struct Case { const char* xdg; const char* home; fs::path expected; };
    const Case cases[] = {
        {"/srv/xdg", "/home/ann", "/srv/xdg"},
        {nullptr, "/home/ann", "/home/ann/.local/share"},
        {"", "/home/ann", "/home/ann/.local/share"},
        {"relative/xdg", "/home/ann", "/home/ann/.local/share"},  // only an absolute path counts
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so that each case's variables are put back before the next
        // case starts.
        ScopedEnvironment env;
        env.set("XDG_DATA_HOME", c.xdg);
        env.set("HOME", c.home);
        // The override variable would decide the result of standardDataFolder, so it has to be out
        // of the way.
        env.set(kDataFolderVariable, nullptr);
        EXPECT_EQ(userDataFolder(), c.expected) << (c.xdg ? c.xdg : "(unset)");
        EXPECT_EQ(standardDataFolder(), c.expected / "tolvane" / "zbdata");
    }
    ScopedEnvironment env;
    env.set("XDG_DATA_HOME", nullptr);
    env.set("HOME", nullptr);
    EXPECT_FALSE(userDataFolder().empty()) << "without HOME the password database names the home folder";
}

TEST(DataFolder, ProgramFolderIsTheFolderOfTheRunningProgram) {
    EXPECT_TRUE(fs::is_directory(runningProgramFolder()));
    // "services_tests" has to match the file name of the test program itself; renaming that
    // program breaks this check.
    EXPECT_TRUE(fs::exists(runningProgramFolder() / "services_tests"));
}

// --- shuffle files

// An older shuffle record whose every 16-bit cell holds a value telling
// where it came from, and whose texts are recognisable.
Bytes legacyShuffle() {
    ByteImage r(kLegacyShuffleSize);
    for (std::size_t off = 0; off + 1 < r.size(); off += 2) r.setI16(off, static_cast<std::int16_t>(off / 2 + 1));
    r.setText(0, 16, "LEADING");
    r.setText(16, 80, "Title of the shuffle");
    r.setText(96, 80, "SECOND");
    for (std::size_t s = 0; s < 80; ++s) r.setU8(1136 + s, static_cast<std::uint8_t>('A' + s % 26));
    r.setText(1696, 2000, "PERSTEP");
    r.setText(3696, 50, "Shuffle name");
    r.setText(4546, 150, "CLOSING");
    return r.bytes();
}

// The older record has room for 80 steps and the new one for 200, so each array moves to a new
// offset and its steps 81 to 200 must be zero. In the first array, step 80 goes from offset 334 to
// 238, and offsets 240 to 479 stay zero.
TEST(ShuffleConversion, CarriesEveryFieldToItsNewPlace) {
    const ByteImage in(legacyShuffle());
    const ByteImage out(convertLegacyShuffle(in.bytes()));
    ASSERT_EQ(out.size(), 6080u);
    EXPECT_EQ(trimRight(out.text(0, 80)), "Title of the shuffle");
    EXPECT_EQ(trimRight(out.text(3880, 50)), "Shuffle name");
    struct Array { std::size_t from, to; };
    const Array arrays[] = {{176, 80},    {336, 480},   {496, 880},   {656, 1280},  {816, 1680},
                            {976, 2080},  {1216, 2680}, {1376, 3080}, {1536, 3480}, {3746, 3930}};
    for (const Array& a : arrays) {
        for (std::size_t s = 1; s <= 80; ++s)
            ASSERT_EQ(out.i16(a.to + 2 * (s - 1)), in.i16(a.from + 2 * (s - 1))) << a.from << " step " << s;
        for (std::size_t s = 81; s <= 200; ++s) ASSERT_EQ(out.i16(a.to + 2 * (s - 1)), 0) << a.to << " step " << s;
    }
    for (std::size_t s = 1; s <= 200; ++s)
        ASSERT_EQ(out.u8(2480 + s - 1), s <= 80 ? in.u8(1136 + s - 1) : 0) << "code " << s;
    // The four columns lie one after another, so the distance between them grows from 80 to 200
    // cells. Step 1 of column 1 moves from offset 3906 + 160 = 4066 to 4330 + 400 = 4730.
    for (std::size_t c = 0; c < 4; ++c)
        for (std::size_t s = 1; s <= 200; ++s)
            ASSERT_EQ(out.i16(4330 + 2 * ((s - 1) + 200 * c)), s <= 80 ? in.i16(3906 + 2 * ((s - 1) + 80 * c)) : 0)
                << "column " << c << " step " << s;
    for (std::size_t off = 5930; off < 6080; ++off) ASSERT_EQ(out.u8(off), 0) << off;
    // The whole record is searched as one string, because the dropped texts must not turn up at
    // any offset.
    const std::string all(out.bytes().begin(), out.bytes().end());
    for (const char* dropped : {"LEADING", "SECOND", "PERSTEP", "CLOSING"})
        EXPECT_EQ(all.find(dropped), std::string::npos) << dropped;
}

// 4695 is one byte short, and 6080 is the length of a converted record, so a second conversion of
// the same data is refused.
TEST(ShuffleConversion, RefusesARecordOfAnotherLength) {
    EXPECT_THROW(convertLegacyShuffle(Bytes(4695)), std::invalid_argument);
    EXPECT_THROW(convertLegacyShuffle(Bytes(6080)), std::invalid_argument);
}

// The pattern is anchored at both ends and ignores letter case. The number may be absent, as in
// "USH.dat".
TEST(ShuffleConversion, FileNamesMatchTheShufflePattern) {
    struct Case { const char* name; bool match; };
    const Case cases[] = {{"USH1.dat", true},  {"ush12.DAT", true}, {"USh7.dat", true},   {"USH.dat", true},
                          {"USP1.dat", false}, {"USH1.dat.bak", false}, {"xUSH1.dat", false}, {"USH1.da", false}};
    for (const Case& c : cases) EXPECT_EQ(isShuffleFileName(c.name), c.match) << c.name;
}

TEST_F(Folders, OnlyShuffleFilesOfTheOlderLengthAreConverted) {
    fs::create_directories(data);
    struct Case { const char* name; std::size_t size; bool converted; };
    // Length and name both have to fit: USP6.dat has the older length but the wrong name, and
    // USH3.dat and USH4.dat miss the length by one byte either way.
    const Case cases[] = {
        {"USH1.dat", 4696, true},  {"ush2.DAT", 4696, true},   {"USH3.dat", 4695, false},
        {"USH4.dat", 4697, false}, {"USH5.dat", 6080, false},  {"USP6.dat", 4696, false},
    };
    const Bytes legacy = legacyShuffle();
    for (const Case& c : cases) {
        Bytes b = legacy;
        // Cuts the record or pads it with bytes of value 7. At 4696 it changes nothing, so
        // USH1.dat can be compared with a direct conversion further down.
        b.resize(c.size, 7);
        writeFileAtomic(data / c.name, b);
    }
    ShuffleImport done = convertLegacyShuffleFiles(data);
    EXPECT_TRUE(done.failed.empty());
    for (const Case& c : cases) {
        EXPECT_EQ(fs::file_size(data / c.name), c.converted ? 6080u : c.size) << c.name;
        EXPECT_EQ(std::count(done.converted.begin(), done.converted.end(), c.name), c.converted ? 1 : 0) << c.name;
    }
    EXPECT_EQ(readWholeFile(data / "USH1.dat"), convertLegacyShuffle(legacy));
    // A converted file no longer has the older length.
    EXPECT_TRUE(convertLegacyShuffleFiles(data).converted.empty());
}

// The first import sets UshImported to -1 in the settings file. USH2.dat arrives later with the
// older length and would qualify, so only that flag can keep it unconverted.
TEST_F(Folders, ConversionRunsOncePerSettingsFile) {
    test::FakePlatform platform;
    MessageService messages(platform);
    SettingsService settings(messages);
    fs::create_directories(data);
    settings.OpenSettingsRecord(data, false);
    writeFileAtomic(data / "USH1.dat", legacyShuffle());

    EXPECT_EQ(ImportUshFiles(settings, data, messages).converted, (std::vector<std::string>{"USH1.dat"}));
    EXPECT_EQ(readSettingsFile(data / "zuvuzira.dat").UshImported, -1);  // saved

    writeFileAtomic(data / "USH2.dat", legacyShuffle());
    EXPECT_TRUE(ImportUshFiles(settings, data, messages).converted.empty());
    EXPECT_EQ(fs::file_size(data / "USH2.dat"), 4696u);
    EXPECT_TRUE(platform.shown.empty());
}

// --- user-file export

class Export : public Folders {
protected:
    void SetUp() override {
        // Has to come first, since it sets the paths used below and clears the tree.
        Folders::SetUp();
        fs::create_directories(data);
        for (const char* name : {"My Set Up.zba", "My Set Up.cfa", "Other.zba", "Other.CFA", "USP3.dat", "USH3.dat",
                                 "sambet7.zb", "sambet12.zb", "SAMBET25.ZB", "sambet4.zb", "sambet37.zb", "UXYZ.DAT",
                                 "Usc2.dat", "ARC.LOG", "notes.txt", "sl4.SZP"})
            writeText(data / name, name);
        SettingsRecord settings;
        settings.CurrentSetupName = "My Set Up";
        Bytes file = settings.toBytes();
        const std::string password = "secret-password";
        // The 15 characters go straight into the bytes at offsets 1090 to 1104, after the record
        // has been serialized. The zip test expects blanks there.
        std::copy(password.begin(), password.end(), file.begin() + 1090);  // as an older file could hold it
        writeFileAtomic(data / "zuvuzira.dat", file);
    }
};

// The 3 selects USP3.dat and USH3.dat, and the 7 selects sambet7.zb. The open set-up goes in
// twice, first under its stem and then under its own name. sambet4.zb, ARC.LOG, notes.txt and
// sl4.SZP are in the folder but must not be listed.
TEST_F(Export, EntriesComeInOrderWithTheOpenSetUpRenamed) {
    UserExportInput input{"  My Set Up ", 3, 7, false};
    std::vector<std::string> names;
    for (const auto& e : userExportEntries(data, input)) names.push_back(e.name);
    const std::vector<std::string> expected = {
        "XXMyXXSetXXUp.zba", "XXMyXXSetXXUp.cfa", "USP3.dat", "USH3.dat", "sambet7.zb",
        "My Set Up.zba", "Other.zba", "My Set Up.cfa", "Other.CFA",
        "zuvuzira.dat",
        "UXYZ.DAT", "Usc2.dat",
        "sambet12.zb", "SAMBET25.ZB", "sambet37.zb",
    };
    EXPECT_EQ(names, expected);
}

// Outer blanks are trimmed, then XX is put in front and each inner blank becomes XX, so the two
// blanks of "A  B" give four X in a row. An empty name leaves just the prefix.
TEST(ExportStem, BlanksBecomeXX) {
    struct Case { const char* name; const char* stem; };
    const Case cases[] = {{"My Set Up", "XXMyXXSetXXUp"}, {"  Plain  ", "XXPlain"}, {"A  B", "XXAXXXXB"}, {"", "XX"}};
    for (const Case& c : cases) EXPECT_EQ(exportSetupStem(c.name), c.stem) << c.name;
}

TEST_F(Export, ZipHoldsTheEntriesAndNoPassword) {
    const fs::path zip = root / "send.zip";
    // An existing file at the target must be replaced, not kept or added to.
    writeText(zip, "an older export");
    UserExportResult r = writeUserExport(zip, data, {"My Set Up", 3, 7, false});
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.message, "Zipped into " + zip.string());
    EXPECT_EQ(zipEntryNames(zip), r.entries);
    EXPECT_EQ(r.entries.size(), 15u);

    const fs::path out = root / "unpacked";
    fs::create_directories(out);
    std::vector<ExpectedEntry> expected;
    // One generous size serves for all entries, although the files are much smaller.
    for (const std::string& name : r.entries) expected.push_back({name, 1 << 20});
    ASSERT_TRUE(unzipExpected(zip, out, expected).ok());
    EXPECT_EQ(readText(out / "XXMyXXSetXXUp.zba"), "My Set Up.zba");
    EXPECT_EQ(readText(out / "XXMyXXSetXXUp.cfa"), "My Set Up.cfa");
    const Bytes settings = readWholeFile(out / "zuvuzira.dat");
    const Bytes original = readWholeFile(data / "zuvuzira.dat");
    ASSERT_EQ(settings.size(), original.size());
    for (std::size_t i = 0; i < settings.size(); ++i) {
        // The 50 bytes from 1090 to 1139 must be blank in the zip, whatever they held; all other
        // bytes must match the file in the data folder.
        if (i >= 1090 && i < 1140) ASSERT_EQ(settings[i], ' ') << i;
        else ASSERT_EQ(settings[i], original[i]) << i;
    }
    // Nothing was added to or removed from the data folder.
    EXPECT_FALSE(fs::exists(data / "XXMyXXSetXXUp.zba"));
    EXPECT_TRUE(fs::exists(data / "My Set Up.zba"));
}

// The renamed entry and the user's own file would share one name in the zip. The name may appear
// only once, and the file on disk keeps its text.
TEST_F(Export, AUsersOwnSetUpWithTheStemNameIsNotTouched) {
    writeText(data / "XXMyXXSetXXUp.zba", "the user's own");
    UserExportResult r = writeUserExport(root / "send.zip", data, {"My Set Up", 3, 7, false});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(readText(data / "XXMyXXSetXXUp.zba"), "the user's own");
    EXPECT_EQ(std::count(r.entries.begin(), r.entries.end(), "XXMyXXSetXXUp.zba"), 1);
}

TEST_F(Export, MissingFilesAreLeftOut) {
    // With true as the last value, zuvuzira.dat is not listed either, although it is in the
    // folder.
    UserExportInput input{"Not There", 9, 9, true};  // companion mode: no such settings file here
    std::vector<std::string> names;
    for (const auto& e : userExportEntries(data, input)) names.push_back(e.name);
    for (const char* absent : {"XXNotXXThere.zba", "USP9.dat", "USH9.dat", "sambet9.zb", "zuvuzira.dat", "zuvuziraQm.dat"})
        EXPECT_EQ(std::count(names.begin(), names.end(), absent), 0) << absent;
    EXPECT_TRUE(writeUserExport(root / "send.zip", data, input).ok);
}

TEST_F(Export, CancelAndFailureAreReportedAndChangeNothing) {
    test::FakePlatform platform;
    MessageService messages(platform);
    // The name comes from a fixed-width field, so its trailing blanks are cut.
    const UserExportInput input{trimRight(readSettingsFile(data / "zuvuzira.dat").CurrentSetupName), 3, 7, false};

    UserExportResult cancelled = ZipUserFilesTo(std::nullopt, data, data, input, messages);
    EXPECT_FALSE(cancelled.ok);
    const fs::path failing = root / "no such folder" / "send.zip";
    UserExportResult failed = ZipUserFilesTo(failing, data, data, input, messages);
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(fs::exists(failing));
    UserExportResult done = ZipUserFilesTo(root / "send.zip", data, data, input, messages);
    EXPECT_TRUE(done.ok);

    ASSERT_EQ(platform.shown.size(), 3u);
    EXPECT_EQ(platform.shown[0], "Canceled 32755");
    // rfind with position 0 only finds the text at the very start, so npos means that the message
    // does not begin as a success message does.
    EXPECT_EQ(platform.shown[1].rfind("Zipped into", 0), std::string::npos);
    EXPECT_NE(platform.shown[1].find("send.zip"), std::string::npos);
    EXPECT_EQ(platform.shown[2], "Zipped into " + (root / "send.zip").string());
    EXPECT_EQ(fs::current_path(), data);
    // The export has left the process in the data folder, which TearDown deletes. Without this
    // step, later tests would run in a folder that no longer exists.
    fs::current_path(fs::temp_directory_path());
}

}  // namespace
