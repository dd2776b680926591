// Live links from the results grids: a worksheet cell tied to a cell of a
// results table as the results window shows it (table, seat, grid, row and
// column). Pasting a link copies the grid cell's text into the worksheet cell
// and records where it came from; a refresh (UpdateSS) shows each linked
// table again and copies every linked cell anew.
//
// Each workbook keeps its own link table, saved beside it as a ".lt" file
// (common/records/link_table_record.h), so that a refresh writes only into
// the workbook whose links they are. The results window is reached through
// ResultsLinkSource, which it implements; without it (or while it is
// closed) pasting and refreshing do nothing.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "common/sheet/status.h"
#include "common/sheet/workbook.h"
#include "common/records/link_table_record.h"

namespace zb::tools {

using namespace zb::sheet;  // the workbooks the spreadsheet window works on

// The grids of the results window: G1 shows every table but table 0, whose
// figures are in G2, G2b and G4.
enum class ResultsGrid { G1, G2, G2b, G4 };

// What the live links use of the results window. Rows and columns of the
// grids count from 0.
class ResultsLinkSource {
public:
    virtual ~ResultsLinkSource() = default;
    // ResultsWindowOpen: true from the results window's activation until it unloads.
    virtual bool ResultsWindowOpen() const = 0;
    // The table shown: the first field of the settings record.
    virtual int tableNumber() const = 0;
    virtual void setTableNumber(int table) = 0;
    // The list index of the "Seat/Player" box (index k stands for seat k + 1);
    // setting it makes the tables show that seat.
    virtual int seatIndex() const = 0;
    virtual void setSeatIndex(int index) = 0;
    // LastResultsGrid: the grid of table 0 clicked last (0 G2, 1 G2b, 2 G4).
    virtual int LastResultsGrid() const = 0;
    // A grid's current cell and its text.
    virtual int currentRow(ResultsGrid grid) const = 0;
    virtual int currentColumn(ResultsGrid grid) const = 0;
    virtual std::string currentText(ResultsGrid grid) const = 0;
    // The text of a grid's cell; empty outside the grid.
    virtual std::string cellText(ResultsGrid grid, int row, int col) const = 0;
    // Lays out and fills the grids for the current table number and seat.
    virtual void ShowResultsTable() = 0;
};

// The value part of a G4 text: "Label: 1.23" gives "1.23" (everything up to
// the first colon and the one character after it dropped); a text without a
// colon is used whole.
std::string trimmedG4Text(std::string_view text);

// The link file of a workbook: its path with the extension, in any case,
// replaced by ".lt" (book.xls and book.xlsx -> book.lt, BOOK.XLS -> BOOK.lt),
// or ".lt" added to a name without one; never the workbook's own path
// (book.lt -> book.lt.lt).
std::filesystem::path linkFilePath(const std::filesystem::path& workbook);

class LinkTable {
public:
    const LinkTableRecord& record() const { return record_; }
    int LinkCount() const { return record_.LinkCount; }
    // Links in use, deleted ones left out.
    int liveLinks() const;
    // The tool "new": no links.
    void clear() { record_ = LinkTableRecord(); }

    // PasteLinkFromResults: copies the current cell of the grid the results
    // window points at into the workbook's active cell and links the two.
    // Nothing happens without an open results window. The value is always
    // copied; a link is recorded only where every position fits its byte
    // (sheet rows 1..254, columns 1..255, grid rows and columns 0..255) and
    // fewer than 1,000 slots are used; then an older link of the same cell
    // is deleted. A refused copy (a locked cell) is returned.
    Status PasteLinkFromResults(Workbook& book, ResultsLinkSource* results);

    // UpdateSS: shows each linked table and seat in turn and copies each
    // live link's grid cell into its worksheet cell of the workbook's active
    // sheet; then puts back the table, the seat and the active cell, and
    // shows that table again. Steps that fail are skipped. Nothing happens
    // without an open results window. The workbook is recalculated after.
    void UpdateSS(Workbook& book, ResultsLinkSource* results);

    // Unlink: deletes every link of the cell (row, col).
    void Unlink(int row, int col);

    // The link file beside a workbook. Saving replaces it whole, atomically.
    // Loading a missing file empties the table; a short or damaged file
    // leaves the table as it was and says so, naming the file.
    Status save(const std::filesystem::path& workbook) const;
    Status load(const std::filesystem::path& workbook);

private:
    LinkTableRecord record_;
};

}  // namespace zb::tools
