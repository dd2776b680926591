// Writing a workbook as .xlsx with libxlsxwriter; see workbook_file.h.
#include <signal.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/sheet/cell_text.h"
#include "common/sheet/number_pattern.h"
#include "common/sheet/workbook_file.h"
#include "common/sheet/xlsx_text.h"

namespace zb::sheet {
namespace {

std::uint8_t borderOf(BorderStyle style) {
    switch (style) {
        case BorderStyle::None:
            return LXW_BORDER_NONE;
        case BorderStyle::Thin:
            return LXW_BORDER_THIN;
        case BorderStyle::Medium:
            return LXW_BORDER_MEDIUM;
        case BorderStyle::Thick:
            return LXW_BORDER_THICK;
        case BorderStyle::Dashed:
            return LXW_BORDER_DASHED;
        case BorderStyle::Dotted:
            return LXW_BORDER_DOTTED;
        case BorderStyle::Double:
            return LXW_BORDER_DOUBLE;
    }
    return LXW_BORDER_NONE;
}

std::uint8_t alignOf(HAlign align) {
    switch (align) {
        case HAlign::General:
            return LXW_ALIGN_NONE;
        case HAlign::Left:
            return LXW_ALIGN_LEFT;
        case HAlign::Center:
            return LXW_ALIGN_CENTER;
        case HAlign::Right:
            return LXW_ALIGN_RIGHT;
        case HAlign::Across:
            return LXW_ALIGN_CENTER_ACROSS;
    }
    return LXW_ALIGN_NONE;
}

// One library format per workbook format, made when a cell first needs it;
// the default format is the library's own (null).
class Formats {
public:
    Formats(lxw_workbook* file, const FormatTable& table) : file_(file), table_(table) {}

    lxw_format* get(std::uint32_t index) {
        if (index == 0) return nullptr;
        const auto found = made_.find(index);
        if (found != made_.end()) return found->second;
        const CellFormat& f = table_.at(index);
        lxw_format* format = workbook_add_format(file_);
        format_set_font_name(format, f.fontName.c_str());
        format_set_font_size(format, f.fontSize / 20.0);
        if (f.bold) format_set_bold(format);
        if (f.italic) format_set_italic(format);
        if (f.underline) format_set_underline(format, LXW_UNDERLINE_SINGLE);
        if (f.hAlign != HAlign::General) format_set_align(format, alignOf(f.hAlign));
        // Dates, times and fractions that other programs name by number are
        // written by their number, which each program shows in its own way.
        const auto numbered = numberedFormatId(f.numberFormat);
        if (numbered && ((*numbered >= 12 && *numbered <= 22) || (*numbered >= 45 && *numbered <= 47)))
            format_set_num_format_index(format, static_cast<std::uint8_t>(*numbered));
        else if (f.numberFormat != kGeneralFormat)
            format_set_num_format(format, f.numberFormat.c_str());
        format_set_left(format, borderOf(f.borders[kLeft]));
        format_set_top(format, borderOf(f.borders[kTop]));
        format_set_right(format, borderOf(f.borders[kRight]));
        format_set_bottom(format, borderOf(f.borders[kBottom]));
        if (f.fill) {
            format_set_pattern(format, LXW_PATTERN_SOLID);
            format_set_bg_color(format, static_cast<lxw_color_t>(*f.fill));
        }
        if (!f.locked) format_set_unlocked(format);
        made_.emplace(index, format);
        return format;
    }

private:
    lxw_workbook* file_;
    const FormatTable& table_;
    std::map<std::uint32_t, lxw_format*> made_;
};

// A failure of the library; for a failed file operation, the reason the
// system gave ("No space left on device", "Permission denied"), which the
// library's own text ("Zip generic error ZIP_ERRNO") does not say.
void check(lxw_error error, const std::string& what) {
    const int reason = errno;
    if (error == LXW_NO_ERROR) return;
    switch (error) {
        case LXW_ERROR_CREATING_XLSX_FILE:
        case LXW_ERROR_CREATING_TMPFILE:
        case LXW_ERROR_ZIP_FILE_OPERATION:
        case LXW_ERROR_ZIP_FILE_ADD:
        case LXW_ERROR_ZIP_CLOSE:
            if (reason != 0) throw std::runtime_error(std::strerror(reason));
            break;
        default:
            break;
    }
    throw std::runtime_error(what + ": " + lxw_strerror(error));
}

void writeCell(lxw_worksheet* ws, lxw_row_t row, lxw_col_t col, const Cell& c, lxw_format* format) {
    if (c.isArrayFormula()) {
        // The library fills the block's other cells with zeros; they are
        // written after it with what they hold. A result that is no number
        // is mended into the cell afterwards.
        const std::string formula = "{=" + c.formula + "}";
        const auto lastRow = static_cast<lxw_row_t>(std::min<int>(row + c.arrayRows, kSheetRows) - 1);
        const auto lastCol = static_cast<lxw_col_t>(std::min<int>(col + c.arrayCols, kSheetColumns) - 1);
        check(
            worksheet_write_array_formula_num(ws, row, col, lastRow, lastCol, formula.c_str(), format,
                                              c.value.isNumber() || c.value.isLogical() ? c.value.number : 0),
            "formula");
        return;
    }
    if (c.isFormula()) {
        const std::string formula = "=" + c.formula;
        switch (c.value.kind) {
            case Value::Kind::Text:
            case Value::Kind::Error:
                check(worksheet_write_formula_str(ws, row, col, formula.c_str(), format,
                                                  encodeXlsxText(plainText(c.value)).c_str()),
                      "formula");
                return;
            default:
                check(worksheet_write_formula_num(ws, row, col, formula.c_str(), format, c.value.number),
                      "formula");
                return;
        }
    }
    switch (c.value.kind) {
        case Value::Kind::Empty:
            check(worksheet_write_blank(ws, row, col, format), "cell");
            return;
        case Value::Kind::Number:
            if (std::isfinite(c.value.number)) {
                check(worksheet_write_number(ws, row, col, c.value.number, format), "cell");
                return;
            }
            // A number out of range is no number a file can hold: #NUM!.
            check(worksheet_write_formula_str(ws, row, col, "=#NUM!", format, "#NUM!"), "cell");
            return;
        case Value::Kind::Text:
            check(worksheet_write_string(ws, row, col, encodeXlsxText(c.value.text).c_str(), format), "cell");
            return;
        case Value::Kind::Logical:
            check(worksheet_write_boolean(ws, row, col, c.value.number != 0, format), "cell");
            return;
        case Value::Kind::Error: {
            // An error typed as a constant is written as a formula of that
            // error alone, which mendCells makes the constant once written.
            const std::string formula = "=" + std::string(errorText(c.value.error));
            check(worksheet_write_formula_str(ws, row, col, formula.c_str(), format, formula.c_str() + 1),
                  "cell");
            return;
        }
    }
}

void writeSheet(lxw_workbook* file, lxw_worksheet* ws, const Sheet& sheet, Formats& formats,
                const Workbook& book) {
    // 1. Merged blocks and links (the library writes their cells blank, a
    //    link's cell with the address for its text), then the cells, row by
    //    row, over them, a link's cell that holds nothing made blank again,
    //    then the cells' notes.
    for (const CellRange& block : sheet.mergedCells)
        check(worksheet_merge_range(
                  ws, static_cast<lxw_row_t>(block.row1 - 1), static_cast<lxw_col_t>(block.col1 - 1),
                  static_cast<lxw_row_t>(block.row2 - 1), static_cast<lxw_col_t>(block.col2 - 1), "",
                  formats.get(sheet.formatIndex(block.row1, block.col1))),
              "merged cells");
    // A link's tip is written as a cell's text is, its tabs too (which an
    // attribute would turn into spaces), and a control character in its
    // address by its code after "%", as an address writes it, so that
    // neither leaves a part of the file malformed.
    for (const CellLink& link : sheet.hyperlinks) {
        std::string tip;
        for (const char ch : encodeXlsxText(link.tooltip))
            tip += ch == '\t' ? std::string("_x0009_") : std::string(1, ch);
        std::string url;
        for (const char ch : link.url) {
            const auto code = static_cast<unsigned char>(ch);
            if (code < 0x20 || code == 0x7f) {
                char escaped[4];
                std::snprintf(escaped, sizeof escaped, "%%%02X", code);
                url += escaped;
            } else {
                url += ch;
            }
        }
        check(worksheet_write_url_opt(ws, static_cast<lxw_row_t>(link.cell.row - 1),
                                      static_cast<lxw_col_t>(link.cell.col - 1), url.c_str(),
                                      formats.get(sheet.formatIndex(link.cell.row, link.cell.col)), "",
                                      tip.empty() ? nullptr : tip.c_str()),
              "hyperlink");
    }
    sheet.forEachCell([&](int row, int col, const Cell& c) {
        writeCell(ws, static_cast<lxw_row_t>(row - 1), static_cast<lxw_col_t>(col - 1), c,
                  formats.get(c.format));
    });
    lxw_format* plain = nullptr;  // the default format, which the library writes blank cells with
    for (const CellLink& link : sheet.hyperlinks)
        if (!sheet.cell(link.cell.row, link.cell.col)) {
            if (!plain) plain = workbook_add_format(file);
            check(worksheet_write_blank(ws, static_cast<lxw_row_t>(link.cell.row - 1),
                                        static_cast<lxw_col_t>(link.cell.col - 1), plain),
                  "hyperlink");
        }
    for (const CellComment& comment : sheet.comments) {
        lxw_comment_options options{};
        std::string author = encodeXlsxText(comment.author);
        if (!author.empty()) options.author = author.data();
        check(worksheet_write_comment_opt(ws, static_cast<lxw_row_t>(comment.cell.row - 1),
                                          static_cast<lxw_col_t>(comment.cell.col - 1),
                                          encodeXlsxText(comment.text).c_str(), &options),
              "comment");
    }
    // 2. Column widths and hidden columns. The file has no place of its own
    // for a default width: a sheet whose default is not the usual one gives
    // it to every column without a width of its own, in runs, the last
    // reaching the sheet's last column (which the reader takes back as the
    // default).
    std::set<int> columns;
    for (const auto& entry : sheet.columnWidths())
        columns.insert(entry.first);
    columns.insert(sheet.hiddenColumns().begin(), sheet.hiddenColumns().end());
    if (sheet.defaultColumnWidth() != Sheet::kDefaultColumnWidth) {
        int from = 1;
        const auto run = [&](int last) {
            if (last >= from)
                check(worksheet_set_column(ws, static_cast<lxw_col_t>(from - 1),
                                           static_cast<lxw_col_t>(last - 1), sheet.defaultColumnWidth(),
                                           nullptr),
                      "column");
        };
        for (int col : columns) {
            run(col - 1);
            from = col + 1;
        }
        run(kSheetColumns);
    }
    for (int col : columns) {
        lxw_row_col_options options{};
        options.hidden = sheet.columnHidden(col) ? 1 : 0;
        const auto c = static_cast<lxw_col_t>(col - 1);
        check(worksheet_set_column_opt(ws, c, c, sheet.columnWidth(col), nullptr, &options), "column");
    }
    // 3. The default row height, row heights and hidden rows.
    if (sheet.defaultRowHeight() != Sheet::kDefaultRowHeight)
        worksheet_set_default_row(ws, sheet.defaultRowHeight(), LXW_FALSE);
    std::set<int> rows;
    for (const auto& entry : sheet.rowHeights())
        rows.insert(entry.first);
    rows.insert(sheet.hiddenRows().begin(), sheet.hiddenRows().end());
    for (int row : rows) {
        lxw_row_col_options options{};
        options.hidden = sheet.rowHidden(row) ? 1 : 0;
        check(worksheet_set_row_opt(ws, static_cast<lxw_row_t>(row - 1), sheet.rowHeight(row), nullptr,
                                    &options),
              "row");
    }
    // 4. Panes, printing and protection.
    if (sheet.frozenRows > 0 || sheet.frozenColumns > 0)
        worksheet_freeze_panes(ws, static_cast<lxw_row_t>(sheet.frozenRows),
                               static_cast<lxw_col_t>(sheet.frozenColumns));
    // (The print area and the print titles are names of the sheet, written
    // with the workbook's names: definedNamesElement.)
    // A break "at row n" starts a page at row n: the library counts the rows
    // above it.
    std::vector<lxw_row_t> rowBreaks;
    for (int row : sheet.print.rowBreaks)
        if (row > 1) rowBreaks.push_back(static_cast<lxw_row_t>(row - 1));
    if (!rowBreaks.empty()) {
        rowBreaks.push_back(0);
        check(worksheet_set_h_pagebreaks(ws, rowBreaks.data()), "page breaks");
    }
    std::vector<lxw_col_t> columnBreaks;
    for (int col : sheet.print.columnBreaks)
        if (col > 1) columnBreaks.push_back(static_cast<lxw_col_t>(col - 1));
    if (!columnBreaks.empty()) {
        columnBreaks.push_back(0);
        check(worksheet_set_v_pagebreaks(ws, columnBreaks.data()), "page breaks");
    }
    if (sheet.protectedSheet) worksheet_protect(ws, nullptr, nullptr);
    const CellRange& selected =
        sheet.selection.ranges.empty() ? CellRange::single(1, 1) : sheet.selection.ranges[0];
    worksheet_set_selection(ws, selected.row1 - 1, selected.col1 - 1, selected.row2 - 1, selected.col2 - 1);
    if (!book.ShowGridlines) worksheet_gridlines(ws, LXW_HIDE_ALL_GRIDLINES);  // not printed either way
    if (book.ViewScale >= 10 && book.ViewScale <= 400)
        worksheet_set_zoom(ws, static_cast<std::uint16_t>(book.ViewScale));
    (void)file;
}

// The name of the file's property that says its charts are this program's:
// the number of charts it wrote.
constexpr const char* kOwnChartsProperty = "ZbSpread charts";

// A block's cells as a reference of the file ("='Sheet 1'!$B$2:$B$9").
std::string blockReference(const std::string& sheetName, int row1, int col1, int row2, int col2) {
    return "=" + sheetPrefix(sheetName) + FormatRCNr(row1, col1, true) + ":" + FormatRCNr(row2, col2, true);
}

// The charts drawn over a sheet, as area charts (as the sheet draws them) of
// their blocks placed at their boxes (the library lays a box over the
// sheet's columns and rows).
int writeCharts(lxw_workbook* file, lxw_worksheet* ws, const Sheet& sheet, int sheetIndex,
                const std::vector<SheetChart>& charts) {
    int written = 0;
    // The size the library gives a chart before it is scaled.
    constexpr double kChartWidth = 480, kChartHeight = 288;
    for (const SheetChart& drawn : charts) {
        if (drawn.sheet != sheetIndex || drawn.width <= 0 || drawn.height <= 0) continue;
        const CellRange r = drawn.range.normalised();
        if (!insideSheet(r)) continue;
        lxw_chart* chart = workbook_add_chart(file, LXW_CHART_AREA);
        if (!chart) throw std::runtime_error("a chart could not be added");
        const std::string& name = sheet.name();
        if (r.cols() == 1) {
            chart_add_series(chart, nullptr, blockReference(name, r.row1, r.col1, r.row2, r.col1).c_str());
        } else {
            const std::string labels = blockReference(name, r.row1 + 1, r.col1, r.row2, r.col1);
            for (int col = r.col1 + 1; col <= r.col2; ++col) {
                lxw_chart_series* series = chart_add_series(
                    chart, r.rows() > 1 ? labels.c_str() : nullptr,
                    blockReference(name, r.rows() > 1 ? r.row1 + 1 : r.row1, col, r.row2, col).c_str());
                if (series && r.rows() > 1)
                    chart_series_set_name(series,
                                          ("=" + sheetPrefix(name) + FormatRCNr(r.row1, col, true)).c_str());
            }
        }
        lxw_chart_options options{};
        options.x_offset = static_cast<std::int32_t>(std::lround(drawn.left));
        options.y_offset = static_cast<std::int32_t>(std::lround(drawn.top));
        options.x_scale = drawn.width / kChartWidth;
        options.y_scale = drawn.height / kChartHeight;
        check(worksheet_insert_chart_opt(ws, 0, 0, chart, &options), "chart");
        ++written;
    }
    return written;
}

// The folder libxlsxwriter writes each sheet through before it zips them,
// made beside the target so that it lies on the target's disk (not in the
// system's temporary folder, whose filling would cut a sheet short unseen);
// removed with everything in it when done. Its name holds the saving
// process's id, so that the next save or open of the workbook knows one a
// killed save left (removeSaveLeftovers).
class PartsFolder {
public:
    explicit PartsFolder(const std::filesystem::path& target) {
        std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".parts" +
                                                       std::to_string(::getpid()) + ".XXXXXX"))
                                  .string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error(std::strerror(errno));
        path_ = pattern;
    }
    ~PartsFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    PartsFolder(const PartsFolder&) = delete;
    PartsFolder& operator=(const PartsFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// What libxlsxwriter cannot write, mended in the sheet parts afterwards:
// - a formula whose result is a logical gets its type (t="b"), so that TRUE
//   comes back TRUE and not 1;
// - an error, constant or a formula's result, is an error cell (t="e"), not
//   a text: an error constant, written as a formula of the error alone,
//   loses that formula;
// - a formula without a result that is a finite number (none computed, or
//   none stored in the file it came from) keeps its formula alone: no value
//   but a finite number is ever written;
// - a number is written in the shortest form that reads back as the same
//   number (the library keeps 16 significant digits, which may not);
// - an array formula whose result is a text or an error gets that result
//   (the library writes a number for it).
struct CellMend {
    enum class Kind : std::uint8_t { LogicalResult, ErrorConstant, ErrorResult, NoResult, Number, ArrayText };
    Kind kind = Kind::Number;
    std::string number;  // the number's text, for Kind::Number; the result's, for Kind::ArrayText
};
std::uint32_t mendKey(int row, int col) {
    return static_cast<std::uint32_t>(row) * (kSheetColumns + 1) + static_cast<std::uint32_t>(col);
}

// The shortest text that reads back as the number.
std::string shortestText(double value) {
    char shortest[64];
    const auto written = std::to_chars(shortest, shortest + sizeof shortest, value);
    return std::string(shortest, written.ptr);
}

// The mends of a sheet's cells by place, kept small until the sheet's part
// is mended (a sheet of numbers may need one a cell): a number's mend keeps
// the number, whose text is made when its cell is mended; an array
// formula's result text, rare, is kept beside.
class CellMends {
public:
    // Cells are added in the order the sheet walks them, row by row.
    void add(int row, int col, const Cell& c, CellMend mend) {
        const std::uint32_t key = mendKey(row, col);
        cells_.push_back({key, mend.kind, mend.kind == CellMend::Kind::Number ? c.value.number : 0});
        if (mend.kind == CellMend::Kind::ArrayText) texts_.emplace(key, std::move(mend.number));
    }
    bool empty() const { return cells_.empty(); }
    std::size_t size() const { return cells_.size(); }
    std::optional<CellMend> find(int row, int col) const {
        const std::uint32_t key = mendKey(row, col);
        const auto at = std::lower_bound(cells_.begin(), cells_.end(), key,
                                         [](const Planned& p, std::uint32_t k) { return p.key < k; });
        if (at == cells_.end() || at->key != key) return std::nullopt;
        if (at->kind == CellMend::Kind::Number) return CellMend{at->kind, shortestText(at->number)};
        if (at->kind == CellMend::Kind::ArrayText) return CellMend{at->kind, texts_.at(key)};
        return CellMend{at->kind, {}};
    }

private:
    struct Planned {
        std::uint32_t key;
        CellMend::Kind kind;
        double number;
    };
    std::vector<Planned> cells_;  // by key
    std::unordered_map<std::uint32_t, std::string> texts_;
};

// The shortest text of a finite number that reads back as the same number,
// when the library's own (16 significant digits) does not.
std::optional<std::string> numberMend(double value) {
    char library[64];
    std::snprintf(library, sizeof library, "%.16G", value);
    if (std::strtod(library, nullptr) == value) return std::nullopt;
    return shortestText(value);
}

std::optional<CellMend> mendOf(const Cell& c) {
    using Kind = CellMend::Kind;
    const Value& v = c.value;
    if (c.isArrayFormula() && (v.isText() || v.isError()))
        return CellMend{Kind::ArrayText,
                        v.isText() ? encodeXlsxText(v.text) : std::string(errorText(v.error))};
    if (c.isFormula()) {
        if (v.isLogical()) return CellMend{Kind::LogicalResult, {}};
        if (v.isError()) return CellMend{Kind::ErrorResult, {}};
        if (v.isText()) return std::nullopt;
        if (v.isEmpty() || !std::isfinite(v.number)) return CellMend{Kind::NoResult, {}};
    } else {
        if (v.isError() || (v.isNumber() && !std::isfinite(v.number)))
            return CellMend{Kind::ErrorConstant, {}};
        if (!v.isNumber()) return std::nullopt;
    }
    if (auto text = numberMend(v.number)) return CellMend{Kind::Number, std::move(*text)};
    return std::nullopt;
}

// Erases the first element `name` (with its contents) of a cell's text.
void eraseElement(std::string& cell, std::string_view name) {
    const std::string open = "<" + std::string(name) + ">";
    const std::string close = "</" + std::string(name) + ">";
    const std::size_t from = cell.find(open);
    const std::size_t to = cell.find(close, from);
    if (from == std::string::npos || to == std::string::npos) return;
    cell.erase(from, to + close.size() - from);
}

void retype(std::string& cell, std::string_view type) {
    const std::size_t tagEnd = cell.find('>');
    const std::size_t at = cell.find(" t=\"");
    if (at != std::string::npos && at < tagEnd) {
        const std::size_t quote = cell.find('"', at + 4);
        cell.replace(at, quote + 1 - at, " t=\"" + std::string(type) + "\"");
        return;
    }
    // After the address: <c r="B4"
    const std::size_t addressEnd = cell.find('"', cell.find('"') + 1);
    cell.insert(addressEnd + 1, " t=\"" + std::string(type) + "\"");
}

// One cell's element as libxlsxwriter wrote it, mended.
void mendCell(std::string& cell, const CellMend& mend) {
    switch (mend.kind) {
        case CellMend::Kind::LogicalResult:
            retype(cell, "b");
            return;
        case CellMend::Kind::ErrorConstant:
            eraseElement(cell, "f");
            retype(cell, "e");
            return;
        case CellMend::Kind::ErrorResult:
            retype(cell, "e");
            return;
        case CellMend::Kind::NoResult:
            eraseElement(cell, "v");
            return;
        case CellMend::Kind::ArrayText: {
            retype(cell, errorFromText(mend.number) ? "e" : "str");
            const std::string escaped = markupEscaped(mend.number);
            const std::size_t from = cell.find("<v>");
            const std::size_t to = cell.find("</v>", from);
            if (from != std::string::npos && to != std::string::npos)
                cell.replace(from + 3, to - from - 3, escaped);
            return;
        }
        case CellMend::Kind::Number: {
            const std::size_t from = cell.find("<v>");
            const std::size_t to = cell.find("</v>", from);
            if (from != std::string::npos && to != std::string::npos)
                cell.replace(from + 3, to - from - 3, mend.number);
            return;
        }
    }
}

// Mends a sheet part as it is read, piece by piece, so that neither the
// part nor its mended copy is ever held whole: each piece is handed on up to
// the first cell not yet read whole, which waits for the next piece.
class PartMender {
public:
    explicit PartMender(const CellMends& mends) : mends_(mends) {}

    // The next piece of the part; what is mended so far goes to `out`.
    void take(std::string_view piece, std::string& out) {
        pending_.append(piece);
        pending_.erase(0, mendWholeCells(out));
    }
    // The part has ended: the rest goes as it is.
    void finish(std::string& out) {
        out += pending_;
        pending_.clear();
    }

private:
    static constexpr std::string_view kOpening = "<c r=\"";

    // Hands on the pending text up to the first cell not read whole (or a
    // tail that may begin one) and returns how far it went.
    std::size_t mendWholeCells(std::string& out) const {
        const std::string& xml = pending_;
        std::size_t at = 0;
        while (at < xml.size()) {
            const std::size_t found = xml.find(kOpening, at);
            if (found == std::string::npos) {
                const std::size_t kept = std::min(xml.size() - at, kOpening.size() - 1);
                out.append(xml, at, xml.size() - kept - at);
                return xml.size() - kept;
            }
            const std::size_t addressEnd = xml.find('"', found + kOpening.size());
            const std::size_t tagEnd = xml.find('>', found);
            const std::size_t closing =
                tagEnd == std::string::npos || xml[tagEnd - 1] == '/' ? tagEnd : xml.find("</c>", tagEnd);
            if (addressEnd == std::string::npos || closing == std::string::npos) break;
            const std::size_t cellEnd = closing == tagEnd ? tagEnd + 1 : closing + 4;
            // A cell without a mend is copied with the text before it.
            const auto pos = parseCellAddress(
                std::string_view(xml).substr(found + kOpening.size(), addressEnd - found - kOpening.size()));
            const auto mend = pos ? mends_.find(pos->row, pos->col) : std::nullopt;
            if (!mend) {
                out.append(xml, at, cellEnd - at);
                at = cellEnd;
                continue;
            }
            out.append(xml, at, found - at);
            std::string cell = xml.substr(found, cellEnd - found);
            mendCell(cell, *mend);
            out += cell;
            at = cellEnd;
        }
        return at;
    }

    const CellMends& mends_;
    std::string pending_;
};

// Copies the sheet part `name` of the archive into `copy`, mended.
void mendSheetPart(zip_t* archive, const std::string& name, const CellMends& mends,
                   const std::filesystem::path& copy) {
    zip_file_t* entry = zip_fopen(archive, name.c_str(), 0);
    if (!entry) throw std::runtime_error("the sheet part " + name + " is missing");
    std::FILE* out = std::fopen(copy.c_str(), "wb");
    if (!out) {
        zip_fclose(entry);
        throw std::runtime_error(std::strerror(errno));
    }
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    std::string piece(kPiece, '\0'), mended;
    PartMender mender(mends);
    bool read = true;
    int failure = 0;  // the system's reason a write failed
    for (;;) {
        const zip_int64_t got = zip_fread(entry, piece.data(), kPiece);
        if (got < 0) read = false;
        mended.clear();
        if (got > 0)
            mender.take(std::string_view(piece).substr(0, static_cast<std::size_t>(got)), mended);
        else
            mender.finish(mended);
        if (failure == 0 && std::fwrite(mended.data(), 1, mended.size(), out) != mended.size())
            failure = errno != 0 ? errno : EIO;
        if (got <= 0) break;
    }
    zip_fclose(entry);
    if (std::fclose(out) != 0 && failure == 0) failure = errno != 0 ? errno : EIO;
    if (!read) throw std::runtime_error("the sheet part " + name + " could not be read");
    if (failure != 0) throw std::runtime_error(std::strerror(failure));
}

// The sheets' mended parts are copied into `parts` (on the target's disk)
// and zipped from there in place of the parts the library wrote.
void mendCells(const Workbook& book, const std::filesystem::path& file, const PartsFolder& parts) {
    std::vector<CellMends> mends(static_cast<std::size_t>(book.NumSheets()));
    bool any = false;
    for (int s = 0; s < book.NumSheets(); ++s)
        book.sheet(s).forEachCell([&](int row, int col, const Cell& c) {
            if (auto mend = mendOf(c)) {
                mends[static_cast<std::size_t>(s)].add(row, col, c, std::move(*mend));
                any = true;
            }
        });
    if (!any) return;
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), 0, &error);
    if (!archive) throw std::runtime_error("the written file could not be reopened");
    try {
        for (std::size_t s = 0; s < mends.size(); ++s) {
            if (mends[s].empty()) continue;
            const std::string name = "xl/worksheets/sheet" + std::to_string(s + 1) + ".xml";
            const std::filesystem::path copy =
                std::filesystem::path(parts.path()) / ("mended" + std::to_string(s + 1) + ".xml");
            mendSheetPart(archive, name, mends[s], copy);
            mends[s] = {};
            zip_source_t* source = zip_source_file(archive, copy.c_str(), 0, -1);
            if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
                if (source) zip_source_free(source);
                throw std::runtime_error("the sheet part " + name + " could not be replaced");
            }
        }
    } catch (...) {
        zip_discard(archive);
        throw;
    }
    if (zip_close(archive) < 0) {
        // The reason the system gave, where it gave one.
        zip_error_t* failure = zip_get_error(archive);
        const std::string why =
            zip_error_system_type(failure) == ZIP_ET_SYS && zip_error_code_system(failure) != 0
                ? std::strerror(zip_error_code_system(failure))
                : "the written file could not be completed: " + std::string(zip_strerror(archive));
        zip_discard(archive);
        throw std::runtime_error(why);
    }
}

// The workbook's names, each sheet's own names, its print area and its
// print titles, as the file's <definedNames>, or nothing when there are
// none. They are written here, not by the library, which leaves a sheet's
// name bare unless it holds other than letters, digits, "_" and "." (so
// that "2024!$A$1:$D$9", which other programs read as a number and refuse,
// names a print area), and cannot scope a name to a sheet whose name holds
// an apostrophe. The print names quote the sheet's name always, as the
// common spreadsheet program writes them.
std::string definedNamesElement(const Workbook& book) {
    std::string out;
    auto add = [&out](std::string_view name, int sheet, const std::string& refersTo) {
        out += "<definedName name=\"" + markupEscaped(name) + "\"";
        if (sheet >= 0) out += " localSheetId=\"" + std::to_string(sheet) + "\"";
        out += ">" + markupEscaped(refersTo) + "</definedName>";
    };
    for (const DefinedName& name : book.names())
        add(name.name, -1, name.refersTo);
    for (const DefinedName& name : book.sheetNames())
        add(name.name, name.sheet, name.refersTo);
    for (int s = 0; s < book.NumSheets(); ++s) {
        const Sheet& sheet = book.sheet(s);
        std::string quoted = "'";
        for (const char ch : sheet.name())
            quoted += ch == '\'' ? std::string("''") : std::string(1, ch);
        quoted += "'!";
        if (const auto& area = sheet.print.area)
            add("_xlnm.Print_Area", s,
                quoted + FormatRCNr(area->row1, area->col1, true) + ":" +
                    FormatRCNr(area->row2, area->col2, true));
        std::string titles;
        if (const auto& columns = sheet.print.titleColumns)
            titles = quoted + "$" + columnLetters(columns->first) + ":$" + columnLetters(columns->second);
        if (const auto& rows = sheet.print.titleRows)
            titles += (titles.empty() ? "" : ",") + quoted + "$" + std::to_string(rows->first) + ":$" +
                      std::to_string(rows->second);
        if (!titles.empty()) add("_xlnm.Print_Titles", s, titles);
    }
    return out.empty() ? out : "<definedNames>" + out + "</definedNames>";
}

// The workbook part as the library leaves it lacks the defined names
// (definedNamesElement) and, for a workbook of the 1904 date system, the
// flag in its <workbookPr/>, which are put in here.
void mendWorkbookPart(const Workbook& book, const std::filesystem::path& file) {
    const std::string names = definedNamesElement(book);
    if (!book.dates1904 && names.empty()) return;
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), 0, &error);
    if (!archive) throw std::runtime_error("the written file could not be reopened");
    const char* name = "xl/workbook.xml";
    std::string xml;
    try {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat(archive, name, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            throw std::runtime_error("the workbook part is missing");
        xml.assign(static_cast<std::size_t>(stat.size), '\0');
        zip_file_t* entry = zip_fopen(archive, name, 0);
        const zip_int64_t read = entry ? zip_fread(entry, xml.data(), stat.size) : -1;
        if (entry) zip_fclose(entry);
        const std::size_t at = xml.find("<workbookPr");
        const std::size_t sheetsEnd = xml.find("</sheets>");
        if (read != static_cast<zip_int64_t>(stat.size) || at == std::string::npos ||
            sheetsEnd == std::string::npos || xml.find("<definedNames") != std::string::npos)
            throw std::runtime_error("the workbook part could not be read");
        // After the sheets, where the file's layout places the names.
        xml.insert(sheetsEnd + std::strlen("</sheets>"), names);
        if (book.dates1904) xml.insert(at + std::strlen("<workbookPr"), " date1904=\"1\"");
        zip_source_t* source = zip_source_buffer(archive, xml.data(), xml.size(), 0);
        if (!source || zip_file_add(archive, name, source, ZIP_FL_OVERWRITE) < 0) {
            if (source) zip_source_free(source);
            throw std::runtime_error("the workbook part could not be replaced");
        }
    } catch (...) {
        zip_discard(archive);
        throw;
    }
    if (zip_close(archive) < 0) {
        zip_discard(archive);
        throw std::runtime_error("the written file could not be completed");
    }
}

// Whether every sheet can be written row by row, each row's cells handed
// to the library and written out before the next row's (its constant
// memory mode, which keeps one row at a time instead of every cell until
// the file is closed, and writes texts in their cells rather than in the
// shared table). Merged blocks, links, notes, array formulas and row
// heights or hidden rows are given to the library apart from the cells,
// rows out of order; and a text the file escapes ("_x000D_") is read back
// unescaped from a cell by some readers, which do so only in the shared
// table. A workbook with any of them is written with every cell kept.
bool writableRowByRow(const Workbook& book) {
    for (int s = 0; s < book.NumSheets(); ++s) {
        const Sheet& sheet = book.sheet(s);
        if (!sheet.mergedCells.empty() || !sheet.hyperlinks.empty() || !sheet.comments.empty() ||
            !sheet.rowHeights().empty() || !sheet.hiddenRows().empty())
            return false;
        bool rowByRow = true;
        sheet.forEachCell([&](int, int, const Cell& c) {
            rowByRow = rowByRow && !c.isArrayFormula() &&
                       (c.isFormula() || !c.value.isText() || encodeXlsxText(c.value.text) == c.value.text);
        });
        if (!rowByRow) return false;
    }
    return true;
}

void writeXlsx(const Workbook& book, const std::filesystem::path& temp, const PartsFolder& parts,
               const std::vector<SheetChart>& charts) {
    lxw_workbook_options options{};
    std::string partsPath = parts.path();
    options.tmpdir = partsPath.data();
    options.constant_memory = writableRowByRow(book) ? LXW_TRUE : LXW_FALSE;
    errno = 0;
    lxw_workbook* file = workbook_new_opt(temp.c_str(), &options);
    if (!file) throw std::runtime_error(errno != 0 ? std::strerror(errno) : "the file could not be created");
    try {
        // The default font: that of the file's first cell format, which
        // every cell without a format of its own and the Normal style use.
        const CellFormat& plain = book.formats().at(0);
        if (plain.fontName != CellFormat{}.fontName || plain.fontSize != CellFormat{}.fontSize) {
            lxw_format* first = STAILQ_FIRST(file->formats);
            if (first) {
                format_set_font_name(first, plain.fontName.c_str());
                format_set_font_size(first, plain.fontSize / 20.0);
                // Not the theme's font, which would stand in for the name.
                format_set_font_scheme(first, "");
            }
        }
        Formats formats(file, book.formats());
        std::vector<lxw_worksheet*> sheets;
        int chartsWritten = 0;
        for (int s = 0; s < book.NumSheets(); ++s) {
            lxw_worksheet* ws = workbook_add_worksheet(file, book.sheet(s).name().c_str());
            if (!ws)
                throw std::runtime_error("the sheet \"" + book.sheet(s).name() + "\" could not be added");
            sheets.push_back(ws);
            writeSheet(file, ws, book.sheet(s), formats, book);
            chartsWritten += writeCharts(file, ws, book.sheet(s), s, charts);
        }
        if (chartsWritten > 0)
            check(workbook_set_custom_property_string(file, kOwnChartsProperty,
                                                      std::to_string(chartsWritten).c_str()),
                  "charts");
        worksheet_activate(sheets[static_cast<std::size_t>(book.activeSheetIndex())]);
    } catch (...) {
        workbook_close(file);
        throw;
    }
    errno = 0;
    check(workbook_close(file), "the file could not be written");
}

// The cells of a sheet's array formulas' blocks but their first, which
// the file fills as the formula's results (a cell the sheet left empty is
// written as a zero).
std::set<std::pair<int, int>> arrayResultCells(const Sheet& sheet) {
    std::set<std::pair<int, int>> cells;
    sheet.forEachCell([&](int row, int col, const Cell& c) {
        if (!c.isArrayFormula()) return;
        for (int r = row; r < row + c.arrayRows && r <= kSheetRows; ++r)
            for (int k = col; k < col + c.arrayCols && k <= kSheetColumns; ++k)
                if (r != row || k != col) cells.emplace(r, k);
    });
    return cells;
}

// Whether a cell has contents a file holds: a value or a formula (a cell
// with a format alone, or an empty text, is written blank and may be left
// out of the file).
bool filled(const Cell& c) {
    return c.isFormula() || !(c.value.isEmpty() || (c.value.isText() && c.value.text.empty()));
}

// The cells with contents, but the results of array formulas (`skipped`).
std::size_t filledCells(const Sheet& sheet, const std::set<std::pair<int, int>>& skipped) {
    std::size_t count = 0;
    sheet.forEachCell([&](int row, int col, const Cell& c) {
        count += filled(c) && skipped.count({row, col}) == 0;
    });
    return count;
}

// Reads the written file back and checks that it holds what was written:
// the same sheets with the same filled cells, each formula as it was, every
// number finite. A sheet cut short (its part not written whole) fails here, before the file
// replaces anything.
void checkWritten(const Workbook& book, const std::filesystem::path& temp) {
    // Read as the file holds it: the formulas as written are compared, not
    // their results, so that the check does not evaluate them all again.
    const LoadedWorkbook back = readWorkbookFileAsStored(temp);
    std::string fault;
    if (!back.book) {
        fault = back.error;
    } else if (back.book->NumSheets() != book.NumSheets()) {
        fault = "sheets are missing";
    } else if (back.book->dates1904 != book.dates1904) {
        fault = "the date system is not the workbook's";
    } else {
        for (int s = 0; s < book.NumSheets() && fault.empty(); ++s) {
            const Sheet& written = book.sheet(s);
            const Sheet& read = back.book->sheet(s);
            const auto arrayResults = arrayResultCells(written);
            bool whole = read.name() == written.name() &&
                         filledCells(read, arrayResults) == filledCells(written, arrayResults);
            if (whole)
                written.forEachCell([&](int row, int col, const Cell& c) {
                    if (!filled(c) || arrayResults.count({row, col}) != 0) return;
                    const CellView other = read.cell(row, col);
                    whole = whole && other && other->formula == c.formula &&
                            other->isArrayFormula() == c.isArrayFormula();
                });
            if (!whole) fault = "the sheet \"" + written.name() + "\" is not whole";
            // No reader takes a value that is no finite number.
            read.forEachCell([&](int row, int col, const Cell& c) {
                if (fault.empty() && (c.value.isNumber() || c.value.isLogical()) &&
                    !std::isfinite(c.value.number))
                    fault = "the cell " + sheetPrefix(written.name()) + FormatRCNr(row, col, false) +
                            " holds no finite number";
            });
        }
    }
    if (fault.empty()) return;
    // A disk that filled up while the file was written is the likely cause.
    struct statvfs space {};
    if (::statvfs(temp.parent_path().empty() ? "." : temp.parent_path().c_str(), &space) == 0 &&
        space.f_bavail == 0)
        throw std::runtime_error(std::strerror(ENOSPC));
    throw std::runtime_error("the written file does not read back (" + fault + ")");
}

// Every text a cell holds is UTF-8 and no longer than a cell holds: a text
// that came in past the checks of typing, pasting and reading (a link's
// value, a formula's result) is refused here, naming its cell, before
// anything is written (the library would write it and leave a file other
// readers refuse, or fail without naming the cell).
void checkTexts(const Workbook& book) {
    for (int s = 0; s < book.NumSheets(); ++s)
        book.sheet(s).forEachCell([&](int row, int col, const Cell& c) {
            if (!c.value.isText()) return;
            if (const auto fault = cellTextFault(
                    c.value.text, sheetPrefix(book.sheet(s).name()) + FormatRCNr(row, col, false)))
                throw std::runtime_error(*fault);
        });
}

}  // namespace

void removeSaveLeftovers(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    const std::string head = "." + file.filename().string() + ".";
    const auto digitsThen = [](std::string_view text, std::size_t& at) {
        const std::size_t from = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        return at > from;
    };
    // The process that saved: its id in the name, when the name is one of
    // a save's ("tmp<pid>_<n>" or "parts<pid>.XXXXXX" after the head).
    const auto saverOf = [&](std::string_view rest) -> std::optional<pid_t> {
        std::size_t at = 0;
        const bool temp = rest.starts_with("tmp");
        if (!temp && !rest.starts_with("parts")) return std::nullopt;
        at = temp ? 3 : 5;
        const std::size_t pidAt = at;
        if (!digitsThen(rest, at)) return std::nullopt;
        long long pid = 0;
        std::from_chars(rest.data() + pidAt, rest.data() + at, pid);
        if (temp) {
            if (at >= rest.size() || rest[at] != '_') return std::nullopt;
            ++at;
            if (!digitsThen(rest, at) || at != rest.size()) return std::nullopt;
        } else if (rest.size() != at + 7 || rest[at] != '.') {
            return std::nullopt;
        }
        if (pid <= 0 || pid > INT32_MAX) return std::nullopt;
        return static_cast<pid_t>(pid);
    };
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= head.size() || name.compare(0, head.size(), head) != 0) continue;
        const auto saver = saverOf(std::string_view(name).substr(head.size()));
        // A save still under way (its process alive, or this one) keeps its files.
        if (!saver || *saver == ::getpid() || ::kill(*saver, 0) == 0 || errno != ESRCH) continue;
        std::error_code removed;
        fs::remove_all(entry.path(), removed);
    }
}

bool canWriteFileType(int fileType) {
    return fileType == kFileTypeXlsx;
}

Status writeWorkbookFile(const Workbook& book, const std::filesystem::path& file, int fileType,
                         const std::vector<SheetChart>& charts) {
    if (!canWriteFileType(fileType)) return Status::failure("Workbooks are written as .xlsx files only.");
    try {
        checkTexts(book);
        removeSaveLeftovers(file);
        writeFileAtomicWith(file, [&](const std::filesystem::path& temp) {
            {
                const PartsFolder parts(file);
                writeXlsx(book, temp, parts, charts);
                mendCells(book, temp, parts);
            }
            mendWorkbookPart(book, temp);
            checkWritten(book, temp);
        });
    } catch (const std::exception& e) {
        return Status::failure(e.what());
    }
    return {};
}

}  // namespace zb::sheet
