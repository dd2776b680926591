// The counting-by-inference dialog's decisions: its two tables of count
// values in tenths (method A by dealer up-card and cards in an unbusted hand,
// method B by row card and drawn card of three-card hands), the method that
// uses them, the cells each method leaves unused, the edit checks of a cell,
// and what "Save" stores. The record is untouched until "Save".
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/setup/logic/controls.h"
#include "common/records/count_inference_record.h"

namespace zb::setup {

class CountInferenceTables {
public:
    enum Table { kMethodATable = 0, kMethodBTable = 1 };
    static constexpr int kRows = 10;  // Ace, 2 .. 10
    static constexpr int kColumns[2] = {
        CountInferenceRecord::kHandColumns,  // method A: 7, three of them hidden
        CountInferenceRecord::kDrawnCards};  // method B: 10

    struct Cell {
        std::string text;
        std::uint32_t back = kGreen;
        std::uint32_t textColour = kBlack;
    };

    explicit CountInferenceTables(const CountInferenceRecord& record);

    // The method chosen (0 A, 1 B, 2 AB); choosing one recolours the tables.
    int method() const { return method_; }
    void chooseMethod(int method);

    const Cell& cell(int table, int row, int column) const;
    // Whether a column of method A's table is shown (the second "Three",
    // "Four" and "More" columns are kept but never shown).
    static bool shownColumn(int table, int column);
    // The header cells of method A's "Three" columns are greyed with them.
    bool threeHeaderGrey() const { return method_ != CountInferenceRecord::kMethodA; }
    // The selection colour of a table: green, grey while its method is unused.
    std::uint32_t selectionColour(int table) const;

    // An edit of a cell as it ends: refused with its message when the cell is
    // not used by the method or the text is not a number; a number beyond
    // -50..50 becomes the nearer limit. Returns the message, empty when the
    // edit is taken (the cell then shows the corrected text).
    std::string edit(int table, int row, int column, const std::string& text);

    // "Save": every cell, the hidden ones too, times 10 into the record, and the method.
    void save(CountInferenceRecord& record) const;

private:
    Cell& at(int table, int row, int column);
    void colourByValue(Cell& c) const;
    bool unused(int table, int column) const;

    std::array<std::array<std::array<Cell, 10>, kRows>, 2> cells_{};
    int method_ = 0;
};

// A value in tenths as the tables show it: 15 is "1.5", -5 is "-0.5", 20 is "2".
std::string tenthsText(int tenths);

}  // namespace zb::setup
