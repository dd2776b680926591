// The spreadsheet link of the results window: while it is on, every table
// shown is copied, as tab-separated text, to the clipboard and pasted into
// the linked sheet from its first cell; the sheet is cleared when another
// table is shown, so no cells of a larger earlier table remain.
//
// The link never stops its caller: a target that fails is started afresh and
// the paste tried once more, and anything that still fails is ignored (the
// link stays on and tries again with the next table).
#pragma once

#include <string>

#include "common/grid/grid_description.h"

namespace zb::results {

// Where the link copies to. Each call reports whether it worked.
class SpreadsheetTarget {
public:
    virtual ~SpreadsheetTarget() = default;
    // Opens (or reopens) the sheet the tables go to and shows it.
    virtual bool startSheet() = 0;
    // Clears the contents and formats of the sheet.
    virtual bool clearSheet() = 0;
    // Replaces the clipboard's contents with the text.
    virtual bool putOnClipboard(const std::string& text) = 0;
    // Pastes the clipboard's text into the sheet from its first cell, over
    // rows x cols cells.
    virtual bool pasteIntoSheet(int rows, int cols) = 0;
};

class SpreadsheetLink {
public:
    bool on() const { return on_; }
    // The user switched the link off; the next copy starts it again.
    void switchOff() { on_ = false; }

    // Copies a table's grid; `table` is the number of the table shown.
    void exportGrid(const grid::GridDescription& grid, int table, SpreadsheetTarget& target) noexcept;

private:
    bool on_ = false;
    int linkTable_ = 0;  // the table the sheet was last cleared for
};

}  // namespace zb::results
