// The settings record; see settings_record.h.
#include "common/records/settings_record.h"

#include <stdexcept>
#include <system_error>
#include <utility>

#include "common/records/byte_count.h"
#include "common/records/file_io.h"

namespace zb {

using record_detail::FieldCodec;
using record_detail::Shape;

namespace {

// These two repeat the offset and length given for ServicePassword in visit() and must change
// together with them; otherwise toBytes() would overwrite part of another field.
constexpr std::size_t kPasswordOffset = 1090;
constexpr std::size_t kPasswordLength = 50;

}  // namespace

// Encodes the record through the base class and then overwrites the password field in the result.
// The method is const, so the ServicePassword member keeps its text in memory.
Bytes SettingsRecord::toBytes() const {
    // The qualified name is needed, as a plain toBytes() would call this method again without end.
    ByteImage out(FieldRecord::toBytes());
    // This has to follow the base encoding, which writes the ServicePassword member like any other
    // field and would put its text back.
    out.setText(kPasswordOffset, kPasswordLength, "");
    return std::move(out.bytes());
}

void SettingsRecord::visit(FieldCodec& c) {
    // The typed helpers fix the element size, two bytes for i16 and four for i32, so only text
    // needs a length. Fields are packed: the i32 at 2 ends where the next field starts, at 6.
    c.i16("ResultsTableNumber", 0, ResultsTableNumber);
    c.i32("UnzipArchiveNumber", 2, UnzipArchiveNumber);
    c.i16("SetupNameCounter", 6, SetupNameCounter);
    c.i16("CurrentBetStrategy", 8, CurrentBetStrategy);
    c.i16("SettingsSpare10", 10, SettingsSpare10);
    c.i16("SettingsInitialised", 12, SettingsInitialised);
    c.i16("CurrentPlayStrategy", 14, CurrentPlayStrategy);
    c.i16("ExtendRunState", 16, ExtendRunState);
    c.i16("LayoutMode", 18, LayoutMode);
    c.i16("SettingsSpare20", 20, SettingsSpare20);
    // The offsets give each of the two option arrays 161 one-byte cells, 22 to 182 and 183 to 343.
    // optionCell() splits ids between them at 100, not at 161.
    c.numbers("OptionCells1", 22, OptionCells1);
    c.numbers("OptionCells2", 183, OptionCells2);
    c.i16("StartupMark", 344, StartupMark);
    c.i16("TableDecks", 346, TableDecks);
    c.i16("TableIndexHigh", 348, TableIndexHigh);
    c.i16("TableIndexLow", 350, TableIndexLow);
    c.text("SpareText30A", 352, 30, SpareText30A);
    c.numbers("SpareFlags31", 382, SpareFlags31);
    c.i16("PrintOrientation", 413, PrintOrientation);
    c.i16("PrintOrder", 415, PrintOrder);
    c.i16("PrintBySeat", 417, PrintBySeat);
    c.numbers("PrintSections", 419, PrintSections);
    c.i16("PrintDescriptions", 427, PrintDescriptions);
    c.i16("PrintFont", 429, PrintFont);
    c.text("ResultsFileTime", 431, 20, ResultsFileTime);
    c.i16("TableWindowOption", 451, TableWindowOption);
    c.i16("TableErrorMode", 453, TableErrorMode);
    c.text("CurrentSetupName", 455, 50, CurrentSetupName);
    c.i16("LastUserStrategy", 505, LastUserStrategy);
    c.text("ChartTitle", 507, 50, ChartTitle);
    c.text("SpareText30B", 557, 30, SpareText30B);
    c.i16("BatchPosition", 587, BatchPosition);
    c.i16("LastUserBetStrategy", 589, LastUserBetStrategy);
    c.i16("DefaultChartType", 591, DefaultChartType);
    c.i16("BatchStarted", 593, BatchStarted);
    c.text("BatchName", 595, 64, BatchName);
    c.i32("LastArchiveNumber", 659, LastArchiveNumber);
    c.i16("ChartPasteMode", 663, ChartPasteMode);
    c.i16("MultiSimRunNumber", 665, MultiSimRunNumber);
    c.i16("SetupWindowState", 667, SetupWindowState);
    c.i16("MultiIndexWindowState", 669, MultiIndexWindowState);
    c.numbers("PrintTableFlags", 671, PrintTableFlags);
    c.i16s("AssistantGreeted", 742, AssistantGreeted);
    c.i16("SuppressSounds", 864, SuppressSounds);
    c.i16("GreyTheme", 866, GreyTheme);
    c.i16("HtmlStyleHelp", 868, HtmlStyleHelp);
    c.i16("NoTransitions", 870, NoTransitions);
    c.i16s("QmSettings", 872, QmSettings);
    c.i16s("SpareInts16", 914, SpareInts16);
    c.i16("SpareInt946", 946, SpareInt946);
    c.i16("SpareInt948", 948, SpareInt948);
    c.i16s("SpareInts11", 950, SpareInts11);
    c.numbers("QmValues", 972, QmValues);
    c.i16("QmArchiveSort", 1016, QmArchiveSort);
    c.i16("SpareInt1018", 1018, SpareInt1018);
    c.i32("SpareLong1020", 1020, SpareLong1020);
    c.i32("SpareLong1024", 1024, SpareLong1024);
    c.i32("QmBankroll", 1028, QmBankroll);
    c.i32("QmViewerLong", 1032, QmViewerLong);
    c.f32("QmKellyFraction", 1036, QmKellyFraction);
    c.text("ServiceUserName", 1040, 50, ServiceUserName);
    // Offset and length are repeated in kPasswordOffset and kPasswordLength.
    c.text("ServicePassword", 1090, 50, ServicePassword);
    c.text("QmArchiveFile", 1140, 12, QmArchiveFile);
    c.i16("CurrentShuffle", 1152, CurrentShuffle);
    c.i16s("ShuffleDesignerOptions", 1154, ShuffleDesignerOptions);
    c.i16s("ShuffleSpare", 1176, ShuffleSpare);
    c.i16s("ShuffleDesignerFlags", 1182, ShuffleDesignerFlags);
    c.i32("LastUserShuffle", 1190, LastUserShuffle);
    c.i16s("QmColumns", 1194, QmColumns);
    c.i16s("ResultsColumns", 1234, ResultsColumns);
    c.i16("SpareInt1274", 1274, SpareInt1274);
    c.i16s("ShuffleRunOptions", 1276, ShuffleRunOptions);
    c.i16("SpareInt1284", 1284, SpareInt1284);
    c.i16("RefreshChoice", 1286, RefreshChoice);
    c.i16("ThreadsSetting", 1288, ThreadsSetting);
    c.i16("UshImported", 1290, UshImported);
    c.i16("ShuffleAnalysisMode", 1292, ShuffleAnalysisMode);
    c.i16s("ShuffleAnalysisOptions", 1294, ShuffleAnalysisOptions);
    c.i16("DollarDeviations", 1316, DollarDeviations);
    c.i16("PlayedRoundsScore", 1318, PlayedRoundsScore);
    c.i16("StartupState", 1320, StartupState);
    c.i16("GameFactorKind", 1322, GameFactorKind);
    c.i32("StandardGame", 1324, StandardGame);
    c.i16("PlayedRoundsWinRate", 1328, PlayedRoundsWinRate);
    c.i16("ShuffleTopBottom", 1330, ShuffleTopBottom);
    c.i16("QmDisplayOption", 1332, QmDisplayOption);
    c.i16s("QmViewInts", 1334, QmViewInts);
    c.i32s("QmViewLongs", 1396, QmViewLongs);
    c.i16s("QmViewFlags", 1428, QmViewFlags);
    c.i16("QmWidgetSize", 1508, QmWidgetSize);
    c.i16s("QmWidgets", 1510, QmWidgets);
    c.i16s("QmCustomCharts", 1570, QmCustomCharts);
    c.i16("WorkerQuillamJob", 1590, WorkerQuillamJob);
    c.i16("QmCustomizeOption", 1592, QmCustomizeOption);
    // Spelled out through field() because both dimensions are stored from index 1, so cells with a
    // 0 index are not saved. The 112 bytes hold 56 two-byte values.
    c.field("QmWidgetValues", 1594, 112, QmWidgetValues, 2, Shape{0, ' ', {1, 1, 0, 0}});
    c.text("SpareText100", 1706, 100, SpareText100);
    c.i16("StatsChartType", 1806, StatsChartType);
    c.i16("StatsChartType2", 1808, StatsChartType2);
    c.i16("HandLogViewOption", 1810, HandLogViewOption);
    c.i16("SpareInt1812", 1812, SpareInt1812);
    c.i16("LowPriority", 1814, LowPriority);
    c.i16("ColorReports", 1816, ColorReports);
    c.i16("WorkerIndexJob", 1818, WorkerIndexJob);
    // Ten names of 50 bytes fill 1820 to 2319; the fourth begins at 1820 + 3 × 50 = 1970.
    c.texts("ConfigNames", 1820, 50, ConfigNames);
    c.i16("SimArchiveSort", 2320, SimArchiveSort);
    c.i16("IndexWindowState", 2322, IndexWindowState);
    c.i16("BatchOption", 2324, BatchOption);
    c.text("SpareText2468", 2326, 2468, SpareText2468);
}

// Maps an option id to its cell; the flag getter and setter both go through here and so share its
// range check.
const char& SettingsRecord::optionCell(int id) const {
    // Checked while id is still signed, because a negative id cast to size_t would become a huge
    // index.
    if (id < 0 || id > kMaxOptionId)
        throw std::out_of_range("option id " + std::to_string(id) + " outside 0.." + std::to_string(kMaxOptionId));
    // Id 42 is OptionCells1[42], and id 142 is OptionCells2[42].
    return id < 100 ? OptionCells1[static_cast<std::size_t>(id)]
                    : OptionCells2[static_cast<std::size_t>(id - 100)];
}

char& SettingsRecord::optionCell(int id) {
    // as_const selects the const overload; without it this method would call itself forever.
    // Casting const away is valid because this object is not const here.
    return const_cast<char&>(std::as_const(*this).optionCell(id));
}

// Gives -1 for on and 0 for off. Only a capital 'Y' counts as on, so a zero byte in a cell never
// filled reads as off. An id out of range throws.
std::int16_t SettingsRecord::GetOptionFlag(int id) const {
    return optionCell(id) == 'Y' ? -1 : 0;
}

// Only -1 switches an option on. Any other value stores 'N', including 1, which is what a C++ true
// turns into.
void SettingsRecord::SetOptionFlag(int id, int on) {
    optionCell(id) = on == -1 ? 'Y' : 'N';
}

// Fills in first-use values while leaving settings already made alone. The two blocks have
// separate markers, so either can run without the other, and a second call changes nothing.
void SettingsRecord::applyStartupDefaults() {
    // The first cell stands for both arrays: if it is neither 'Y' nor 'N', as in an all-zero
    // record, the options count as never filled.
    const char first = OptionCells1[0];
    if (first != 'Y' && first != 'N') {
        // Covers ids 0 to 199; the cells from index 100 up in each array are left as they are.
        for (std::size_t c = 0; c <= 99; ++c) {
            OptionCells1[c] = 'N';
            OptionCells2[c] = 'N';
        }
        PrintFont = -1;
    }
    if (SettingsInitialised == 0) {
        TableIndexHigh = 99;
        TableIndexLow = -99;
        ChartTitle = "Summary Chart";
        // Marks the block as done, so that later starts keep the index limits and chart title the
        // user has chosen.
        SettingsInitialised = -1;
    }
    StartupMark = 30;
}

// --- file

std::string settingsFileName(bool companionMode) { return companionMode ? "zuvuziraQm.dat" : "zuvuzira.dat"; }

SettingsRecord readSettingsFile(const std::filesystem::path& file) {
    std::error_code ec;
    // A missing or empty file is a normal first start and gives a default record, not an error.
    if (!std::filesystem::exists(file, ec)) return SettingsRecord();
    Bytes data = readWholeFile(file);
    if (data.empty()) return SettingsRecord();
    // A short file is refused, not padded, since its missing fields would otherwise read as zeros.
    if (data.size() < SettingsRecord::kSize)
        throw FileError(file, "file is too short: " + byteCount(data.size()) + ", a settings record needs " +
                                  groupedCount(SettingsRecord::kSize));
    // fromBytes takes exactly kSize bytes, so extra ones are cut off here; settingsFileBytes()
    // carries them over from the old file on saving.
    data.resize(SettingsRecord::kSize);
    return SettingsRecord::fromBytes(data);
}

// Joins the encoded record with whatever the old file held beyond the record's length. With a
// record of 4,794 bytes, an old file of 5,000 adds its last 206; one of equal or shorter length
// adds nothing.
Bytes settingsFileBytes(const SettingsRecord& record, const Bytes& oldFile) {
    Bytes out = record.toBytes();
    if (oldFile.size() > out.size())
        out.insert(out.end(), oldFile.begin() + static_cast<std::ptrdiff_t>(out.size()), oldFile.end());
    return out;
}

void writeSettingsFile(const std::filesystem::path& file, const SettingsRecord& record) {
    std::error_code ec;
    // The old bytes must be read before the write replaces the file, or the tail after the record
    // would be lost.
    const Bytes old = std::filesystem::exists(file, ec) ? readWholeFile(file) : Bytes();
    writeFileAtomic(file, settingsFileBytes(record, old));
}

}  // namespace zb
