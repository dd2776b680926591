// Expressions evaluated in array context, place by place: SUMPRODUCT's
// arguments and array formulas; see formula_eval_parts.h.
#include <algorithm>

#include "common/sheet/formula_eval_parts.h"

namespace zb::sheet::evaluation {

namespace {

// The size of a block two others spread over: a single row or column takes
// the other's; of two longer ones the longer, its places past the shorter
// #N/A.
int spreadSize(int a, int b) {
    // Sizes 1 and 5 give 5, and so do 3 and 5; in the latter spreadAt answers #N/A for the places
    // 3 and 4 of the shorter block.
    return a == 1 ? b : b == 1 ? a : std::max(a, b);
}

// Sets the evaluator's array context for a scope, and puts it back.
class InArray {
public:
    // The previous value is kept, not assumed false, because arrayOf nests: leaving an inner scope
    // must not end the array context of the outer one.
    explicit InArray(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~InArray() { flag_ = before_; }
    InArray(const InArray&) = delete;
    InArray& operator=(const InArray&) = delete;

private:
    bool& flag_;
    bool before_;
};

}  // namespace

// A block of one row or column repeats along that direction. A 1 by 3 block asked for row 4,
// column 2 gives values[2], while column 3 is past its end. Values lie row by row.
Value Array::spreadAt(int row, int col) const {
    const int r = rows == 1 ? 0 : row, c = cols == 1 ? 0 : col;
    if (r >= rows || c >= cols) return Value::err(ErrorCode::NA);
    return values[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c)];
}

std::pair<int, int> Evaluator::usedExtent() {
    // Asked of the context once and kept, as several open-ended ranges may need it.
    if (!usedExtent_) usedExtent_ = context_.usedExtent();
    return *usedExtent_;
}

Array Evaluator::rangeArray(const Operand& o) {
    if (!o.isRange) return Array::single(o.value);
    CellRange r = o.range.normalised();
    // A range reaching the sheet's last row or column is cut to the used cells, so that whole
    // columns fit under the size limit. The outer max keeps at least one row or column: from row 5
    // with the last used row at 3, row 5 alone remains.
    if (inArray_ && (r.row2 >= kSheetRows || r.col2 >= kSheetColumns)) {
        const auto [lastRow, lastCol] = usedExtent();
        if (r.row2 >= kSheetRows) r.row2 = std::max(r.row1, std::min(r.row2, lastRow));
        if (r.col2 >= kSheetColumns) r.col2 = std::max(r.col1, std::min(r.col2, lastCol));
    }
    // Widened before multiplying, since rows times columns of a large range can overflow an int.
    if (static_cast<std::size_t>(r.rows()) * static_cast<std::size_t>(r.cols()) > kLargestArray)
        return Array::single(Value::err(ErrorCode::Value));
    // The sheet and first cell are kept with the values so that placeOperand can name the cell
    // behind each place.
    Array out{r.rows(), r.cols(), {}, o.sheet, r.row1, r.col1};
    out.values.resize(static_cast<std::size_t>(r.rows()) * static_cast<std::size_t>(r.cols()));
    context_.visitRange(o.sheet, r, [&](int row, int col, const Value& v) {
        // The offset is counted from the range's own corner: in B2:D4, three columns wide, C3
        // lands at 1*3+1 = 4. Cells that are not visited keep the default Value.
        out.values[static_cast<std::size_t>(row - r.row1) * static_cast<std::size_t>(r.cols()) +
                   static_cast<std::size_t>(col - r.col1)] = v;
    });
    return out;
}

// Gives one place as a value and, when the array was read from cells, also as a reference to its
// single cell. The bounds are tested again so that a place past the end stays a plain #N/A and
// names no cell outside the range.
Operand Evaluator::placeOperand(const Array& a, int row, int col) {
    Operand o = scalarOperand(a.spreadAt(row, col));
    const int r = a.rows == 1 ? 0 : row, c = a.cols == 1 ? 0 : col;
    if (a.fromRange() && r < a.rows && c < a.cols) {
        o.isRange = true;
        o.sheet = a.sheet;
        o.range = CellRange::single(a.row1 + r, a.col1 + c);
    }
    return o;
}

// Nodes are recognised by address. The bindings are searched from the newest, so an argument bound
// by callArray yields its current place and is not computed again as a whole array.
Array Evaluator::arrayOf(const Expr& e, int home) {
    const InArray inArray(inArray_);
    for (auto it = bound_.rbegin(); it != bound_.rend(); ++it)
        if (it->first == &e) return rangeArray(it->second);
    switch (e.kind) {
        case Expr::Kind::Negate: {
            Array a = arrayOf(e.args[0], home);
            // The negated values are no longer those of the cells they were read from, so the link
            // to the sheet is dropped.
            a.sheet = -1;
            for (Value& v : a.values) {
                if (v.isError()) continue;
                const auto n = number(v);
                v = n ? Value::num(-*n) : Value::err(ErrorCode::Value);
            }
            return a;
        }
        case Expr::Kind::Binary: {
            const Array left = arrayOf(e.args[0], home);
            const Array right = arrayOf(e.args[1], home);
            // A column of 3 and a row of 2 spread to 3 by 2, with the operator applied to each
            // pair.
            const int rows = spreadSize(left.rows, right.rows), cols = spreadSize(left.cols, right.cols);
            if (static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols) > kLargestArray)
                return Array::single(Value::err(ErrorCode::Value));
            Array out{rows, cols, {}};
            out.values.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c)
                    out.values.push_back(applyOperator(e.op, left.spreadAt(r, c), right.spreadAt(r, c)));
            return out;
        }
        case Expr::Kind::Name: {
            const auto definition = context_.definedName(e.text, home);
            if (!definition.expr) return Array::single(Value::err(ErrorCode::Name));
            // Bounds names defined through other names; one that leads back to itself ends in
            // #REF! instead of endless recursion. The definition is evaluated with its own home,
            // not the caller's.
            if (nameDepth_ >= kDeepestNames) return Array::single(Value::err(ErrorCode::Ref));
            ++nameDepth_;
            Array a = arrayOf(*definition.expr, definition.home);
            --nameDepth_;
            return a;
        }
        case Expr::Kind::Call:
            return callArray(e, home);
        default:
            return rangeArray(eval(e, home));
    }
}

// Runs a function once for each place of its spread arguments by binding those argument nodes to
// one place's operands before each call. Only arguments of kind 'v' are spread; the others stay
// unbound for the routine to handle.
Array Evaluator::callArray(const Expr& e, int home) {
    const Function* f = findFunction(e.text);
    const auto count = static_cast<int>(e.args.size());
    if (!f || count < f->info.leastArguments || count > f->info.mostArguments)
        return rangeArray(eval(e, home));  // the error of the call
    // The arguments at places of one value, each as an array.
    std::vector<std::pair<const Expr*, Array>> each;
    int rows = 1, cols = 1;
    bool several = false;
    for (std::size_t i = 0; i < e.args.size(); ++i) {
        if (argumentKind(f->takes, i) != 'v' || e.args[i].kind == Expr::Kind::Missing) continue;
        Array a = arrayOf(e.args[i], home);
        several = several || a.values.size() != 1;
        rows = spreadSize(rows, a.rows);
        cols = spreadSize(cols, a.cols);
        each.emplace_back(&e.args[i], std::move(a));
    }
    // Bindings of enclosing calls lie below this mark and must survive, so the list is cut back to
    // it after each run.
    const std::size_t mark = bound_.size();
    // With single values one run is enough, and its result may itself be a range, which rangeArray
    // then reads in full.
    if (!several) {
        for (const auto& [arg, a] : each)
            bound_.emplace_back(arg, placeOperand(a, 0, 0));
        const Operand result = (this->*(f->routine))(e, home);
        bound_.resize(mark);
        return rangeArray(result);
    }
    // COUNTIF of several criteria counts them in one walk of its range.
    if (f->routine == &Evaluator::fnCountif && each.size() == 1) {
        const Operand range = eval(e.args[0], home);
        if (!range.isRange) return Array::single(Value::err(ErrorCode::Value));
        return countIfEach(range, each.front().second);
    }
    if (static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols) > kLargestArray)
        return Array::single(Value::err(ErrorCode::Value));
    Array out{rows, cols, {}};
    out.values.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // For arguments of 3 by 1 and 1 by 2 the routine runs six times; at row 2, column 1 it
            // sees the first one's row 2 and the second one's column 1.
            for (const auto& [arg, a] : each)
                bound_.emplace_back(arg, placeOperand(a, r, c));
            out.values.push_back(scalar((this->*(f->routine))(e, home)));
            bound_.resize(mark);
        }
    return out;
}

// An empty result means there is no array to compute here: outside array context, for plain
// operands such as ranges and names, and for an argument already bound to one place, which must
// not be spread again.
std::optional<Array> Evaluator::computedArray(const Expr& arg, int home) {
    if (!inArray_) return std::nullopt;
    if (arg.kind != Expr::Kind::Binary && arg.kind != Expr::Kind::Negate && arg.kind != Expr::Kind::Call)
        return std::nullopt;
    for (const auto& [expr, operand] : bound_)
        if (expr == &arg) return std::nullopt;
    return arrayOf(arg, home);
}

// Excludes a single cell read from a range, because reducing it to a scalar would lose its
// reference.
std::optional<Operand> Evaluator::directOperand(const Array& a) {
    if (a.values.size() != 1 || a.fromRange()) return std::nullopt;
    return scalarOperand(a.values.front());
}

}  // namespace zb::sheet::evaluation
