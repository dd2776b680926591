// The formula evaluator: the value of a parsed formula over the cells of a
// workbook, reached through a small interface so that the evaluator knows no
// storage.
//
// Functions: SUM, AVERAGE, MIN, MAX, COUNT, COUNTA, ROUND, ABS, SQRT, INT,
// IF, AND, OR, NOT (names in any case). The rules are those of spreadsheet
// programs: a text in a referenced range is left out of SUM, AVERAGE, MIN,
// MAX and COUNT, while a text operand of arithmetic that does not read as a
// number gives #VALUE!; an empty cell counts as 0 (or "" beside a text);
// errors pass on; ROUND takes halves away from zero on the decimal value
// (ROUND(2.5,0) is 3, ROUND(-2.5,0) is -3, ROUND(2.675,2) is 2.68); a
// division by zero gives #DIV/0!, an unknown function or name #NAME?, a
// reference to a missing sheet #REF!. Nothing here throws.
#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/tools/logic/cell_address.h"
#include "app/tools/logic/cell_value.h"
#include "app/tools/logic/formula.h"

namespace zb::tools {

class FormulaContext {
public:
    virtual ~FormulaContext() = default;
    // The index of the sheet of that name (any case), or -1.
    virtual int sheetIndex(std::string_view name) const = 0;
    // The value of a cell (for a formula cell its last result).
    virtual Value cellValue(int sheet, int row, int col) const = 0;
    // Calls `visit` with the value of every cell of the range that holds one.
    virtual void visitRange(int sheet, const CellRange& range,
                            const std::function<void(const Value&)>& visit) const = 0;
    // The parsed formula of a defined name (upper case), or null.
    virtual const Expr* definedName(std::string_view name) const = 0;
};

// The value of `expr` for a cell of sheet `homeSheet`: never a range, never
// empty (a reference to an empty cell gives 0).
Value evaluateFormula(const Expr& expr, int homeSheet, const FormulaContext& context);

// Every block of cells `expr` reads, names followed, as (sheet, range).
// References to missing sheets are left out.
void collectReferences(const Expr& expr, int homeSheet, const FormulaContext& context,
                       std::vector<std::pair<int, CellRange>>& out);

}  // namespace zb::tools
