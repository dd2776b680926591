// Cell and range addresses as liborcus asks them to be resolved, and their
// .ods form; see import_references.h.
#include "common/sheet/import_references.h"

#include "common/sheet/workbook_file.h"

namespace zb::sheet::reading {

// Turns addresses written in a file into positions counted from 0, as liborcus expects them, while
// the parser and lexer used here count from 1. An .ods address is first put in brackets, so that
// the formula converter reads it as a reference. resolve_range then tries the cheapest reading
// first: a single cell, a block to be cut at the sheet's edge, and last the tokens of the lexer.
// What none of them can read ends in an exception whose text is meant for the user.
std::string odsRangeToA1(std::string_view range) {
    return odsFormulaToA1("[" + std::string(range) + "]");
}

std::optional<CellRange> odsPrintArea(std::string_view ranges) {
    // Cuts at the first blank, which drops any further ranges; without a blank the whole text is
    // used.
    const std::vector<Token> t = lexFormula(odsRangeToA1(ranges.substr(0, ranges.find(' '))));
    // The four tokens are a reference, a colon, a reference and the end mark. Any other shape, or
    // a corner off the sheet, gives no print area.
    if (t.size() == 4 && t[0].kind == Token::Kind::Ref && t[1].kind == Token::Kind::Colon &&
        t[2].kind == Token::Kind::Ref && insideSheet(t[0].ref.row, t[0].ref.col) &&
        insideSheet(t[2].ref.row, t[2].ref.col))
        return CellRange{t[0].ref.row, t[0].ref.col, t[2].ref.row, t[2].ref.col}.normalised();
    return std::nullopt;
}

// Goes through resolve_range, so an address here follows the same rules; a block passes only if
// both its corners are the same cell.
ss::src_address_t ReferenceResolver::resolve_address(std::string_view address) {
    const ss::src_range_t range = resolve_range(address);
    if (range.first.row != range.last.row || range.first.column != range.last.column)
        throw orcus::invalid_arg_error("not a single cell: " + std::string(address));
    return range.first;
}

ss::src_range_t ReferenceResolver::resolve_range(std::string_view written) {
    // The converted text is held in a variable of its own because the view on the next line points
    // into it.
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
    // A plain address past the edge, such as "A16385" or "IW1", gets the message about the sheet's
    // limits; other texts are reported as damage. Rows are tested first, so an address past both
    // limits is reported for its row.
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
    // Nothing may follow the cell or the block, so "A1:B2:C3" is refused here.
    if (tokens[next].kind != Token::Kind::End)
        throw orcus::invalid_arg_error("the file is damaged: \"" + std::string(range) +
                                       "\" is no range of cells (two cell addresses joined by a colon, "
                                       "as \"A1:B2\")");
    // Both corners take the sheet of the first one; an address that names no sheet is put on sheet
    // 0.
    const ss::sheet_t sheet = first.hasSheet ? book_.sheetIndex(first.text) : 0;
    ss::src_range_t out;
    out.first = {sheet, first.ref.row - 1, first.ref.col - 1};
    out.last = {sheet, last.ref.row - 1, last.ref.col - 1};
    return out;
}

std::optional<ReferenceResolver::WrittenAddress> ReferenceResolver::writtenAddress(std::string_view text) {
    std::size_t letters = 0;
    while (letters < text.size() && std::isalpha(static_cast<unsigned char>(text[letters])))
        ++letters;
    const std::string_view digits = text.substr(letters);
    if (letters == 0 || letters > 3 || digits.empty() ||
        !std::all_of(digits.begin(), digits.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    WrittenAddress address;
    // Letters are digits in base 26 with A as 1: "IV" is 9 * 26 + 22 = 256.
    for (std::size_t i = 0; i < letters; ++i)
        address.column = address.column * 26 + (std::toupper(static_cast<unsigned char>(text[i])) - 'A' + 1);
    // Ten digits or more could overflow the conversion, so they stand for one row past the last,
    // which the callers treat as off the sheet.
    address.row = digits.size() > 9 ? kSheetRows + 1L : std::stol(std::string(digits));
    return address;
}

// Works on the text, since a corner may lie past the sheet: "Data!$A$1:$XFD$1048576" becomes
// "Data!A1:IV16384". The sheet's prefix is kept as written.
std::optional<std::string> ReferenceResolver::clampedToSheet(std::string_view range) {
    const std::size_t bang = range.rfind('!');
    const std::string_view prefix = bang == std::string_view::npos ? "" : range.substr(0, bang + 1);
    std::string block(bang == std::string_view::npos ? range : range.substr(bang + 1));
    block.erase(std::remove(block.begin(), block.end(), '$'), block.end());
    const std::size_t colon = block.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const auto first = writtenAddress(std::string_view(block).substr(0, colon));
    const auto last = writtenAddress(std::string_view(block).substr(colon + 1));
    // A row 0 is not moved onto the sheet; it is left for addressFault to report.
    if (!first || !last || first->column < 1 || last->column < 1 || first->row < 1 || last->row < 1)
        return std::nullopt;
    const auto past = [](const WrittenAddress& a) { return a.row > kSheetRows || a.column > kSheetColumns; };
    if (!past(*first) && !past(*last)) return std::nullopt;
    const auto onSheet = [](const WrittenAddress& a) {
        return FormatRCNr(static_cast<int>(std::min<long>(a.row, kSheetRows)),
                          static_cast<int>(std::min<long>(a.column, kSheetColumns)), false);
    };
    return std::string(prefix) + onSheet(*first) + ":" + onSheet(*last);
}

std::string ReferenceResolver::addressFault(std::string_view text) {
    // The sheet and the dollar signs are dropped for the test alone, so "Data!$B$0" is seen as row
    // 0; the message quotes the text in full.
    std::string plain(text.substr(text.rfind('!') == std::string_view::npos ? 0 : text.rfind('!') + 1));
    plain.erase(std::remove(plain.begin(), plain.end(), '$'), plain.end());
    const std::string quoted = "\"" + std::string(text) + "\"";
    if (const auto address = writtenAddress(plain); address && address->row == 0)
        return "the file is damaged: the cell address " + quoted +
               " names row 0, and rows are numbered from 1";
    return "the file is damaged: " + quoted +
           " is no cell address (a column's letters and a row's number, as \"B2\")";
}
}  // namespace zb::sheet::reading
