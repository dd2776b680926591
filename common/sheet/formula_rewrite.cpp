// Reference rewrites; see formula_rewrite.h.
#include "common/sheet/formula_rewrite.h"

#include <algorithm>
#include <cctype>

namespace zb::sheet {
namespace {

std::string refText(const FormulaRef& ref) {
    std::string text = ref.hasSheet ? sheetPrefix(ref.sheet) : std::string();
    // A range of whole rows keeps its short form ("7:7", "$2:$5").
    if (ref.isRange && ref.first.col == 1 && ref.last.col == kSheetColumns && ref.first.absCol &&
        ref.last.absCol) {
        const auto rowText = [](const RefPart& p) { return (p.absRow ? "$" : "") + std::to_string(p.row); };
        return text + rowText(ref.first) + ":" + rowText(ref.last);
    }
    text += refPartText(ref.first);
    if (ref.isRange) text += ":" + refPartText(ref.last);
    return text;
}

int& along(RefPart& part, bool rows) {
    return rows ? part.row : part.col;
}
int across(const RefPart& part, bool rows) {
    return rows ? part.col : part.row;
}

}  // namespace

std::string rewriteReferences(std::string_view formula, const RefMapper& map) {
    const std::vector<Token> tokens = lexFormula(formula);
    std::string out;
    std::size_t copied = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.kind == Token::Kind::End) break;
        if (t.kind == Token::Kind::Function) {
            out.append(formula.substr(copied, t.begin - copied));
            out += upperCase(formula.substr(t.begin, t.end - t.begin));
            copied = t.end;
            continue;
        }
        if (t.kind != Token::Kind::Ref) continue;
        FormulaRef ref;
        ref.hasSheet = t.hasSheet;
        ref.sheet = t.text;
        ref.first = t.ref;
        std::size_t end = t.end;
        if (i + 2 < tokens.size() && tokens[i + 1].kind == Token::Kind::Colon &&
            tokens[i + 2].kind == Token::Kind::Ref && !tokens[i + 2].hasSheet) {
            ref.isRange = true;
            ref.last = tokens[i + 2].ref;
            end = tokens[i + 2].end;
            i += 2;
        }
        out.append(formula.substr(copied, t.begin - copied));
        const auto mapped = map(ref);
        out += mapped ? refText(*mapped) : "#REF!";
        copied = end;
    }
    out.append(formula.substr(copied));
    return out;
}

std::string canonicalFormula(std::string_view formula) {
    return rewriteReferences(formula, [](const FormulaRef& ref) { return std::optional<FormulaRef>(ref); });
}

std::optional<FormulaRef> shiftReference(const FormulaRef& ref, const CellShift& shift) {
    const int limit = shift.rows ? kSheetRows : kSheetColumns;
    const int band1 = shift.band1;
    const int band2 = shift.band2 == 0 ? (shift.rows ? kSheetColumns : kSheetRows) : shift.band2;
    FormulaRef out = ref;
    RefPart& a = out.first;
    RefPart& b = out.isRange ? out.last : out.first;
    // The reference moves only when all of it lies within the band.
    const int lo = std::min(across(a, shift.rows), across(b, shift.rows));
    const int hi = std::max(across(a, shift.rows), across(b, shift.rows));
    if (lo < band1 || hi > band2) return out;
    int& p = along(a, shift.rows);
    int& q = along(b, shift.rows);
    const bool swapped = p > q;
    int first = swapped ? q : p;
    int last = swapped ? p : q;
    if (shift.count >= 0) {
        if (first >= shift.at) first += shift.count;
        if (last >= shift.at) last += shift.count;
        if (first > limit) return std::nullopt;
        last = std::min(last, limit);
    } else {
        const int removed = -shift.count;
        const int gone1 = shift.at, gone2 = shift.at + removed - 1;
        if (first >= gone1 && last <= gone2) return std::nullopt;
        if (first > gone2)
            first -= removed;
        else if (first >= gone1)
            first = gone1;
        if (last > gone2)
            last -= removed;
        else if (last >= gone1)
            last = gone1 - 1;
    }
    p = swapped ? last : first;
    q = swapped ? first : last;
    return out;
}

std::optional<CellRange> shiftRange(const CellRange& range, const CellShift& shift) {
    FormulaRef ref;
    ref.first = {range.row1, range.col1, false, false};
    ref.isRange = true;
    ref.last = {range.row2, range.col2, false, false};
    const auto moved = shiftReference(ref, shift);
    if (!moved) return std::nullopt;
    return CellRange{moved->first.row, moved->first.col, moved->last.row, moved->last.col};
}

std::optional<FormulaRef> offsetReference(const FormulaRef& ref, int rows, int cols) {
    FormulaRef out = ref;
    auto move = [&](RefPart& part) {
        if (!part.absRow) part.row += rows;
        if (!part.absCol) part.col += cols;
        return insideSheet(part.row, part.col);
    };
    if (!move(out.first)) return std::nullopt;
    if (out.isRange && !move(out.last)) return std::nullopt;
    return out;
}

}  // namespace zb::sheet
