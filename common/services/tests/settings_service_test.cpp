// Tests of settings_service.h: the program's settings record in memory and its file.
#include "common/services/settings_service.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/records/file_io.h"
#include "common/services/messages.h"
#include "fake_platform.h"
#include "fake_secret_store.h"

namespace fs = std::filesystem;

namespace {

// Runs the settings service on real files in a temporary folder, with a fake platform that
// collects the messages a user would see. A test opens or points at a file, changes the record
// through update, and then compares three places: the record in memory, the file read back from
// disk, and the messages shown. Listeners added with onChanged are counted as a fourth result. The
// ServicePassword tests add a fake secret store, which must be given to the service before the
// record is opened, because opening already reads from it or moves a password into it.
class SettingsService : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number and test name keep test programs running side by side out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("zb_settings_service_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that never reached TearDown may have left, since some tests count the
        // entries or expect an empty folder.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    zb::test::FakePlatform platform;
    // Members are built in the order declared, and each of these is passed to the constructor of
    // the next, so platform, messages and settings must stay in this order.
    zb::MessageService messages{platform};
    zb::SettingsService settings{messages};
};

TEST_F(SettingsService, FirstStartWritesANewRecordWithItsDefaults) {
    settings.OpenSettingsRecord(dir, false);
    EXPECT_EQ(settings.SettingsFile(), dir / "zuvuzira.dat");
    zb::Bytes saved = zb::readWholeFile(dir / "zuvuzira.dat");
    // An ASSERT, because the lines below index into the bytes and would read past the end of a
    // shorter file.
    ASSERT_EQ(saved.size(), 4794u);
    EXPECT_EQ(saved[22], 'N');
    // The second bank starts at byte 183, so its cell 99 is byte 282 and holds the default 'N',
    // while byte 283 stays zero.
    EXPECT_EQ(saved[183 + 99], 'N');
    EXPECT_EQ(saved[183 + 100], 0) << "second-bank cells above 99 are left alone";
    zb::SettingsRecord back = zb::readSettingsFile(dir / "zuvuzira.dat");
    EXPECT_EQ(back.StartupMark, 30);
    EXPECT_EQ(back.TableIndexHigh, 99);
    EXPECT_EQ(back.PrintFont, -1);
    EXPECT_FALSE(fs::exists(dir / "zuvuziraQm.dat"));
}

TEST_F(SettingsService, CompanionModeUsesItsOwnFileAndAnyLetterCase) {
    zb::SettingsRecord mine;
    mine.OptionCells1[0] = 'Y';
    mine.ThreadsSetting = 6;
    zb::writeSettingsFile(dir / "ZUVUZIRAQM.DAT", mine);
    settings.OpenSettingsRecord(dir, true);
    // The spelling found on disk is kept as the path, so later saves go to the same file.
    EXPECT_EQ(settings.SettingsFile(), dir / "ZUVUZIRAQM.DAT");
    EXPECT_EQ(settings.Settings.ThreadsSetting, 6);
    EXPECT_EQ(settings.GetOptionFlag(zb::OptionFlag::DoubleAfterSplit), -1)
        << "existing option cells are kept";
    // One entry in the folder shows that opening did not put a second file with the usual spelling
    // beside this one, which a case-sensitive file system would allow.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(SettingsService, OptionChangesReachTheFileOnlyWhenSaved) {
    // Before a settings file is chosen an update stays in memory.
    const zb::SettingsRecord untouched;
    // The file starts from an untouched record, so the option reads 0 there until something saves
    // it. Options read -1 for on and 0 for off.
    zb::writeSettingsFile(dir / "zuvuzira.dat", untouched);
    settings.update([](zb::SettingsRecord& s) { s.SetOptionFlag(zb::OptionFlag::KeepHandLog, -1); });
    // Choosing a file this way neither loads nor saves: memory still has -1 and the file still has
    // 0 until SaveSettingsRecord is called.
    settings.useSettingsFile(dir / "zuvuzira.dat");
    EXPECT_EQ(settings.GetOptionFlag(zb::OptionFlag::KeepHandLog), -1);
    EXPECT_EQ(zb::readSettingsFile(settings.SettingsFile()).GetOptionFlag(zb::OptionFlag::KeepHandLog), 0);
    EXPECT_TRUE(settings.SaveSettingsRecord());
    EXPECT_EQ(zb::readSettingsFile(settings.SettingsFile()).GetOptionFlag(zb::OptionFlag::KeepHandLog), -1);
    EXPECT_TRUE(platform.shown.empty());
}

TEST_F(SettingsService, FailedSaveIsReportedAndKeepsTheOldFile) {
    settings.OpenSettingsRecord(dir, false);
    zb::Bytes before = zb::readWholeFile(settings.SettingsFile());
    // The settings file's place is taken by a folder that cannot be replaced.
    fs::path blocked = dir / "blocked";
    // A folder that is not empty cannot be replaced by a file, whatever rights the test runs with,
    // so the save fails reliably.
    fs::create_directories(blocked / "zuvuzira.dat" / "inside");
    // Taken before the path changes, because SettingsFile() gives the blocked path afterwards.
    fs::path kept = settings.SettingsFile();
    settings.useSettingsFile(blocked / "zuvuzira.dat");
    EXPECT_FALSE(settings.update([](zb::SettingsRecord& s) { s.LastArchiveNumber = 77; }));
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_NE(platform.shown[0].find("zuvuzira.dat"), std::string::npos) << platform.shown[0];
    EXPECT_TRUE(fs::is_directory(blocked / "zuvuzira.dat" / "inside"));
    EXPECT_EQ(zb::readWholeFile(kept), before);
}

TEST_F(SettingsService, DamagedFileIsReportedAndLeftAlone) {
    // A whole file has 4794 bytes, so 1000 is too short to be read as a record.
    zb::writeFileAtomic(dir / "zuvuzira.dat", zb::Bytes(1000, 'Y'));
    // No file is open yet, so this only marks the memory. The 3 found later shows that the failed
    // open did not overwrite the record with half-read data.
    settings.update([](zb::SettingsRecord& s) { s.ThreadsSetting = 3; });
    EXPECT_THROW(settings.OpenSettingsRecord(dir, false), zb::FileError);
    EXPECT_EQ(zb::readWholeFile(dir / "zuvuzira.dat").size(), 1000u);
    EXPECT_EQ(settings.Settings.ThreadsSetting, 3);
    // With no path set, a later update stays in memory and cannot write over the damaged file.
    EXPECT_TRUE(settings.SettingsFile().empty());
}

// ------------------------------------------------------------ the password

class ServicePassword : public SettingsService {
protected:
    void SetUp() override {
        // The base goes first because it creates the folder; the store follows before any test
        // opens a record.
        SettingsService::SetUp();
        settings.useSecretStore(store);
    }
    // The password field as the settings file holds it.
    std::string passwordInFile(const std::string& name = "zuvuzira.dat") {
        const zb::Bytes file = zb::readWholeFile(dir / name);
        // The field takes bytes 1090 to 1139, 50 in all, and is returned untrimmed so that its
        // padding is compared too.
        return std::string(file.begin() + 1090, file.begin() + 1140);
    }
    // The program started again: a new service on the same files and store.
    std::string passwordAfterRestart(bool companionMode = false) {
        zb::MessageService otherMessages{platform};
        zb::SettingsService restarted{otherMessages};
        restarted.useSecretStore(store);
        restarted.OpenSettingsRecord(dir, companionMode);
        return zb::trimRight(restarted.Settings.ServicePassword);
    }
    zb::test::FakeSecretStore store;
    const std::string blanks = std::string(50, ' ');
};

TEST_F(ServicePassword, IsKeptInTheStoreAndNeverInTheFile) {
    settings.OpenSettingsRecord(dir, false);
    ASSERT_TRUE(settings.update([](zb::SettingsRecord& s) { s.ServicePassword = "s3cret"; }));
    EXPECT_EQ(passwordInFile(), blanks);
    EXPECT_EQ(store.kept.at("ServicePassword zuvuzira.dat"), "s3cret");
    EXPECT_EQ(zb::trimRight(settings.Settings.ServicePassword), "s3cret") << "the value in memory stays";
    // The field in the file is blank, so the restarted service can only have got the password from
    // the store.
    EXPECT_EQ(passwordAfterRestart(), "s3cret");
    EXPECT_TRUE(platform.shown.empty());
}

TEST_F(ServicePassword, OneHeldInTheClearByAnOlderFileMovesToTheStore) {
    // Built by hand, because the service itself writes only blanks into the password field.
    zb::Bytes file(zb::SettingsRecord::kSize, 0);
    const std::string old = "older-password";
    std::copy(old.begin(), old.end(), file.begin() + 1090);
    zb::writeFileAtomic(dir / "zuvuzira.dat", file);

    settings.OpenSettingsRecord(dir, false);
    EXPECT_EQ(zb::trimRight(settings.Settings.ServicePassword), old);
    EXPECT_EQ(store.kept.at("ServicePassword zuvuzira.dat"), old);
    EXPECT_EQ(passwordInFile(), blanks) << "opening rewrites the file without it";
}

TEST_F(ServicePassword, TheStoresPasswordWinsOverAClearOneInTheFile) {
    store.kept["ServicePassword zuvuzira.dat"] = "newer";
    zb::Bytes file(zb::SettingsRecord::kSize, 0);
    file[1090] = 'x';
    zb::writeFileAtomic(dir / "zuvuzira.dat", file);
    settings.OpenSettingsRecord(dir, false);
    EXPECT_EQ(zb::trimRight(settings.Settings.ServicePassword), "newer");
    // Setting store.kept directly does not count as a write, so 0 means that opening wrote nothing
    // to the store, neither the clear password nor the one already there.
    EXPECT_EQ(store.writes, 0);
}

TEST_F(ServicePassword, ClearingItForgetsItAndAnUnchangedOneIsNotWrittenAgain) {
    settings.OpenSettingsRecord(dir, false);
    settings.update([](zb::SettingsRecord& s) { s.ServicePassword = "s3cret"; });
    // Saves the same password a second time; the count stays at 1 because only a changed password
    // goes to the store.
    settings.SaveSettingsRecord();
    EXPECT_EQ(store.writes, 1);
    settings.update([](zb::SettingsRecord& s) { s.ServicePassword = ""; });
    // An empty password removes the entry instead of storing an empty text.
    EXPECT_TRUE(store.kept.empty());
    EXPECT_EQ(passwordAfterRestart(), "");
}

TEST_F(ServicePassword, CompanionModeKeepsItsOwn) {
    settings.OpenSettingsRecord(dir, true);
    settings.update([](zb::SettingsRecord& s) { s.ServicePassword = "batch"; });
    // The key is built from the file's name in lower case, so zuvuziraQm.dat gives
    // "zuvuziraqm.dat" and the two modes never share an entry.
    EXPECT_EQ(store.kept.at("ServicePassword zuvuziraqm.dat"), "batch");
    EXPECT_EQ(passwordInFile("zuvuziraQm.dat"), blanks);
    EXPECT_EQ(passwordAfterRestart(false), "");
    EXPECT_EQ(passwordAfterRestart(true), "batch");
}

TEST_F(ServicePassword, AStoreThatCannotKeepItLeavesItInMemoryAndSaysSoOnce) {
    // With refuses set the store turns the password down; with lasting unset it takes it, but only
    // for the current run. Both must end in the same message.
    struct Case {
        const char* what;
        bool refuses;
        bool lasting;
    };
    for (const Case c : {Case{"refuses", true, true}, Case{"forgets at the end of the run", false, false}}) {
        platform.shown.clear();
        store.kept.clear();
        store.refuses = c.refuses;
        store.lasting = c.lasting;
        // Each case gets its own services, so that a message already told in the first case cannot
        // silence the second.
        zb::MessageService ownMessages{platform};
        zb::SettingsService service{ownMessages};
        service.useSecretStore(store);
        service.OpenSettingsRecord(dir, false);
        // The result is about the settings file, which was saved, so a password that could not be
        // kept does not make it false.
        EXPECT_TRUE(service.update([](zb::SettingsRecord& s) { s.ServicePassword = "s3cret"; })) << c.what;
        EXPECT_TRUE(service.update([](zb::SettingsRecord& s) { s.ServicePassword = "other"; })) << c.what;
        EXPECT_EQ(zb::trimRight(service.Settings.ServicePassword), "other") << c.what;
        EXPECT_EQ(passwordInFile(), blanks) << c.what;
        // Two updates with different passwords give one message; comparing the whole list checks
        // both its text and its count.
        EXPECT_EQ(platform.shown, std::vector<std::string>{zb::kPasswordNotKept}) << c.what;
    }
}

TEST_F(SettingsService, WithoutAStoreThePasswordStaysInMemoryOnly) {
    settings.OpenSettingsRecord(dir, false);
    ASSERT_TRUE(settings.update([](zb::SettingsRecord& s) { s.ServicePassword = "s3cret"; }));
    EXPECT_EQ(zb::trimRight(settings.Settings.ServicePassword), "s3cret");
    const zb::Bytes file = zb::readWholeFile(dir / "zuvuzira.dat");
    EXPECT_EQ(std::string(file.begin() + 1090, file.begin() + 1140), std::string(50, ' '));
}

TEST_F(SettingsService, SavingBeforeOpeningIsAProgrammingError) {
    // Asking for a save with no file chosen throws, whereas update in the same state succeeds and
    // changes memory only.
    EXPECT_THROW(settings.SaveSettingsRecord(), std::logic_error);
}

// The one door: an update is in the file and heard by every listener at
// once; a save that fails keeps the change in memory, is told to the user
// and is still heard (the windows show what the program now holds).
TEST_F(SettingsService, AnUpdateIsSavedAtOnceAndHeard) {
    settings.OpenSettingsRecord(dir, false);
    int heard = 0;
    std::int16_t seenInListener = 0;
    auto listening = settings.onChanged([&] {
        ++heard;
        // Reads the record during the call, so 41 proves that the change was made before listeners
        // were told.
        seenInListener = settings.Settings.LastArchiveNumber;
    });
    EXPECT_TRUE(settings.update([](zb::SettingsRecord& s) {
        s.LastArchiveNumber = 41;
        s.SetOptionFlag(zb::OptionFlag::KeepHandLog, -1);
    }));
    // Two fields changed in one update make one notice, not two.
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(seenInListener, 41) << "listeners hear after the change is made";
    const zb::SettingsRecord back = zb::readSettingsFile(settings.SettingsFile());
    EXPECT_EQ(back.LastArchiveNumber, 41);
    EXPECT_EQ(back.GetOptionFlag(zb::OptionFlag::KeepHandLog), -1) << "the named option is option 188";

    // Plain logic that changes the record is called inside the door.
    const auto bumpArchiveNumber = [](zb::SettingsRecord& s) { ++s.LastArchiveNumber; };
    EXPECT_TRUE(settings.update(bumpArchiveNumber));
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(zb::readSettingsFile(settings.SettingsFile()).LastArchiveNumber, 42);

    listening.disconnect();
    settings.update([](zb::SettingsRecord& s) { s.LastArchiveNumber = 43; });
    EXPECT_EQ(heard, 2) << "a listener that went hears nothing more";
    EXPECT_TRUE(platform.shown.empty());
}

TEST_F(SettingsService, AnUpdateWhoseSaveFailsIsToldAndKeptInMemory) {
    settings.OpenSettingsRecord(dir, false);
    const zb::Bytes before = zb::readWholeFile(settings.SettingsFile());
    const fs::path kept = settings.SettingsFile();
    fs::create_directories(dir / "blocked" / "zuvuzira.dat" / "inside");
    settings.useSettingsFile(dir / "blocked" / "zuvuzira.dat");
    int heard = 0;
    auto listening = settings.onChanged([&] { ++heard; });
    // A failed save returns false but undoes nothing: memory holds 77 and the listener is still
    // called once.
    EXPECT_FALSE(settings.update([](zb::SettingsRecord& s) { s.LastArchiveNumber = 77; }));
    EXPECT_EQ(settings.Settings.LastArchiveNumber, 77);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(zb::readWholeFile(kept), before);
}

// A full disk failed every save of a first start, each with its own box
// (nine in a row). Failed saves in a row are told once; once a save works
// again, the next failure is told again.
TEST_F(SettingsService, FailedSavesInARowAreToldOnce) {
    settings.OpenSettingsRecord(dir, false);
    const fs::path sound = settings.SettingsFile();
    fs::create_directories(dir / "blocked" / "zuvuzira.dat" / "inside");
    settings.useSettingsFile(dir / "blocked" / "zuvuzira.dat");
    // The saves of a start come seconds apart: a message is not taken for the
    // repeat of the one before.
    for (int i = 0; i < 9; ++i) {
        platform.advance(60);
        EXPECT_FALSE(settings.update([i](zb::SettingsRecord& s) { s.LastArchiveNumber = i; }));
    }
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_NE(platform.shown[0].find("The changes are kept while the program runs."), std::string::npos)
        << platform.shown[0];
    // The loop's last value, 8, is in memory although none of the nine saves succeeded.
    EXPECT_EQ(settings.Settings.LastArchiveNumber, 8);

    settings.useSettingsFile(sound);
    // An empty change still saves the record. This success ends the row of failures, so the next
    // one is told again.
    EXPECT_TRUE(settings.update({}));
    fs::create_directories(dir / "blocked again" / "zuvuzira.dat" / "inside");
    settings.useSettingsFile(dir / "blocked again" / "zuvuzira.dat");
    EXPECT_FALSE(settings.update({}));
    // Time moves on so that the silence of the second failure comes from the rule about rows, not
    // from its closeness to the first. The total is 2: one message for each row.
    platform.advance(60);
    EXPECT_FALSE(settings.update({}));
    EXPECT_EQ(platform.shown.size(), 2u);
}

TEST_F(SettingsService, AnUpdateBeforeTheFileIsOpenIsMadeButNotSaved) {
    int heard = 0;
    auto listening = settings.onChanged([&] { ++heard; });
    // Returns true because no save was tried, so none failed; listeners are told all the same.
    EXPECT_TRUE(settings.update([](zb::SettingsRecord& s) { s.LastArchiveNumber = 5; }));
    EXPECT_EQ(settings.Settings.LastArchiveNumber, 5);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(fs::is_empty(dir)) << "no file is made before the settings were opened";
}

}  // namespace
