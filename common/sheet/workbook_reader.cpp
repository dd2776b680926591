// Reading .xlsx, .ods and .csv workbooks with liborcus; see workbook_file.h.
//
// liborcus parses the file and calls the import interfaces below, which fill
// a Workbook: a factory of sheets, shared strings, styles (fonts, fills,
// borders, number formats, cell formats), formulas with their cached
// results, column and row properties, the sheet view (frozen panes, active
// sheet), defined names (the print areas and titles among them) and a
// reference resolver of ours for the ranges those names hold.
#include <zip.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <orcus/exception.hpp>
#include <orcus/orcus_csv.hpp>
#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/import_interface.hpp>
#include <orcus/spreadsheet/import_interface_view.hpp>
#include <orcus/zip_archive.hpp>
#include <set>
#include <unordered_map>
#include <vector>

#include "common/sheet/cell_text.h"
#include "common/sheet/formula_rewrite.h"
#include "common/sheet/workbook_file.h"
#include "common/sheet/xlsx_extras.h"
#include "common/sheet/xlsx_text.h"

namespace zb::sheet {
namespace {

namespace iface = orcus::spreadsheet::iface;
namespace ss = orcus::spreadsheet;

// Formats cells may name by number without the file listing them.
const std::map<std::size_t, std::string>& builtinNumberFormats() {
    static const std::map<std::size_t, std::string> formats = {
        {0, "General"},
        {1, "0"},
        {2, "0.00"},
        {3, "#,##0"},
        {4, "#,##0.00"},
        {5, "\"$\"#,##0_);(\"$\"#,##0)"},
        {6, "\"$\"#,##0_);[Red](\"$\"#,##0)"},
        {7, "\"$\"#,##0.00_);(\"$\"#,##0.00)"},
        {8, "\"$\"#,##0.00_);[Red](\"$\"#,##0.00)"},
        {9, "0%"},
        {10, "0.00%"},
        {11, "0.00E+00"},
        {37, "#,##0_);(#,##0)"},
        {38, "#,##0_);[Red](#,##0)"},
        {39, "#,##0.00_);(#,##0.00)"},
        {40, "#,##0.00_);[Red](#,##0.00)"},
        {48, "##0.0E+0"},
        {49, "@"},
    };
    return formats;
}

// A width in the units of column widths: characters of the default font
// (seven pixels each, with five pixels of margin, at 96 pixels an inch).
double columnCharacters(double width, orcus::length_unit_t unit) {
    double inches = 0;
    switch (unit) {
        case orcus::length_unit_t::xlsx_column_digit:
            // Stored with the cell margins: 5 pixels of 7 a character.
            return std::max(0.0, std::round((width * 7 - 5) / 7 * 100) / 100);
        case orcus::length_unit_t::centimeter:
            inches = width / 2.54;
            break;
        case orcus::length_unit_t::millimeter:
            inches = width / 25.4;
            break;
        case orcus::length_unit_t::inch:
            inches = width;
            break;
        case orcus::length_unit_t::point:
            inches = width / 72;
            break;
        case orcus::length_unit_t::twip:
            inches = width / 1440;
            break;
        case orcus::length_unit_t::pixel:
            inches = width / 96;
            break;
        default:
            return Sheet::kDefaultColumnWidth;
    }
    return std::max(0.0, std::round((inches * 96 - 5) / 7 * 100) / 100);
}

double rowPoints(double height, orcus::length_unit_t unit) {
    switch (unit) {
        case orcus::length_unit_t::point:
            return height;
        case orcus::length_unit_t::centimeter:
            return height / 2.54 * 72;
        case orcus::length_unit_t::millimeter:
            return height / 25.4 * 72;
        case orcus::length_unit_t::inch:
            return height * 72;
        case orcus::length_unit_t::twip:
            return height / 20;
        case orcus::length_unit_t::pixel:
            return height * 0.75;
        default:
            return Sheet::kDefaultRowHeight;
    }
}

// The sheet's default row height and column width from the file. Rows and
// columns the file sized at the default (as files must, for a default width
// they have no place for) are left without a size of their own, so that they
// follow a later change of the default.
void applyDefaultSizes(Sheet& sheet, const XlsxExtras::SheetExtras& extras) {
    if (extras.defaultRowHeight) {
        sheet.setDefaultRowHeight(*extras.defaultRowHeight);
        std::vector<int> rows;
        for (const auto& [row, height] : sheet.rowHeights())
            if (height == sheet.defaultRowHeight()) rows.push_back(row);
        for (int row : rows)
            sheet.clearRowHeight(row);
    }
    if (extras.defaultColumnWidth) {
        sheet.setDefaultColumnWidth(
            columnCharacters(*extras.defaultColumnWidth, orcus::length_unit_t::xlsx_column_digit));
        std::vector<int> columns;
        for (const auto& [col, width] : sheet.columnWidths())
            if (width == sheet.defaultColumnWidth()) columns.push_back(col);
        for (int col : columns)
            sheet.clearColumnWidth(col);
    }
}

// ---------------------------------------------------------------- strings

// The strings of the file's cells; an .xlsx file's with their escapes
// undone (xlsx_text.h).
class SharedStrings : public iface::import_shared_strings {
public:
    explicit SharedStrings(bool escaped) : escaped_(escaped) {}
    const std::string& at(std::size_t index) const {
        static const std::string none;
        if (index < fileCount()) return (*file_)[index];
        index -= fileCount();
        return index < strings_.size() ? strings_[index] : none;
    }
    // The file's strings as read whole by us, which stand in for those of the
    // import at their places (xlsx_extras.h): the import's strings at those
    // places are not kept, so that a file's strings are held once. Set
    // before the import appends any.
    void setFileStrings(const std::vector<std::string>* strings) { file_ = strings; }
    std::size_t append(std::string_view s) override {
        const std::size_t index = appended_++;
        if (index < fileCount()) return index;
        if (escaped_)
            strings_.push_back(decodeXlsxText(s));
        else
            strings_.emplace_back(s);
        return index;
    }
    std::size_t add(std::string_view s) override {
        const auto found = index_.find(std::string(s));
        if (found != index_.end()) return found->second;
        const std::size_t i = append(s);
        index_.emplace(std::string(s), i);
        return i;
    }
    void set_segment_font(std::size_t) override {}
    void set_segment_bold(bool) override {}
    void set_segment_italic(bool) override {}
    void set_segment_font_name(std::string_view) override {}
    void set_segment_font_size(double) override {}
    void set_segment_font_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t,
                                ss::color_elem_t) override {}
    void append_segment(std::string_view s) override { segments_.append(s); }
    std::size_t commit_segments() override {
        const std::size_t i = append(segments_);
        segments_.clear();
        return i;
    }

private:
    std::size_t fileCount() const { return file_ ? file_->size() : 0; }

    bool escaped_;
    std::size_t appended_ = 0;
    std::vector<std::string> strings_;  // the import's, from the place past the file's strings on
    std::unordered_map<std::string, std::size_t> index_;  // by the text as written
    std::string segments_;
    const std::vector<std::string>* file_ = nullptr;
};

// ---------------------------------------------------------------- styles

class Styles : public iface::import_styles {
public:
    explicit Styles(FormatTable& table) : table_(table) {}

    // What the file holds beyond the import interface (.xlsx only).
    void setExtras(const XlsxExtras* extras) { extras_ = extras; }

    // The workbook format of a cell format of the file.
    // Asked once the whole file is read: the styles of a file may follow
    // its cells.
    std::uint32_t formatOf(std::size_t xf) {
        const auto found = interned_.find(xf);
        if (found != interned_.end()) return found->second;
        std::uint32_t index = 0;
        if (xf < xfs_.size()) {
            CellFormat f = toFormat(xfs_[xf]);
            if (extras_ && extras_->acrossFormats.count(xf) != 0) f.hAlign = HAlign::Across;
            index = table_.intern(f);
        } else if (xf >= kStyleBase && xf - kStyleBase < cellStyles_.size()) {
            const std::size_t styleXf = cellStyles_[xf - kStyleBase];
            if (styleXf < styleXfs_.size()) index = table_.intern(toFormat(styleXfs_[styleXf]));
        }
        interned_.emplace(xf, index);
        return index;
    }

    // The file's first font is the workbook's default font (.xlsx files);
    // taken before any cell's format is made.
    void takeDefaultFont() {
        if (!extras_ || fonts_.empty() || fonts_[0].name.empty() || fonts_[0].size <= 0) return;
        table_.setDefaultFont(fonts_[0].name, fonts_[0].size);
    }

    // fonts
    void set_font_count(std::size_t) override {}
    void set_font_bold(bool b) override { font_.bold = b; }
    void set_font_italic(bool b) override { font_.italic = b; }
    void set_font_name(std::string_view s) override { font_.name = std::string(s); }
    void set_font_size(double point) override { font_.size = static_cast<int>(std::lround(point * 20)); }
    void set_font_underline(ss::underline_t e) override { font_.underline = e != ss::underline_t::none; }
    void set_font_underline_width(ss::underline_width_t) override {}
    void set_font_underline_mode(ss::underline_mode_t) override {}
    void set_font_underline_type(ss::underline_type_t e) override {
        if (e != ss::underline_type_t::none) font_.underline = true;
    }
    void set_font_underline_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t,
                                  ss::color_elem_t) override {}
    void set_font_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
    void set_strikethrough_style(ss::strikethrough_style_t) override {}
    void set_strikethrough_type(ss::strikethrough_type_t) override {}
    void set_strikethrough_width(ss::strikethrough_width_t) override {}
    void set_strikethrough_text(ss::strikethrough_text_t) override {}
    std::size_t commit_font() override {
        fonts_.push_back(font_);
        font_ = {};
        return fonts_.size() - 1;
    }

    // fills
    void set_fill_count(std::size_t) override {}
    void set_fill_pattern_type(ss::fill_pattern_t fp) override {
        fill_.solid = fp == ss::fill_pattern_t::solid;
    }
    void set_fill_fg_color(ss::color_elem_t, ss::color_elem_t r, ss::color_elem_t g,
                           ss::color_elem_t b) override {
        fill_.colour = (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
    }
    void set_fill_bg_color(ss::color_elem_t, ss::color_elem_t r, ss::color_elem_t g,
                           ss::color_elem_t b) override {
        if (!fill_.colour) fill_.colour = (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
    }
    std::size_t commit_fill() override {
        fills_.push_back(fill_);
        fill_ = {};
        return fills_.size() - 1;
    }

    // borders
    void set_border_count(std::size_t) override {}
    void set_border_style(ss::border_direction_t dir, ss::border_style_t style) override {
        BorderStyle ours = BorderStyle::None;
        switch (style) {
            case ss::border_style_t::thin:
            case ss::border_style_t::hair:
            case ss::border_style_t::solid:
                ours = BorderStyle::Thin;
                break;
            case ss::border_style_t::medium:
            case ss::border_style_t::medium_dashed:
            case ss::border_style_t::medium_dash_dot:
            case ss::border_style_t::medium_dash_dot_dot:
                ours = BorderStyle::Medium;
                break;
            case ss::border_style_t::thick:
                ours = BorderStyle::Thick;
                break;
            case ss::border_style_t::dashed:
            case ss::border_style_t::dash_dot:
            case ss::border_style_t::dash_dot_dot:
            case ss::border_style_t::slant_dash_dot:
            case ss::border_style_t::fine_dashed:
                ours = BorderStyle::Dashed;
                break;
            case ss::border_style_t::dotted:
                ours = BorderStyle::Dotted;
                break;
            case ss::border_style_t::double_border:
            case ss::border_style_t::double_thin:
                ours = BorderStyle::Double;
                break;
            default:
                break;
        }
        switch (dir) {
            case ss::border_direction_t::left:
                border_[kLeft] = ours;
                break;
            case ss::border_direction_t::top:
                border_[kTop] = ours;
                break;
            case ss::border_direction_t::right:
                border_[kRight] = ours;
                break;
            case ss::border_direction_t::bottom:
                border_[kBottom] = ours;
                break;
            default:
                break;
        }
    }
    void set_border_color(ss::border_direction_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t,
                          ss::color_elem_t) override {}
    void set_border_width(ss::border_direction_t, double, orcus::length_unit_t) override {}
    std::size_t commit_border() override {
        borders_.push_back(border_);
        border_ = {};
        return borders_.size() - 1;
    }

    // cell protection
    void set_cell_hidden(bool) override {}
    void set_cell_locked(bool b) override { locked_ = b; }
    void set_cell_print_content(bool) override {}
    void set_cell_formula_hidden(bool) override {}
    std::size_t commit_cell_protection() override {
        protections_.push_back(locked_);
        locked_ = true;
        return protections_.size() - 1;
    }

    // number formats: a format is known by its identifier where the file
    // gives one, else by its place in the list
    void set_number_format_count(std::size_t) override {}
    void set_number_format_identifier(std::size_t id) override { numberId_ = id; }
    void set_number_format_code(std::string_view s) override { numberCode_ = std::string(s); }
    std::size_t commit_number_format() override {
        const std::size_t id = numberId_ ? *numberId_ : kListedFormats + listed_++;
        numberFormats_[id] = numberCode_;
        numberId_.reset();
        numberCode_.clear();
        return id;
    }

    // cell formats
    void set_cell_xf_count(std::size_t) override {}
    void set_cell_style_xf_count(std::size_t) override {}
    void set_dxf_count(std::size_t) override {}
    void set_xf_font(std::size_t index) override { xf_.font = index; }
    void set_xf_fill(std::size_t index) override { xf_.fill = index; }
    void set_xf_border(std::size_t index) override { xf_.border = index; }
    void set_xf_protection(std::size_t index) override { xf_.protection = index; }
    void set_xf_number_format(std::size_t index) override { xf_.numberFormat = index; }
    void set_xf_style_xf(std::size_t) override {}
    void set_xf_apply_alignment(bool) override {}
    void set_xf_horizontal_alignment(ss::hor_alignment_t align) override {
        switch (align) {
            case ss::hor_alignment_t::left:
                xf_.align = HAlign::Left;
                break;
            case ss::hor_alignment_t::center:
                xf_.align = HAlign::Center;
                break;
            case ss::hor_alignment_t::right:
                xf_.align = HAlign::Right;
                break;
            default:
                xf_.align = HAlign::General;
                break;
        }
    }
    void set_xf_vertical_alignment(ss::ver_alignment_t) override {}
    std::size_t commit_cell_xf() override {
        xfs_.push_back(xf_);
        xf_ = {};
        return xfs_.size() - 1;
    }
    std::size_t commit_cell_style_xf() override {
        styleXfs_.push_back(xf_);
        xf_ = {};
        return styleXfs_.size() - 1;
    }
    std::size_t commit_dxf() override {
        xf_ = {};
        return dxfs_++;
    }

    // Cell styles: a cell of an OpenDocument file names its style by the
    // number committing the style gave, counted apart from the cell formats.
    void set_cell_style_count(std::size_t) override {}
    void set_cell_style_name(std::string_view) override {}
    void set_cell_style_xf(std::size_t index) override { styleXf_ = index; }
    void set_cell_style_builtin(std::size_t) override {}
    void set_cell_style_parent_name(std::string_view) override {}
    std::size_t commit_cell_style() override {
        cellStyles_.push_back(styleXf_);
        styleXf_ = 0;
        return kStyleBase + cellStyles_.size() - 1;
    }

private:
    static constexpr std::size_t kListedFormats = 100000;
    static constexpr std::size_t kStyleBase = std::size_t{1} << 24;

    struct Font {
        std::string name = "Calibri";
        int size = 220;
        bool bold = false;
        bool italic = false;
        bool underline = false;
    };
    struct Fill {
        bool solid = false;
        std::optional<std::uint32_t> colour;
    };
    struct Xf {
        std::size_t font = 0;
        std::size_t fill = 0;
        std::size_t border = 0;
        std::optional<std::size_t> protection;
        std::size_t numberFormat = 0;
        HAlign align = HAlign::General;
    };

    CellFormat toFormat(const Xf& xf) const {
        CellFormat f;
        if (xf.font < fonts_.size()) {
            const Font& font = fonts_[xf.font];
            if (!font.name.empty()) f.fontName = font.name;
            if (font.size > 0) f.fontSize = font.size;
            f.bold = font.bold;
            f.italic = font.italic;
            f.underline = font.underline || (extras_ && extras_->underlinedFonts.count(xf.font) != 0);
        }
        if (xf.fill < fills_.size() && fills_[xf.fill].solid)
            f.fill = fills_[xf.fill].colour.value_or(0xFFFFFF);
        if (xf.border < borders_.size()) f.borders = borders_[xf.border];
        if (xf.protection && *xf.protection < protections_.size()) f.locked = protections_[*xf.protection];
        f.hAlign = xf.align;
        const auto listed = numberFormats_.find(xf.numberFormat);
        if (listed != numberFormats_.end())
            f.numberFormat = listed->second;
        else if (const auto builtin = builtinNumberFormats().find(xf.numberFormat);
                 builtin != builtinNumberFormats().end())
            f.numberFormat = builtin->second;
        if (upperCase(f.numberFormat) == "GENERAL" || f.numberFormat.empty()) f.numberFormat = kGeneralFormat;
        return f;
    }

    FormatTable& table_;
    const XlsxExtras* extras_ = nullptr;
    Font font_;
    std::vector<Font> fonts_;
    Fill fill_;
    std::vector<Fill> fills_;
    std::array<BorderStyle, 4> border_{};
    std::vector<std::array<BorderStyle, 4>> borders_;
    bool locked_ = true;
    std::vector<bool> protections_;
    std::optional<std::size_t> numberId_;
    std::string numberCode_;
    std::size_t listed_ = 0;
    std::map<std::size_t, std::string> numberFormats_;
    Xf xf_;
    std::vector<Xf> xfs_;
    std::vector<Xf> styleXfs_;
    std::size_t dxfs_ = 0;
    std::size_t styleXf_ = 0;
    std::vector<std::size_t> cellStyles_;
    std::map<std::size_t, std::uint32_t> interned_;
};

// The first `count` characters of a UTF-8 text.
std::string firstCharacters(const std::string& text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t seen = 0; at < text.size(); ++at)
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && seen++ == count) break;
    return text.substr(0, at);
}

// A sheet holds rows 1 to 16,384 here: a workbook with more is refused whole,
// never read cut short.
std::string rowsPastLastMessage(const std::string& sheetName) {
    std::string message = "the workbook has rows past 16,384, the most a worksheet holds here";
    if (!sheetName.empty()) message += " (sheet \"" + sheetName + "\")";
    return message;
}

bool pastLastRow(ss::row_t row) {
    return row >= kSheetRows;
}

// Columns A to IV likewise: a workbook with cells past them is refused whole.
std::string columnsPastLastMessage(const std::string& sheetName) {
    std::string message = "the workbook has cells past column IV (256), the most a worksheet holds here";
    if (!sheetName.empty()) message += " (sheet \"" + sheetName + "\")";
    return message;
}

bool pastLastColumn(ss::col_t col) {
    return col >= kSheetColumns;
}

// A text read into a cell, refused past what a cell holds.
void checkReadText(std::string_view text, const Workbook& book, int sheet, ss::row_t row, ss::col_t col) {
    if (text.size() <= kLongestText && isValidUtf8(text)) return;
    if (const auto fault =
            cellTextFault(text, sheetPrefix(book.sheet(sheet).name()) +
                                    FormatRCNr(static_cast<int>(row) + 1, static_cast<int>(col) + 1, false)))
        throw std::runtime_error(*fault);
}

// ---------------------------------------------------------------- references

// The elements of a structure fault of liborcus ("element <s3:row> expected,
// but <s3:sheetData> encountered.": the parent an element belongs in, and the
// one it stands in), without their namespaces' prefixes: "an element inside
// a <sheetData> that belongs inside a <row>"; the fault as given when it is
// worded otherwise.
std::string elementsAtFault(std::string_view fault) {
    const auto element = [&](std::size_t from) -> std::pair<std::string, std::size_t> {
        const std::size_t open = fault.find('<', from), close = fault.find('>', open);
        if (open == std::string_view::npos || close == std::string_view::npos)
            return {{}, std::string_view::npos};
        std::string_view name = fault.substr(open + 1, close - open - 1);
        if (const std::size_t colon = name.find(':'); colon != std::string_view::npos)
            name.remove_prefix(colon + 1);
        return {std::string(name), close};
    };
    const auto [expected, after] = element(0);
    if (after == std::string_view::npos || fault.find("expected") == std::string_view::npos)
        return std::string(fault);
    const auto [found, end] = element(after);
    if (end == std::string_view::npos) return std::string(fault);
    return "an element inside a <" + found + "> that belongs inside a <" + expected + ">";
}

// A cell or range address of an .ods file ("$Data.$A$1:.$B$4") in the A1
// form ("Data!$A$1:$B$4").
std::string odsRangeToA1(std::string_view range) {
    return odsFormulaToA1("[" + std::string(range) + "]");
}

// The print area of an .ods sheet's print ranges ("Data.A1:Data.B4", more
// than one separated by blanks): the first, the one a sheet prints here.
std::optional<CellRange> odsPrintArea(std::string_view ranges) {
    const std::vector<Token> t = lexFormula(odsRangeToA1(ranges.substr(0, ranges.find(' '))));
    if (t.size() == 4 && t[0].kind == Token::Kind::Ref && t[1].kind == Token::Kind::Colon &&
        t[2].kind == Token::Kind::Ref && insideSheet(t[0].ref.row, t[0].ref.col) &&
        insideSheet(t[2].ref.row, t[2].ref.col))
        return CellRange{t[0].ref.row, t[0].ref.col, t[2].ref.row, t[2].ref.col}.normalised();
    return std::nullopt;
}

// Cell and range addresses in the A1 form, with or without a sheet.
// An .ods file writes them in its own form ("$Data.$A$1", "$Data.$A$1:.$B$4"),
// read as that form's references are.
class ReferenceResolver : public iface::import_reference_resolver {
public:
    ReferenceResolver(const Workbook& book, bool ods) : book_(book), ods_(ods) {}

    ss::src_address_t resolve_address(std::string_view address) override {
        const ss::src_range_t range = resolve_range(address);
        if (range.first.row != range.last.row || range.first.column != range.last.column)
            throw orcus::invalid_arg_error("not a single cell: " + std::string(address));
        return range.first;
    }

    ss::src_range_t resolve_range(std::string_view written) override {
        const std::string a1 = ods_ ? odsRangeToA1(written) : std::string();
        const std::string_view range = ods_ ? std::string_view(a1) : written;
        // The parser resolves every cell's address: a plain one is read
        // directly.
        if (const auto cell = parseCellAddress(range)) {
            const ss::src_address_t a{0, cell->row - 1, cell->col - 1};
            return {a, a};
        }
        // A block reaching past the sheet (other programs' sheets are
        // larger; "A1:XFD1048576" is the whole of theirs) ends at its edge.
        if (const auto clamped = clampedToSheet(range)) return resolve_range(*clamped);
        const std::vector<Token> tokens = lexFormula(range);
        if (tokens.empty() || tokens[0].kind != Token::Kind::Ref) {
            if (pastLastRowAddress(range)) throw std::runtime_error(rowsPastLastMessage({}));
            if (pastLastColumnAddress(range)) throw std::runtime_error(columnsPastLastMessage({}));
            throw orcus::invalid_arg_error("not a cell address: " + std::string(range));
        }
        const Token& first = tokens[0];
        Token last = first;
        std::size_t next = 1;
        if (tokens.size() > 3 && tokens[1].kind == Token::Kind::Colon && tokens[2].kind == Token::Kind::Ref) {
            last = tokens[2];
            next = 3;
        }
        if (tokens[next].kind != Token::Kind::End)
            throw orcus::invalid_arg_error("not a cell range: " + std::string(range));
        const ss::sheet_t sheet = first.hasSheet ? book_.sheetIndex(first.text) : 0;
        ss::src_range_t out;
        out.first = {sheet, first.ref.row - 1, first.ref.col - 1};
        out.last = {sheet, last.ref.row - 1, last.ref.col - 1};
        return out;
    }

private:
    // A cell address's column (1 for A) and row as written, when the text is
    // one to three letters and a number ("XFD3", "A16385").
    struct WrittenAddress {
        long column = 0;
        long row = 0;
    };
    static std::optional<WrittenAddress> writtenAddress(std::string_view text) {
        std::size_t letters = 0;
        while (letters < text.size() && std::isalpha(static_cast<unsigned char>(text[letters])))
            ++letters;
        const std::string_view digits = text.substr(letters);
        if (letters == 0 || letters > 3 || digits.empty() ||
            !std::all_of(digits.begin(), digits.end(),
                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            return std::nullopt;
        WrittenAddress address;
        for (std::size_t i = 0; i < letters; ++i)
            address.column = address.column * 26 + (std::toupper(static_cast<unsigned char>(text[i])) - 'A' + 1);
        address.row = digits.size() > 9 ? kSheetRows + 1L : std::stol(std::string(digits));
        return address;
    }

    // A block "[sheet!]A1:B2" with a corner past the sheet's last row or
    // column, its corners moved onto the sheet's edge; nothing for any other
    // text.
    static std::optional<std::string> clampedToSheet(std::string_view range) {
        const std::size_t bang = range.rfind('!');
        const std::string_view prefix = bang == std::string_view::npos ? "" : range.substr(0, bang + 1);
        std::string block(bang == std::string_view::npos ? range : range.substr(bang + 1));
        block.erase(std::remove(block.begin(), block.end(), '$'), block.end());
        const std::size_t colon = block.find(':');
        if (colon == std::string::npos) return std::nullopt;
        const auto first = writtenAddress(std::string_view(block).substr(0, colon));
        const auto last = writtenAddress(std::string_view(block).substr(colon + 1));
        if (!first || !last || first->column < 1 || last->column < 1 || first->row < 1 || last->row < 1)
            return std::nullopt;
        const auto past = [](const WrittenAddress& a) {
            return a.row > kSheetRows || a.column > kSheetColumns;
        };
        if (!past(*first) && !past(*last)) return std::nullopt;
        const auto onSheet = [](const WrittenAddress& a) {
            return FormatRCNr(static_cast<int>(std::min<long>(a.row, kSheetRows)),
                              static_cast<int>(std::min<long>(a.column, kSheetColumns)), false);
        };
        return std::string(prefix) + onSheet(*first) + ":" + onSheet(*last);
    }

    // Column letters and a row number past the last row ("A16385").
    static bool pastLastRowAddress(std::string_view text) {
        const auto address = writtenAddress(text);
        return address && address->row > kSheetRows;
    }

    // Column letters past IV and a row number ("IW1", "XFD3").
    static bool pastLastColumnAddress(std::string_view text) {
        const auto address = writtenAddress(text);
        return address && address->column > kSheetColumns;
    }

    const Workbook& book_;
    bool ods_;
};

// ---------------------------------------------------------------- sheets

class SheetImport;

// Names of the workbook or of one sheet, and the names printing keeps for a
// sheet.
class NamedExpressions : public iface::import_named_expression {
public:
    // The names of sheet `localSheet` alone when `sheetScope`, else the
    // workbook's (read as from that sheet). `ods`: the file writes addresses
    // and expressions in the .ods form.
    // The names that cannot be read (over cells past the sheet) go to `unread`.
    NamedExpressions(Workbook& book, int localSheet, bool sheetScope, bool ods,
                     std::vector<std::string>& unread)
        : book_(book), localSheet_(localSheet), sheetScope_(sheetScope), ods_(ods), unread_(&unread) {}

    void set_base_position(const ss::src_address_t&) override {}
    void set_named_expression(std::string_view name, std::string_view expression) override {
        name_ = std::string(name);
        expression_ = ods_ ? odsFormulaToA1(expression) : std::string(expression);
    }
    void set_named_range(std::string_view name, std::string_view range) override {
        name_ = std::string(name);
        expression_ = ods_ ? odsRangeToA1(range) : std::string(range);
    }
    void commit() override {
        std::string expression = expression_;
        if (!expression.empty() && expression.front() == '=') expression.erase(expression.begin());
        const std::string key = upperCase(name_);
        if (key == "_XLNM.PRINT_AREA")
            printArea(expression);
        else if (key == "_XLNM.PRINT_TITLES")
            printTitles(expression);
        else if (key.rfind("_XLNM.", 0) != 0 &&
                 !book_.defineName(name_, expression, sheetScope_ ? localSheet_ : -1).ok())
            unread_->push_back(name_);
        name_.clear();
        expression_.clear();
    }

private:
    // The sheet a reference names, else the sheet the name belongs to.
    int sheetOf(const Token& t) const {
        if (t.hasSheet) return book_.sheetIndex(t.text);
        return localSheet_;
    }

    void printArea(const std::string& expression) {
        const std::vector<Token> t = lexFormula(expression);
        if (t.size() < 4 || t[0].kind != Token::Kind::Ref || t[1].kind != Token::Kind::Colon ||
            t[2].kind != Token::Kind::Ref)
            return;
        const int sheet = sheetOf(t[0]);
        if (sheet < 0) return;
        book_.sheet(sheet).print.area =
            CellRange{t[0].ref.row, t[0].ref.col, t[2].ref.row, t[2].ref.col}.normalised();
    }

    // Rows ("Sheet1!$1:$2") and columns ("Sheet1!$A:$B"), either or both,
    // separated by a comma.
    void printTitles(const std::string& expression) {
        std::size_t start = 0;
        while (start < expression.size()) {
            std::size_t comma = expression.find(',', start);
            if (comma == std::string::npos) comma = expression.size();
            titlePart(expression.substr(start, comma - start));
            start = comma + 1;
        }
    }

    void titlePart(const std::string& part) {
        const std::size_t bang = part.rfind('!');
        std::string sheetName = bang == std::string::npos ? std::string() : part.substr(0, bang);
        if (sheetName.size() >= 2 && sheetName.front() == '\'' && sheetName.back() == '\'') {
            std::string unquoted;
            for (std::size_t i = 1; i + 1 < sheetName.size(); ++i) {
                if (sheetName[i] == '\'' && sheetName[i + 1] == '\'') ++i;
                unquoted.push_back(sheetName[i]);
            }
            sheetName = unquoted;
        }
        const int sheet = sheetName.empty() ? localSheet_ : book_.sheetIndex(sheetName);
        if (sheet < 0) return;
        std::string span = bang == std::string::npos ? part : part.substr(bang + 1);
        span.erase(std::remove(span.begin(), span.end(), '$'), span.end());
        const std::size_t colon = span.find(':');
        if (colon == std::string::npos) return;
        const std::string a = span.substr(0, colon), b = span.substr(colon + 1);
        auto number = [](const std::string& s) -> std::optional<int> {
            if (s.empty() || !std::all_of(s.begin(), s.end(),
                                          [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
                return std::nullopt;
            const long v = std::stol(s);
            if (v < 1 || v > kSheetRows) return std::nullopt;
            return static_cast<int>(v);
        };
        if (const auto r1 = number(a), r2 = number(b); r1 && r2) {
            book_.sheet(sheet).print.titleRows = std::pair{*r1, *r2};
        } else if (const auto c1 = columnFromLetters(a), c2 = columnFromLetters(b); c1 && c2) {
            book_.sheet(sheet).print.titleColumns = std::pair{*c1, *c2};
        }
    }

    Workbook& book_;
    int localSheet_;
    bool sheetScope_;
    bool ods_;
    std::vector<std::string>* unread_;
    std::string name_;
    std::string expression_;
};

class SheetProperties : public iface::import_sheet_properties {
public:
    explicit SheetProperties(Sheet& sheet) : sheet_(sheet) {}
    void set_column_width(ss::col_t col, double width, orcus::length_unit_t unit) override {
        sheet_.setColumnWidth(col + 1, columnCharacters(width, unit));
    }
    void set_column_hidden(ss::col_t col, bool hidden) override { sheet_.setColumnHidden(col + 1, hidden); }
    void set_row_height(ss::row_t row, double height, orcus::length_unit_t unit) override {
        sheet_.setRowHeight(row + 1, rowPoints(height, unit));
    }
    void set_row_hidden(ss::row_t row, bool hidden) override { sheet_.setRowHidden(row + 1, hidden); }
    void set_merge_cell_range(const ss::range_t& range) override {
        const CellRange block =
            CellRange{range.first.row + 1, range.first.column + 1, range.last.row + 1, range.last.column + 1}
                .normalised();
        if (insideSheet(block) && (block.rows() > 1 || block.cols() > 1)) sheet_.mergedCells.push_back(block);
    }

private:
    Sheet& sheet_;
};

class SheetView : public iface::import_sheet_view {
public:
    SheetView(Workbook& book, int sheet) : book_(book), sheet_(sheet) {}
    void set_sheet_active() override { book_.setActiveSheet(sheet_); }
    void set_split_pane(double, double, const ss::address_t&, ss::sheet_pane_t) override {}
    void set_frozen_pane(ss::col_t visibleColumns, ss::row_t visibleRows, const ss::address_t&,
                         ss::sheet_pane_t) override {
        Sheet& s = book_.sheet(sheet_);
        s.frozenColumns = std::clamp<int>(visibleColumns, 0, kSheetColumns);
        s.frozenRows = std::clamp<int>(visibleRows, 0, kSheetRows);
    }
    void set_selected_range(ss::sheet_pane_t, ss::range_t range) override {
        const CellRange r =
            CellRange{range.first.row + 1, range.first.column + 1, range.last.row + 1, range.last.column + 1}
                .normalised();
        if (!insideSheet(r)) return;
        book_.sheet(sheet_).selection = {{r.row1, r.col1}, {r}};
    }

private:
    Workbook& book_;
    int sheet_;
};

class FormulaImport : public iface::import_formula {
public:
    FormulaImport(Workbook& book, int sheet, bool escaped) : book_(book), sheet_(sheet), escaped_(escaped) {}

    void set_position(ss::row_t row, ss::col_t col) override {
        if (pastLastRow(row)) throw std::runtime_error(rowsPastLastMessage(book_.sheet(sheet_).name()));
        if (pastLastColumn(col)) throw std::runtime_error(columnsPastLastMessage(book_.sheet(sheet_).name()));
        row_ = row + 1;
        col_ = col + 1;
    }
    void set_formula(ss::formula_grammar_t grammar, std::string_view formula) override {
        formula_ = grammar == ss::formula_grammar_t::ods ? odsFormulaToA1(formula) : std::string(formula);
        if (!formula_.empty() && formula_.front() == '=') formula_.erase(formula_.begin());
        hasText_ = true;
    }
    void set_shared_formula_index(std::size_t index) override { shared_ = index; }
    void set_result_string(std::string_view value) override {
        const auto error = errorFromText(value);
        result_ =
            error ? Value::err(*error) : Value::str(escaped_ ? decodeXlsxText(value) : std::string(value));
    }
    // A result that is no finite number (a formula stored without one, which
    // the import gives as NaN) is no result.
    void set_result_value(double value) override {
        result_ = std::isfinite(value) ? Value::num(value) : Value{};
    }
    void set_result_bool(bool value) override { result_ = Value::logical(value); }
    void set_result_empty() override { result_ = Value{}; }
    void commit() override {
        // A shared formula is written once, with its first cell; the other
        // cells name it and take it moved by their distance.
        if (shared_) {
            if (hasText_) {
                sharedFormulas_[*shared_] = {formula_, row_, col_};
            } else if (const auto found = sharedFormulas_.find(*shared_); found != sharedFormulas_.end()) {
                const auto& [text, row, col] = found->second;
                formula_ = rewriteReferences(text, [&, r = row, c = col](const FormulaRef& ref) {
                    return offsetReference(ref, row_ - r, col_ - c);
                });
            } else if (insideSheet(row_, col_)) {
                // The cell that writes the shared formula is not in the
                // file: the cell keeps the value stored with it.
                book_.putValue(sheet_, row_, col_, result_);
                if (!formulaLost)
                    formulaLost = sheetPrefix(book_.sheet(sheet_).name()) + FormatRCNr(row_, col_, false);
            }
        }
        if (!formula_.empty() && insideSheet(row_, col_)) {
            book_.putFormula(sheet_, row_, col_, formula_, result_);
        }
        formula_.clear();
        hasText_ = false;
        shared_.reset();
        result_ = Value{};
    }

    // The first cell of a shared formula the file does not write, read as
    // its value ("Sheet1!B2").
    std::optional<std::string> formulaLost;

private:
    Workbook& book_;
    int sheet_;
    bool escaped_;
    int row_ = 1;
    int col_ = 1;
    std::string formula_;
    bool hasText_ = false;
    std::optional<std::size_t> shared_;
    Value result_;
    std::map<std::size_t, std::tuple<std::string, int, int>> sharedFormulas_;
};

// Array formulas ({=...}): the formula goes to the block's first cell with
// its stored result, the block's other cells take their stored results as
// values; the blocks are marked once every part of the file is read (the
// passes over an .xlsx's cells put their formulas again).
class ArrayFormulaImport : public iface::import_array_formula {
public:
    ArrayFormulaImport(Workbook& book, int sheet, bool escaped)
        : book_(book), sheet_(sheet), escaped_(escaped) {}

    void set_range(const ss::range_t& range) override {
        if (pastLastRow(range.last.row))
            throw std::runtime_error(rowsPastLastMessage(book_.sheet(sheet_).name()));
        if (pastLastColumn(range.last.column))
            throw std::runtime_error(columnsPastLastMessage(book_.sheet(sheet_).name()));
        block_ =
            CellRange{range.first.row + 1, range.first.column + 1, range.last.row + 1, range.last.column + 1}
                .normalised();
    }
    void set_formula(ss::formula_grammar_t grammar, std::string_view formula) override {
        formula_ = grammar == ss::formula_grammar_t::ods ? odsFormulaToA1(formula) : std::string(formula);
        if (!formula_.empty() && formula_.front() == '=') formula_.erase(formula_.begin());
    }
    void set_result_string(ss::row_t row, ss::col_t col, std::string_view value) override {
        const auto error = errorFromText(value);
        result(row, col) =
            error ? Value::err(*error) : Value::str(escaped_ ? decodeXlsxText(value) : std::string(value));
    }
    void set_result_value(ss::row_t row, ss::col_t col, double value) override {
        result(row, col) = std::isfinite(value) ? Value::num(value) : Value{};
    }
    void set_result_bool(ss::row_t row, ss::col_t col, bool value) override {
        result(row, col) = Value::logical(value);
    }
    void set_result_empty(ss::row_t row, ss::col_t col) override { result(row, col) = Value{}; }
    void commit() override {
        if (!formula_.empty() && insideSheet(block_)) {
            book_.putFormula(sheet_, block_.row1, block_.col1, formula_, results_[{0, 0}]);
            for (const auto& [at, value] : results_) {
                const int row = block_.row1 + at.first, col = block_.col1 + at.second;
                if ((at.first != 0 || at.second != 0) && row <= block_.row2 && col <= block_.col2 &&
                    !value.isEmpty())
                    book_.putValue(sheet_, row, col, value);
            }
            blocks_.push_back(block_);
        }
        formula_.clear();
        results_.clear();
    }

    // Makes each block read an array formula.
    void markBlocks() {
        for (const CellRange& block : blocks_)
            book_.markArrayFormula(sheet_, block);
    }

private:
    Value& result(ss::row_t row, ss::col_t col) {
        return results_[{static_cast<int>(row), static_cast<int>(col)}];
    }

    Workbook& book_;
    int sheet_;
    bool escaped_;
    CellRange block_;
    std::string formula_;
    std::map<std::pair<int, int>, Value> results_;  // by row and column within the block
    std::vector<CellRange> blocks_;
};

class SheetImport : public iface::import_sheet {
public:
    SheetImport(Workbook& book, int sheet, const SharedStrings& strings, Styles& styles, double originDay,
                bool escapedTexts, bool ods, std::vector<std::string>& unreadNames)
        : book_(book),
          sheet_(sheet),
          strings_(strings),
          styles_(styles),
          originDay_(originDay),
          properties_(book.sheet(sheet)),
          view_(book, sheet),
          formula_(book, sheet, escapedTexts),
          arrayFormula_(book, sheet, escapedTexts),
          names_(book, sheet, true, ods, unreadNames) {}

    iface::import_sheet_view* get_sheet_view() override { return &view_; }
    iface::import_sheet_properties* get_sheet_properties() override { return &properties_; }
    iface::import_formula* get_formula() override { return &formula_; }
    iface::import_array_formula* get_array_formula() override { return &arrayFormula_; }
    const std::optional<std::string>& formulaLost() const { return formula_.formulaLost; }
    iface::import_named_expression* get_named_expression() override { return &names_; }
    // liborcus asks a sheet for its other interfaces too (data tables,
    // filters, tables, conditional formats) and passes over those left null;
    // the array formulas' it calls unchecked, so a sheet gives it.

    void set_auto(ss::row_t row, ss::col_t col, std::string_view s) override {
        checkRow(row);
        if (s.empty()) return;  // an empty field leaves its cell empty
        checkColumn(col);
        if (!inside(row, col)) return;
        checkReadText(s, book_, sheet_, row, col);
        // Comma-separated text: each field as if typed, a formula that cannot
        // be read kept as its text.
        if (!book_.enterText(sheet_, row + 1, col + 1, s).ok())
            book_.putValue(sheet_, row + 1, col + 1, Value::str(std::string(s)));
    }
    void set_string(ss::row_t row, ss::col_t col, ss::string_id_t index) override {
        checkRow(row);
        checkColumn(col);
        if (!inside(row, col)) return;
        // An empty text (a shared string of none, or one past the table) is
        // an empty cell: no file holds it otherwise.
        if (strings_.at(index).empty()) return;
        checkReadText(strings_.at(index), book_, sheet_, row, col);
        book_.putValue(sheet_, row + 1, col + 1, Value::str(strings_.at(index)));
    }
    void set_value(ss::row_t row, ss::col_t col, double value) override {
        checkRow(row);
        checkColumn(col);
        if (inside(row, col)) book_.putValue(sheet_, row + 1, col + 1, Value::num(value));
    }
    void set_bool(ss::row_t row, ss::col_t col, bool value) override {
        checkRow(row);
        checkColumn(col);
        if (inside(row, col)) book_.putValue(sheet_, row + 1, col + 1, Value::logical(value));
    }
    // Dates become day numbers counted from the file's day 0.
    void set_date_time(ss::row_t row, ss::col_t col, int year, int month, int day, int hour, int minute,
                       double second) override {
        checkRow(row);
        checkColumn(col);
        if (!inside(row, col)) return;
        const double days = civilDay(year, month, day) - originDay_;
        book_.putValue(sheet_, row + 1, col + 1,
                       Value::num(days + (hour * 3600 + minute * 60 + second) / 86400.0));
    }
    // Formats are noted and given to the cells once the file is read (a
    // file's styles may come after its cells).
    void set_format(ss::row_t row, ss::col_t col, std::size_t xf) override {
        if (inside(row, col)) formats_.push_back({CellRange::single(row + 1, col + 1), xf});
    }
    void set_format(ss::row_t row1, ss::col_t col1, ss::row_t row2, ss::col_t col2, std::size_t xf) override {
        const CellRange r = CellRange{row1 + 1, col1 + 1, std::min<int>(row2 + 1, kSheetRows),
                                      std::min<int>(col2 + 1, kSheetColumns)}
                                .normalised();
        if (insideSheet(r)) formats_.push_back({r, xf});
    }
    ArrayFormulaImport& arrayFormulas() { return arrayFormula_; }
    void applyFormats() {
        for (const auto& [range, xf] : formats_)
            applyFormat(range, styles_.formatOf(xf));
        formats_.clear();
    }
    // A block's format is given to the cells the block holds; a block larger
    // than a column's worth of cells gives it only to the stored ones.
    void applyFormat(const CellRange& r, std::uint32_t format) {
        if (static_cast<long>(r.rows()) * r.cols() <= kSheetRows) {
            for (int row = r.row1; row <= r.row2; ++row)
                for (int col = r.col1; col <= r.col2; ++col)
                    book_.putFormat(sheet_, row, col, format);
            return;
        }
        std::vector<CellPos> stored;
        book_.sheet(sheet_).forEachCellIn(r, [&](int row, int col, const Cell&) {
            stored.push_back({row, col});
        });
        for (const CellPos& p : stored)
            book_.putFormat(sheet_, p.row, p.col, format);
    }
    void fill_down_cells(ss::row_t row, ss::col_t col, ss::row_t count) override {
        if (!inside(row, col)) return;
        const CellRef source = book_.sheet(sheet_).cell(row + 1, col + 1);
        if (!source) return;
        const Cell copy = *source;
        for (ss::row_t k = 1; k <= count && row + 1 + k <= kSheetRows; ++k)
            book_.sheet(sheet_).putCell(row + 1 + k, col + 1, copy);
    }
    // One row and one column more than a sheet holds, so that the readers
    // bring a cell past the last row or column (which refuses the workbook)
    // instead of dropping it.
    ss::range_size_t get_sheet_size() const override { return {kSheetRows + 1, kSheetColumns + 1}; }

    static double civilDay(int year, int month, int day) {
        // Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
        year -= month <= 2 ? 1 : 0;
        const int era = (year >= 0 ? year : year - 399) / 400;
        const int yearOfEra = year - era * 400;
        const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
        const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
        return era * 146097.0 + dayOfEra - 719468;
    }

private:
    static bool inside(ss::row_t row, ss::col_t col) { return insideSheet(row + 1, col + 1); }
    void checkRow(ss::row_t row) const {
        if (pastLastRow(row)) throw std::runtime_error(rowsPastLastMessage(book_.sheet(sheet_).name()));
    }
    void checkColumn(ss::col_t col) const {
        if (pastLastColumn(col)) throw std::runtime_error(columnsPastLastMessage(book_.sheet(sheet_).name()));
    }

    Workbook& book_;
    int sheet_;
    const SharedStrings& strings_;
    Styles& styles_;
    double originDay_;
    SheetProperties properties_;
    SheetView view_;
    FormulaImport formula_;
    ArrayFormulaImport arrayFormula_;
    NamedExpressions names_;
    std::vector<std::pair<CellRange, std::size_t>> formats_;
};

class GlobalSettings : public iface::import_global_settings {
public:
    explicit GlobalSettings(ss::formula_grammar_t grammar) : grammar_(grammar) {}
    void set_origin_date(int year, int month, int day) override {
        originDay = SheetImport::civilDay(year, month, day);
    }
    void set_default_formula_grammar(ss::formula_grammar_t grammar) override { grammar_ = grammar; }
    ss::formula_grammar_t get_default_formula_grammar() const override { return grammar_; }
    void set_character_set(orcus::character_set_t) override {}

    double originDay = SheetImport::civilDay(1899, 12, 30);

private:
    ss::formula_grammar_t grammar_;
};

class Factory : public iface::import_factory {
public:
    // `escapedTexts`: the file writes its texts with .xlsx escapes.
    Factory(Workbook& book, ss::formula_grammar_t grammar, bool escapedTexts)
        : book_(book),
          escapedTexts_(escapedTexts),
          ods_(grammar == ss::formula_grammar_t::ods),
          strings_(escapedTexts),
          styles_(book.formats()),
          resolver_(book, ods_),
          names_(book, 0, false, ods_, unreadNames_),
          settings_(grammar) {}

    iface::import_global_settings* get_global_settings() override { return &settings_; }
    iface::import_shared_strings* get_shared_strings() override { return &strings_; }
    iface::import_styles* get_styles() override { return &styles_; }
    iface::import_named_expression* get_named_expression() override { return &names_; }
    iface::import_reference_resolver* get_reference_resolver(ss::formula_ref_context_t) override {
        return &resolver_;
    }

    iface::import_sheet* append_sheet(ss::sheet_t index, std::string_view name) override {
        int sheet = 0;
        if (sheets_.empty()) {
            // The workbook's first sheet takes the file's first sheet's name.
            if (validSheetName(std::string(name))) book_.sheet(0).setName(std::string(name));
        } else {
            sheet = book_.appendSheet(std::string(name));
        }
        // A name longer than a sheet's name may be (other programs' sheets
        // take longer ones) is kept while the file is read, so that the
        // formulas naming it find it, and shortened once it is read.
        const std::string wanted(name);
        const bool onlyTooLong = textLength(wanted) > kLongestSheetName &&
                                 wanted.find_first_of(":\\/?*[]") == std::string::npos &&
                                 wanted.front() != '\'' && wanted.back() != '\'';
        if (onlyTooLong && book_.sheetIndex(wanted) < 0) {
            book_.sheet(sheet).setName(wanted);
            longNames_.push_back(sheet);
        }
        sheets_.push_back(std::make_unique<SheetImport>(book_, sheet, strings_, styles_, settings_.originDay,
                                                        escapedTexts_, ods_, unreadNames_));
        (void)index;
        return sheets_.back().get();
    }
    iface::import_sheet* get_sheet(std::string_view name) override {
        sheetBeingRead_ = std::string(name);
        const int index = book_.sheetIndex(name);
        return index >= 0 && index < static_cast<int>(sheets_.size())
                   ? sheets_[static_cast<std::size_t>(index)].get()
                   : nullptr;
    }
    iface::import_sheet* get_sheet(ss::sheet_t index) override {
        return index >= 0 && index < static_cast<ss::sheet_t>(sheets_.size())
                   ? sheets_[static_cast<std::size_t>(index)].get()
                   : nullptr;
    }
    void finalize() override {
        styles_.takeDefaultFont();
        for (auto& sheet : sheets_)
            sheet->applyFormats();
    }

    Styles& styles() { return styles_; }
    SharedStrings& strings() { return strings_; }
    bool anySheet() const { return !sheets_.empty(); }
    double originDay() const { return settings_.originDay; }
    // Marks the array formulas read, once the file's every part is read.
    void markArrayFormulas() {
        for (auto& sheet : sheets_)
            sheet->arrayFormulas().markBlocks();
    }

    // Says where cells of a shared formula came without the cell that
    // writes it.
    std::string lostFormulasNotice() const {
        for (const auto& sheet : sheets_)
            if (sheet->formulaLost())
                return "The file holds cells of a shared formula without the cell that writes the formula (" +
                       *sheet->formulaLost() +
                       " and others like it): they are read as the values stored with them.";
        return {};
    }

    // The names of the file that could not be read (over cells past the sheet).
    const std::vector<std::string>& unreadNames() const { return unreadNames_; }

    // The sheet whose part liborcus reads; empty before the first.
    const std::string& sheetBeingRead() const { return sheetBeingRead_; }

    // Shortens the names longer than a sheet's name may be as other
    // programs do when they save such a sheet in an .xlsx file: cut to 31
    // characters, or to fewer with "-1", "-2"... where another sheet has
    // that name; the references naming them follow. Says so, a line a sheet.
    std::string shortenLongSheetNames() {
        std::string notice;
        for (const int sheet : longNames_) {
            const std::string wanted = book_.sheet(sheet).name();
            // A name may not end with an apostrophe; it starts with none.
            const auto cut = [&](std::size_t count) {
                std::string part = firstCharacters(wanted, count);
                while (part.back() == '\'')
                    part.pop_back();
                return part;
            };
            std::string shortened = cut(kLongestSheetName);
            for (int n = 1; book_.sheetIndex(shortened) >= 0; ++n) {
                const std::string suffix = "-" + std::to_string(n);
                shortened = cut(kLongestSheetName - suffix.size()) + suffix;
            }
            if (!book_.renameSheet(sheet, shortened).ok()) continue;
            notice += std::string(notice.empty() ? "" : "\n") + "The sheet \"" + wanted +
                      "\" has a name longer than 31 characters: it is named \"" + shortened +
                      "\" here, and the formulas that read it follow.";
        }
        return notice;
    }

private:
    Workbook& book_;
    bool escapedTexts_;
    bool ods_;
    std::vector<std::string> unreadNames_;  // before the names that hold it
    SharedStrings strings_;
    Styles styles_;
    ReferenceResolver resolver_;
    NamedExpressions names_;
    GlobalSettings settings_;
    std::vector<std::unique_ptr<SheetImport>> sheets_;
    std::vector<int> longNames_;  // the sheets read under a name longer than a sheet's may be
    std::string sheetBeingRead_;
};

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("the file cannot be opened");
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("the file cannot be read");
    return data;
}

// A zipped workbook (.xlsx, .ods) whose parts claim more bytes than they
// can hold is refused before any part is read: a part is unpacked into a
// block of its declared size, and a file of a few kilobytes could otherwise
// claim gigabytes. No part may be larger than kLargestPart, nor claim more
// than deflating can pack into its compressed size (at most 1,032 to 1), nor
// more than its compressed size when stored unpacked.
constexpr std::uint64_t kLargestPart = std::uint64_t{1} << 30;
constexpr std::uint64_t kMostPacking = 1032;

// A part's claim that cannot be true of a file of `fileSize` bytes: the
// message that refuses the file, or nothing.
std::string impossibleClaim(const std::string& name, std::uint64_t size, std::uint64_t packed, bool stored,
                            std::uint64_t fileSize) {
    const std::uint64_t most = stored ? packed : packed * kMostPacking + 1024;
    std::uint64_t claimed = 0;
    if (packed > fileSize)
        claimed = packed;
    else if (size > most)
        claimed = size;
    else if (size > kLargestPart)
        // A size the part can have, but more than a part may have here.
        return "the file is too large: its part \"" + name + "\" unpacks to " + std::to_string(size) +
               " bytes, more than the 1 GiB (" + std::to_string(kLargestPart) +
               " bytes) a part may have here";
    else
        return {};
    return "the file is damaged: its part \"" + name + "\" claims " + std::to_string(claimed) +
           " bytes, more than the file can hold";
}

std::uint32_t littleEndian(const std::string& data, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int b = bytes - 1; b >= 0; --b)
        value = (value << 8) | static_cast<unsigned char>(data[at + static_cast<std::size_t>(b)]);
    return value;
}

// A zip libzip does not read is refused whole (the workbook readers would
// unpack its parts unchecked): by the first part its directory claims an
// impossible size for, read from the directory itself, else as damaged.
[[noreturn]] void refuseUnreadableZip(const std::string& data, const std::string& reason) {
    constexpr std::size_t kEndRecord = 22, kEntry = 46;
    const std::size_t end =
        data.size() >= kEndRecord ? data.rfind(std::string("PK\x05\x06", 4)) : std::string::npos;
    if (end != std::string::npos && end + kEndRecord <= data.size()) {
        std::size_t at = littleEndian(data, end + 16, 4);
        const std::size_t entries = littleEndian(data, end + 10, 2);
        for (std::size_t i = 0; i < entries && at + kEntry <= end && data.compare(at, 4, "PK\x01\x02") == 0;
             ++i) {
            const std::size_t nameLength = littleEndian(data, at + 28, 2);
            const std::size_t next =
                at + kEntry + nameLength + littleEndian(data, at + 30, 2) + littleEndian(data, at + 32, 2);
            const std::string name =
                data.substr(at + kEntry, std::min(nameLength, data.size() - at - kEntry));
            const std::string fault =
                impossibleClaim(name, littleEndian(data, at + 24, 4), littleEndian(data, at + 20, 4),
                                littleEndian(data, at + 10, 2) == ZIP_CM_STORE, data.size());
            if (!fault.empty()) throw std::runtime_error(fault);
            at = next;
        }
    }
    throw std::runtime_error("the file is damaged: its zip directory cannot be read (" + reason + ")");
}

// Returns the names of the parts.
std::vector<std::string> checkZipParts(const std::string& data) {
    if (data.size() < 4 || data.compare(0, 2, "PK") != 0) return {};
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(data.data(), data.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    if (!archive) {
        if (source) zip_source_free(source);
        // A zip (a part's header first) that libzip refuses is damaged;
        // anything else is for the workbook readers to decide (a .csv may
        // start with "PK").
        if (data.compare(0, 4, "PK\x03\x04") == 0) refuseUnreadableZip(data, reason);
        return {};
    }
    std::string fault;
    std::vector<std::string> names;
    const zip_int64_t entries = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < entries && fault.empty(); ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0) continue;
        if ((stat.valid & ZIP_STAT_NAME) && stat.name) names.emplace_back(stat.name);
        if (!(stat.valid & ZIP_STAT_SIZE) || !(stat.valid & ZIP_STAT_COMP_SIZE)) continue;
        const bool stored = (stat.valid & ZIP_STAT_COMP_METHOD) && stat.comp_method == ZIP_CM_STORE;
        fault = impossibleClaim((stat.valid & ZIP_STAT_NAME) && stat.name ? stat.name : "?", stat.size,
                                stat.comp_size, stored, data.size());
    }
    zip_close(archive);  // read only: closing writes nothing
    if (!fault.empty()) throw std::runtime_error(fault);
    return names;
}

// The pixels of a column and a row as workbook files measure them (7 a
// character and 5 of margin; 4/3 a point), which place a chart's box.
double columnPixels(const Sheet& sheet, int col) {
    const double width = sheet.columnWidth(col);
    if (width <= 0) return 0;
    return width < 1 ? std::floor(width * 12 + 0.5) : std::floor(width * 7 + 0.5) + 5;
}

double rowPixels(const Sheet& sheet, int row) {
    return std::floor(4.0 / 3.0 * sheet.rowHeight(row));
}

// The charts this program drew, as the file places them: a box in pixels
// from the sheet's corner. Nothing unless every chart of the file is one
// this program wrote, read whole.
std::vector<SheetChart> ownCharts(const XlsxExtras& extras, const std::vector<std::string>& parts,
                                  const Workbook& book) {
    const auto chartParts = std::count_if(parts.begin(), parts.end(), [](const std::string& name) {
        return name.rfind("xl/charts/chart", 0) == 0;
    });
    std::vector<SheetChart> charts;
    for (std::size_t s = 0; s < extras.sheets.size() && s < static_cast<std::size_t>(book.NumSheets()); ++s) {
        const Sheet& sheet = book.sheet(static_cast<int>(s));
        const auto x = [&](int col, double offset) {
            double pixels = offset / 9525;
            for (int c = 1; c <= col && c <= kSheetColumns; ++c)
                pixels += columnPixels(sheet, c);
            return pixels;
        };
        const auto y = [&](int row, double offset) {
            double pixels = offset / 9525;
            for (int r = 1; r <= row && r <= kSheetRows; ++r)
                pixels += rowPixels(sheet, r);
            return pixels;
        };
        for (const auto& chart : extras.sheets[s].charts) {
            if (!chart.cells || !insideSheet(*chart.cells)) return {};
            const double left = x(chart.fromCol, chart.fromColOffset),
                         top = y(chart.fromRow, chart.fromRowOffset);
            charts.push_back({static_cast<int>(s), *chart.cells, left, top,
                              x(chart.toCol, chart.toColOffset) - left,
                              y(chart.toRow, chart.toRowOffset) - top});
        }
    }
    if (!extras.ownCharts || *extras.ownCharts != chartParts ||
        static_cast<std::ptrdiff_t>(charts.size()) != chartParts)
        return {};
    return charts;
}

// What an .xlsx file holds that a save does not write, as a user names it
// (its charts are written when they are this program's own, read back).
std::vector<std::string> partsNotWritten(const std::vector<std::string>& names, bool ownCharts) {
    const auto holds = [&](std::string_view prefix) {
        return std::any_of(names.begin(), names.end(),
                           [&](const std::string& name) { return name.rfind(prefix, 0) == 0; });
    };
    std::vector<std::string> out;
    if ((holds("xl/charts/") && !ownCharts) || holds("xl/chartsheets/")) out.emplace_back("charts");
    if (holds("xl/media/")) out.emplace_back("pictures");
    // A cell's note is written back; the replies of a comment thread are not.
    if (holds("xl/threadedComments/")) out.emplace_back("comment threads");
    if (holds("xl/externalLinks/")) out.emplace_back("external links");
    if (holds("xl/pivotTables/")) out.emplace_back("pivot tables");
    return out;
}

// A row of an .ods file marked as repeated, read once, copied into the
// rows of its repeats: its cells as they are (a formula names the same
// cells in each, as its text does) and its height.
void repeatRow(Workbook& book, const OdsRepeats::Rows& rows) {
    if (rows.sheet < 0 || rows.sheet >= book.NumSheets()) return;
    Sheet& sheet = book.sheet(rows.sheet);
    std::vector<std::pair<int, Cell>> cells;
    sheet.forEachCellIn(CellRange{rows.row, 1, rows.row, kSheetColumns},
                        [&](int, int col, const Cell& cell) { cells.emplace_back(col, cell); });
    const std::optional<double> height =
        sheet.hasRowHeight(rows.row) ? std::optional(sheet.rowHeights().at(rows.row)) : std::nullopt;
    for (int row = rows.row + 1; row < rows.row + rows.count && row <= kSheetRows; ++row) {
        for (const auto& [col, cell] : cells)
            sheet.putCell(row, col, cell);
        if (height) sheet.setRowHeight(row, *height);
    }
}

// A date as OpenDocument writes it ("2024-02-29", "2024-02-29T12:30:00"),
// as a day number counted from `originDay`.
std::optional<double> odsDate(const std::string& text, double originDay) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double second = 0;
    const int fields =
        std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%lf", &year, &month, &day, &hour, &minute, &second);
    if (fields < 3 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    return SheetImport::civilDay(year, month, day) - originDay +
           (hour * 3600 + minute * 60 + second) / 86400.0;
}

// An ISO 8601 date of an .xlsx cell ("2024-02-29", "2024-02-29T12:30:00")
// as a day number of the 1900 date system (1900-03-01 is day 61: the system
// counts a 29 February 1900) or of the 1904 system (1904-01-01 is day 0).
std::optional<double> isoDate(const std::string& text, bool date1904) {
    const auto day =
        odsDate(text, SheetImport::civilDay(date1904 ? 1904 : 1899, date1904 ? 1 : 12, date1904 ? 1 : 30));
    if (!day || *day < 0) return std::nullopt;
    if (!date1904 && *day < 61) return *day - 1 >= 1 ? std::optional(*day - 1) : std::nullopt;
    return day;
}

// The cells of an .ods file the cell import leaves out or reads short: the
// values of percentage, currency, time and boolean cells and of dates (with
// a format of their type when their style gives them none), texts whole,
// and the results of formulas of those types and of texts and errors.
void putOdsCells(Workbook& book, const OdsCells& cells, double originDay) {
    for (const OdsCells::Typed& typed : cells.values) {
        if (typed.sheet < 0 || typed.sheet >= book.NumSheets() || !insideSheet(typed.row, typed.col))
            continue;
        Value value = typed.value;
        if (typed.type == 'd') {
            const auto day = odsDate(typed.value.text, originDay);
            if (!day) continue;
            value = Value::num(*day);
        }
        if (value.isText() && value.text.empty() && !typed.formula) continue;  // an empty cell
        if (value.isText()) checkReadText(value.text, book, typed.sheet, typed.row - 1, typed.col - 1);
        const CellRef cell = book.sheet(typed.sheet).cell(typed.row, typed.col);
        if (typed.formula) {
            if (!cell || !cell->isFormula()) continue;
            book.putFormula(typed.sheet, typed.row, typed.col, cell->formula, value);
        } else {
            book.putValue(typed.sheet, typed.row, typed.col, value);
        }
        const bool timeOfDay = typed.type == 'd' && typed.value.text.find('T') != std::string::npos;
        const char* typeFormat = typed.type == 'p'   ? "0.00%"
                                 : typed.type == 'c' ? "#,##0.00"
                                 : typed.type == 't' ? "[HH]:MM:SS"
                                 : timeOfDay         ? "YYYY-MM-DD HH:MM:SS"
                                 : typed.type == 'd' ? "YYYY-MM-DD"
                                                     : nullptr;
        if (typeFormat && book.cellFormat(typed.sheet, typed.row, typed.col).numberFormat == kGeneralFormat) {
            CellFormat format = book.cellFormat(typed.sheet, typed.row, typed.col);
            format.numberFormat = typeFormat;
            book.putFormat(typed.sheet, typed.row, typed.col, book.formats().intern(format));
        }
    }
}

// Whether comma-separated text ends inside a quoted field: a field that
// starts with a quote runs to the next quote that is not doubled.
bool endsInsideQuotes(std::string_view text) {
    bool quoted = false, fieldStart = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"') continue;
            if (i + 1 < text.size() && text[i + 1] == '"')
                ++i;
            else
                quoted = false;
        } else if (fieldStart && c == '"') {
            quoted = true;
            fieldStart = false;
        } else {
            fieldStart = c == ',' || c == '\n';
        }
    }
    return quoted;
}

// Reads a zipped workbook through `filter`; an XML fault liborcus meets is
// refused in words that name the part, or the sheet, at fault.
template <class Filter>
void readParts(Filter& filter, const std::string& data, const Factory& factory) {
    try {
        filter.read_stream(data);
    } catch (const orcus::general_error& e) {
        if (const auto part = firstMalformedPart(data))
            throw std::runtime_error("the file is damaged: its part \"" + *part +
                                     "\" is not well-formed XML");
        if (!dynamic_cast<const orcus::xml_structure_error*>(&e))
            throw std::runtime_error(std::string("the file is damaged (") + e.what() + ")");
        std::string where = factory.sheetBeingRead().empty()
                                ? std::string("a part of it")
                                : "the part of its sheet \"" + factory.sheetBeingRead() + "\"";
        throw std::runtime_error("the file is damaged: " + where +
                                 " is not laid out as the format lays it out (" + elementsAtFault(e.what()) +
                                 ")");
    }
}

// The file's names that could not be read, named in the question before a
// save, which would drop them.
void addUnreadNames(Workbook& book, const Factory& factory) {
    if (factory.unreadNames().empty()) return;
    std::string names;
    for (const std::string& name : factory.unreadNames())
        names += (names.empty() ? "" : ", ") + name;
    book.partsNotWritten.push_back("names over cells past the sheet or otherwise unreadable here (" + names +
                                   ")");
}

// A line more for the window to say once the workbook is open.
void addNotice(LoadedWorkbook& loaded, const std::string& line) {
    if (line.empty()) return;
    loaded.notice += (loaded.notice.empty() ? "" : "\n") + line;
}

// Whether comma-separated text separates its fields with semicolons, as
// files written where the comma is the decimal point do: the first line has
// a semicolon outside quotes, and the first lines hold no more commas than
// semicolons outside quotes.
bool separatedBySemicolons(std::string_view text) {
    constexpr int kLinesLooked = 20;
    int lines = 0;
    long semicolons = 0, commas = 0, firstLineSemicolons = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size() && lines < kLinesLooked; ++i) {
        const char c = text[i];
        if (c == '"')
            quoted = !quoted;  // a doubled quote inside a field toggles twice
        else if (quoted)
            continue;
        else if (c == ';')
            ++semicolons, firstLineSemicolons += lines == 0 ? 1 : 0;
        else if (c == ',')
            ++commas;
        else if (c == '\n')
            ++lines;
    }
    return firstLineSemicolons > 0 && semicolons >= commas;
}

// A field written with a decimal comma ("-12,5", "1.234,75"): the number in
// the form a field separated by commas takes ("-12.5", "1234.75"); nothing
// for any other field.
std::optional<std::string> decimalCommaNumber(std::string_view field) {
    std::string out;
    std::size_t i = 0;
    if (i < field.size() && (field[i] == '-' || field[i] == '+')) out.push_back(field[i++]);
    const std::size_t comma = field.find(',', i);
    if (comma == std::string_view::npos || comma == i || comma + 1 == field.size() ||
        field.find(',', comma + 1) != std::string_view::npos)
        return std::nullopt;
    const std::string_view whole = field.substr(i, comma - i), fraction = field.substr(comma + 1);
    const auto digits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(),
                           [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    };
    if (!digits(fraction)) return std::nullopt;
    // Thousands marked with points come in groups of three.
    for (std::size_t at = 0, group = 0; at <= whole.size(); at = group + 1) {
        group = std::min(whole.find('.', at), whole.size());
        const std::string_view part = whole.substr(at, group - at);
        if (part.empty() || !digits(part) || (at > 0 && part.size() != 3) ||
            (group < whole.size() && at == 0 && part.size() > 3))
            return std::nullopt;
        out.append(part);
    }
    return out + "." + std::string(fraction);
}

// Text whose fields are separated by semicolons, separated by commas
// instead: a field holding a comma (or a quote) is quoted, a number with a
// decimal comma is written with a point. `decimalCommas` tells whether any
// was.
std::string semicolonsToCommas(std::string_view text, bool& decimalCommas) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    std::size_t i = 0;
    while (i <= text.size()) {
        // One field: quoted, copied as it stands; else up to the next ";" or line end.
        if (i < text.size() && text[i] == '"') {
            std::size_t end = i + 1;
            while (end < text.size() &&
                   !(text[end] == '"' && (end + 1 >= text.size() || text[end + 1] != '"')))
                end += text[end] == '"' ? 2 : 1;
            end = std::min(end + 1, text.size());
            out.append(text.substr(i, end - i));
            i = end;
        } else {
            const std::size_t end = std::min(text.find_first_of(";\n", i), text.size());
            const std::string_view field = text.substr(i, end - i);
            if (const auto number = decimalCommaNumber(field)) {
                out += *number;
                decimalCommas = true;
            } else if (field.find_first_of(",\"") != std::string_view::npos) {
                out.push_back('"');
                for (char c : field) {
                    if (c == '"') out.push_back('"');
                    out.push_back(c);
                }
                out.push_back('"');
            } else {
                out.append(field);
            }
            i = end;
        }
        if (i >= text.size()) break;
        // What ends the field: a separator, a line end, or (after a quoted
        // field) whatever stands there, copied up to the next of those.
        if (text[i] == ';') {
            out.push_back(',');
            ++i;
        } else if (text[i] == '\n') {
            out.push_back('\n');
            ++i;
        } else {
            const std::size_t end = std::min(text.find_first_of(";\n", i), text.size());
            out.append(text.substr(i, end - i));
            i = end;
            if (i < text.size()) {
                out.push_back(text[i] == ';' ? ',' : '\n');
                ++i;
            }
        }
        if (i == text.size()) break;
    }
    return out;
}

bool hasExtension(const std::filesystem::path& file, const char* ext) {
    return upperCase(file.extension().string()) == upperCase(ext);
}

// The length of the prefix an .ods file gives the name of a function
// starting at `at` where that function has another name in OpenDocument
// than in .xlsx files: LibreOffice writes Excel's CEILING and FLOOR as
// "COM.MICROSOFT.CEILING" and "COM.MICROSOFT.FLOOR", and NORMSDIST,
// NORMSINV and their kin as "LEGACY.NORMSDIST", ...; the name without it is
// the function's own, which .xlsx files hold. 0 where no such name starts.
std::size_t odsFunctionPrefix(std::string_view text, std::size_t at, const std::string& before) {
    const auto identifier = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
    };
    if (!before.empty() && identifier(before.back())) return 0;
    for (std::string_view prefix : {"COM.MICROSOFT.", "LEGACY."}) {
        if (text.size() - at <= prefix.size() || upperCase(text.substr(at, prefix.size())) != prefix)
            continue;
        std::size_t end = at + prefix.size();
        while (end < text.size() && identifier(text[end]))
            ++end;
        if (end > at + prefix.size() && end < text.size() && text[end] == '(') return prefix.size();
    }
    return 0;
}

// A sheet's name as an .ods reference writes it ("$Data", "$'My Data'",
// "'it''s'") as the name itself.
std::string odsSheetName(std::string_view written) {
    if (!written.empty() && written.front() == '$') written.remove_prefix(1);
    if (written.size() < 2 || written.front() != '\'' || written.back() != '\'') return std::string(written);
    std::string name;
    for (std::size_t i = 1; i + 1 < written.size(); ++i) {
        if (written[i] == '\'' && written[i + 1] == '\'') ++i;
        name.push_back(written[i]);
    }
    return name;
}

// What is between the brackets of an .ods reference, in A1 form: ".A1",
// ".A1:.B2", "$Sheet2.A1", "$'My sheet'.A1:.B2" (the second part on the
// first's sheet), "$Data.A1:$'My Data'.B2" (across a range of sheets:
// 'Data:My Data'!A1:B2), "#REF!" for a deleted one. A reference into
// another file ("'file:///...'#$Sheet1.A1") stays as it is, which no
// formula reads: its cell keeps the result its file stored.
std::string odsReferenceToA1(std::string_view ref) {
    if (ref.find("#REF!") != std::string_view::npos) return "#REF!";
    if (ref.find('#') != std::string_view::npos) return "[" + std::string(ref) + "]";
    std::vector<std::pair<std::string, std::string>> parts;  // sheet (or none) and cell
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t k = 0; k <= ref.size(); ++k) {
        if (k < ref.size() && ref[k] == '\'') quoted = !quoted;
        if (k < ref.size() && (ref[k] != ':' || quoted)) continue;
        const std::string_view part = ref.substr(start, k - start);
        const std::size_t dot = part.rfind('.');
        parts.emplace_back(dot == std::string_view::npos ? std::string() : odsSheetName(part.substr(0, dot)),
                           std::string(dot == std::string_view::npos ? part : part.substr(dot + 1)));
        start = k + 1;
    }
    const std::string& first = parts.front().first;
    const std::string last = parts.size() > 1 ? parts.back().first : std::string();
    std::string out;
    if (!first.empty() && !last.empty() && upperCase(last) != upperCase(first)) {
        const auto escaped = [](const std::string& name) {
            std::string e;
            for (const char ch : name)
                e += ch == '\'' ? std::string("''") : std::string(1, ch);
            return e;
        };
        if (sheetPrefix(first).front() == '\'' || sheetPrefix(last).front() == '\'')
            out = "'" + escaped(first) + ":" + escaped(last) + "'!";
        else
            out = first + ":" + last + "!";
    } else if (!first.empty()) {
        out = sheetPrefix(first);
    }
    for (std::size_t p = 0; p < parts.size(); ++p)
        out += (p > 0 ? ":" : "") + parts[p].second;
    return out;
}

}  // namespace

std::string odsFormulaToA1(std::string_view formula) {
    std::string_view text = formula;
    for (std::string_view prefix : {"of:", "oooc:", "msoxl:"})
        if (text.substr(0, prefix.size()) == prefix) text.remove_prefix(prefix.size());
    if (!text.empty() && text.front() == '=') text.remove_prefix(1);
    std::string out;
    bool inString = false;
    // Where the last reference written starts in `out` and whether nothing
    // but it has been written since, for the operators that join references:
    // "!" (an intersection, a space in A1 form) and "~" (a union, a comma
    // within parentheses: [.A1]~[.B1] is (A1,B1)).
    std::size_t lastReference = std::string::npos;
    bool inUnion = false;
    const auto nextChar = [&](std::size_t from) {
        while (from < text.size() && text[from] == ' ')
            ++from;
        return from < text.size() ? text[from] : '\0';
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') inString = !inString;
        if (inString) {
            out.push_back(c);
            continue;
        }
        if (c == ';') {
            out.push_back(',');
            continue;
        }
        if (const std::size_t prefix = odsFunctionPrefix(text, i, out)) {
            i += prefix - 1;
            continue;
        }
        if (c == '!' && lastReference != std::string::npos) {
            out.push_back(' ');
            continue;
        }
        if (c == '~' && lastReference != std::string::npos) {
            if (!inUnion) out.insert(lastReference, "(");
            inUnion = true;
            out.push_back(',');
            continue;
        }
        if (c != '[') {
            if (c != ' ') lastReference = std::string::npos;
            out.push_back(c);
            continue;
        }
        const std::size_t close = text.find(']', i);
        if (close == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        const std::string_view ref = text.substr(i + 1, close - i - 1);
        i = close;
        lastReference = out.size();
        out += odsReferenceToA1(ref);
        if (inUnion && nextChar(i + 1) != '~') {
            out.push_back(')');
            inUnion = false;
        }
    }
    return out;
}

namespace {

// Reads a workbook, its formulas recalculated or with the results its file
// stores.
LoadedWorkbook readWorkbook(const std::filesystem::path& file, bool recalculate) {
    LoadedWorkbook loaded;
    try {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) throw std::runtime_error("the file does not exist");
        std::string data = readAll(file);
        const std::vector<std::string> parts = checkZipParts(data);
        const auto* blob = reinterpret_cast<const unsigned char*>(data.data());
        auto book = std::make_unique<Workbook>();
        if (orcus::orcus_xlsx::detect(blob, data.size())) {
            data = withRelativeTargets(std::move(data));
            const XlsxExtras extras = readXlsxExtras(data);
            for (const XlsxExtras::SheetExtras& sheet : extras.sheets) {
                if (sheet.partMissing)
                    throw std::runtime_error("the file is damaged: it holds no part \"" + sheet.part +
                                             "\" for its sheet \"" + sheet.name + "\"");
                if (sheet.rowsPastLast) throw std::runtime_error(rowsPastLastMessage(sheet.name));
                if (sheet.columnsPastLast) throw std::runtime_error(columnsPastLastMessage(sheet.name));
            }
            Factory factory(*book, ss::formula_grammar_t::xlsx, true);
            factory.styles().setExtras(&extras);
            if (extras.sharedStrings) factory.strings().setFileStrings(&*extras.sharedStrings);
            orcus::orcus_xlsx filter(&factory);
            readParts(filter, data, factory);
            addNotice(loaded, factory.shortenLongSheetNames());
            addNotice(loaded, factory.lostFormulasNotice());
            for (std::size_t s = 0;
                 s < extras.sheets.size() && s < static_cast<std::size_t>(book->NumSheets()); ++s) {
                Sheet& sheet = book->sheet(static_cast<int>(s));
                // Texts written inline, which the cell import leaves out.
                for (const auto& [row, col, text] : extras.sheets[s].inlineTexts) {
                    if (text.empty()) continue;  // an empty cell, as an empty shared string
                    if (insideSheet(row, col))
                        checkReadText(text, *book, static_cast<int>(s), row - 1, col - 1);
                    const CellRef cell = sheet.cell(row, col);
                    if (insideSheet(row, col) && (!cell || (!cell->isFormula() && cell->value.isEmpty())))
                        book->putValue(static_cast<int>(s), row, col, Value::str(text));
                }
                // Dates written as ISO texts, as day numbers of the
                // workbook's date system.
                for (const auto& [row, col, text] : extras.sheets[s].isoDates) {
                    const CellRef cell = sheet.cell(row, col);
                    const auto day = isoDate(text, extras.date1904);
                    if (day && insideSheet(row, col) &&
                        (!cell || (!cell->isFormula() && cell->value.isEmpty())))
                        book->putValue(static_cast<int>(s), row, col, Value::num(*day));
                }
                // Error constants, likewise.
                for (const auto& [row, col, text] : extras.sheets[s].errorValues) {
                    const CellRef cell = sheet.cell(row, col);
                    const auto error = errorFromText(text);
                    if (error && insideSheet(row, col) &&
                        (!cell || (!cell->isFormula() && cell->value.isEmpty())))
                        book->putValue(static_cast<int>(s), row, col, Value::err(*error));
                }
                // Logical and error results of formulas, likewise.
                for (const auto& [row, col, type, text] : extras.sheets[s].formulaResults) {
                    const CellRef cell = sheet.cell(row, col);
                    if (!cell || !cell->isFormula() || !cell->value.isEmpty()) continue;
                    Value result;
                    if (type == 'b')
                        result = Value::logical(text == "1" || upperCase(text) == "TRUE");
                    else if (const auto error = errorFromText(text))
                        result = Value::err(*error);
                    else
                        continue;
                    book->putFormula(static_cast<int>(s), row, col, cell->formula, result);
                }
                // Numbers as written, correctly rounded; one past the largest
                // a number holds is #NUM!, as a formula's result past it is.
                for (const auto& [row, col, number] : extras.sheets[s].numbers) {
                    const Value value =
                        std::isfinite(number) ? Value::num(number) : Value::err(ErrorCode::Num);
                    // Most numbers were read right: their cells are left as they are.
                    const Value read = sheet.value(row, col);
                    const bool same =
                        read.isNumber() && value.isNumber() &&
                        std::bit_cast<std::uint64_t>(read.number) == std::bit_cast<std::uint64_t>(number);
                    if (same) continue;
                    const CellRef cell = sheet.cell(row, col);
                    if (!cell) continue;
                    if (!cell->isFormula() && (cell->value.isNumber() || cell->value.isEmpty()))
                        book->putValue(static_cast<int>(s), row, col, value);
                    else if (cell->isFormula() && cell->resultFromFile &&
                             (cell->value.isNumber() || cell->value.isEmpty()))
                        book->putFormula(static_cast<int>(s), row, col, cell->formula, value);
                }
                for (const auto& [row, col, text, author] : extras.sheets[s].comments)
                    if (insideSheet(row, col)) sheet.comments.push_back({{row, col}, text, author});
                for (const auto& [row, col, url, tooltip] : extras.sheets[s].hyperlinks)
                    if (insideSheet(row, col)) sheet.hyperlinks.push_back({{row, col}, url, tooltip});
                for (const int row : extras.sheets[s].hiddenRows)
                    sheet.setRowHidden(row, true);
                for (const auto& [first, last] : extras.sheets[s].hiddenColumns)
                    for (int col = first; col <= last; ++col)
                        sheet.setColumnHidden(col, true);
                sheet.protectedSheet = extras.sheets[s].protectedSheet;
                sheet.print.rowBreaks = extras.sheets[s].rowBreaks;
                sheet.print.columnBreaks = extras.sheets[s].columnBreaks;
                applyDefaultSizes(sheet, extras.sheets[s]);
            }
            factory.markArrayFormulas();
            book->dates1904 = extras.date1904;
            const auto active = static_cast<std::size_t>(book->activeSheetIndex());
            if (active < extras.sheets.size() && extras.sheets[active].zoom >= 10 &&
                extras.sheets[active].zoom <= 400)
                book->ViewScale = extras.sheets[active].zoom;
            if (active < extras.sheets.size()) book->ShowGridlines = extras.sheets[active].gridlines;
            loaded.charts = ownCharts(extras, parts, *book);
            book->partsNotWritten = partsNotWritten(parts, !loaded.charts.empty());
            std::set<std::string> ofSheets;
            bool hiddenSheets = false;
            for (const XlsxExtras::SheetExtras& sheet : extras.sheets) {
                ofSheets.insert(sheet.notWritten.begin(), sheet.notWritten.end());
                hiddenSheets = hiddenSheets || sheet.hidden;
            }
            book->partsNotWritten.insert(book->partsNotWritten.end(), ofSheets.begin(), ofSheets.end());
            if (hiddenSheets) book->partsNotWritten.emplace_back("hidden sheets (a save shows them)");
            addUnreadNames(*book, factory);
            loaded.fileType = kFileTypeXlsx;
        } else if (orcus::orcus_ods::detect(blob, data.size())) {
            data = withCoveredCellsAsCells(std::move(data));
            const OdsContentExtras content = readOdsContentExtras(data);
            const OdsRepeats& repeats = content.repeats;
            if (repeats.rowsPastLast) throw std::runtime_error(rowsPastLastMessage(*repeats.rowsPastLast));
            if (repeats.columnsPastLast)
                throw std::runtime_error(columnsPastLastMessage(*repeats.columnsPastLast));
            Factory factory(*book, ss::formula_grammar_t::ods, false);
            orcus::orcus_ods filter(&factory);
            readParts(filter, data, factory);
            // A null date of 1904-01-01 is the 1904 date system; the
            // dates of any other count from it as they do from 1899-12-30.
            book->dates1904 = factory.originDay() == SheetImport::civilDay(1904, 1, 1);
            const OdsCells& cells = content.cells;
            putOdsCells(*book, cells, factory.originDay());
            for (const OdsCells::Block& block : cells.arrayFormulas)
                if (block.sheet < book->NumSheets()) book->markArrayFormula(block.sheet, block.block);
            addNotice(loaded, factory.shortenLongSheetNames());
            for (const OdsRepeats::Rows& rows : repeats.rows)
                repeatRow(*book, rows);
            for (const auto& [sheet, ranges] : repeats.printRanges)
                if (sheet < book->NumSheets() && !book->sheet(sheet).print.area)
                    book->sheet(sheet).print.area = odsPrintArea(ranges);
            for (const auto& [sheet, block] : repeats.merged)
                if (sheet < book->NumSheets()) book->sheet(sheet).mergedCells.push_back(block);
            if (repeats.notes) book->partsNotWritten.emplace_back("cells' notes");
            if (repeats.links) book->partsNotWritten.emplace_back("links");
            addUnreadNames(*book, factory);
            loaded.fileType = kFileTypeOds;
        } else if (hasExtension(file, ".csv")) {
            // A file that is not UTF-8 is in the single-byte code page of the
            // programs that write such files; the window says so once.
            if (!isValidUtf8(data)) {
                data = windows1252ToUtf8(data);
                loaded.notice =
                    "The file is not in UTF-8: its text was read as Windows-1252 (Western "
                    "European), the code page such files come in.";
            }
            // The comma-separated reader stops at a quoted field that ends a
            // line with a carriage return; lines end with a line feed alone.
            std::string text;
            text.reserve(data.size() + 1);
            for (std::size_t i = 0; i < data.size(); ++i)
                if (!(data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n')) text.push_back(data[i]);
            // A file that ends inside a quoted field ends that field, as
            // spreadsheet programs read it (the reader would read on past its
            // end).
            if (endsInsideQuotes(text)) text.push_back('"');
            // Fields separated by semicolons, as files written where the
            // comma is the decimal point separate them, are read so.
            if (separatedBySemicolons(text)) {
                bool decimalCommas = false;
                text = semicolonsToCommas(text, decimalCommas);
                addNotice(loaded, decimalCommas
                                      ? "The file separates its fields with semicolons and writes "
                                        "numbers with a decimal comma: it was read so."
                                      : "The file separates its fields with semicolons: it was read so.");
            }
            Factory factory(*book, ss::formula_grammar_t::xlsx, false);
            orcus::orcus_csv filter(&factory);
            filter.read_stream(text);
            loaded.fileType = kFileTypeCsv;
        } else {
            throw std::runtime_error("the file is no workbook this program reads (.xlsx, .ods or .csv)");
        }
        if (recalculate) book->recalc();
        book->setChanged(false);
        loaded.book = std::move(book);
    } catch (const orcus::zip_error& e) {
        loaded.book.reset();
        loaded.charts.clear();
        loaded.fileType = 0;
        loaded.error = std::string("the file is damaged (") + e.what() + ")";
    } catch (const std::exception& e) {
        loaded.book.reset();
        loaded.charts.clear();
        loaded.fileType = 0;
        loaded.error = e.what();
    }
    return loaded;
}

}  // namespace

LoadedWorkbook readWorkbookFile(const std::filesystem::path& file) {
    removeSaveLeftovers(file);
    return readWorkbook(file, true);
}

LoadedWorkbook readWorkbookFileAsStored(const std::filesystem::path& file) {
    return readWorkbook(file, false);
}

}  // namespace zb::sheet
