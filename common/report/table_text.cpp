// Reading a table text; see table_text.h.
#include "common/report/table_text.h"

#include <charconv>
#include <vector>

namespace zb::report {
namespace {

// Turns a table text into a ReportTable, or into a string naming the first fault found. The format
// part before the first ";" becomes columns through readEntry, and the rest is split into rows of
// views on the input. Rows are gathered first because the table's size, with any extra columns,
// must be known before it is made; only then are the cell texts copied. splitBars serves both
// parts and gives one piece more than there are bars, so even an empty text gives one empty piece.
std::vector<std::string_view> splitBars(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t bar = text.find('|', from);
        if (bar == std::string_view::npos) {
            parts.push_back(text.substr(from));
            return parts;
        }
        parts.push_back(text.substr(from, bar - from));
        from = bar + 1;
    }
}

// One entry of the format part, or the fault.
std::variant<TableColumn, std::string> readEntry(std::string_view entry, std::size_t number) {
    const std::string which = "column " + std::to_string(number);
    // Must come before front(), which is undefined on an empty view.
    if (entry.empty()) return which + " of the format has no entry";
    const char mark = entry.front();
    if (mark != '<' && mark != '>' && mark != '^')
        return which + " of the format does not start with \"<\", \">\" or \"^\"";
    const std::string_view digits = entry.substr(1);
    int width = 0;
    // from_chars stops at the first character that is no digit, so the check on `end` refuses
    // "500x". A minus sign is read, but then fails the lower limit, and a number too large for int
    // sets `error`.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), width);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || width < 1 ||
        width > kWidestColumn)
        return which + " of the format has no width in twips (\"" + std::string(digits) + "\")";
    // The cast holds because the enumerators are the mark characters themselves and other marks
    // were refused above.
    return TableColumn{static_cast<double>(width), static_cast<ColumnAlign>(mark)};
}

}  // namespace

std::variant<ReportTable, std::string> parseTableText(std::string_view text) {
    if (text.empty()) return std::string("the table text is empty");
    const std::size_t formatEnd = text.find(';');
    if (formatEnd == std::string_view::npos)
        return std::string("the table text has no format part ended by \";\"");

    // 1. The columns.
    std::vector<TableColumn> columns;
    // A bar just before the ";" leaves an empty last entry: "<800|;" is refused for its column 2.
    const std::vector<std::string_view> entries = splitBars(text.substr(0, formatEnd));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto entry = readEntry(entries[i], i + 1);
        if (auto* fault = std::get_if<std::string>(&entry)) return std::move(*fault);
        columns.push_back(std::get<TableColumn>(entry));
    }

    // 2. The rows: each ended by ";", the last one perhaps by "|" or nothing.
    std::vector<std::vector<std::string_view>> rows;
    std::string_view rest = text.substr(formatEnd + 1);
    // A text that ends in ";" leaves nothing here and adds no row, while ";;" adds a row with one
    // empty cell.
    while (!rest.empty()) {
        const std::size_t rowEnd = rest.find(';');
        const bool terminated = rowEnd != std::string_view::npos;
        std::vector<std::string_view> cells = splitBars(rest.substr(0, terminated ? rowEnd : rest.size()));
        // An unterminated last row that ends in "|" holds the cells before it.
        if (!terminated && cells.size() > 1 && cells.back().empty()) cells.pop_back();
        rows.push_back(std::move(cells));
        rest = terminated ? rest.substr(rowEnd + 1) : std::string_view();
    }

    // 3. Columns enough for the longest row.
    std::size_t widest = columns.size();
    for (const auto& row : rows)
        widest = std::max(widest, row.size());
    // back() is valid: splitBars gave at least one entry, and each was read or the function
    // returned.
    while (columns.size() < widest)
        columns.push_back(columns.back());

    // Rows shorter than the widest keep empty cells on the right.
    ReportTable table(static_cast<int>(rows.size()), static_cast<int>(columns.size()));
    for (std::size_t c = 0; c < columns.size(); ++c)
        table.column(static_cast<int>(c) + 1) = columns[c];
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            table.setText(static_cast<int>(r) + 1, static_cast<int>(c) + 1, std::string(rows[r][c]));
    return table;
}

}  // namespace zb::report
