// The real program: started in this process on an empty data folder, and as
// a second process beside a running first instance.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <thread>

#include "app/context/app_context.h"
#include "app/main/program.h"
#include "app/setup/widgets/frmsim.h"
#include "app/strategy/logic/numeric_text.h"
#include "common/archive/archive_exchange.h"
#include "common/archive/run_archive.h"
#include "common/records/file_io.h"
#include "common/records/seat_setup_record.h"
#include "common/records/settings_record.h"
#include "common/results/results_serializer.h"
#include "common/services/data_folder.h"
#include "common/services/qt/tests/fake_desktop.h"

extern char** environ;
namespace fs = std::filesystem;

namespace {

using zb::test::answerModalWhenShown;

class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        zb::test::testApplication();
        root = fs::temp_directory_path() / ("zb_startup_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    zb::ProgramOptions options(std::vector<std::string> arguments = {}) {
        zb::ProgramOptions o;
        o.arguments = std::move(arguments);
        o.programFolder = zb::runningProgramFolder();  // holds the shipped "data" folder
        o.dataFolder = root / "data";
        return o;
    }
    fs::path root;
};

TEST_F(Startup, LowerCaseCompanionSwitchIsIgnoredAndTheExactOneStartsOnTheBatchWindow) {
    {
        zb::Program program(options({"/qm"}));
        std::string problem;
        ASSERT_EQ(program.takeInstanceLock(problem), zb::Program::Instance::First);
        EXPECT_EQ(program.start(), zb::Program::Start::Shown);
        EXPECT_FALSE(program.context().QmMode);
        EXPECT_FALSE(fs::exists(root / "data" / "zuvuziraQm.dat"));
    }
    zb::Program program(options({"/Qm"}));
    std::string problem;
    ASSERT_EQ(program.takeInstanceLock(problem), zb::Program::Instance::First);
    EXPECT_EQ(program.start(), zb::Program::Start::Shown);
    EXPECT_TRUE(program.context().QmMode);
    // The companion's own settings file, made from the program's the first time.
    EXPECT_TRUE(fs::exists(root / "data" / "zuvuziraQm.dat"));
    QWidget* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Quillam It!") shown = w;
    ASSERT_NE(shown, nullptr);
    shown->hide();
}

TEST_F(Startup, TheDataFoldersLocationIsRecordedOnceAtEachStart) {
    zb::ProgramOptions o = options();
    std::vector<fs::path> recorded;
    o.recordDataFolder = [&](const fs::path& data) { recorded.push_back(data); };
    zb::Program program(o);
    std::string problem;
    ASSERT_EQ(program.takeInstanceLock(problem), zb::Program::Instance::First) << problem;
    ASSERT_EQ(program.start(), zb::Program::Start::Shown);
    EXPECT_EQ(recorded, std::vector<fs::path>{root / "data"});
    EXPECT_TRUE(zb::standardOptions(0, nullptr).recordDataFolder) << "a real start records it";
    program.mainWindow()->close();
}

// A real start removes what workers ended while saving left behind, and
// only that.
TEST_F(Startup, ARealStartRemovesTheTemporaryFilesOfEndedWorkers) {
    const fs::path data = root / "litter";
    fs::create_directories(data);
    for (const char* name : {".xxx1.SZZ.tmp4242_0", ".xxx3.SZZ.tmp17_2", "xxx1.SZZ", ".Game.cfa.tmp4242_0"})
        zb::writeFileAtomic(data / name, zb::Bytes(10, 'x'));
    const zb::ProgramOptions standard = zb::standardOptions(0, nullptr);
    ASSERT_TRUE(standard.endLeftoverWorkers);
    standard.endLeftoverWorkers(data);
    EXPECT_FALSE(fs::exists(data / ".xxx1.SZZ.tmp4242_0"));
    EXPECT_FALSE(fs::exists(data / ".xxx3.SZZ.tmp17_2"));
    EXPECT_TRUE(fs::exists(data / "xxx1.SZZ"));
    EXPECT_TRUE(fs::exists(data / ".Game.cfa.tmp4242_0"));
}

// The spreadsheet window is part of the program: the set-up window's
// ZbSpread opens it with a first worksheet, and while it is open closing the
// set-up window does not end the program. No results window is open, so
// the live links have none to read.
TEST_F(Startup, ZbSpreadOpensTheSpreadsheetWindow) {
    zb::Program program(options());
    std::string problem;
    ASSERT_EQ(program.takeInstanceLock(problem), zb::Program::Instance::First) << problem;
    ASSERT_EQ(program.start(), zb::Program::Start::Shown);
    zb::AppContext& ctx = program.context();
    EXPECT_TRUE(ctx.windows.spreadsheet().inThisBuild());
    EXPECT_FALSE(ctx.windows.results().resultsLinkSource());
    program.mainWindow()->ToolClick("ZbSpread");
    EXPECT_TRUE(ctx.SpreadsheetOpen);
    QWidget* spreadsheet = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "MainFrame" && top->isVisible()) spreadsheet = top;
    ASSERT_TRUE(spreadsheet);
    EXPECT_EQ(spreadsheet->windowTitle().left(8), "ZbSpread");
    // The pasted columns go to the worksheet the opening made.
    EXPECT_EQ(ctx.windows.spreadsheet().pasteColumns(0, "Seat\n1\n"), 0);
    program.mainWindow()->close();
}

// A settings file that cannot be read is kept aside under a name that says
// so, and the program starts with new settings after saying what it did.
TEST_F(Startup, AnUnreadableSettingsFileIsKeptAsideAndTheStartGoesOnWithNewSettings) {
    fs::create_directories(root / "data");
    zb::writeFileAtomic(root / "data" / "zuvuzira.dat", zb::Bytes(100, 'Y'));
    zb::Program program(options());
    std::string problem;
    ASSERT_EQ(program.takeInstanceLock(problem), zb::Program::Instance::First);
    bool told = false;
    answerModalWhenShown([&](QWidget* box) {
        told = true;
        box->close();
    });
    ASSERT_EQ(program.start(), zb::Program::Start::Shown);
    EXPECT_TRUE(told) << "the start says what it did with the file";
    EXPECT_EQ(zb::readWholeFile(root / "data" / "zuvuzira.dat.unreadable"), zb::Bytes(100, 'Y'));
    EXPECT_NE(zb::readWholeFile(root / "data" / "zuvuzira.dat").size(), 100u);
    program.mainWindow()->close();
}

// Answers every modal box the start opens, as a user closes each, and keeps
// what each said.
class EveryBox {
public:
    EveryBox() {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            std::string said;
            for (const QLabel* label : modal->findChildren<QLabel*>())
                said += label->text().toStdString() + "\n";
            boxes.push_back(said);
            modal->close();
        });
        poll_.start(10);
    }
    std::vector<std::string> boxes;

private:
    QTimer poll_;
};

// A byte count said without its thousands separators ("1000 bytes", "17008
// expected", "needs 4794"), or nothing.
std::string ungroupedByteCount(const std::string& text) {
    static const std::regex kUngrouped(
        R"(\d{4,}( bytes?|-byte| expected)|(expected|needs|of|at least) \d{4,})");
    std::smatch found;
    return std::regex_search(text, found, kUngrouped) ? found.str() : std::string();
}

// Whatever the start finds, and wherever (the settings, the companion's
// settings, the desktop's key store the settings' password goes to, the
// automatic imports, the user's files), it is said in one box, every byte
// count in one form.
TEST_F(Startup, EverythingTheStartFindsIsSaidInOneBox) {
    // No key store answers: a password read from the settings is said not kept.
    const char* const bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::optional<std::string> busBefore = bus ? std::optional<std::string>(bus) : std::nullopt;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zb-test-bus", 1);
    struct BusPutBack {
        const std::optional<std::string>& before;
        ~BusPutBack() {
            if (before)
                ::setenv("DBUS_SESSION_BUS_ADDRESS", before->c_str(), 1);
            else
                ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
    } putBack{busBefore};
    const fs::path data = root / "data";
    const fs::path imports = root / "autoimport";
    zb::Bytes randomBytes(zb::SettingsRecord::kSize);
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : randomBytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(state >> 16);
    }
    const auto fiveRefused = [&] {
        fs::create_directories(imports);
        for (int i = 1; i <= 5; ++i)
            zb::writeFileAtomic(imports / ("bad" + std::to_string(i) + ".HST"), zb::Bytes(1500, 7));
    };
    const auto bothSettingsCut = [&] {
        zb::writeFileAtomic(data / "zuvuzira.dat", zb::Bytes(1000, 'Y'));
        zb::writeFileAtomic(data / "zuvuziraQm.dat", zb::Bytes(2000, 'Y'));
    };
    const std::vector<std::string> refusedNames{"bad1.HST", "bad2.HST", "bad3.HST", "bad4.HST", "bad5.HST"};
    const std::vector<std::string> bothCutSaid{
        "The settings file \"zuvuzira.dat\" was cut short (1,000 of 4,794 bytes)",
        "The settings file \"zuvuziraQm.dat\" was cut short (2,000 of 4,794 bytes)"};
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::function<void()> make;
        std::vector<std::string> said;  // each in the one box
    } cases[] = {
        {"settings of random bytes",
         {},
         [&] { zb::writeFileAtomic(data / "zuvuzira.dat", randomBytes); },
         {zb::kPasswordNotKept}},
        {"both settings files cut, in companion mode", {"/Qm"}, bothSettingsCut, bothCutSaid},
        {"five refused automatic imports", {}, fiveRefused, refusedNames},
        {"all of it, with a cut strategy",
         {"/Qm"},
         [&] {
             bothSettingsCut();
             fiveRefused();
             zb::writeFileAtomic(data / "USP150.dat", zb::Bytes(1000, 'y'));
         },
         [&] {
             std::vector<std::string> all = bothCutSaid;
             all.insert(all.end(), refusedNames.begin(), refusedNames.end());
             all.push_back(
                 "The playing strategy USP150.dat cannot be read (1,000 bytes, at least 17,008 expected)");
             return all;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data);
        fs::remove_all(imports);
        fs::create_directories(data);
        c.make();
        zb::ProgramOptions o = options(c.arguments);
        o.autoImportFolder = imports;
        zb::Program program(o);
        std::string problem;
        ASSERT_EQ(program.takeInstanceLock(problem), zb::Program::Instance::First) << problem;
        std::vector<std::string> boxes;
        {
            EveryBox answering;
            ASSERT_EQ(program.start(), zb::Program::Start::Shown);
            boxes = answering.boxes;
        }
        std::string every;
        for (const std::string& box : boxes)
            every += "---\n" + box;
        ASSERT_EQ(boxes.size(), 1u) << every;
        for (const std::string& line : c.said)
            EXPECT_NE(boxes[0].find(line), std::string::npos) << line << "\nin:\n" << boxes[0];
        EXPECT_EQ(ungroupedByteCount(boxes[0]), "") << boxes[0];
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
    }
}

pid_t startProgram(const fs::path& dataFolder) {
    const std::string data = "ZB_DATA_DIR=" + dataFolder.string();
    // The program records its data folder in the user's settings: those of
    // the test's own folder.
    const std::string settings = "XDG_CONFIG_HOME=" + (dataFolder.parent_path() / "config").string();
    std::vector<std::string> env = {data, settings, "QT_QPA_PLATFORM=offscreen"};
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("ZB_DATA_DIR=", 0) != 0 && entry.rfind("QT_QPA_PLATFORM=", 0) != 0 &&
            entry.rfind("XDG_CONFIG_HOME=", 0) != 0)
            env.push_back(entry);
    }
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = ZBDATAA_PATH;
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
    return pid;
}

// The files of the folder with their times. A file that goes between the
// listing and the look at its time (a save's temporary file renamed into
// place) is left out; the next look sees what took its place.
std::vector<std::pair<std::string, fs::file_time_type>> folderState(const fs::path& folder) {
    std::vector<std::pair<std::string, fs::file_time_type>> state;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const auto time = fs::last_write_time(entry.path(), ec);
        if (!ec) state.emplace_back(entry.path().filename().string(), time);
    }
    std::sort(state.begin(), state.end());
    return state;
}

// Ends a program the test started, however the test ends: a program left
// running would hold the test's output open and keep the test runner waiting.
struct EndsWithTheTest {
    pid_t pid;
    ~EndsWithTheTest() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
};

// Waits until the folder has stayed the same for `quiet` (the first
// instance may still be writing after its settings appear), for at most
// `bound`; whether it went quiet.
bool waitUntilQuiet(const fs::path& folder, std::chrono::milliseconds quiet, std::chrono::seconds bound) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + bound;
    auto last = folderState(folder);
    auto sameSince = Clock::now();
    while (Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        auto now = folderState(folder);
        if (now != last) {
            last = std::move(now);
            sameSince = Clock::now();
        } else if (Clock::now() - sameSince >= quiet) {
            return true;
        }
    }
    return false;
}

TEST_F(Startup, ASecondStartEndsWithoutAWindowAndLeavesTheFirstAlone) {
    const fs::path data = root / "data";
    const pid_t first = startProgram(data);
    ASSERT_GT(first, 0);
    const EndsWithTheTest endFirst{first};
    // The first instance has finished its start once its settings are written.
    for (int i = 0; i < 200 && !fs::exists(data / "zuvuzira.dat"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(data / "zuvuzira.dat"));
    // ... and has written everything else once its folder stays unchanged.
    ASSERT_TRUE(waitUntilQuiet(data, std::chrono::seconds(1), std::chrono::seconds(30)))
        << "the first instance kept writing";
    // The first instance is held while the second starts, so that a late
    // write of its own (its settings, on a loaded machine) is not taken for
    // one of the second's; it keeps its lock while held.
    ASSERT_EQ(::kill(first, SIGSTOP), 0);
    const auto before = folderState(data);

    const pid_t second = startProgram(data);
    ASSERT_GT(second, 0);
    EndsWithTheTest endSecond{second};
    int status = -1;
    for (int i = 0; i < 200; ++i) {
        if (::waitpid(second, &status, WNOHANG) == second) {
            endSecond.pid = 0;  // reaped: nothing left to end
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(WIFEXITED(status)) << "the second start ended by itself";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(folderState(data), before) << "the second start neither fills nor writes anything";
    ASSERT_EQ(::kill(first, SIGCONT), 0);
    EXPECT_EQ(::waitpid(first, &status, WNOHANG), 0) << "the first instance runs on";
}

// The desktop's language may write numbers with a decimal comma; the
// application object takes it over for the C library's conversions. The
// program reads and writes its numbers with a decimal point all the same:
// "1.5" typed into a strategy cell is one and a half, not one.
TEST_F(Startup, NumbersReadAndWriteADecimalPointWhateverTheDesktopsLanguage) {
    std::string desktop;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "C.UTF-8", "C.utf8"})
        if (std::setlocale(LC_NUMERIC, name)) {
            desktop = name;
            break;
        }
    ASSERT_FALSE(desktop.empty()) << "no locale to start under";
    {
        zb::Program program(options());
        std::string problem;
        ASSERT_EQ(program.takeInstanceLock(problem), zb::Program::Instance::First) << problem;
        ASSERT_EQ(program.start(), zb::Program::Start::Shown);
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C") << "started under " << desktop;
        EXPECT_EQ(zb::strategy::parseNumber("1.5"), 1.5) << desktop;
        EXPECT_EQ(zb::strategy::singleText(1.5f), "1.5") << desktop;
    }
    std::setlocale(LC_NUMERIC, "C");
}

// Last in this file: once the application's event loop has ended, later
// modal windows of the same process return at once.
TEST_F(Startup, StartsOnAnEmptyDataFolderShowsTheSetupWindowAndExitsCleanly) {
    zb::Program program(options());
    std::string problem;
    ASSERT_EQ(program.takeInstanceLock(problem), zb::Program::Instance::First) << problem;
    ASSERT_EQ(program.start(), zb::Program::Start::Shown);
    zb::frmsim* window = program.mainWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "ZbData Simulation Configurator");

    // The data folder was filled and the settings written with their
    // first-start values.
    EXPECT_TRUE(fs::exists(root / "data" / "sample.dbb"));
    const zb::SettingsRecord settings = zb::readSettingsFile(root / "data" / "zuvuzira.dat");
    EXPECT_EQ(settings.StartupMark, 30);
    EXPECT_EQ(settings.OptionCells1[0], 'N');
    EXPECT_EQ(settings.OptionCells2[99], 'N');
    EXPECT_EQ(settings.SettingsInitialised, -1) << "the upgrade of older files ran once";
    EXPECT_EQ(settings.LastUserStrategy, 110);

    if (const char* shots = std::getenv("ZB_SCREENSHOT_DIR")) {
        QApplication::processEvents();
        window->grab().save(QString(shots) + "/frmsim_start.png");
    }
    // Closing the window ends the event loop, and the program, cleanly.
    QTimer::singleShot(0, window, [window] { window->close(); });
    EXPECT_EQ(QApplication::exec(), 0);
}

// Settings in which an earlier Complex tool left the shuffle designer's
// defaults in the wrong fields are put back, in the file, at the start.
TEST_F(Startup, ShuffleDefaultsWrittenIntoTheWrongFieldsArePutBackAtTheStart) {
    fs::create_directories(root / "data");
    zb::Bytes image = zb::SettingsRecord().toBytes();
    const auto put = [&image](std::size_t offset, std::vector<int> values) {
        for (const int v : values) {
            const auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
            image[offset++] = static_cast<std::uint8_t>(bits & 0xFF);
            image[offset++] = static_cast<std::uint8_t>(bits >> 8);
        }
    };
    put(1154, {13, 13, 6, 0, 0, 6, 3, 1, -1, 1, 2});
    put(1276, {80, 17, 3, 0});
    zb::writeSettingsFile(root / "data" / "zuvuzira.dat", zb::SettingsRecord::fromBytes(image));

    zb::Program program(options());
    std::string problem;
    ASSERT_EQ(program.takeInstanceLock(problem), zb::Program::Instance::First) << problem;
    ASSERT_EQ(program.start(), zb::Program::Start::Shown);
    const zb::Bytes saved = zb::readSettingsFile(root / "data" / "zuvuzira.dat").toBytes();
    const auto shortsAt = [&saved](std::size_t offset, int count) {
        std::vector<int> values;
        for (std::size_t at = offset; at < offset + 2 * static_cast<std::size_t>(count); at += 2)
            values.push_back(static_cast<std::int16_t>(saved[at] | (saved[at + 1] << 8)));
        return values;
    };
    EXPECT_EQ(shortsAt(1154, 11), (std::vector<int>{1, 6, 0, 13, 13, 3, 0, 6, 1, 2, -1}));
    EXPECT_EQ(shortsAt(1182, 4), (std::vector<int>{80, 17, 3, 0}));
    EXPECT_EQ(shortsAt(1276, 4), (std::vector<int>{0, 0, 0, 0})) << "no end-of-riffle drift in the runs";
    program.mainWindow()->hide();
}

TEST_F(Startup, ExchangeFilesOfTheAutomaticImportFolderAreArchivedAtTheStart) {
    // An exchange file made on another computer: a run archive and its line.
    const fs::path other = root / "other";
    fs::create_directories(other);
    zb::writeFileAtomic(other / "payload", zb::Bytes(1000, 5));
    ASSERT_TRUE(zb::zipFiles(other / "sl4.SZP", {{other / "payload", "temp.SZZ"}}).ok());
    zb::ArchiveLogRecord sent;
    sent.ArchiveName = "From the laptop";
    sent.ArchiveRounds = 3e9f;
    sent.ArchiveDate = 45000.5;
    zb::writeArchiveLog(other, 4, sent);
    zb::ProgramOptions o = options();
    o.autoImportFolder = root / "autoimport";
    fs::create_directories(o.autoImportFolder);
    ASSERT_TRUE(zb::exportArchivedRun(other, "sl4.SZP", o.autoImportFolder / "laptop.HST").ok);

    zb::Program program(o);
    std::string problem;
    ASSERT_EQ(program.takeInstanceLock(problem), zb::Program::Instance::First) << problem;
    ASSERT_EQ(program.start(), zb::Program::Start::Shown);
    EXPECT_TRUE(fs::is_empty(o.autoImportFolder));
    EXPECT_EQ(zb::readWholeFile(root / "data" / "sl1.SZP"), zb::readWholeFile(other / "sl4.SZP"));
    const auto record = zb::readArchiveLog(root / "data", 1);
    ASSERT_TRUE(record);
    EXPECT_EQ(zb::trimRight(record->ArchiveName), "From the laptop");
    EXPECT_EQ(record->ArchiveRounds, 3e9f);
    EXPECT_EQ(record->ArchiveKind, "Z");
    EXPECT_EQ(zb::readSettingsFile(root / "data" / "zuvuzira.dat").LastArchiveNumber, 1);
    program.mainWindow()->close();
}

// The program killed while it archived a run left the run's zip without its
// index record and the temporary files of its saves: the next start lists
// the run again, removes the temporary files without naming them, names a
// strategy file it cannot read, and says all of it in one message.
TEST_F(Startup, AStartAfterAKilledArchiveListsTheRunAndSaysOnceWhatItDid) {
    {
        zb::Program first(options());
        std::string problem;
        ASSERT_EQ(first.takeInstanceLock(problem), zb::Program::Instance::First) << problem;
        ASSERT_EQ(first.start(), zb::Program::Start::Shown);
        first.mainWindow()->hide();
    }
    const fs::path data = root / "data";
    int32_t counter = 0;
    const auto archive = [&](const std::string& name) {
        zb::SeatSetupRecord seat;
        seat.SetupName = name;
        zb::ResultsBlock results;
        results.single(4) = 1000000;
        zb::ArchiveContents contents;
        zb::SaveResultsBlock(results, contents.savedResults);
        contents.exactCounts = zb::exactCountsTrailer(results);
        contents.seatSetup = seat.toBytes();
        zb::ArchiveRunInfo info;
        info.setupName = name;
        info.rounds = 1000000;
        info.when = 1700000000;
        ASSERT_TRUE(zb::archiveRun(
                        data, counter, [&](int32_t n) { counter = n; }, contents, info)
                        .zip.ok());
    };
    archive("First run");
    const zb::Bytes oneRecord = zb::readWholeFile(data / "ARC.LOG");
    archive("Killed run");
    zb::writeFileAtomic(data / "ARC.LOG", oneRecord);  // killed before its record was written
    for (const char* name : {".temp.SZZ.tmp1_0", ".sl2.SZP.tmp1", ".zuvuzira.dat.tmp1_3"})
        zb::writeFileAtomic(data / name, zb::Bytes(5000, 'x'));
    zb::writeFileAtomic(data / "USP150.dat", zb::Bytes(100, 'y'));

    zb::Program program(options());
    std::string problem;
    ASSERT_EQ(program.takeInstanceLock(problem), zb::Program::Instance::First);
    std::string said;
    int boxes = 0;
    answerModalWhenShown([&](QWidget* box) {
        ++boxes;
        for (const QLabel* label : box->findChildren<QLabel*>())
            said += label->text().toStdString() + "\n";
        box->close();
    });
    ASSERT_EQ(program.start(), zb::Program::Start::Shown);
    EXPECT_EQ(boxes, 1);
    EXPECT_NE(said.find("sl2.SZP had no record in the archive index: it is listed again as \"Killed run\""),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("The playing strategy USP150.dat cannot be read"), std::string::npos) << said;
    EXPECT_EQ(said.find(".tmp"), std::string::npos) << said;
    for (const char* name : {".temp.SZZ.tmp1_0", ".sl2.SZP.tmp1", ".zuvuzira.dat.tmp1_3"})
        EXPECT_FALSE(fs::exists(data / name)) << name;
    EXPECT_EQ(zb::readWholeFile(data / "USP150.dat"), zb::Bytes(100, 'y'));
    const auto record = zb::readArchiveLog(data, 2);
    ASSERT_TRUE(record);
    EXPECT_EQ(zb::trimRight(record->ArchiveName), "Killed run");
    program.mainWindow()->close();
}

}  // namespace
