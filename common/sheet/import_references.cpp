// The .ods form of cell and range addresses; see import_references.h.
#include "common/sheet/import_references.h"

#include "common/sheet/workbook_file.h"

namespace zb::sheet::reading {

std::string odsRangeToA1(std::string_view range) {
    return odsFormulaToA1("[" + std::string(range) + "]");
}

std::optional<CellRange> odsPrintArea(std::string_view ranges) {
    const std::vector<Token> t = lexFormula(odsRangeToA1(ranges.substr(0, ranges.find(' '))));
    if (t.size() == 4 && t[0].kind == Token::Kind::Ref && t[1].kind == Token::Kind::Colon &&
        t[2].kind == Token::Kind::Ref && insideSheet(t[0].ref.row, t[0].ref.col) &&
        insideSheet(t[2].ref.row, t[2].ref.col))
        return CellRange{t[0].ref.row, t[0].ref.col, t[2].ref.row, t[2].ref.col}.normalised();
    return std::nullopt;
}

}  // namespace zb::sheet::reading
