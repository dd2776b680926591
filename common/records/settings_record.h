// The settings record: the program's preferences, the set-up window's option
// cells, counters and window settings, stored as record 1 of "zuvuzira.dat"
// ("zuvuziraQm.dat" in companion mode) in the data folder.
//
// Every field is a member named as the record's layout names it, read and
// written at its offset by the record's one field list (field_codec.h); the
// record keeps the 4,794-byte image it was read from. Texts hold all their
// stored bytes (use zb::trimRight for the value); a shorter text is padded
// with blanks when written.
//
// The casino-service password is never written in the clear: toBytes() always
// holds blanks in its place. The value in memory stays available to the
// program, which keeps it in the desktop's secret store where there is one
// (settings_service.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/records/byte_io.h"
#include "common/records/field_codec.h"

namespace zb {

// The option cells the program reads or sets by name, each declared here
// once. The value is the option's id (GetOptionFlag); the set-up window's
// option boxes use the same numbers for their controls.
enum class OptionFlag : int {
    DoubleAfterSplit = 0,         // decision tables and set-up: double after split
    LateSurrender = 2,            // late surrender
    DealerHitsSoft17 = 6,         // decision tables and set-up: dealer hits soft 17
    InsuranceLocked = 14,         // the batch window's "Insurance" cannot be ticked
    DealerPeeksOnTen = 17,        // dealer peeks under a ten
    DealerPeeksOnAce = 18,        // dealer peeks under an ace
    NoHoleCard = 23,              // decision tables and set-up: no dealer hole card
    KeepResultsMaximised = 162,   // the results window stays maximised on a narrow screen
    SuppressBalloons = 165,       // balloon help off ("Suppress Help Balloons")
    KeepHandLog = 188,            // "Keep a log": a logged run plays in this process
};

// The option's id as GetOptionFlag takes it (also the set-up window's box index).
constexpr int optionId(OptionFlag option) { return static_cast<int>(option); }

class SettingsRecord : public record_detail::FieldRecord<SettingsRecord> {
public:
    static constexpr std::size_t kSize = 4794;
    static constexpr const char* kRecordName = "settings record";
    static constexpr int kOptionCellCount = 161;  // cells 0..160 of each bank
    static constexpr int kMaxOptionId = 260;

    // A record as a new, empty settings file reads: all bytes zero.
    // fromBytes and layout() come from FieldRecord.
    SettingsRecord() { decodeImage(); }
    // The record as stored: the kept image with every field written over it
    // and blanks in place of the password.
    Bytes toBytes() const;
    // The record's fields in file order (field_codec.h).
    void visit(record_detail::FieldCodec& codec);

    // --- option cells
    // -1 when the cell of option `id` holds "Y", else 0. Ids 0..99 name cell
    // id of the first bank, ids 100..260 cell id - 100 of the second bank.
    // Throws std::out_of_range for an id outside 0..260.
    std::int16_t GetOptionFlag(int id) const;
    // Stores "Y" when `on` is -1, otherwise "N". A bool is refused at compile
    // time: true would convert to 1 and store "N".
    void SetOptionFlag(int id, int on);
    void SetOptionFlag(int id, bool on) = delete;
    // The same for an option the program names (OptionFlag above).
    std::int16_t GetOptionFlag(OptionFlag option) const { return GetOptionFlag(optionId(option)); }
    void SetOptionFlag(OptionFlag option, int on) { SetOptionFlag(optionId(option), on); }
    void SetOptionFlag(OptionFlag option, bool on) = delete;

    // First start and every start: when first-bank cell 0 holds neither "Y"
    // nor "N" (a new file), cells 0..99 of both banks become "N" and
    // PrintFont -1; while SettingsInitialised is 0 the first-start defaults
    // are stored (TableIndexHigh 99, TableIndexLow -99, ChartTitle
    // "Summary Chart") and SettingsInitialised becomes -1; StartupMark := 30.
    void applyStartupDefaults();

    // --- fields, at their offsets in the file
    std::int16_t ResultsTableNumber = 0;              // 0
    std::int32_t UnzipArchiveNumber = 0;              // 2: counter of the un-zip command
    std::int16_t SetupNameCounter = 0;                // 6
    std::int16_t CurrentBetStrategy = 0;              // 8
    std::int16_t SettingsSpare10 = 0;                 // 10
    std::int16_t SettingsInitialised = 0;             // 12: -1 once the first-start defaults were stored
    std::int16_t CurrentPlayStrategy = 0;             // 14
    std::int16_t ExtendRunState = 0;                  // 16
    std::int16_t LayoutMode = 0;                      // 18
    std::int16_t SettingsSpare20 = 0;                 // 20
    std::array<char, 161> OptionCells1{};             // 22: option ids 0..99 (cells 0..160), "Y" on
    std::array<char, 161> OptionCells2{};             // 183: option ids 100..260 are cells id - 100, "Y" on
    std::int16_t StartupMark = 0;                     // 344: 30 after every start
    std::int16_t TableDecks = 0;                      // 346
    std::int16_t TableIndexHigh = 0;                  // 348: first-start default 99
    std::int16_t TableIndexLow = 0;                   // 350: first-start default -99
    std::string SpareText30A;                         // 352, text 30
    std::array<char, 31> SpareFlags31{};              // 382
    std::int16_t PrintOrientation = 0;                // 413
    std::int16_t PrintOrder = 0;                      // 415
    std::int16_t PrintBySeat = 0;                     // 417
    std::array<char, 8> PrintSections{};              // 419: "Y"/"N" per report section
    std::int16_t PrintDescriptions = 0;               // 427
    std::int16_t PrintFont = 0;                       // 429
    std::string ResultsFileTime;                      // 431, text 20
    std::int16_t TableWindowOption = 0;               // 451
    std::int16_t TableErrorMode = 0;                  // 453
    std::string CurrentSetupName;                     // 455, text 50
    std::int16_t LastUserStrategy = 0;                // 505
    std::string ChartTitle;                           // 507, text 50
    std::string SpareText30B;                         // 557, text 30
    std::int16_t BatchPosition = 0;                   // 587: 0 while no batch runs
    std::int16_t LastUserBetStrategy = 0;             // 589
    std::int16_t DefaultChartType = 0;                // 591
    std::int16_t BatchStarted = 0;                    // 593
    std::string BatchName;                            // 595, text 64
    std::int32_t LastArchiveNumber = 0;               // 659: last archive number handed out
    std::int16_t ChartPasteMode = 0;                  // 663
    std::int16_t MultiSimRunNumber = 0;               // 665: 9999 when a multi-sim is stopped
    std::int16_t SetupWindowState = 0;                // 667
    std::int16_t MultiIndexWindowState = 0;           // 669
    std::array<char, 71> PrintTableFlags{};           // 671: "Y"/"N" per results table
    std::array<std::int16_t, 61> AssistantGreeted{};  // 742: per screen; element 40 the one-time welcome
    std::int16_t SuppressSounds = 0;                  // 864
    std::int16_t GreyTheme = 0;                       // 866
    std::int16_t HtmlStyleHelp = 0;                   // 868
    std::int16_t NoTransitions = 0;                   // 870
    std::array<std::int16_t, 21> QmSettings{};        // 872
    std::array<std::int16_t, 16> SpareInts16{};       // 914
    std::int16_t SpareInt946 = 0;                     // 946
    std::int16_t SpareInt948 = 0;                     // 948
    std::array<std::int16_t, 11> SpareInts11{};       // 950
    std::array<float, 11> QmValues{};                 // 972
    std::int16_t QmArchiveSort = 0;                   // 1016
    std::int16_t SpareInt1018 = 0;                    // 1018
    std::int32_t SpareLong1020 = 0;                   // 1020
    std::int32_t SpareLong1024 = 0;                   // 1024
    std::int32_t QmBankroll = 0;                      // 1028
    std::int32_t QmViewerLong = 0;                    // 1032
    float QmKellyFraction = 0;                        // 1036
    std::string ServiceUserName;                      // 1040, text 50
    std::string ServicePassword;                      // 1090, text 50: in memory only, stored as blanks
    std::string QmArchiveFile;                        // 1140, text 12
    std::int16_t CurrentShuffle = 0;                  // 1152
    std::array<std::int16_t, 11>
        ShuffleDesignerOptions{};                // 1154: the designer and its display, plug and strip windows
    std::array<std::int16_t, 3> ShuffleSpare{};  // 1176
    std::array<std::int16_t, 4> ShuffleDesignerFlags{};  // 1182
    std::int32_t LastUserShuffle = 0;                    // 1190
    std::array<std::int16_t, 20> QmColumns{};            // 1194
    std::array<std::int16_t, 20> ResultsColumns{};       // 1234
    std::int16_t SpareInt1274 = 0;                       // 1274
    std::array<std::int16_t, 4> ShuffleRunOptions{};     // 1276
    std::int16_t SpareInt1284 = 0;                       // 1284
    std::int16_t RefreshChoice = 0;                      // 1286
    std::int16_t ThreadsSetting = 0;                     // 1288: processes for runs (0 means 4)
    std::int16_t UshImported = 0;          // 1290: -1 once the older shuffle files were converted
    std::int16_t ShuffleAnalysisMode = 0;  // 1292
    std::array<std::int16_t, 11> ShuffleAnalysisOptions{};  // 1294
    std::int16_t DollarDeviations = 0;                      // 1316
    std::int16_t PlayedRoundsScore = 0;                     // 1318
    std::int16_t StartupState = 0;                          // 1320
    std::int16_t GameFactorKind = 0;                        // 1322
    std::int32_t StandardGame = 0;                          // 1324
    std::int16_t PlayedRoundsWinRate = 0;                   // 1328
    std::int16_t ShuffleTopBottom = 0;                      // 1330
    std::int16_t QmDisplayOption = 0;                       // 1332
    std::array<std::int16_t, 31> QmViewInts{};              // 1334
    std::array<std::int32_t, 8> QmViewLongs{};              // 1396
    std::array<std::int16_t, 40> QmViewFlags{};             // 1428
    std::int16_t QmWidgetSize = 0;                          // 1508
    std::array<std::int16_t, 30> QmWidgets{};               // 1510
    std::array<std::int16_t, 10> QmCustomCharts{};          // 1570
    std::int16_t WorkerQuillamJob = 0;                      // 1590
    std::int16_t QmCustomizeOption = 0;                     // 1592
    std::array<std::array<std::int16_t, 9>, 8>
        QmWidgetValues{};              // 1594: [i][j] for element (i 1..7, j 1..8); [0] and [i][0] not stored
    std::string SpareText100;          // 1706, text 100
    std::int16_t StatsChartType = 0;   // 1806
    std::int16_t StatsChartType2 = 0;  // 1808
    std::int16_t HandLogViewOption = 0;         // 1810
    std::int16_t SpareInt1812 = 0;              // 1812
    std::int16_t LowPriority = 0;               // 1814: "Run low priority"
    std::int16_t ColorReports = 0;              // 1816
    std::int16_t WorkerIndexJob = 0;            // 1818
    std::array<std::string, 10> ConfigNames{};  // 1820, text 50 each: ten names of the configuration tree
    std::int16_t SimArchiveSort = 0;            // 2320
    std::int16_t IndexWindowState = 0;          // 2322
    std::int16_t BatchOption = 0;               // 2324
    std::string SpareText2468;                  // 2326, text 2468

private:
    // The cell of option `id`; std::out_of_range outside 0..260.
    const char& optionCell(int id) const;
    char& optionCell(int id);
};

// "zuvuzira.dat", or "zuvuziraQm.dat" in companion mode.
std::string settingsFileName(bool companionMode);

// Reads record 1 of a settings file. A missing or empty file reads as a new,
// all-zero record (as the file, opened for random access, would be created
// empty). Throws FileError naming the file when it cannot be read or is
// shorter than one record.
SettingsRecord readSettingsFile(const std::filesystem::path& file);

// The bytes of a settings file holding `oldFile` once the record is written
// as its record 1: the record's bytes, then whatever followed record 1.
Bytes settingsFileBytes(const SettingsRecord& record, const Bytes& oldFile);

// Writes the record as record 1 of the settings file, replacing the file
// atomically; whatever the file holds after record 1 stays as it was. Throws
// FileError naming the file on failure; the old file is then kept.
void writeSettingsFile(const std::filesystem::path& file, const SettingsRecord& record);

}  // namespace zb
