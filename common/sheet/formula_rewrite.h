// Rewriting the references of a formula text when cells move: rows or
// columns inserted or deleted, cells shifted, a formula copied elsewhere, a
// sheet renamed or deleted. Everything that is not a reference keeps its text
// as written; a reference whose cells are gone becomes "#REF!".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/sheet/cell_address.h"
#include "common/sheet/formula_lexer.h"

namespace zb::sheet {

// A reference as written in a formula: a cell, or a range of two corners.
struct FormulaRef {
    bool hasSheet = false;
    std::string sheet;
    RefPart first;
    bool isRange = false;
    RefPart last;
};

// Maps each reference; nothing means the reference is gone.
using RefMapper = std::function<std::optional<FormulaRef>(const FormulaRef&)>;

// The formula with every reference passed through `map`. Function names and
// references come out in upper case.
std::string rewriteReferences(std::string_view formula, const RefMapper& map);

// The formula as stored: references and function names in upper case.
std::string canonicalFormula(std::string_view formula);

// Cells of one sheet moving along one axis: rows (or columns) from `at` on
// move by `count`; a negative count first removes `-count` rows from `at`.
// Only cells whose other coordinate lies within band1..band2 move (the whole
// sheet for inserted or deleted rows and columns).
struct CellShift {
    bool rows = true;  // moving along rows (false: along columns)
    int at = 1;
    int count = 0;
    int band1 = 1;
    int band2 = 0;  // 0: the whole sheet
};

// The reference after the shift, for a reference that names the shifted
// sheet; nothing when its cells are gone.
std::optional<FormulaRef> shiftReference(const FormulaRef& ref, const CellShift& shift);
// The block after the shift (print areas and the like); nothing when gone.
std::optional<CellRange> shiftRange(const CellRange& range, const CellShift& shift);

// The reference of a formula copied by (rows, cols): relative parts move,
// fixed parts stay; nothing when it would leave the sheet.
std::optional<FormulaRef> offsetReference(const FormulaRef& ref, int rows, int cols);

}  // namespace zb::sheet
