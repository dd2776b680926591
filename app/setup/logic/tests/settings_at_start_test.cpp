// The settings file as the program starts on it: a file cut short keeps
// every field it holds whole, names the others and is kept aside; an empty
// or zero-filled file starts new settings and says so; fields of the right-length file that lie
// outside what their windows allow go back to their defaults, named in one
// message; a sound file is taken as it stands.
#include "app/setup/logic/settings_at_start.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/records/file_io.h"

namespace fs = std::filesystem;
using namespace zb;
using namespace zb::setup;

namespace {

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zb_settings_start_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / settingsFileName(false);
    }
    void TearDown() override { fs::remove_all(dir); }
    void writeBytes(const fs::path& to, const Bytes& bytes) {
        std::ofstream out(to, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Bytes bytesOf(const fs::path& from) { return readWholeFile(from); }

    fs::path dir;
    fs::path file;
};

// A settings file cut short lost every setting: the program started with
// new settings. Now every field the cut file holds whole is kept, the first
// fields after the cut are named, and the cut file is kept aside.
TEST_F(SettingsFile, OneCutShortKeepsEveryFieldReadWholeAndNamesTheRest) {
    SettingsRecord mine;
    mine.UnzipArchiveNumber = 5;               // 2..6
    mine.CurrentSetupName = "kept";            // 455..505
    mine.LastArchiveNumber = 12;               // 659..663
    mine.ThreadsSetting = 3;                   // 1288..1290
    mine.ConfigNames[0] = "my configuration";  // 1820..1870
    mine.SimArchiveSort = 2;                   // 2320..2322
    writeSettingsFile(file, mine);
    const Bytes whole = bytesOf(file);
    struct Case {
        std::size_t length;
        bool setupName, archiveNumber, threads, configName, sort;
        const char* named;  // the message's list of settings that start as new
    } cases[] = {
        {SettingsRecord::kSize / 2, true, true, true, true, true, "start as new. "},
        {1000, true, true, false, false, false,
         "start as new (QmValues, QmArchiveSort, QmBankroll, QmViewerLong, QmKellyFraction, ServiceUserName "
         "and "},
        {661, true, false, false, false, false, "start as new (LastArchiveNumber, ChartPasteMode, "},
        {10, false, false, false, false, false, "start as new (SettingsInitialised, CurrentPlayStrategy, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.length));
        writeBytes(file, cut);
        writeBytes(dir / "zuvuzira.dat.unreadable", {1, 2, 3});  // an earlier one stays
        const SettingsAtStart start = readSettingsAtStart(file);
        EXPECT_EQ(trimRight(start.record.CurrentSetupName) == "kept", c.setupName);
        EXPECT_EQ(start.record.LastArchiveNumber == 12, c.archiveNumber);
        EXPECT_EQ(start.record.ThreadsSetting == 3, c.threads);
        EXPECT_EQ(trimRight(start.record.ConfigNames[0]) == "my configuration", c.configName);
        EXPECT_EQ(start.record.SimArchiveSort == 2, c.sort);
        EXPECT_EQ(start.keptAside, dir / "zuvuzira.dat.unreadable-2");
        EXPECT_EQ(bytesOf(start.keptAside), cut);
        EXPECT_EQ(bytesOf(dir / "zuvuzira.dat.unreadable"), (Bytes{1, 2, 3}));
        EXPECT_FALSE(fs::exists(file));  // nothing written: the program saves it when it starts
        EXPECT_EQ(start.record.UnzipArchiveNumber, 5);
        EXPECT_NE(start.message.find("was cut short ("), std::string::npos) << start.message;
        EXPECT_NE(start.message.find(c.named), std::string::npos) << start.message;
        EXPECT_NE(start.message.find("\"zuvuzira.dat.unreadable-2\""), std::string::npos) << start.message;
        fs::remove(start.keptAside);
    }
}

// An empty file, or one of zero bytes only, started silently with new settings.
TEST_F(SettingsFile, AnEmptyOrZeroFilledFileStartsNewSettingsAndSaysSo) {
    struct Case {
        std::size_t length;
        const char* said;
    } cases[] = {
        {0, "The settings file \"zuvuzira.dat\" was empty; the program starts with new settings."},
        {SettingsRecord::kSize,
         "The settings file \"zuvuzira.dat\" held nothing but zero bytes (4,794 bytes); the program starts "
         "with new settings."},
        {300,
         "The settings file \"zuvuzira.dat\" held nothing but zero bytes (300 bytes); the program starts "
         "with new settings."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        writeBytes(file, Bytes(c.length, 0));
        const SettingsAtStart start = readSettingsAtStart(file);
        EXPECT_EQ(start.message, c.said);
        EXPECT_EQ(start.record.toBytes(), SettingsRecord().toBytes());
    }
}

TEST_F(SettingsFile, FieldsOutOfRangeGoBackToTheirDefaultsAndAreNamed) {
    struct Case {
        const char* field;
        std::function<void(SettingsRecord&)> damage;
        std::function<bool(const SettingsRecord&)> putBack;
    };
    const std::vector<Case> cases{
        {"update interval (seconds) (5964)", [](SettingsRecord& s) { s.RefreshChoice = 5964; },
         [](const SettingsRecord& s) { return s.RefreshChoice == 0; }},
        {"update interval (seconds) (7)", [](SettingsRecord& s) { s.RefreshChoice = 7; },
         [](const SettingsRecord& s) { return s.RefreshChoice == 0; }},
        {"last archive number (-3)", [](SettingsRecord& s) { s.LastArchiveNumber = -3; },
         [](const SettingsRecord& s) { return s.LastArchiveNumber == 0; }},
        {"un-zip counter (-1)", [](SettingsRecord& s) { s.UnzipArchiveNumber = -1; },
         [](const SettingsRecord& s) { return s.UnzipArchiveNumber == 0; }},
        {"threads for runs (26)", [](SettingsRecord& s) { s.ThreadsSetting = 26; },
         [](const SettingsRecord& s) { return s.ThreadsSetting == 0; }},
        {"threads for runs (-2)", [](SettingsRecord& s) { s.ThreadsSetting = -2; },
         [](const SettingsRecord& s) { return s.ThreadsSetting == 0; }},
        {"strategy tables (9)", [](SettingsRecord& s) { s.TableDecks = 9; },
         [](const SettingsRecord& s) { return s.TableDecks == 0; }},
        {"multi-sim step (10000)", [](SettingsRecord& s) { s.MultiSimRunNumber = 10000; },
         [](const SettingsRecord& s) { return s.MultiSimRunNumber == 0; }},
        {"print orientation (2)", [](SettingsRecord& s) { s.PrintOrientation = 2; },
         [](const SettingsRecord& s) { return s.PrintOrientation == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        SettingsRecord damaged;
        damaged.CurrentSetupName = "kept";
        c.damage(damaged);
        writeSettingsFile(file, damaged);
        const SettingsAtStart start = readSettingsAtStart(file);
        EXPECT_TRUE(c.putBack(start.record));
        EXPECT_EQ(trimRight(start.record.CurrentSetupName), "kept");
        ASSERT_EQ(start.putBack.size(), 1u);
        EXPECT_NE(start.message.find(c.field), std::string::npos) << start.message;
        EXPECT_TRUE(start.keptAside.empty());
    }

    // Several at once: one message names them all.
    SettingsRecord damaged;
    damaged.RefreshChoice = 5964;
    damaged.LastArchiveNumber = -1;
    writeSettingsFile(file, damaged);
    const SettingsAtStart start = readSettingsAtStart(file);
    EXPECT_EQ(start.putBack.size(), 2u);
    EXPECT_EQ(
        start.message,
        "These settings were out of range and were put back to their defaults: the results window's update "
        "interval (seconds) (5964); the last archive number (-1).");
}

TEST_F(SettingsFile, ValuesTheWindowsStoreAreTakenAsTheyStand) {
    SettingsRecord sound;
    sound.RefreshChoice = 30;
    sound.ThreadsSetting = 25;
    sound.LastArchiveNumber = 2147483647;
    sound.TableDecks = 8;
    sound.MultiSimRunNumber = 9999;
    sound.PrintOrientation = 1;
    writeSettingsFile(file, sound);
    const Bytes before = bytesOf(file);
    const SettingsAtStart start = readSettingsAtStart(file);
    EXPECT_TRUE(start.message.empty()) << start.message;
    EXPECT_EQ(start.record.toBytes(), SettingsRecord::fromBytes(before).toBytes());
    EXPECT_EQ(bytesOf(file), before);

    // A new data folder: no file, nothing said, nothing written.
    fs::remove(file);
    EXPECT_TRUE(readSettingsAtStart(file).message.empty());
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
