// Live links from the results grids; see live_links.h.
#include "app/tools/logic/live_links.h"

#include <algorithm>

#include "common/records/file_io.h"

namespace zb::tools {
namespace {

constexpr int kMostStored = 255;  // the largest value of a position's byte

// The grid a link of `table` reads: G1 for any table but 0, whose grid the
// selector names (0 G2, 1 G2b, 2 G4); nothing for another selector.
std::optional<ResultsGrid> gridOf(int table, int selector) {
    if (table != 0) return ResultsGrid::G1;
    switch (selector) {
        case 0:
            return ResultsGrid::G2;
        case 1:
            return ResultsGrid::G2b;
        case 2:
            return ResultsGrid::G4;
        default:
            return std::nullopt;
    }
}

bool fitsByte(int value) {
    return value >= 0 && value <= kMostStored;
}

// The text written into a worksheet cell as if typed, a text that would
// read as a formula kept as a text.
Status putText(Workbook& book, int row, int col, const std::string& text) {
    const int sheet = book.activeSheetIndex();
    if (!text.empty() && text.front() == '=') return book.setText(sheet, row, col, text);
    return book.enterText(sheet, row, col, text);
}

template <class Step>
void ignoringErrors(Step step) {
    try {
        step();
    } catch (...) {
        // A refresh never stops: the failing step is skipped.
    }
}

}  // namespace

std::string trimmedG4Text(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::string(text);
    const std::size_t drop = colon + 2;  // the colon and the character after it
    return drop >= text.size() ? std::string() : std::string(text.substr(drop));
}

std::filesystem::path linkFilePath(const std::filesystem::path& workbook) {
    std::filesystem::path links = workbook;
    links.replace_extension(".lt");
    if (links == workbook) links += ".lt";
    return links;
}

int LinkTable::liveLinks() const {
    int live = 0;
    for (int i = 1; i <= record_.LinkCount; ++i)
        if (record_.SheetRow[static_cast<std::size_t>(i)] != LinkTableRecord::kDeletedRow) ++live;
    return live;
}

Status LinkTable::PasteLinkFromResults(Workbook& book, ResultsLinkSource* results) {
    // 1. Only with the results window open.
    if (!results || !results->ResultsWindowOpen()) return {};
    const CellPos cell = book.activeSheet().selection.active;
    const int table = results->tableNumber();
    const int seat = results->seatIndex();
    const int selector = results->LastResultsGrid();
    const auto grid = gridOf(table, selector);
    if (!grid) return {};
    const int gridRow = results->currentRow(*grid);
    const int gridColumn = results->currentColumn(*grid);
    std::string text = results->currentText(*grid);
    if (*grid == ResultsGrid::G4) text = trimmedG4Text(text);

    // 2-4. A link is recorded where every position fits its byte and a slot
    //      is free; only then is an older link of the cell deleted.
    const bool recordable = record_.LinkCount < LinkTableRecord::kMostLinks && cell.row < kMostStored &&
                            cell.col <= kMostStored && fitsByte(gridRow) && fitsByte(gridColumn) &&
                            fitsByte(seat) && fitsByte(selector) && table >= INT16_MIN && table <= INT16_MAX;
    if (recordable) {
        Unlink(cell.row, cell.col);
        const auto i = static_cast<std::size_t>(++record_.LinkCount);
        record_.SheetRow[i] = static_cast<std::uint8_t>(cell.row);
        record_.SheetColumn[i] = static_cast<std::uint8_t>(cell.col);
        record_.TableNumber[i] = static_cast<std::int16_t>(table);
        record_.SeatIndex[i] = static_cast<std::uint8_t>(seat);
        record_.GridSelector[i] = static_cast<std::uint8_t>(selector);
        record_.GridRow[i] = static_cast<std::uint8_t>(gridRow);
        record_.GridColumn[i] = static_cast<std::uint8_t>(gridColumn);
    }

    // 5-6. The value is copied in every case.
    const Status written = putText(book, cell.row, cell.col, text);
    book.recalc();
    return written;
}

void LinkTable::UpdateSS(Workbook& book, ResultsLinkSource* results) {
    // 1. Only with the results window open.
    if (!results || !results->ResultsWindowOpen()) return;
    Sheet& sheet = book.activeSheet();

    // 4. What is shown now, to be put back (slot 0 keeps it as the record
    //    has room for).
    const int table = results->tableNumber();
    const int seat = results->seatIndex();
    const Selection selection = sheet.selection;
    record_.TableNumber[0] = static_cast<std::int16_t>(std::clamp(table, INT16_MIN, INT16_MAX));
    record_.SeatIndex[0] = static_cast<std::uint8_t>(std::clamp(seat, 0, kMostStored));
    record_.SheetRow[0] = static_cast<std::uint8_t>(std::clamp(selection.active.row, 0, kMostStored));
    record_.SheetColumn[0] = static_cast<std::uint8_t>(std::clamp(selection.active.col, 0, kMostStored));

    // 5. Each live link: its table and seat shown, its grid cell copied.
    for (int n = 1; n <= record_.LinkCount; ++n) {
        const auto i = static_cast<std::size_t>(n);
        if (record_.SheetRow[i] == LinkTableRecord::kDeletedRow) continue;
        const int row = record_.SheetRow[i];
        const int col = record_.SheetColumn[i];
        ignoringErrors([&] { results->setTableNumber(record_.TableNumber[i]); });
        ignoringErrors([&] { results->setSeatIndex(record_.SeatIndex[i]); });
        ignoringErrors([&] {
            if (insideSheet(row, col)) sheet.selection = {{row, col}, {CellRange::single(row, col)}};
        });
        ignoringErrors([&] { results->ShowResultsTable(); });
        ignoringErrors([&] {
            const auto grid = gridOf(record_.TableNumber[i], record_.GridSelector[i]);
            if (!grid || !insideSheet(row, col)) return;
            std::string text = results->cellText(*grid, record_.GridRow[i], record_.GridColumn[i]);
            if (*grid == ResultsGrid::G4) text = trimmedG4Text(text);
            (void)putText(book, row, col, text);
        });
    }

    // 6. Table, seat and active cell put back, that table shown again.
    ignoringErrors([&] { results->setTableNumber(table); });
    ignoringErrors([&] { results->setSeatIndex(seat); });
    sheet.selection = selection;
    ignoringErrors([&] { results->ShowResultsTable(); });
    book.recalc();
}

void LinkTable::Unlink(int row, int col) {
    for (int n = 1; n <= record_.LinkCount; ++n) {
        const auto i = static_cast<std::size_t>(n);
        if (record_.SheetRow[i] == row && record_.SheetColumn[i] == col &&
            row != LinkTableRecord::kDeletedRow)
            record_.SheetRow[i] = LinkTableRecord::kDeletedRow;
    }
}

Status LinkTable::save(const std::filesystem::path& workbook) const {
    try {
        writeLinkTableFile(linkFilePath(workbook), record_);
    } catch (const std::exception& e) {
        return Status::failure(e.what());
    }
    return {};
}

Status LinkTable::load(const std::filesystem::path& workbook) {
    const std::filesystem::path file = linkFilePath(workbook);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        clear();
        return {};
    }
    try {
        record_ = readLinkTableFile(file);
    } catch (const std::exception&) {
        return Status::failure("Unable to load the links from " + file.string() +
                               "; the links are unchanged.");
    }
    return {};
}

}  // namespace zb::tools
