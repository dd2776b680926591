#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/records/file_io.h"
#include "common/services/messages.h"
#include "common/services/settings_service.h"
#include "fake_platform.h"

namespace fs = std::filesystem;

namespace {

class SettingsService : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zb_settings_service_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    zb::test::FakePlatform platform;
    zb::MessageService messages{platform};
    zb::SettingsService settings{messages};
};

TEST_F(SettingsService, FirstStartWritesANewRecordWithItsDefaults) {
    settings.OpenSettingsRecord(dir, false);
    EXPECT_EQ(settings.SettingsFile(), dir / "zuvuzira.dat");
    zb::Bytes saved = zb::readWholeFile(dir / "zuvuzira.dat");
    ASSERT_EQ(saved.size(), 4794u);
    EXPECT_EQ(saved[22], 'N');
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
    EXPECT_EQ(settings.SettingsFile(), dir / "ZUVUZIRAQM.DAT");
    EXPECT_EQ(settings.Settings.ThreadsSetting, 6);
    EXPECT_EQ(settings.GetOptionFlag(0), -1) << "existing option cells are kept";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(SettingsService, OptionChangesReachTheFileOnlyWhenSaved) {
    settings.OpenSettingsRecord(dir, false);
    settings.SetOptionFlag(188, -1);
    EXPECT_EQ(settings.GetOptionFlag(188), -1);
    EXPECT_EQ(zb::readSettingsFile(settings.SettingsFile()).GetOptionFlag(188), 0);
    EXPECT_TRUE(settings.SaveSettingsRecord());
    EXPECT_EQ(zb::readSettingsFile(settings.SettingsFile()).GetOptionFlag(188), -1);
    EXPECT_TRUE(platform.shown.empty());
}

TEST_F(SettingsService, FailedSaveIsReportedAndKeepsTheOldFile) {
    settings.OpenSettingsRecord(dir, false);
    zb::Bytes before = zb::readWholeFile(settings.SettingsFile());
    settings.Settings.LastArchiveNumber = 77;
    // The settings file's place is taken by a folder that cannot be replaced.
    fs::path blocked = dir / "blocked";
    fs::create_directories(blocked / "zuvuzira.dat" / "inside");
    fs::path kept = settings.SettingsFile();
    settings.useSettingsFile(blocked / "zuvuzira.dat");
    EXPECT_FALSE(settings.SaveSettingsRecord());
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_NE(platform.shown[0].find("zuvuzira.dat"), std::string::npos) << platform.shown[0];
    EXPECT_TRUE(fs::is_directory(blocked / "zuvuzira.dat" / "inside"));
    EXPECT_EQ(zb::readWholeFile(kept), before);
}

TEST_F(SettingsService, DamagedFileIsReportedAndLeftAlone) {
    zb::writeFileAtomic(dir / "zuvuzira.dat", zb::Bytes(1000, 'Y'));
    settings.Settings.ThreadsSetting = 3;
    EXPECT_THROW(settings.OpenSettingsRecord(dir, false), zb::FileError);
    EXPECT_EQ(zb::readWholeFile(dir / "zuvuzira.dat").size(), 1000u);
    EXPECT_EQ(settings.Settings.ThreadsSetting, 3);
    EXPECT_TRUE(settings.SettingsFile().empty());
}

TEST_F(SettingsService, SavingBeforeOpeningIsAProgrammingError) {
    EXPECT_THROW(settings.SaveSettingsRecord(), std::logic_error);
}

}  // namespace
