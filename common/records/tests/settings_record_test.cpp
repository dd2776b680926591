#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "common/records/file_io.h"
#include "common/records/settings_record.h"

namespace fs = std::filesystem;
using zb::SettingsRecord;

namespace {

TEST(SettingsOptionCells, BankBoundaryBetweenIds99And100) {
    SettingsRecord r;
    r.SetOptionFlag(99, -1);
    EXPECT_EQ(r.OptionCell1(99), 'Y');
    EXPECT_EQ(r.OptionCell2(0), '\0');
    EXPECT_EQ(r.image().u8(22 + 99), 'Y');

    r.SetOptionFlag(100, -1);
    EXPECT_EQ(r.OptionCell2(0), 'Y');
    EXPECT_EQ(r.image().u8(183), 'Y');
    EXPECT_EQ(r.OptionCell1(100), '\0') << "id 100 must not reach first-bank cell 100";

    r.SetOptionFlag(260, -1);
    EXPECT_EQ(r.image().u8(183 + 160), 'Y');
    EXPECT_EQ(r.image().u8(344), 0) << "last cell must not spill into StartupMark";

    r.SetOptionFlag(0, 0);
    EXPECT_EQ(r.image().u8(22), 'N');
    EXPECT_EQ(r.GetOptionFlag(99), -1);
    EXPECT_EQ(r.GetOptionFlag(100), -1);
    EXPECT_EQ(r.GetOptionFlag(0), 0);
}

TEST(SettingsOptionCells, OnlyCapitalYCountsAsOn) {
    struct Case {
        char cell;
        std::int16_t expected;
    };
    const Case cases[] = {{'Y', -1}, {'N', 0}, {'y', 0}, {' ', 0}, {'\0', 0}, {'1', 0}, {static_cast<char>(0xFF), 0}};
    for (const auto& c : cases) {
        SettingsRecord r;
        r.setOptionCell1(7, c.cell);
        r.setOptionCell2(65, c.cell);
        EXPECT_EQ(r.GetOptionFlag(7), c.expected) << "cell byte " << int(static_cast<unsigned char>(c.cell));
        EXPECT_EQ(r.GetOptionFlag(165), c.expected) << "cell byte " << int(static_cast<unsigned char>(c.cell));
    }
}

TEST(SettingsOptionCells, OnlyMinusOneStoresY) {
    struct Case {
        int on;
        char expected;
    };
    const Case cases[] = {{-1, 'Y'}, {0, 'N'}, {1, 'N'}, {-2, 'N'}, {32767, 'N'}};
    for (const auto& c : cases) {
        SettingsRecord r;
        r.setOptionCell1(3, 'Y');
        r.SetOptionFlag(3, c.on);
        EXPECT_EQ(r.OptionCell1(3), c.expected) << "on = " << c.on;
    }
}

TEST(SettingsOptionCells, IdsOutsideTheBanksAreRefused) {
    SettingsRecord r;
    for (int id : {-1, 261, 1000}) {
        EXPECT_THROW(r.GetOptionFlag(id), std::out_of_range) << id;
        EXPECT_THROW(r.SetOptionFlag(id, -1), std::out_of_range) << id;
    }
    EXPECT_THROW(r.OptionCell1(161), std::out_of_range);
    EXPECT_THROW(r.setOptionCell2(-1, 'Y'), std::out_of_range);
}

// Each case writes a distinctive value through the accessor and names the
// bytes it must land on.
struct OffsetCase {
    const char* field;
    std::size_t offset;
    std::size_t length;
    std::function<void(SettingsRecord&)> write;
};

TEST(SettingsRecordLayout, FieldsLandOnTheirOffsets) {
    const OffsetCase cases[] = {
        {"ResultsTableNumber", 0, 2, [](SettingsRecord& r) { r.setResultsTableNumber(-2); }},
        {"UnzipArchiveNumber", 2, 4, [](SettingsRecord& r) { r.setUnzipArchiveNumber(-2); }},
        {"SetupNameCounter", 6, 2, [](SettingsRecord& r) { r.setSetupNameCounter(-2); }},
        {"CurrentBetStrategy", 8, 2, [](SettingsRecord& r) { r.setCurrentBetStrategy(-2); }},
        {"SettingsInitialised", 12, 2, [](SettingsRecord& r) { r.setSettingsInitialised(-2); }},
        {"CurrentPlayStrategy", 14, 2, [](SettingsRecord& r) { r.setCurrentPlayStrategy(-2); }},
        {"ExtendRunState", 16, 2, [](SettingsRecord& r) { r.setExtendRunState(-2); }},
        {"LayoutMode", 18, 2, [](SettingsRecord& r) { r.setLayoutMode(-2); }},
        {"StartupMark", 344, 2, [](SettingsRecord& r) { r.setStartupMark(-2); }},
        {"TableDecks", 346, 2, [](SettingsRecord& r) { r.setTableDecks(-2); }},
        {"TableIndexHigh", 348, 2, [](SettingsRecord& r) { r.setTableIndexHigh(-2); }},
        {"TableIndexLow", 350, 2, [](SettingsRecord& r) { r.setTableIndexLow(-2); }},
        {"PrintOrientation", 413, 2, [](SettingsRecord& r) { r.setPrintOrientation(-2); }},
        {"PrintOrder", 415, 2, [](SettingsRecord& r) { r.setPrintOrder(-2); }},
        {"PrintBySeat", 417, 2, [](SettingsRecord& r) { r.setPrintBySeat(-2); }},
        {"PrintSections(0..7)", 419, 8,
         [](SettingsRecord& r) {
             for (int i = 0; i <= 7; ++i) r.setPrintSections(i, '\xFF');
         }},
        {"PrintDescriptions", 427, 2, [](SettingsRecord& r) { r.setPrintDescriptions(-2); }},
        {"PrintFont", 429, 2, [](SettingsRecord& r) { r.setPrintFont(-2); }},
        {"ResultsFileTime", 431, 20, [](SettingsRecord& r) { r.setResultsFileTime(std::string(20, '\xFF')); }},
        {"TableWindowOption", 451, 2, [](SettingsRecord& r) { r.setTableWindowOption(-2); }},
        {"TableErrorMode", 453, 2, [](SettingsRecord& r) { r.setTableErrorMode(-2); }},
        {"CurrentSetupName", 455, 50, [](SettingsRecord& r) { r.setCurrentSetupName(std::string(50, '\xFF')); }},
        {"LastUserStrategy", 505, 2, [](SettingsRecord& r) { r.setLastUserStrategy(-2); }},
        {"ChartTitle", 507, 50, [](SettingsRecord& r) { r.setChartTitle(std::string(50, '\xFF')); }},
        {"BatchPosition", 587, 2, [](SettingsRecord& r) { r.setBatchPosition(-2); }},
        {"LastUserBetStrategy", 589, 2, [](SettingsRecord& r) { r.setLastUserBetStrategy(-2); }},
        {"DefaultChartType", 591, 2, [](SettingsRecord& r) { r.setDefaultChartType(-2); }},
        {"BatchStarted", 593, 2, [](SettingsRecord& r) { r.setBatchStarted(-2); }},
        {"BatchName", 595, 64, [](SettingsRecord& r) { r.setBatchName(std::string(64, '\xFF')); }},
        {"LastArchiveNumber", 659, 4, [](SettingsRecord& r) { r.setLastArchiveNumber(-2); }},
        {"ChartPasteMode", 663, 2, [](SettingsRecord& r) { r.setChartPasteMode(-2); }},
        {"MultiSimRunNumber", 665, 2, [](SettingsRecord& r) { r.setMultiSimRunNumber(-2); }},
        {"SetupWindowState", 667, 2, [](SettingsRecord& r) { r.setSetupWindowState(-2); }},
        {"MultiIndexWindowState", 669, 2, [](SettingsRecord& r) { r.setMultiIndexWindowState(-2); }},
        {"PrintTableFlags(0..70)", 671, 71,
         [](SettingsRecord& r) {
             for (int i = 0; i <= 70; ++i) r.setPrintTableFlags(i, '\xFF');
         }},
        {"AssistantGreeted(0..60)", 742, 122,
         [](SettingsRecord& r) {
             for (int i = 0; i <= 60; ++i) r.setAssistantGreeted(i, -1);
         }},
        {"SuppressSounds", 864, 2, [](SettingsRecord& r) { r.setSuppressSounds(-2); }},
        {"GreyTheme", 866, 2, [](SettingsRecord& r) { r.setGreyTheme(-2); }},
        {"HtmlStyleHelp", 868, 2, [](SettingsRecord& r) { r.setHtmlStyleHelp(-2); }},
        {"NoTransitions", 870, 2, [](SettingsRecord& r) { r.setNoTransitions(-2); }},
        {"QmSettings(0..20)", 872, 42,
         [](SettingsRecord& r) {
             for (int i = 0; i <= 20; ++i) r.setQmSettings(i, -1);
         }},
        {"QmValues(0..10)", 972, 44,
         [](SettingsRecord& r) {
             for (int i = 0; i <= 10; ++i) r.setQmValues(i, -1.1f);
         }},
        {"QmArchiveSort", 1016, 2, [](SettingsRecord& r) { r.setQmArchiveSort(-2); }},
        {"QmBankroll", 1028, 4, [](SettingsRecord& r) { r.setQmBankroll(-2); }},
        {"QmViewerLong", 1032, 4, [](SettingsRecord& r) { r.setQmViewerLong(-2); }},
        {"QmKellyFraction", 1036, 4, [](SettingsRecord& r) { r.setQmKellyFraction(-1.1f); }},
        {"ServiceUserName", 1040, 50, [](SettingsRecord& r) { r.setServiceUserName(std::string(50, '\xFF')); }},
        {"ServicePassword", 1090, 50, [](SettingsRecord& r) { r.setServicePassword(std::string(50, '\xFF')); }},
        {"QmArchiveFile", 1140, 12, [](SettingsRecord& r) { r.setQmArchiveFile(std::string(12, '\xFF')); }},
        {"CurrentShuffle", 1152, 2, [](SettingsRecord& r) { r.setCurrentShuffle(-2); }},
        {"ShuffleDesignerOptions x 11", 1154, 22,
         [](SettingsRecord& r) {
             for (int i = 0; i <= 10; ++i) r.setShuffleDesignerOptions(i, -1);
         }},
        {"ShuffleDesignerFlags(0..3)", 1182, 8,
         [](SettingsRecord& r) {
             for (int i = 0; i <= 3; ++i) r.setShuffleDesignerFlags(i, -1);
         }},
        {"LastUserShuffle", 1190, 4, [](SettingsRecord& r) { r.setLastUserShuffle(-2); }},
        {"QmColumns(0..19)", 1194, 40,
         [](SettingsRecord& r) {
             for (int i = 0; i <= 19; ++i) r.setQmColumns(i, -1);
         }},
        {"ResultsColumns(0..19)", 1234, 40,
         [](SettingsRecord& r) {
             for (int i = 0; i <= 19; ++i) r.setResultsColumns(i, -1);
         }},
        {"ShuffleRunOptions(0..3)", 1276, 8,
         [](SettingsRecord& r) {
             for (int i = 0; i <= 3; ++i) r.setShuffleRunOptions(i, -1);
         }},
        {"RefreshChoice", 1286, 2, [](SettingsRecord& r) { r.setRefreshChoice(-2); }},
        {"ThreadsSetting", 1288, 2, [](SettingsRecord& r) { r.setThreadsSetting(-2); }},
        {"UshImported", 1290, 2, [](SettingsRecord& r) { r.setUshImported(-2); }},
        {"ShuffleAnalysisMode", 1292, 2, [](SettingsRecord& r) { r.setShuffleAnalysisMode(-2); }},
        {"ShuffleAnalysisOptions(0..10)", 1294, 22,
         [](SettingsRecord& r) {
             for (int i = 0; i <= 10; ++i) r.setShuffleAnalysisOptions(i, -1);
         }},
        {"DollarDeviations", 1316, 2, [](SettingsRecord& r) { r.setDollarDeviations(-2); }},
        {"PlayedRoundsScore", 1318, 2, [](SettingsRecord& r) { r.setPlayedRoundsScore(-2); }},
        {"StartupState", 1320, 2, [](SettingsRecord& r) { r.setStartupState(-2); }},
        {"GameFactorKind", 1322, 2, [](SettingsRecord& r) { r.setGameFactorKind(-2); }},
        {"StandardGame", 1324, 4, [](SettingsRecord& r) { r.setStandardGame(-2); }},
        {"PlayedRoundsWinRate", 1328, 2, [](SettingsRecord& r) { r.setPlayedRoundsWinRate(-2); }},
        {"ShuffleTopBottom", 1330, 2, [](SettingsRecord& r) { r.setShuffleTopBottom(-2); }},
        {"QmDisplayOption", 1332, 2, [](SettingsRecord& r) { r.setQmDisplayOption(-2); }},
        {"QmViewInts(0..30)", 1334, 62,
         [](SettingsRecord& r) {
             for (int i = 0; i <= 30; ++i) r.setQmViewInts(i, -1);
         }},
        {"QmViewLongs(0..7)", 1396, 32,
         [](SettingsRecord& r) {
             for (int i = 0; i <= 7; ++i) r.setQmViewLongs(i, -1);
         }},
        {"QmViewFlags(0..39)", 1428, 80,
         [](SettingsRecord& r) {
             for (int i = 0; i <= 39; ++i) r.setQmViewFlags(i, -1);
         }},
        {"QmWidgetSize", 1508, 2, [](SettingsRecord& r) { r.setQmWidgetSize(-2); }},
        {"QmWidgets(0..29)", 1510, 60,
         [](SettingsRecord& r) {
             for (int i = 0; i <= 29; ++i) r.setQmWidgets(i, -1);
         }},
        {"QmCustomCharts(0..9)", 1570, 20,
         [](SettingsRecord& r) {
             for (int i = 0; i <= 9; ++i) r.setQmCustomCharts(i, -1);
         }},
        {"WorkerQuillamJob", 1590, 2, [](SettingsRecord& r) { r.setWorkerQuillamJob(-2); }},
        {"QmCustomizeOption", 1592, 2, [](SettingsRecord& r) { r.setQmCustomizeOption(-2); }},
        {"QmWidgetValues(1..7, 1..8)", 1594, 112,
         [](SettingsRecord& r) {
             for (int i = 1; i <= 7; ++i)
                 for (int j = 1; j <= 8; ++j) r.setQmWidgetValues(i, j, -1);
         }},
        {"StatsChartType", 1806, 2, [](SettingsRecord& r) { r.setStatsChartType(-2); }},
        {"StatsChartType2", 1808, 2, [](SettingsRecord& r) { r.setStatsChartType2(-2); }},
        {"HandLogViewOption", 1810, 2, [](SettingsRecord& r) { r.setHandLogViewOption(-2); }},
        {"LowPriority", 1814, 2, [](SettingsRecord& r) { r.setLowPriority(-2); }},
        {"ColorReports", 1816, 2, [](SettingsRecord& r) { r.setColorReports(-2); }},
        {"WorkerIndexJob", 1818, 2, [](SettingsRecord& r) { r.setWorkerIndexJob(-2); }},
        {"ConfigNames(0..9)", 1820, 500,
         [](SettingsRecord& r) {
             for (int i = 0; i <= 9; ++i) r.setConfigNames(i, std::string(50, '\xFF'));
         }},
        {"SimArchiveSort", 2320, 2, [](SettingsRecord& r) { r.setSimArchiveSort(-2); }},
        {"IndexWindowState", 2322, 2, [](SettingsRecord& r) { r.setIndexWindowState(-2); }},
        {"BatchOption", 2324, 2, [](SettingsRecord& r) { r.setBatchOption(-2); }},
    };
    for (const auto& c : cases) {
        SettingsRecord r;
        c.write(r);
        const auto& bytes = r.image().bytes();
        ASSERT_EQ(bytes.size(), 4794u);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            bool inside = i >= c.offset && i < c.offset + c.length;
            if (inside)
                EXPECT_NE(bytes[i], 0) << c.field << ": byte " << i << " not written";
            else
                ASSERT_EQ(bytes[i], 0) << c.field << ": byte " << i << " written outside the field";
        }
    }
}

TEST(SettingsRecordLayout, LittleEndianValuesReadBack) {
    SettingsRecord r;
    r.setResultsTableNumber(0x0102);
    r.setUnzipArchiveNumber(0x0A0B0C0D);
    EXPECT_EQ(r.image().u8(0), 0x02);
    EXPECT_EQ(r.image().u8(1), 0x01);
    EXPECT_EQ(r.image().u8(2), 0x0D);
    EXPECT_EQ(r.image().u8(5), 0x0A);

    r.setQmWidgetValues(2, 1, 7);  // (2,1) is the second element
    EXPECT_EQ(r.image().i16(1596), 7);
    r.setQmWidgetValues(1, 2, 9);  // (1,2) follows a full run of the first index
    EXPECT_EQ(r.image().i16(1594 + 14), 9);
    r.setConfigNames(3, "Six decks");
    EXPECT_EQ(r.image().text(1820 + 150, 10), "Six decks ");
    EXPECT_EQ(r.ConfigNames(3), "Six decks");
    EXPECT_THROW(r.ConfigNames(10), std::out_of_range);
    EXPECT_THROW(r.QmWidgetValues(0, 1), std::out_of_range);
    EXPECT_THROW(r.QmWidgetValues(1, 9), std::out_of_range);
}

TEST(SettingsRecordStartup, NewRecordGetsFirstStartDefaults) {
    SettingsRecord r;
    r.applyStartupDefaults();
    for (int c = 0; c <= 99; ++c) {
        EXPECT_EQ(r.OptionCell1(c), 'N') << c;
        EXPECT_EQ(r.OptionCell2(c), 'N') << c;
    }
    EXPECT_EQ(r.OptionCell1(100), '\0') << "cells above 99 are left alone";
    EXPECT_EQ(r.OptionCell2(160), '\0');
    EXPECT_EQ(r.PrintFont(), -1);
    EXPECT_EQ(r.TableIndexHigh(), 99);
    EXPECT_EQ(r.TableIndexLow(), -99);
    EXPECT_EQ(r.ChartTitle(), "Summary Chart");
    EXPECT_EQ(r.SettingsInitialised(), -1);
    EXPECT_EQ(r.StartupMark(), 30);
}

TEST(SettingsRecordStartup, ExistingSettingsAreKept) {
    SettingsRecord r;
    r.setOptionCell1(0, 'Y');
    r.setOptionCell1(5, 'Y');
    r.setPrintFont(3);
    r.setSettingsInitialised(-1);
    r.setTableIndexHigh(5);
    r.setTableIndexLow(-3);
    r.setChartTitle("Mine");
    r.applyStartupDefaults();
    EXPECT_EQ(r.OptionCell1(5), 'Y');
    EXPECT_EQ(r.OptionCell2(0), '\0');
    EXPECT_EQ(r.PrintFont(), 3);
    EXPECT_EQ(r.TableIndexHigh(), 5);
    EXPECT_EQ(r.TableIndexLow(), -3);
    EXPECT_EQ(r.ChartTitle(), "Mine");
    EXPECT_EQ(r.StartupMark(), 30);
}

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zb_settings_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(SettingsFile, ReservedAndUnknownBytesRoundTrip) {
    zb::Bytes original(SettingsRecord::kSize);
    for (std::size_t i = 0; i < original.size(); ++i) original[i] = static_cast<std::uint8_t>((i * 37 + 11) & 0xFF);
    // Blank the password so the only change on saving is the one made below.
    for (std::size_t i = 1090; i < 1140; ++i) original[i] = ' ';
    original.insert(original.end(), {1, 2, 3, 4, 5});  // a second, partial record
    fs::path file = dir / "zuvuzira.dat";
    zb::writeFileAtomic(file, original);

    SettingsRecord r = zb::readSettingsFile(file);
    r.setLastArchiveNumber(4242);
    zb::writeSettingsFile(file, r);

    zb::Bytes saved = zb::readWholeFile(file);
    ASSERT_EQ(saved.size(), original.size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
        if (i >= 659 && i < 663) continue;
        ASSERT_EQ(saved[i], original[i]) << "byte " << i;
    }
    EXPECT_EQ(zb::readSettingsFile(file).LastArchiveNumber(), 4242);
}

TEST_F(SettingsFile, PasswordIsNeverWrittenInTheClear) {
    fs::path file = dir / "zuvuzira.dat";
    SettingsRecord r;
    r.setServiceUserName("player");
    r.setServicePassword("s3cret");
    zb::writeSettingsFile(file, r);
    EXPECT_EQ(r.ServicePassword(), "s3cret") << "the value in memory stays";

    zb::Bytes saved = zb::readWholeFile(file);
    ASSERT_EQ(saved.size(), SettingsRecord::kSize);
    std::string text(saved.begin(), saved.end());
    EXPECT_EQ(text.find("s3cret"), std::string::npos);
    EXPECT_EQ(text.substr(1090, 50), std::string(50, ' '));
    SettingsRecord back = zb::readSettingsFile(file);
    EXPECT_EQ(back.ServiceUserName(), "player");
    EXPECT_EQ(back.ServicePassword(), "");
}

TEST_F(SettingsFile, MissingOrEmptyFileReadsAsNewRecordWithoutCreatingIt) {
    fs::path file = dir / "zuvuzira.dat";
    SettingsRecord r = zb::readSettingsFile(file);
    EXPECT_EQ(r.image().bytes(), zb::Bytes(SettingsRecord::kSize, 0));
    EXPECT_FALSE(fs::exists(file));

    std::ofstream(file, std::ios::binary).close();
    EXPECT_EQ(zb::readSettingsFile(file).image().bytes(), zb::Bytes(SettingsRecord::kSize, 0));
    EXPECT_EQ(zb::readSettingsFile(file).fileBytes().size(), SettingsRecord::kSize);
}

TEST_F(SettingsFile, ShortFileIsReportedWithItsName) {
    fs::path file = dir / "zuvuzira.dat";
    zb::writeFileAtomic(file, zb::Bytes(100, 'x'));
    try {
        zb::readSettingsFile(file);
        FAIL() << "a short settings file must not be taken for a record";
    } catch (const zb::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("zuvuzira.dat"), std::string::npos) << e.what();
    }
    EXPECT_EQ(zb::readWholeFile(file).size(), 100u) << "the file is left as it was";
}

TEST(SettingsFileName, CompanionModeHasItsOwnFile) {
    EXPECT_EQ(zb::settingsFileName(false), "zuvuzira.dat");
    EXPECT_EQ(zb::settingsFileName(true), "zuvuziraQm.dat");
}

}  // namespace
