// Cell and range addresses of a workbook file, as liborcus asks them to be
// resolved, and the .ods form of them.
#pragma once

#include <algorithm>
#include <cctype>
#include <optional>
#include <orcus/exception.hpp>
#include <orcus/spreadsheet/import_interface.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/sheet/formula_lexer.h"
#include "common/sheet/import_limits.h"
#include "common/sheet/workbook.h"

namespace zb::sheet::reading {

namespace iface = orcus::spreadsheet::iface;
namespace ss = orcus::spreadsheet;

// A cell or range address of an .ods file ("$Data.$A$1:.$B$4") in the A1
// form ("Data!$A$1:$B$4").
std::string odsRangeToA1(std::string_view range);

// The print area of an .ods sheet's print ranges ("Data.A1:Data.B4", more
// than one separated by blanks): the first, the one a sheet prints here.
std::optional<CellRange> odsPrintArea(std::string_view ranges);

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
            throw orcus::invalid_arg_error(addressFault(range));
        }
        const Token& first = tokens[0];
        Token last = first;
        std::size_t next = 1;
        if (tokens.size() > 3 && tokens[1].kind == Token::Kind::Colon && tokens[2].kind == Token::Kind::Ref) {
            last = tokens[2];
            next = 3;
        }
        if (tokens[next].kind != Token::Kind::End)
            throw orcus::invalid_arg_error("the file is damaged: \"" + std::string(range) +
                                           "\" is no range of cells (two cell addresses joined by a colon, "
                                           "as \"A1:B2\")");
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
            address.column =
                address.column * 26 + (std::toupper(static_cast<unsigned char>(text[i])) - 'A' + 1);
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

    // What is wrong with a text given as a cell's address, in words for the
    // user: a row 0 ("B0"), or no address at all.
    static std::string addressFault(std::string_view text) {
        std::string plain(text.substr(text.rfind('!') == std::string_view::npos ? 0 : text.rfind('!') + 1));
        plain.erase(std::remove(plain.begin(), plain.end(), '$'), plain.end());
        const std::string quoted = "\"" + std::string(text) + "\"";
        if (const auto address = writtenAddress(plain); address && address->row == 0)
            return "the file is damaged: the cell address " + quoted +
                   " names row 0, and rows are numbered from 1";
        return "the file is damaged: " + quoted +
               " is no cell address (a column's letters and a row's number, as \"B2\")";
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

}  // namespace zb::sheet::reading
