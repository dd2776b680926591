// The counting-by-inference tables; see count_inference.h.
#include "app/setup/logic/count_inference.h"

#include <algorithm>
#include <cstdlib>

#include "app/setup/logic/text_numbers.h"

namespace zb::setup {

namespace {

// Holds two grids of count values as text with a decimal point, converted from the record's whole
// tenths and back, and colours each cell by its sign and by whether the chosen method uses it. The
// constructor fills the cells and then picks the method, edits change only the cells kept here,
// and save writes them all back with the method. The grey background is also the lock that edit
// tests, so a change of method has to go through chooseMethod, which recolours both grids.
constexpr double kLimit = 50.0;
// Method A's columns: "Pat Hand", "Three", "Three", "Four", "Four", "More", "More".
constexpr int kThreeColumn = 1;
constexpr int kHiddenThree = 2;

}  // namespace

// The sign is taken off first and put back last, because -5 / 10 is 0 in whole numbers and would
// lose it: -5 gives whole 0 and tenth 5, hence "-0.5".
std::string tenthsText(int tenths) {
    const int whole = std::abs(tenths) / 10;
    const int tenth = std::abs(tenths) % 10;
    std::string text = std::to_string(whole);
    if (tenth != 0) text += "." + std::to_string(tenth);
    return tenths < 0 ? "-" + text : text;
}

CountInferenceTables::CountInferenceTables(const CountInferenceRecord& record) {
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns[kMethodATable]; ++col) {
            Cell& c = at(kMethodATable, row, col);
            const int v = record.handSizeValue(row + 1, col);
            c.text = tenthsText(v);
            if (v < 0) c.textColour = kYellow;  // negative when the grid was filled
            colourByValue(c);
        }
        for (int col = 0; col < kColumns[kMethodBTable]; ++col) {
            Cell& c = at(kMethodBTable, row, col);
            const int v = record.drawnCardValue(row + 1, col);
            c.text = tenthsText(v);
            if (v < 0) c.textColour = kYellow;
            colourByValue(c);
        }
    }
    // A method without an option selects nothing new: the tables stay as method A.
    const int stored = record.InferenceMethod;
    chooseMethod(stored >= 0 && stored <= 2 ? stored : CountInferenceRecord::kMethodA);
}

CountInferenceTables::Cell& CountInferenceTables::at(int table, int row, int column) {
    return cells_[static_cast<std::size_t>(table)][static_cast<std::size_t>(row)]
                 [static_cast<std::size_t>(column)];
}

const CountInferenceTables::Cell& CountInferenceTables::cell(int table, int row, int column) const {
    return cells_[static_cast<std::size_t>(table)][static_cast<std::size_t>(row)]
                 [static_cast<std::size_t>(column)];
}

// Method A's table shows columns 0, 1, 3 and 5; columns 2, 4 and 6 are the hidden twins.
bool CountInferenceTables::shownColumn(int table, int column) {
    return table == kMethodBTable || column == 0 || column % 2 == 1;
}

// Zero counts as not negative and is green, and so is text that does not parse.
void CountInferenceTables::colourByValue(Cell& c) const {
    const auto number = parseNumber(c.text);
    c.back = number && *number < 0 ? kRed : kGreen;
}

bool CountInferenceTables::unused(int table, int column) const {
    switch (method_) {
        case CountInferenceRecord::kMethodA:
            return table == kMethodBTable;
        case CountInferenceRecord::kMethodB:
            return table == kMethodATable;
        default:
            // With both methods in use, three-card hands belong to method B's table, so method A
            // gives up just its two "Three" columns.
            return table == kMethodATable && (column == kThreeColumn || column == kHiddenThree);
    }
}

void CountInferenceTables::chooseMethod(int method) {
    method_ = std::clamp(method, 0, 2);
    for (int table = 0; table < 2; ++table)
        for (int row = 0; row < kRows; ++row)
            for (int col = 0; col < kColumns[table]; ++col) {
                Cell& c = at(table, row, col);
                // The colour by value comes first, so that a cell greyed by the previous method
                // gets its red or green back before the new method's grey is laid over it.
                colourByValue(c);
                if (unused(table, col)) c.back = kGrey;
            }
}

std::uint32_t CountInferenceTables::selectionColour(int table) const {
    const bool whollyUnused = (method_ == CountInferenceRecord::kMethodA && table == kMethodBTable) ||
                              (method_ == CountInferenceRecord::kMethodB && table == kMethodATable);
    return whollyUnused ? kGrey : kGreen;
}

// A refused edit leaves the cell as it was. Accepted text is kept as typed apart from outer
// blanks, so "1.25" stays until save rounds it; 72.5 becomes "50", while exactly 50 is left alone.
std::string CountInferenceTables::edit(int table, int row, int column, const std::string& text) {
    Cell& c = at(table, row, column);
    if (c.back == kGrey) return "Cell not used for current method";
    const auto number = parseNumber(text);
    if (!number) return "Not numeric";
    std::string taken = trimBlanks(text);
    if (*number > kLimit) taken = "50";
    if (*number < -kLimit) taken = "-50";
    c.text = taken;
    colourByValue(c);
    return {};
}

// Half a tenth goes to the even neighbour: "1.25" gives 12.5 and is stored as 12. Text that is not
// a number is stored as 0. The record numbers its rows from 1 and its columns from 0, hence row +
// 1.
void CountInferenceTables::save(CountInferenceRecord& record) const {
    auto tenths = [](const std::string& text) {
        const auto number = parseNumber(text);
        return static_cast<std::int16_t>(number ? roundHalfEven(*number * 10.0) : 0);
    };
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns[kMethodATable]; ++col)
            record.handSizeValue(row + 1, col) = tenths(cell(kMethodATable, row, col).text);
        for (int col = 0; col < kColumns[kMethodBTable]; ++col)
            record.drawnCardValue(row + 1, col) = tenths(cell(kMethodBTable, row, col).text);
    }
    record.InferenceMethod = static_cast<std::int16_t>(method_);
}

}  // namespace zb::setup
