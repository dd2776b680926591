// Tests of settings_record.h: the settings record.
#include "common/records/settings_record.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "common/records/file_io.h"
#include "common/testing/byte_patterns.h"
#include "common/testing/record_layout.h"

// This file's cases in a namespace of their own: the test files of a folder
// are compiled together.
namespace settings_record_cases {


namespace fs = std::filesystem;
using zb::SettingsRecord;

namespace {

// The bytes of a new record: zeros, with the password field blank as it is
// always stored.
zb::Bytes newRecordBytes() {
    // Tests compare against this image instead of plain zeros, because even an untouched record
    // has non-zero bytes in one place.
    zb::Bytes bytes(SettingsRecord::kSize, 0);
    // The end is exclusive: bytes 1090 to 1139 are the 50 bytes of ServicePassword, and
    // QmArchiveFile starts at 1140.
    std::fill(bytes.begin() + 1090, bytes.begin() + 1140, ' ');
    return bytes;
}

// Does no bounds check, so offset + length must not pass the end of the bytes. The casts are there
// because iterator arithmetic takes a signed distance.
std::string textAt(const zb::Bytes& bytes, std::size_t offset, std::size_t length) {
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                       bytes.begin() + static_cast<std::ptrdiff_t>(offset + length));
}

// Option ids run on across two banks: ids 0 to 99 use OptionCells1 at byte 22 + id, and ids from
// 100 use OptionCells2 at byte 183 + (id - 100). Each bank has 161 cells, so the first one also
// has a cell 100, which no id reaches.
TEST(SettingsOptionCells, BankBoundaryBetweenIds99And100) {
    SettingsRecord r;
    r.SetOptionFlag(99, -1);
    EXPECT_EQ(r.OptionCells1[99], 'Y');
    EXPECT_EQ(r.OptionCells2[0], '\0');
    EXPECT_EQ(r.toBytes()[22 + 99], 'Y');

    r.SetOptionFlag(100, -1);
    EXPECT_EQ(r.OptionCells2[0], 'Y');
    EXPECT_EQ(r.toBytes()[183], 'Y');
    EXPECT_EQ(r.OptionCells1[100], '\0') << "id 100 must not reach first-bank cell 100";

    // Id 260 is the last one: 260 - 100 = 160, at byte 183 + 160 = 343. StartupMark begins right
    // after it at 344.
    r.SetOptionFlag(260, -1);
    EXPECT_EQ(r.toBytes()[183 + 160], 'Y');
    EXPECT_EQ(r.toBytes()[344], 0) << "last cell must not spill into StartupMark";

    // Switching an option off stores the letter 'N', which differs from the zero of a cell that
    // was never set. Both read back as 0.
    r.SetOptionFlag(0, 0);
    EXPECT_EQ(r.toBytes()[22], 'N');
    EXPECT_EQ(r.GetOptionFlag(99), -1);
    EXPECT_EQ(r.GetOptionFlag(100), -1);
    EXPECT_EQ(r.GetOptionFlag(0), 0);
}

// The getter answers -1 for on and 0 for everything else, so blanks, zeros and a small 'y' in an
// old file all count as off.
TEST(SettingsOptionCells, OnlyCapitalYCountsAsOn) {
    struct Case {
        char cell;
        std::int16_t expected;
    };
    const Case cases[] = {{'Y', -1}, {'N', 0}, {'y', 0}, {' ', 0}, {'\0', 0}, {'1', 0}, {static_cast<char>(0xFF), 0}};
    for (const auto& c : cases) {
        SettingsRecord r;
        // The cells are filled directly, since the cases need bytes other than the 'Y' and 'N'
        // that the setter stores.
        r.OptionCells1[7] = c.cell;
        // Cell 65 of the second bank belongs to id 165, so each case runs through both branches of
        // the lookup.
        r.OptionCells2[65] = c.cell;
        // The cast through unsigned char makes 0xFF print as 255 even where char is signed.
        EXPECT_EQ(r.GetOptionFlag(7), c.expected) << "cell byte " << int(static_cast<unsigned char>(c.cell));
        EXPECT_EQ(r.GetOptionFlag(165), c.expected) << "cell byte " << int(static_cast<unsigned char>(c.cell));
    }
}

// On means exactly -1 here, not any non-zero value. A caller that passes a C++ true hands over 1
// and so stores 'N'.
TEST(SettingsOptionCells, OnlyMinusOneStoresY) {
    struct Case {
        int on;
        char expected;
    };
    const Case cases[] = {{-1, 'Y'}, {0, 'N'}, {1, 'N'}, {-2, 'N'}, {32767, 'N'}};
    for (const auto& c : cases) {
        SettingsRecord r;
        // Starting from 'Y' means that the rows expecting 'N' can only succeed if the setter
        // really overwrites the cell.
        r.OptionCells1[3] = 'Y';
        r.SetOptionFlag(3, c.on);
        EXPECT_EQ(r.OptionCells1[3], c.expected) << "on = " << c.on;
    }
}

TEST(SettingsOptionCells, IdsOutsideTheBanksAreRefused) {
    SettingsRecord r;
    // One below the range, one above it (the last id is 260), and one far outside. Reading and
    // writing must both refuse them.
    for (int id : {-1, 261, 1000}) {
        EXPECT_THROW(r.GetOptionFlag(id), std::out_of_range) << id;
        EXPECT_THROW(r.SetOptionFlag(id, -1), std::out_of_range) << id;
    }
    // The bank itself checks its index in at(): 161 cells make 160 the last valid one.
    EXPECT_THROW(r.OptionCells1.at(161), std::out_of_range);
}

// The record's fields as its layout documents them.
const zb::testing::DocumentedField kDocumented[] = {
    {"ResultsTableNumber", 0, 2},
    {"UnzipArchiveNumber", 2, 4},
    {"SetupNameCounter", 6, 2},
    {"CurrentBetStrategy", 8, 2},
    {"SettingsSpare10", 10, 2},
    {"SettingsInitialised", 12, 2},
    {"CurrentPlayStrategy", 14, 2},
    {"ExtendRunState", 16, 2},
    {"LayoutMode", 18, 2},
    {"SettingsSpare20", 20, 2},
    {"OptionCells1", 22, 161},
    {"OptionCells2", 183, 161},
    {"StartupMark", 344, 2},
    {"TableDecks", 346, 2},
    {"TableIndexHigh", 348, 2},
    {"TableIndexLow", 350, 2},
    {"SpareText30A", 352, 30},
    {"SpareFlags31", 382, 31},
    {"PrintOrientation", 413, 2},
    {"PrintOrder", 415, 2},
    {"PrintBySeat", 417, 2},
    {"PrintSections", 419, 8},
    {"PrintDescriptions", 427, 2},
    {"PrintFont", 429, 2},
    {"ResultsFileTime", 431, 20},
    {"TableWindowOption", 451, 2},
    {"TableErrorMode", 453, 2},
    {"CurrentSetupName", 455, 50},
    {"LastUserStrategy", 505, 2},
    {"ChartTitle", 507, 50},
    {"SpareText30B", 557, 30},
    {"BatchPosition", 587, 2},
    {"LastUserBetStrategy", 589, 2},
    {"DefaultChartType", 591, 2},
    {"BatchStarted", 593, 2},
    {"BatchName", 595, 64},
    {"LastArchiveNumber", 659, 4},
    {"ChartPasteMode", 663, 2},
    {"MultiSimRunNumber", 665, 2},
    {"SetupWindowState", 667, 2},
    {"MultiIndexWindowState", 669, 2},
    {"PrintTableFlags", 671, 71},
    {"AssistantGreeted", 742, 122},
    {"SuppressSounds", 864, 2},
    {"GreyTheme", 866, 2},
    {"HtmlStyleHelp", 868, 2},
    {"NoTransitions", 870, 2},
    {"QmSettings", 872, 42},
    {"SpareInts16", 914, 32},
    {"SpareInt946", 946, 2},
    {"SpareInt948", 948, 2},
    {"SpareInts11", 950, 22},
    {"QmValues", 972, 44},
    {"QmArchiveSort", 1016, 2},
    {"SpareInt1018", 1018, 2},
    {"SpareLong1020", 1020, 4},
    {"SpareLong1024", 1024, 4},
    {"QmBankroll", 1028, 4},
    {"QmViewerLong", 1032, 4},
    {"QmKellyFraction", 1036, 4},
    {"ServiceUserName", 1040, 50},
    {"ServicePassword", 1090, 50},
    {"QmArchiveFile", 1140, 12},
    {"CurrentShuffle", 1152, 2},
    {"ShuffleDesignerOptions", 1154, 22},
    {"ShuffleSpare", 1176, 6},
    {"ShuffleDesignerFlags", 1182, 8},
    {"LastUserShuffle", 1190, 4},
    {"QmColumns", 1194, 40},
    {"ResultsColumns", 1234, 40},
    {"SpareInt1274", 1274, 2},
    {"ShuffleRunOptions", 1276, 8},
    {"SpareInt1284", 1284, 2},
    {"RefreshChoice", 1286, 2},
    {"ThreadsSetting", 1288, 2},
    {"UshImported", 1290, 2},
    {"ShuffleAnalysisMode", 1292, 2},
    {"ShuffleAnalysisOptions", 1294, 22},
    {"DollarDeviations", 1316, 2},
    {"PlayedRoundsScore", 1318, 2},
    {"StartupState", 1320, 2},
    {"GameFactorKind", 1322, 2},
    {"StandardGame", 1324, 4},
    {"PlayedRoundsWinRate", 1328, 2},
    {"ShuffleTopBottom", 1330, 2},
    {"QmDisplayOption", 1332, 2},
    {"QmViewInts", 1334, 62},
    {"QmViewLongs", 1396, 32},
    {"QmViewFlags", 1428, 80},
    {"QmWidgetSize", 1508, 2},
    {"QmWidgets", 1510, 60},
    {"QmCustomCharts", 1570, 20},
    {"WorkerQuillamJob", 1590, 2},
    {"QmCustomizeOption", 1592, 2},
    {"QmWidgetValues", 1594, 112},
    {"SpareText100", 1706, 100},
    {"StatsChartType", 1806, 2},
    {"StatsChartType2", 1808, 2},
    {"HandLogViewOption", 1810, 2},
    {"SpareInt1812", 1812, 2},
    {"LowPriority", 1814, 2},
    {"ColorReports", 1816, 2},
    {"WorkerIndexJob", 1818, 2},
    {"ConfigNames", 1820, 500},
    {"SimArchiveSort", 2320, 2},
    {"IndexWindowState", 2322, 2},
    {"BatchOption", 2324, 2},
    {"SpareText2468", 2326, 2468},
};

// The rows join without a gap from 0 to 2326 + 2468 = 4794, the record length that
// FieldsLandOnTheirOffsets asserts. The spare fields are listed for that reason too, so that their
// bytes have a member to live in.
TEST(SettingsRecordLayout, FieldTableMatchesTheDocumentedLayout) {
    zb::testing::expectTableMatches<SettingsRecord>({std::begin(kDocumented), std::end(kDocumented)});
}

// Complements the table check: swapping the members of two neighbouring fields of the same size
// would leave names, offsets and sizes intact.
TEST(SettingsRecordLayout, EachFieldTravelsThroughItsMember) {
    zb::testing::expectEachFieldTravelsThroughItsMember<SettingsRecord>(
        {std::begin(kDocumented), std::end(kDocumented)});
}

// Each case writes a distinctive value through the accessor and names the
// bytes it must land on.
struct OffsetCase {
    // Only used in failure messages; the field is found by offset and length.
    const char* field;
    std::size_t offset;
    // Length of the whole field, not of one element, so a case for an array has to write all its
    // elements.
    std::size_t length;
    // The value written must leave no byte of the field at zero, because the check takes a zero
    // byte as unwritten. That is why the integers are -2 (FE FF) or -1 (FF FF) and not small
    // positive numbers, whose high byte would be zero.
    std::function<void(SettingsRecord&)> write;
};

// Unlike the table checks, this works through the members by name, with offsets typed in by hand.
// Each case checks both that its field is filled and that nothing outside it changes.
TEST(SettingsRecordLayout, FieldsLandOnTheirOffsets) {
    const OffsetCase cases[] = {
        {"ResultsTableNumber", 0, 2, [](SettingsRecord& r) { r.ResultsTableNumber = -2; }},
        {"UnzipArchiveNumber", 2, 4, [](SettingsRecord& r) { r.UnzipArchiveNumber = -2; }},
        {"SetupNameCounter", 6, 2, [](SettingsRecord& r) { r.SetupNameCounter = -2; }},
        {"CurrentBetStrategy", 8, 2, [](SettingsRecord& r) { r.CurrentBetStrategy = -2; }},
        {"SettingsInitialised", 12, 2, [](SettingsRecord& r) { r.SettingsInitialised = -2; }},
        {"CurrentPlayStrategy", 14, 2, [](SettingsRecord& r) { r.CurrentPlayStrategy = -2; }},
        {"ExtendRunState", 16, 2, [](SettingsRecord& r) { r.ExtendRunState = -2; }},
        {"LayoutMode", 18, 2, [](SettingsRecord& r) { r.LayoutMode = -2; }},
        {"StartupMark", 344, 2, [](SettingsRecord& r) { r.StartupMark = -2; }},
        {"TableDecks", 346, 2, [](SettingsRecord& r) { r.TableDecks = -2; }},
        {"TableIndexHigh", 348, 2, [](SettingsRecord& r) { r.TableIndexHigh = -2; }},
        {"TableIndexLow", 350, 2, [](SettingsRecord& r) { r.TableIndexLow = -2; }},
        {"PrintOrientation", 413, 2, [](SettingsRecord& r) { r.PrintOrientation = -2; }},
        {"PrintOrder", 415, 2, [](SettingsRecord& r) { r.PrintOrder = -2; }},
        {"PrintBySeat", 417, 2, [](SettingsRecord& r) { r.PrintBySeat = -2; }},
        {"PrintSections(0..7)", 419, 8,
         [](SettingsRecord& r) {
             // These are single-byte cells, so eight elements fill bytes 419 to 426.
             for (int i = 0; i <= 7; ++i) r.PrintSections[i] = '\xFF';
         }},
        {"PrintDescriptions", 427, 2, [](SettingsRecord& r) { r.PrintDescriptions = -2; }},
        {"PrintFont", 429, 2, [](SettingsRecord& r) { r.PrintFont = -2; }},
        {"ResultsFileTime", 431, 20, [](SettingsRecord& r) { r.ResultsFileTime = std::string(20, '\xFF'); }},
        {"TableWindowOption", 451, 2, [](SettingsRecord& r) { r.TableWindowOption = -2; }},
        {"TableErrorMode", 453, 2, [](SettingsRecord& r) { r.TableErrorMode = -2; }},
        {"CurrentSetupName", 455, 50, [](SettingsRecord& r) { r.CurrentSetupName = std::string(50, '\xFF'); }},
        {"LastUserStrategy", 505, 2, [](SettingsRecord& r) { r.LastUserStrategy = -2; }},
        {"ChartTitle", 507, 50, [](SettingsRecord& r) { r.ChartTitle = std::string(50, '\xFF'); }},
        {"BatchPosition", 587, 2, [](SettingsRecord& r) { r.BatchPosition = -2; }},
        {"LastUserBetStrategy", 589, 2, [](SettingsRecord& r) { r.LastUserBetStrategy = -2; }},
        {"DefaultChartType", 591, 2, [](SettingsRecord& r) { r.DefaultChartType = -2; }},
        {"BatchStarted", 593, 2, [](SettingsRecord& r) { r.BatchStarted = -2; }},
        {"BatchName", 595, 64, [](SettingsRecord& r) { r.BatchName = std::string(64, '\xFF'); }},
        {"LastArchiveNumber", 659, 4, [](SettingsRecord& r) { r.LastArchiveNumber = -2; }},
        {"ChartPasteMode", 663, 2, [](SettingsRecord& r) { r.ChartPasteMode = -2; }},
        {"MultiSimRunNumber", 665, 2, [](SettingsRecord& r) { r.MultiSimRunNumber = -2; }},
        {"SetupWindowState", 667, 2, [](SettingsRecord& r) { r.SetupWindowState = -2; }},
        {"MultiIndexWindowState", 669, 2, [](SettingsRecord& r) { r.MultiIndexWindowState = -2; }},
        {"PrintTableFlags(0..70)", 671, 71,
         [](SettingsRecord& r) {
             for (int i = 0; i <= 70; ++i) r.PrintTableFlags[i] = '\xFF';
         }},
        {"AssistantGreeted(0..60)", 742, 122,
         [](SettingsRecord& r) {
             // 61 elements of two bytes make 122, which ends at 864 where SuppressSounds starts.
             for (int i = 0; i <= 60; ++i) r.AssistantGreeted[i] = -1;
         }},
        {"SuppressSounds", 864, 2, [](SettingsRecord& r) { r.SuppressSounds = -2; }},
        {"GreyTheme", 866, 2, [](SettingsRecord& r) { r.GreyTheme = -2; }},
        {"HtmlStyleHelp", 868, 2, [](SettingsRecord& r) { r.HtmlStyleHelp = -2; }},
        {"NoTransitions", 870, 2, [](SettingsRecord& r) { r.NoTransitions = -2; }},
        {"QmSettings(0..20)", 872, 42,
         [](SettingsRecord& r) {
             for (int i = 0; i <= 20; ++i) r.QmSettings[i] = -1;
         }},
        {"QmValues(0..10)", 972, 44,
         [](SettingsRecord& r) {
             // -1.1f is stored as BF8CCCCD, with no zero byte. A round value such as -1.0f
             // (BF800000) would have two and fail the check.
             for (int i = 0; i <= 10; ++i) r.QmValues[i] = -1.1f;
         }},
        {"QmArchiveSort", 1016, 2, [](SettingsRecord& r) { r.QmArchiveSort = -2; }},
        {"QmBankroll", 1028, 4, [](SettingsRecord& r) { r.QmBankroll = -2; }},
        {"QmViewerLong", 1032, 4, [](SettingsRecord& r) { r.QmViewerLong = -2; }},
        {"QmKellyFraction", 1036, 4, [](SettingsRecord& r) { r.QmKellyFraction = -1.1f; }},
        {"ServiceUserName", 1040, 50, [](SettingsRecord& r) { r.ServiceUserName = std::string(50, '\xFF'); }},
        {"ServicePassword", 1090, 50, [](SettingsRecord& r) { r.ServicePassword = std::string(50, '\xFF'); }},
        {"QmArchiveFile", 1140, 12, [](SettingsRecord& r) { r.QmArchiveFile = std::string(12, '\xFF'); }},
        {"CurrentShuffle", 1152, 2, [](SettingsRecord& r) { r.CurrentShuffle = -2; }},
        {"ShuffleDesignerOptions x 11", 1154, 22,
         [](SettingsRecord& r) {
             for (int i = 0; i <= 10; ++i) r.ShuffleDesignerOptions[i] = -1;
         }},
        {"ShuffleDesignerFlags(0..3)", 1182, 8,
         [](SettingsRecord& r) {
             for (int i = 0; i <= 3; ++i) r.ShuffleDesignerFlags[i] = -1;
         }},
        {"LastUserShuffle", 1190, 4, [](SettingsRecord& r) { r.LastUserShuffle = -2; }},
        {"QmColumns(0..19)", 1194, 40,
         [](SettingsRecord& r) {
             for (int i = 0; i <= 19; ++i) r.QmColumns[i] = -1;
         }},
        {"ResultsColumns(0..19)", 1234, 40,
         [](SettingsRecord& r) {
             for (int i = 0; i <= 19; ++i) r.ResultsColumns[i] = -1;
         }},
        {"ShuffleRunOptions(0..3)", 1276, 8,
         [](SettingsRecord& r) {
             for (int i = 0; i <= 3; ++i) r.ShuffleRunOptions[i] = -1;
         }},
        {"RefreshChoice", 1286, 2, [](SettingsRecord& r) { r.RefreshChoice = -2; }},
        {"ThreadsSetting", 1288, 2, [](SettingsRecord& r) { r.ThreadsSetting = -2; }},
        {"UshImported", 1290, 2, [](SettingsRecord& r) { r.UshImported = -2; }},
        {"ShuffleAnalysisMode", 1292, 2, [](SettingsRecord& r) { r.ShuffleAnalysisMode = -2; }},
        {"ShuffleAnalysisOptions(0..10)", 1294, 22,
         [](SettingsRecord& r) {
             for (int i = 0; i <= 10; ++i) r.ShuffleAnalysisOptions[i] = -1;
         }},
        {"DollarDeviations", 1316, 2, [](SettingsRecord& r) { r.DollarDeviations = -2; }},
        {"PlayedRoundsScore", 1318, 2, [](SettingsRecord& r) { r.PlayedRoundsScore = -2; }},
        {"StartupState", 1320, 2, [](SettingsRecord& r) { r.StartupState = -2; }},
        {"GameFactorKind", 1322, 2, [](SettingsRecord& r) { r.GameFactorKind = -2; }},
        {"StandardGame", 1324, 4, [](SettingsRecord& r) { r.StandardGame = -2; }},
        {"PlayedRoundsWinRate", 1328, 2, [](SettingsRecord& r) { r.PlayedRoundsWinRate = -2; }},
        {"ShuffleTopBottom", 1330, 2, [](SettingsRecord& r) { r.ShuffleTopBottom = -2; }},
        {"QmDisplayOption", 1332, 2, [](SettingsRecord& r) { r.QmDisplayOption = -2; }},
        {"QmViewInts(0..30)", 1334, 62,
         [](SettingsRecord& r) {
             for (int i = 0; i <= 30; ++i) r.QmViewInts[i] = -1;
         }},
        {"QmViewLongs(0..7)", 1396, 32,
         [](SettingsRecord& r) {
             // Four-byte elements, in contrast to the two-byte ones of QmViewInts and QmViewFlags
             // on either side: 8 * 4 = 32.
             for (int i = 0; i <= 7; ++i) r.QmViewLongs[i] = -1;
         }},
        {"QmViewFlags(0..39)", 1428, 80,
         [](SettingsRecord& r) {
             for (int i = 0; i <= 39; ++i) r.QmViewFlags[i] = -1;
         }},
        {"QmWidgetSize", 1508, 2, [](SettingsRecord& r) { r.QmWidgetSize = -2; }},
        {"QmWidgets(0..29)", 1510, 60,
         [](SettingsRecord& r) {
             for (int i = 0; i <= 29; ++i) r.QmWidgets[i] = -1;
         }},
        {"QmCustomCharts(0..9)", 1570, 20,
         [](SettingsRecord& r) {
             for (int i = 0; i <= 9; ++i) r.QmCustomCharts[i] = -1;
         }},
        {"WorkerQuillamJob", 1590, 2, [](SettingsRecord& r) { r.WorkerQuillamJob = -2; }},
        {"QmCustomizeOption", 1592, 2, [](SettingsRecord& r) { r.QmCustomizeOption = -2; }},
        {"QmWidgetValues(1..7, 1..8)", 1594, 112,
         [](SettingsRecord& r) {
             // Both indexes start at 1 here: 7 * 8 elements of two bytes give the 112 bytes. Index
             // 0 exists in memory but has no place in the record.
             for (int i = 1; i <= 7; ++i)
                 for (int j = 1; j <= 8; ++j) r.QmWidgetValues[i][j] = -1;
         }},
        {"StatsChartType", 1806, 2, [](SettingsRecord& r) { r.StatsChartType = -2; }},
        {"StatsChartType2", 1808, 2, [](SettingsRecord& r) { r.StatsChartType2 = -2; }},
        {"HandLogViewOption", 1810, 2, [](SettingsRecord& r) { r.HandLogViewOption = -2; }},
        {"LowPriority", 1814, 2, [](SettingsRecord& r) { r.LowPriority = -2; }},
        {"ColorReports", 1816, 2, [](SettingsRecord& r) { r.ColorReports = -2; }},
        {"WorkerIndexJob", 1818, 2, [](SettingsRecord& r) { r.WorkerIndexJob = -2; }},
        {"ConfigNames(0..9)", 1820, 500,
         [](SettingsRecord& r) {
             // Each name is given at its full width of 50, so the ten of them fill all 500 bytes
             // without any padding.
             for (int i = 0; i <= 9; ++i) r.ConfigNames[i] = std::string(50, '\xFF');
         }},
        {"SimArchiveSort", 2320, 2, [](SettingsRecord& r) { r.SimArchiveSort = -2; }},
        {"IndexWindowState", 2322, 2, [](SettingsRecord& r) { r.IndexWindowState = -2; }},
        {"BatchOption", 2324, 2, [](SettingsRecord& r) { r.BatchOption = -2; }},
    };
    for (const auto& c : cases) {
        // A new record for each case, so that bytes written by an earlier case can't hide or cause
        // a failure.
        SettingsRecord r;
        c.write(r);
        const zb::Bytes bytes = r.toBytes();
        // This has to stop the test on failure, since the loop below indexes the expected image
        // with the same positions.
        ASSERT_EQ(bytes.size(), 4794u);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // Half-open range: for StandardGame, at 1324 with length 4, bytes 1324 to 1327 are
            // inside and 1328 is not.
            bool inside = i >= c.offset && i < c.offset + c.length;
            // Inside the field every missing byte is reported. Outside it, the first stray byte
            // ends the test, and the comparison is with a new record rather than zero because of
            // the blanks in the password field.
            if (inside)
                EXPECT_NE(bytes[i], 0) << c.field << ": byte " << i << " not written";
            else
                ASSERT_EQ(bytes[i], newRecordBytes()[i])
                    << c.field << ": byte " << i << " written outside the field";
        }
    }
}

// The values have a different digit in each byte, so the order can be read off: 0x0102 is stored
// as 02 01, and 0x0A0B0C0D as 0D 0C 0B 0A from byte 2 to byte 5.
TEST(SettingsRecordLayout, LittleEndianValuesReadBack) {
    SettingsRecord r;
    r.ResultsTableNumber = 0x0102;
    r.UnzipArchiveNumber = 0x0A0B0C0D;
    EXPECT_EQ(r.toBytes()[0], 0x02);
    EXPECT_EQ(r.toBytes()[1], 0x01);
    EXPECT_EQ(r.toBytes()[2], 0x0D);
    EXPECT_EQ(r.toBytes()[5], 0x0A);

    // The first index runs fastest and both start at 1: 1594 + 2 * ((2 - 1) + 7 * (1 - 1)) = 1596.
    r.QmWidgetValues[2][1] = 7;  // (2,1) is the second element
    EXPECT_EQ(zb::testing::i16At(r.toBytes(), 1596), 7);
    // One step of the second index skips seven elements, or 14 bytes, giving 1608.
    r.QmWidgetValues[1][2] = 9;  // (1,2) follows a full run of the first index
    EXPECT_EQ(zb::testing::i16At(r.toBytes(), 1594 + 14), 9);
    r.ConfigNames[3] = "Six decks";
    // Slot 3 begins at 1820 + 3 * 50 = 1970. Ten characters are taken so that the first padding
    // blank after the nine of the name is checked too.
    EXPECT_EQ(textAt(r.toBytes(), 1820 + 150, 10), "Six decks ");
    EXPECT_EQ(zb::trimRight(zb::SettingsRecord::fromBytes(r.toBytes()).ConfigNames[3]), "Six decks");
    // Elements of index 0 of the (1..7, 1..8) table are not stored.
    const zb::Bytes before = r.toBytes();
    // Assigning to index 0 is accepted in memory but lost on saving. Code that counts these
    // indexes from 0 would drop values without an error.
    r.QmWidgetValues[0][1] = 5;
    r.QmWidgetValues[1][0] = 5;
    EXPECT_EQ(r.toBytes(), before);
}

// The defaults change the record in memory only; the test touches no file.
TEST(SettingsRecordStartup, NewRecordGetsFirstStartDefaults) {
    SettingsRecord r;
    r.applyStartupDefaults();
    // The fill covers cells 0 to 99 of each bank, not all 161. In the second bank these are ids
    // 100 to 199, so ids 200 to 260 keep their zero, which the getter reads as off just like 'N'.
    for (int c = 0; c <= 99; ++c) {
        EXPECT_EQ(r.OptionCells1[c], 'N') << c;
        EXPECT_EQ(r.OptionCells2[c], 'N') << c;
    }
    EXPECT_EQ(r.OptionCells1[100], '\0') << "cells above 99 are left alone";
    EXPECT_EQ(r.OptionCells2[160], '\0');
    EXPECT_EQ(r.PrintFont, -1);
    EXPECT_EQ(r.TableIndexHigh, 99);
    EXPECT_EQ(r.TableIndexLow, -99);
    EXPECT_EQ(zb::trimRight(r.ChartTitle), "Summary Chart");
    EXPECT_EQ(r.SettingsInitialised, -1);
    EXPECT_EQ(r.StartupMark, 30);
}

// Counterpart of the test above: once a record holds settings, a further start must not put the
// defaults over them.
TEST(SettingsRecordStartup, ExistingSettingsAreKept) {
    SettingsRecord r;
    r.OptionCells1[0] = 'Y';
    r.OptionCells1[5] = 'Y';
    r.PrintFont = 3;
    r.SettingsInitialised = -1;
    r.TableIndexHigh = 5;
    r.TableIndexLow = -3;
    r.ChartTitle = "Mine";
    r.applyStartupDefaults();
    EXPECT_EQ(r.OptionCells1[5], 'Y');
    // This cell was zero before the call and stays so. The second bank isn't filled with 'N' for a
    // record that already has options set.
    EXPECT_EQ(r.OptionCells2[0], '\0');
    EXPECT_EQ(r.PrintFont, 3);
    EXPECT_EQ(r.TableIndexHigh, 5);
    EXPECT_EQ(r.TableIndexLow, -3);
    EXPECT_EQ(zb::trimRight(r.ChartTitle), "Mine");
    // The mark is set for an existing record as well as for a new one, unlike the defaults, which
    // are kept back here.
    EXPECT_EQ(r.StartupMark, 30);
}

// Gives each file test an empty folder of its own. Process id and test name are both part of the
// folder's name, so test programs running at the same time don't meet in it.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zb_settings_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run that broke off may have left a folder under the same name. Removing it
        // first matters because some tests depend on the settings file being absent; a folder that
        // doesn't exist is no error.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // Runs after a failed assertion too, so a failing test also cleans up its folder.
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// Saving must change the edited field alone: the bytes of spare fields and whatever follows the
// record in the file have to survive.
TEST_F(SettingsFile, ReservedAndUnknownBytesRoundTrip) {
    zb::Bytes original(SettingsRecord::kSize);
    // The pattern starts 11, 48, 85 and, as 37 is odd, repeats only after 256 bytes. Neighbouring
    // bytes always differ, so data shifted by a byte or two is noticed.
    for (std::size_t i = 0; i < original.size(); ++i) original[i] = static_cast<std::uint8_t>((i * 37 + 11) & 0xFF);
    // Blank the password so the only change on saving is the one made below.
    for (std::size_t i = 1090; i < 1140; ++i) original[i] = ' ';
    // The reader takes the first record and ignores these five bytes, but the writer must leave
    // them in place rather than cut the file at the record's end.
    original.insert(original.end(), {1, 2, 3, 4, 5});  // a second, partial record
    fs::path file = dir / "zuvuzira.dat";
    zb::writeFileAtomic(file, original);

    SettingsRecord r = zb::readSettingsFile(file);
    r.LastArchiveNumber = 4242;
    zb::writeSettingsFile(file, r);

    zb::Bytes saved = zb::readWholeFile(file);
    ASSERT_EQ(saved.size(), original.size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
        // LastArchiveNumber occupies 659 to 662 and is the one field that was changed, so it is
        // left out here and read back below.
        if (i >= 659 && i < 663) continue;
        ASSERT_EQ(saved[i], original[i]) << "byte " << i;
    }
    EXPECT_EQ(zb::readSettingsFile(file).LastArchiveNumber, 4242);
}

// Saving puts blanks in place of the password. The user name beside it is stored as usual, so
// after loading only the password has to be entered again.
TEST_F(SettingsFile, PasswordIsNeverWrittenInTheClear) {
    fs::path file = dir / "zuvuzira.dat";
    SettingsRecord r;
    r.ServiceUserName = "player";
    r.ServicePassword = "s3cret";
    zb::writeSettingsFile(file, r);
    // The blanking must not reach the caller's record, or the password would be gone for the rest
    // of the session after the first save.
    EXPECT_EQ(zb::trimRight(r.ServicePassword), "s3cret") << "the value in memory stays";

    zb::Bytes saved = zb::readWholeFile(file);
    ASSERT_EQ(saved.size(), SettingsRecord::kSize);
    std::string text(saved.begin(), saved.end());
    // The whole file is searched, not just the password's own bytes, so a copy that ended up in
    // another field would be found too.
    EXPECT_EQ(text.find("s3cret"), std::string::npos);
    EXPECT_EQ(text.substr(1090, 50), std::string(50, ' '));
    SettingsRecord back = zb::readSettingsFile(file);
    EXPECT_EQ(zb::trimRight(back.ServiceUserName), "player");
    EXPECT_EQ(zb::trimRight(back.ServicePassword), "");
}

// A missing file and one of length zero both count as a first start and give a new record, not an
// error. A file with some bytes but less than a record is treated differently, as the next test
// shows.
TEST_F(SettingsFile, MissingOrEmptyFileReadsAsNewRecordWithoutCreatingIt) {
    fs::path file = dir / "zuvuzira.dat";
    SettingsRecord r = zb::readSettingsFile(file);
    EXPECT_EQ(r.toBytes(), newRecordBytes());
    // Reading must have no side effect on the disk; the file comes into being only with a save.
    EXPECT_FALSE(fs::exists(file));

    // Opening the stream for writing and closing it at once leaves a file with no bytes.
    std::ofstream(file, std::ios::binary).close();
    EXPECT_EQ(zb::readSettingsFile(file).toBytes(), newRecordBytes());
}

TEST_F(SettingsFile, ShortFileIsReportedWithItsName) {
    fs::path file = dir / "zuvuzira.dat";
    // 100 bytes are neither empty nor a full record, so they must not be filled up with defaults,
    // which a later save would then write over the user's file.
    zb::writeFileAtomic(file, zb::Bytes(100, 'x'));
    // A try block instead of EXPECT_THROW, since the message has to be examined as well. FAIL
    // leaves the test if no exception comes.
    try {
        zb::readSettingsFile(file);
        FAIL() << "a short settings file must not be taken for a record";
    } catch (const zb::FileError& e) {
        // The message must name the file so that the user can tell which one is damaged.
        EXPECT_NE(std::string(e.what()).find("zuvuzira.dat"), std::string::npos) << e.what();
    }
    EXPECT_EQ(zb::readWholeFile(file).size(), 100u) << "the file is left as it was";
}

// The flag alone selects the name, so reading and saving have to use the same value; otherwise a
// change ends up in the other mode's file.
TEST(SettingsFileName, CompanionModeHasItsOwnFile) {
    EXPECT_EQ(zb::settingsFileName(false), "zuvuzira.dat");
    EXPECT_EQ(zb::settingsFileName(true), "zuvuziraQm.dat");
}

}  // namespace

}  // namespace settings_record_cases
