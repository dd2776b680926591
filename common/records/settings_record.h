// The settings record: the program's preferences, the set-up window's option
// cells, counters and window settings, stored as record 1 of "zuvuzira.dat"
// ("zuvuziraQm.dat" in companion mode) in the data folder.
//
// The record keeps the whole 4,794-byte image it was read from; each field is
// read and written at its offset, so the fields nobody interprets go back to
// the file exactly as they were read.
//
// The casino-service password is never written to disk in the clear: the
// bytes produced for the file always hold blanks in its place. The value set
// in memory stays available to the program until it ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/records/byte_io.h"

namespace zb {

class SettingsRecord {
public:
    static constexpr std::size_t kSize = 4794;
    static constexpr int kOptionCellCount = 161;  // cells 0..160 of each bank
    static constexpr int kMaxOptionId = 260;

    // A record as a new, empty settings file reads: all bytes zero.
    SettingsRecord();
    // A record read from a file image of at least kSize bytes. Bytes after the
    // record (further records of the file) are kept and written back.
    // Throws std::invalid_argument when the image is shorter than kSize.
    explicit SettingsRecord(Bytes fileImage);

    const ByteImage& image() const { return img_; }
    // The bytes to store in the settings file: the record (with the password
    // field blanked) followed by whatever followed it in the file.
    Bytes fileBytes() const;

    // --- option cells
    // -1 when the cell of option `id` holds "Y", else 0. Ids 0..99 name cell
    // id of the first bank, ids 100..260 cell id - 100 of the second bank.
    // Throws std::out_of_range for an id outside 0..260.
    std::int16_t GetOptionFlag(int id) const;
    // Stores "Y" when `on` is -1, otherwise "N". A bool is refused at compile
    // time: true would convert to 1 and store "N".
    void SetOptionFlag(int id, int on);
    void SetOptionFlag(int id, bool on) = delete;
    // Direct access to one cell of a bank (index 0..160).
    char OptionCell1(int cell) const;
    void setOptionCell1(int cell, char c);
    char OptionCell2(int cell) const;
    void setOptionCell2(int cell, char c);

    // First start and every start: when first-bank cell 0 holds neither "Y"
    // nor "N" (a new file), cells 0..99 of both banks become "N" and
    // PrintFont -1; while SettingsInitialised is 0 the first-start defaults
    // are stored (TableIndexHigh 99, TableIndexLow -99, ChartTitle
    // "Summary Chart") and SettingsInitialised becomes -1; StartupMark := 30.
    void applyStartupDefaults();

    // --- scalar fields (offsets in the file)
    std::int16_t ResultsTableNumber() const { return img_.i16(0); }
    void setResultsTableNumber(std::int16_t v) { img_.setI16(0, v); }
    std::int32_t UnzipArchiveNumber() const { return img_.i32(2); }
    void setUnzipArchiveNumber(std::int32_t v) { img_.setI32(2, v); }
    std::int16_t SetupNameCounter() const { return img_.i16(6); }
    void setSetupNameCounter(std::int16_t v) { img_.setI16(6, v); }
    std::int16_t CurrentBetStrategy() const { return img_.i16(8); }
    void setCurrentBetStrategy(std::int16_t v) { img_.setI16(8, v); }
    std::int16_t SettingsInitialised() const { return img_.i16(12); }
    void setSettingsInitialised(std::int16_t v) { img_.setI16(12, v); }
    std::int16_t CurrentPlayStrategy() const { return img_.i16(14); }
    void setCurrentPlayStrategy(std::int16_t v) { img_.setI16(14, v); }
    std::int16_t ExtendRunState() const { return img_.i16(16); }
    void setExtendRunState(std::int16_t v) { img_.setI16(16, v); }
    std::int16_t LayoutMode() const { return img_.i16(18); }
    void setLayoutMode(std::int16_t v) { img_.setI16(18, v); }
    std::int16_t StartupMark() const { return img_.i16(344); }
    void setStartupMark(std::int16_t v) { img_.setI16(344, v); }
    std::int16_t TableDecks() const { return img_.i16(346); }
    void setTableDecks(std::int16_t v) { img_.setI16(346, v); }
    std::int16_t TableIndexHigh() const { return img_.i16(348); }
    void setTableIndexHigh(std::int16_t v) { img_.setI16(348, v); }
    std::int16_t TableIndexLow() const { return img_.i16(350); }
    void setTableIndexLow(std::int16_t v) { img_.setI16(350, v); }
    std::int16_t PrintOrientation() const { return img_.i16(413); }
    void setPrintOrientation(std::int16_t v) { img_.setI16(413, v); }
    std::int16_t PrintOrder() const { return img_.i16(415); }
    void setPrintOrder(std::int16_t v) { img_.setI16(415, v); }
    std::int16_t PrintBySeat() const { return img_.i16(417); }
    void setPrintBySeat(std::int16_t v) { img_.setI16(417, v); }
    char PrintSections(int i) const;  // 0..7
    void setPrintSections(int i, char c);
    std::int16_t PrintDescriptions() const { return img_.i16(427); }
    void setPrintDescriptions(std::int16_t v) { img_.setI16(427, v); }
    std::int16_t PrintFont() const { return img_.i16(429); }
    void setPrintFont(std::int16_t v) { img_.setI16(429, v); }
    std::string ResultsFileTime() const { return trimmed(431, 20); }
    void setResultsFileTime(std::string_view s) { img_.setText(431, 20, s); }
    std::int16_t TableWindowOption() const { return img_.i16(451); }
    void setTableWindowOption(std::int16_t v) { img_.setI16(451, v); }
    std::int16_t TableErrorMode() const { return img_.i16(453); }
    void setTableErrorMode(std::int16_t v) { img_.setI16(453, v); }
    std::string CurrentSetupName() const { return trimmed(455, 50); }
    void setCurrentSetupName(std::string_view s) { img_.setText(455, 50, s); }
    std::int16_t LastUserStrategy() const { return img_.i16(505); }
    void setLastUserStrategy(std::int16_t v) { img_.setI16(505, v); }
    std::string ChartTitle() const { return trimmed(507, 50); }
    void setChartTitle(std::string_view s) { img_.setText(507, 50, s); }
    std::int16_t BatchPosition() const { return img_.i16(587); }
    void setBatchPosition(std::int16_t v) { img_.setI16(587, v); }
    std::int16_t LastUserBetStrategy() const { return img_.i16(589); }
    void setLastUserBetStrategy(std::int16_t v) { img_.setI16(589, v); }
    std::int16_t DefaultChartType() const { return img_.i16(591); }
    void setDefaultChartType(std::int16_t v) { img_.setI16(591, v); }
    std::int16_t BatchStarted() const { return img_.i16(593); }
    void setBatchStarted(std::int16_t v) { img_.setI16(593, v); }
    std::string BatchName() const { return trimmed(595, 64); }
    void setBatchName(std::string_view s) { img_.setText(595, 64, s); }
    std::int32_t LastArchiveNumber() const { return img_.i32(659); }
    void setLastArchiveNumber(std::int32_t v) { img_.setI32(659, v); }
    std::int16_t ChartPasteMode() const { return img_.i16(663); }
    void setChartPasteMode(std::int16_t v) { img_.setI16(663, v); }
    std::int16_t MultiSimRunNumber() const { return img_.i16(665); }
    void setMultiSimRunNumber(std::int16_t v) { img_.setI16(665, v); }
    std::int16_t SetupWindowState() const { return img_.i16(667); }
    void setSetupWindowState(std::int16_t v) { img_.setI16(667, v); }
    std::int16_t MultiIndexWindowState() const { return img_.i16(669); }
    void setMultiIndexWindowState(std::int16_t v) { img_.setI16(669, v); }
    char PrintTableFlags(int i) const;  // 0..70
    void setPrintTableFlags(int i, char c);
    std::int16_t AssistantGreeted(int i) const;  // 0..60
    void setAssistantGreeted(int i, std::int16_t v);
    std::int16_t SuppressSounds() const { return img_.i16(864); }
    void setSuppressSounds(std::int16_t v) { img_.setI16(864, v); }
    std::int16_t GreyTheme() const { return img_.i16(866); }
    void setGreyTheme(std::int16_t v) { img_.setI16(866, v); }
    std::int16_t HtmlStyleHelp() const { return img_.i16(868); }
    void setHtmlStyleHelp(std::int16_t v) { img_.setI16(868, v); }
    std::int16_t NoTransitions() const { return img_.i16(870); }
    void setNoTransitions(std::int16_t v) { img_.setI16(870, v); }
    std::int16_t QmSettings(int i) const;  // 0..20
    void setQmSettings(int i, std::int16_t v);
    float QmValues(int i) const;  // 0..10
    void setQmValues(int i, float v);
    std::int16_t QmArchiveSort() const { return img_.i16(1016); }
    void setQmArchiveSort(std::int16_t v) { img_.setI16(1016, v); }
    std::int32_t QmBankroll() const { return img_.i32(1028); }
    void setQmBankroll(std::int32_t v) { img_.setI32(1028, v); }
    std::int32_t QmViewerLong() const { return img_.i32(1032); }
    void setQmViewerLong(std::int32_t v) { img_.setI32(1032, v); }
    float QmKellyFraction() const { return img_.f32(1036); }
    void setQmKellyFraction(float v) { img_.setF32(1036, v); }
    std::string ServiceUserName() const { return trimmed(1040, 50); }
    void setServiceUserName(std::string_view s) { img_.setText(1040, 50, s); }
    // Held in memory only; fileBytes() writes blanks in its place.
    std::string ServicePassword() const { return trimmed(1090, 50); }
    void setServicePassword(std::string_view s) { img_.setText(1090, 50, s); }
    std::string QmArchiveFile() const { return trimmed(1140, 12); }
    void setQmArchiveFile(std::string_view s) { img_.setText(1140, 12, s); }
    std::int16_t CurrentShuffle() const { return img_.i16(1152); }
    void setCurrentShuffle(std::int16_t v) { img_.setI16(1152, v); }
    std::int16_t ShuffleDesignerOptions(int i) const;  // 0..10
    void setShuffleDesignerOptions(int i, std::int16_t v);
    std::int16_t ShuffleDesignerFlags(int i) const;  // 0..3
    void setShuffleDesignerFlags(int i, std::int16_t v);
    std::int32_t LastUserShuffle() const { return img_.i32(1190); }
    void setLastUserShuffle(std::int32_t v) { img_.setI32(1190, v); }
    std::int16_t QmColumns(int i) const;  // 0..19
    void setQmColumns(int i, std::int16_t v);
    std::int16_t ResultsColumns(int i) const;  // 0..19
    void setResultsColumns(int i, std::int16_t v);
    std::int16_t ShuffleRunOptions(int i) const;  // 0..3
    void setShuffleRunOptions(int i, std::int16_t v);
    std::int16_t RefreshChoice() const { return img_.i16(1286); }
    void setRefreshChoice(std::int16_t v) { img_.setI16(1286, v); }
    std::int16_t ThreadsSetting() const { return img_.i16(1288); }
    void setThreadsSetting(std::int16_t v) { img_.setI16(1288, v); }
    std::int16_t UshImported() const { return img_.i16(1290); }
    void setUshImported(std::int16_t v) { img_.setI16(1290, v); }
    std::int16_t ShuffleAnalysisMode() const { return img_.i16(1292); }
    void setShuffleAnalysisMode(std::int16_t v) { img_.setI16(1292, v); }
    std::int16_t ShuffleAnalysisOptions(int i) const;  // 0..10
    void setShuffleAnalysisOptions(int i, std::int16_t v);
    std::int16_t DollarDeviations() const { return img_.i16(1316); }
    void setDollarDeviations(std::int16_t v) { img_.setI16(1316, v); }
    std::int16_t PlayedRoundsScore() const { return img_.i16(1318); }
    void setPlayedRoundsScore(std::int16_t v) { img_.setI16(1318, v); }
    std::int16_t StartupState() const { return img_.i16(1320); }
    void setStartupState(std::int16_t v) { img_.setI16(1320, v); }
    std::int16_t GameFactorKind() const { return img_.i16(1322); }
    void setGameFactorKind(std::int16_t v) { img_.setI16(1322, v); }
    std::int32_t StandardGame() const { return img_.i32(1324); }
    void setStandardGame(std::int32_t v) { img_.setI32(1324, v); }
    std::int16_t PlayedRoundsWinRate() const { return img_.i16(1328); }
    void setPlayedRoundsWinRate(std::int16_t v) { img_.setI16(1328, v); }
    std::int16_t ShuffleTopBottom() const { return img_.i16(1330); }
    void setShuffleTopBottom(std::int16_t v) { img_.setI16(1330, v); }
    std::int16_t QmDisplayOption() const { return img_.i16(1332); }
    void setQmDisplayOption(std::int16_t v) { img_.setI16(1332, v); }
    std::int16_t QmViewInts(int i) const;  // 0..30
    void setQmViewInts(int i, std::int16_t v);
    std::int32_t QmViewLongs(int i) const;  // 0..7
    void setQmViewLongs(int i, std::int32_t v);
    std::int16_t QmViewFlags(int i) const;  // 0..39
    void setQmViewFlags(int i, std::int16_t v);
    std::int16_t QmWidgetSize() const { return img_.i16(1508); }
    void setQmWidgetSize(std::int16_t v) { img_.setI16(1508, v); }
    std::int16_t QmWidgets(int i) const;  // 0..29
    void setQmWidgets(int i, std::int16_t v);
    std::int16_t QmCustomCharts(int i) const;  // 0..9
    void setQmCustomCharts(int i, std::int16_t v);
    std::int16_t WorkerQuillamJob() const { return img_.i16(1590); }
    void setWorkerQuillamJob(std::int16_t v) { img_.setI16(1590, v); }
    std::int16_t QmCustomizeOption() const { return img_.i16(1592); }
    void setQmCustomizeOption(std::int16_t v) { img_.setI16(1592, v); }
    std::int16_t QmWidgetValues(int i, int j) const;  // i 1..7, j 1..8
    void setQmWidgetValues(int i, int j, std::int16_t v);
    std::int16_t StatsChartType() const { return img_.i16(1806); }
    void setStatsChartType(std::int16_t v) { img_.setI16(1806, v); }
    std::int16_t StatsChartType2() const { return img_.i16(1808); }
    void setStatsChartType2(std::int16_t v) { img_.setI16(1808, v); }
    std::int16_t HandLogViewOption() const { return img_.i16(1810); }
    void setHandLogViewOption(std::int16_t v) { img_.setI16(1810, v); }
    std::int16_t LowPriority() const { return img_.i16(1814); }
    void setLowPriority(std::int16_t v) { img_.setI16(1814, v); }
    std::int16_t ColorReports() const { return img_.i16(1816); }
    void setColorReports(std::int16_t v) { img_.setI16(1816, v); }
    std::int16_t WorkerIndexJob() const { return img_.i16(1818); }
    void setWorkerIndexJob(std::int16_t v) { img_.setI16(1818, v); }
    std::string ConfigNames(int i) const;  // 0..9
    void setConfigNames(int i, std::string_view s);
    std::int16_t SimArchiveSort() const { return img_.i16(2320); }
    void setSimArchiveSort(std::int16_t v) { img_.setI16(2320, v); }
    std::int16_t IndexWindowState() const { return img_.i16(2322); }
    void setIndexWindowState(std::int16_t v) { img_.setI16(2322, v); }
    std::int16_t BatchOption() const { return img_.i16(2324); }
    void setBatchOption(std::int16_t v) { img_.setI16(2324, v); }

private:
    std::string trimmed(std::size_t off, std::size_t len) const { return trimRight(img_.text(off, len)); }
    static std::size_t optionCellOffset(int id);

    ByteImage img_;
    Bytes trailing_;  // bytes of the file after record 1
};

// "zuvuzira.dat", or "zuvuziraQm.dat" in companion mode.
std::string settingsFileName(bool companionMode);

// Reads record 1 of a settings file. A missing or empty file reads as a new,
// all-zero record (as the file, opened for random access, would be created
// empty). Throws FileError naming the file when it cannot be read or is
// shorter than one record.
SettingsRecord readSettingsFile(const std::filesystem::path& file);

// Replaces the settings file atomically with the record's file bytes.
// Throws FileError naming the file on failure; the old file is then kept.
void writeSettingsFile(const std::filesystem::path& file, const SettingsRecord& record);

}  // namespace zb
