#include "common/records/settings_record.h"

#include <stdexcept>
#include <system_error>

#include "common/records/file_io.h"

namespace zb {
namespace {

constexpr std::size_t kOptionCells1 = 22;
constexpr std::size_t kOptionCells2 = 183;
constexpr std::size_t kPasswordOffset = 1090;
constexpr std::size_t kPasswordLength = 50;

// Offset of element `i` (lo..hi) of an array of `elem`-byte elements at `base`.
std::size_t element(std::size_t base, int i, int lo, int hi, std::size_t elem, const char* name) {
    if (i < lo || i > hi)
        throw std::out_of_range(std::string("settings field ") + name + ": index " + std::to_string(i) +
                                " outside " + std::to_string(lo) + ".." + std::to_string(hi));
    return base + static_cast<std::size_t>(i - lo) * elem;
}

std::size_t bankCell(std::size_t bank, int cell) {
    return element(bank, cell, 0, SettingsRecord::kOptionCellCount - 1, 1, "option cell");
}

}  // namespace

SettingsRecord::SettingsRecord() : img_(kSize) {}

SettingsRecord::SettingsRecord(Bytes fileImage) {
    if (fileImage.size() < kSize)
        throw std::invalid_argument("a settings record needs " + std::to_string(kSize) + " bytes, got " +
                                    std::to_string(fileImage.size()));
    trailing_.assign(fileImage.begin() + static_cast<std::ptrdiff_t>(kSize), fileImage.end());
    fileImage.resize(kSize);
    img_ = ByteImage(std::move(fileImage));
}

Bytes SettingsRecord::fileBytes() const {
    ByteImage out = img_;
    out.setText(kPasswordOffset, kPasswordLength, "");
    Bytes bytes = out.bytes();
    bytes.insert(bytes.end(), trailing_.begin(), trailing_.end());
    return bytes;
}

std::size_t SettingsRecord::optionCellOffset(int id) {
    if (id < 0 || id > kMaxOptionId)
        throw std::out_of_range("option id " + std::to_string(id) + " outside 0.." + std::to_string(kMaxOptionId));
    return id < 100 ? bankCell(kOptionCells1, id) : bankCell(kOptionCells2, id - 100);
}

std::int16_t SettingsRecord::GetOptionFlag(int id) const { return img_.u8(optionCellOffset(id)) == 'Y' ? -1 : 0; }

void SettingsRecord::SetOptionFlag(int id, int on) { img_.setU8(optionCellOffset(id), on == -1 ? 'Y' : 'N'); }

char SettingsRecord::OptionCell1(int cell) const { return static_cast<char>(img_.u8(bankCell(kOptionCells1, cell))); }
void SettingsRecord::setOptionCell1(int cell, char c) {
    img_.setU8(bankCell(kOptionCells1, cell), static_cast<std::uint8_t>(c));
}
char SettingsRecord::OptionCell2(int cell) const { return static_cast<char>(img_.u8(bankCell(kOptionCells2, cell))); }
void SettingsRecord::setOptionCell2(int cell, char c) {
    img_.setU8(bankCell(kOptionCells2, cell), static_cast<std::uint8_t>(c));
}

void SettingsRecord::applyStartupDefaults() {
    char first = OptionCell1(0);
    if (first != 'Y' && first != 'N') {
        for (int c = 0; c <= 99; ++c) {
            setOptionCell1(c, 'N');
            setOptionCell2(c, 'N');
        }
        setPrintFont(-1);
    }
    if (SettingsInitialised() == 0) {
        setTableIndexHigh(99);
        setTableIndexLow(-99);
        setChartTitle("Summary Chart");
        setSettingsInitialised(-1);
    }
    setStartupMark(30);
}

// --- array fields

char SettingsRecord::PrintSections(int i) const {
    return static_cast<char>(img_.u8(element(419, i, 0, 7, 1, "PrintSections")));
}
void SettingsRecord::setPrintSections(int i, char c) {
    img_.setU8(element(419, i, 0, 7, 1, "PrintSections"), static_cast<std::uint8_t>(c));
}
char SettingsRecord::PrintTableFlags(int i) const {
    return static_cast<char>(img_.u8(element(671, i, 0, 70, 1, "PrintTableFlags")));
}
void SettingsRecord::setPrintTableFlags(int i, char c) {
    img_.setU8(element(671, i, 0, 70, 1, "PrintTableFlags"), static_cast<std::uint8_t>(c));
}

#define ZB_I16_ARRAY(Name, base, lo, hi)                                                                   \
    std::int16_t SettingsRecord::Name(int i) const { return img_.i16(element(base, i, lo, hi, 2, #Name)); } \
    void SettingsRecord::set##Name(int i, std::int16_t v) { img_.setI16(element(base, i, lo, hi, 2, #Name), v); }

ZB_I16_ARRAY(AssistantGreeted, 742, 0, 60)
ZB_I16_ARRAY(QmSettings, 872, 0, 20)
ZB_I16_ARRAY(ShuffleDesignerOptions, 1154, 0, 10)
ZB_I16_ARRAY(ShuffleDesignerFlags, 1182, 0, 3)
ZB_I16_ARRAY(QmColumns, 1194, 0, 19)
ZB_I16_ARRAY(ResultsColumns, 1234, 0, 19)
ZB_I16_ARRAY(ShuffleRunOptions, 1276, 0, 3)
ZB_I16_ARRAY(ShuffleAnalysisOptions, 1294, 0, 10)
ZB_I16_ARRAY(QmViewInts, 1334, 0, 30)
ZB_I16_ARRAY(QmViewFlags, 1428, 0, 39)
ZB_I16_ARRAY(QmWidgets, 1510, 0, 29)
ZB_I16_ARRAY(QmCustomCharts, 1570, 0, 9)

#undef ZB_I16_ARRAY

float SettingsRecord::QmValues(int i) const { return img_.f32(element(972, i, 0, 10, 4, "QmValues")); }
void SettingsRecord::setQmValues(int i, float v) { img_.setF32(element(972, i, 0, 10, 4, "QmValues"), v); }

std::int32_t SettingsRecord::QmViewLongs(int i) const { return img_.i32(element(1396, i, 0, 7, 4, "QmViewLongs")); }
void SettingsRecord::setQmViewLongs(int i, std::int32_t v) {
    img_.setI32(element(1396, i, 0, 7, 4, "QmViewLongs"), v);
}

// Integer(1..7, 1..8), first index varying fastest.
std::int16_t SettingsRecord::QmWidgetValues(int i, int j) const {
    std::size_t row = element(0, i, 1, 7, 1, "QmWidgetValues");
    return img_.i16(element(1594 + 2 * row, j, 1, 8, 14, "QmWidgetValues"));
}
void SettingsRecord::setQmWidgetValues(int i, int j, std::int16_t v) {
    std::size_t row = element(0, i, 1, 7, 1, "QmWidgetValues");
    img_.setI16(element(1594 + 2 * row, j, 1, 8, 14, "QmWidgetValues"), v);
}

std::string SettingsRecord::ConfigNames(int i) const { return trimmed(element(1820, i, 0, 9, 50, "ConfigNames"), 50); }
void SettingsRecord::setConfigNames(int i, std::string_view s) {
    img_.setText(element(1820, i, 0, 9, 50, "ConfigNames"), 50, s);
}

// --- file

std::string settingsFileName(bool companionMode) { return companionMode ? "zuvuziraQm.dat" : "zuvuzira.dat"; }

SettingsRecord readSettingsFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return SettingsRecord();
    Bytes data = readWholeFile(file);
    if (data.empty()) return SettingsRecord();
    if (data.size() < SettingsRecord::kSize)
        throw FileError(file, "file is too short: " + std::to_string(data.size()) + " bytes, a settings record needs " +
                                  std::to_string(SettingsRecord::kSize));
    return SettingsRecord(std::move(data));
}

void writeSettingsFile(const std::filesystem::path& file, const SettingsRecord& record) {
    writeFileAtomic(file, record.fileBytes());
}

}  // namespace zb
