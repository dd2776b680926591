// What an index worker makes of one computed cell; see index_cells.h.
#include "worker/index_cells.h"

#include <charconv>

#include "common/index_stage/cell_colour.h"

namespace zb::indexjob {

namespace {

constexpr int kRangeEnd = 38;
constexpr int kHardDouble = 1, kSoftDouble = 2, kSplit = 3, kSoftStand = 4, kSurrender = 5, kHardStand = 6,
              kInsurance = 7;
constexpr double kLeastWeight = 30000;
constexpr int kBucketOffset = 40;

bool doublingOrSplitting(int kind) { return kind == kHardDouble || kind == kSoftDouble || kind == kSplit; }
bool inReverseRange(int v) { return v > -100 && v < 100; }

std::string replaceValue(std::string text, const std::string& value) {
    for (std::size_t at = text.find("Value"); at != std::string::npos; at = text.find("Value", at + value.size()))
        text.replace(at, 5, value);
    return text;
}

std::string shortest(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The splitting cells whose index reads the other way, in the order they are
// tried; the first that matches moves the value out of the index range.
bool reverseSplit(const EngineAnswer& a) {
    const int d = a.dealer, p = a.player;
    return (d == 8 && p == 7) || (d == 10 && p == 8) || (d == 9 && p == 8) || (d == 7 && p == 3) ||
           (d == 7 && p == 6) || (d < 10 && p == 5) || (d == 7 && p == 4) || (d == 8 && !a.dasTableSet && p == 3) ||
           ((d == 8 || d == 9 || d == 10) && (p == 4 || p == 5 || p == 6));
}

}  // namespace

std::int16_t cellValue(int kind, const EngineAnswer& a, const CellModes& m) {
    int v = a.index;
    if (kind == kInsurance) {
        if (m.noCount) v = -kRangeEnd;
        if (!m.decimalInsurance || m.noCount) {
            if (v != -kRangeEnd) v -= a.ircAdjust;
            if (v == -kRangeEnd) v = kLowEnd;
            if (v >= kRangeEnd) v = kHighEnd;
        }
        return static_cast<std::int16_t>(v);
    }
    if (m.noCount) {
        const bool first = doublingOrSplitting(kind) ? a.advantage >= 0 : a.advantage > 0;
        v = first ? -kRangeEnd : kRangeEnd;
    }
    if ((kind == kHardStand || kind == kSoftStand) && m.holeCarding && a.advantage > 0 && v == kRangeEnd)
        v = -kRangeEnd;
    if (v != -kRangeEnd && v < kRangeEnd) v -= a.ircAdjust;
    // The splitting search gives its ends in the table's own sense for the
    // cells that read the other way too (-38 always split, 38 never), so
    // they are mapped like every other end.
    const bool plainSplitting = !m.holeCarding && !m.nextCarding && !m.partialHoleCarding && !m.noCount;
    if (v == -kRangeEnd) v = kLowEnd;
    if (v >= kRangeEnd) v = kHighEnd;
    if (kind == kSplit && plainSplitting && inReverseRange(v) && reverseSplit(a)) v -= kReverseOffset;
    if (kind == kSurrender && a.dealer == 1 && inReverseRange(v) && (a.player == 17 || a.player == 10))
        v = v + 2 - kReverseOffset;
    return static_cast<std::int16_t>(v);
}

std::int16_t valueOnItsData(const CellToWrite& cell, const ReportTables& reports) {
    if (cell.kind != kInsurance || cell.decimalInsurance || cell.noCount || cell.value != kHighEnd)
        return cell.value;
    return static_cast<std::int16_t>(indexcell::aboveTheDataValue(
        indexcell::highestCountWithoutACrossing(reports.first, reports.weight, cell.ircAdjust)));
}

TableWords tableWords(int kind) {
    switch (kind) {
        case kHardStand:
        case kSoftStand: return {"Hit", "Stand", "Hit < Value", ""};
        case kHardDouble:
        case kSoftDouble: return {"Double Down", "No Double Down", "DD >= Value", ""};
        case kSplit: return {"Split", "No Split", "Split >= Value", "Split < Value"};
        case kSurrender: return {"Play", "Surrender", "Surrender >= Value", "Surrender < Value"};
        case kInsurance: return {"Insure", "Don't Insure", "Insure >= Value", ""};
        default: return {};
    }
}

CellColour colourOf(int kind, std::int16_t value) {
    const indexcell::Shade shade = indexcell::shadeOf(kind, value);
    return {static_cast<std::int32_t>(indexcell::rgbOf(shade.colour)), static_cast<int>(shade.low),
            static_cast<int>(shade.high)};
}

std::string resultText(const CellToWrite& cell) {
    const TableWords words = tableWords(cell.kind);
    const std::int32_t colour = colourOf(cell.kind, cell.value).colour;
    const bool swapped = cell.kind == kSurrender;
    if (indexcell::insuranceAboveTheRange(cell.kind, cell.value))
        return indexcell::aboveTheRangeText(cell.value);
    if (colour == kRed) return swapped ? words.first : words.second;
    if (colour == kGreen) return swapped ? words.second : words.first;
    if (colour == kBlue) return replaceValue(words.reverseRule, std::to_string(cell.value + kReverseOffset));
    return replaceValue(words.rule, std::to_string(cell.value));
}

std::pair<int, int> countWindow(const CellToWrite& cell) {
    auto [colour, low, high] = colourOf(cell.kind, cell.value);
    (void)colour;
    if (cell.fullReport) {
        long wideLow = low, wideHigh = high;
        indexcell::widenForFullReport(cell.value, wideLow, wideHigh);
        low = static_cast<int>(wideLow);
        high = static_cast<int>(wideHigh);
    }
    if (low < -kRangeEnd) low = -kRangeEnd;
    if (high > kRangeEnd) high = kRangeEnd;
    if (cell.noCount) low = high = 0;
    return {low, high};
}

indexdb::IndRow databaseRow(const CellToWrite& cell) {
    indexdb::IndRow row;
    row.row = static_cast<std::int16_t>(cell.row);
    row.col = static_cast<std::int16_t>(cell.column);
    row.tableSet = 0;
    row.val = cell.gridBlock == 7 && cell.decimalInsurance
                  ? indexdb::formatValue(static_cast<float>(cell.value) / 10.0f)
                  : std::to_string(cell.value);
    row.tn = static_cast<std::int16_t>(cell.kind);
    row.tnus = static_cast<std::int16_t>(cell.gridBlock);
    row.color = colourOf(cell.kind, cell.value).colour;
    return row;
}

void fillReportRecord(const CellToWrite& cell, const ReportTables& reports, IndexReportRecord& record) {
    const TableWords words = tableWords(cell.kind);
    const bool standFirst = cell.kind == kSoftStand || cell.kind == kSurrender || cell.kind == kHardStand;
    record.FirstLabel = standFirst ? words.second : words.first;
    record.SecondLabel = standFirst ? words.first : words.second;

    const std::string column = std::to_string(cell.column);
    if (cell.kind == kInsurance && cell.decimalInsurance)
        record.Title = "Decimal " + column + "D Insurance >=" + shortest(cell.value / 10.0);
    else if (indexcell::insuranceAboveTheRange(cell.kind, cell.value))
        record.Title = column + "D Insurance " + indexcell::aboveTheRangeText(cell.value);
    else if (cell.kind == kInsurance)
        record.Title = column + "D Insurance >=" + std::to_string(cell.value);
    else
        record.Title = std::string("(") + (cell.das ? "DAS" : "nDAS") + "/" + (cell.h17 ? "H17" : "S17") + ") " +
                       cell.tableName + " - " + cell.rowLabel + " vs. " + cell.columnLabel + ": " + resultText(cell);
    if (record.Title.size() > 79) record.Title.resize(79);
    record.EndMark = cell.fullReport ? "^" : " ";

    record.CountValues.fill(IndexReportRecord::kEmptySlot);
    const auto [low, high] = countWindow(cell);
    const bool decimal = cell.kind == kInsurance && cell.decimalInsurance;
    const double scale = cell.kind == kHardStand ? 0.2 : 2.0;
    std::size_t s = 0;
    for (int k = low + cell.ircAdjust; k <= high + cell.ircAdjust && s < IndexReportRecord::kSlots; ++k) {
        const int i = decimal ? k : k + kBucketOffset;
        const double r3 = reports.weight(i);
        if (!(r3 > kLeastWeight)) continue;
        const double r1 = reports.first(i), r2 = reports.second(i);
        record.CountValues[s] = static_cast<std::int16_t>(k - cell.ircAdjust);
        if (cell.kind == kInsurance) {
            record.FirstResults[s] = static_cast<float>(r1 / r3);
            record.SecondResults[s] = static_cast<float>(r2 / r3);
            record.Differences[s] = static_cast<float>(r1 / r3 - 2 * r2 / r3);
        } else {
            record.FirstResults[s] = static_cast<float>(scale * r1 / r3);
            record.SecondResults[s] = static_cast<float>(scale * r2 / r3);
            record.Differences[s] = static_cast<float>(scale * r1 / r3 - scale * r2 / r3);
        }
        ++s;
    }
}

}  // namespace zb::indexjob
