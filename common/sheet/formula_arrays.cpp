// Arguments evaluated as arrays, place by place, for the functions that take
// arrays (SUMPRODUCT); see formula_eval_parts.h.
#include <algorithm>

#include "common/sheet/formula_eval_parts.h"

namespace zb::sheet::evaluation {

Value Array::spreadAt(int row, int col) const {
    const int r = rows == 1 ? 0 : row, c = cols == 1 ? 0 : col;
    if (r >= rows || c >= cols) return Value::err(ErrorCode::NA);
    return values[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c)];
}

Array Evaluator::rangeArray(const Operand& o) const {
    if (!o.isRange) return Array::single(o.value);
    const CellRange r = o.range.normalised();
    if (static_cast<std::size_t>(r.rows()) * static_cast<std::size_t>(r.cols()) > kLargestArray)
        return Array::single(Value::err(ErrorCode::Value));
    Array out{r.rows(), r.cols(), {}};
    out.values.resize(static_cast<std::size_t>(r.rows()) * static_cast<std::size_t>(r.cols()));
    context_.visitRange(o.sheet, r, [&](int row, int col, const Value& v) {
        out.values[static_cast<std::size_t>(row - r.row1) * static_cast<std::size_t>(r.cols()) +
                   static_cast<std::size_t>(col - r.col1)] = v;
    });
    return out;
}

Array Evaluator::arrayOf(const Expr& e, int home) {
    switch (e.kind) {
        case Expr::Kind::Negate: {
            Array a = arrayOf(e.args[0], home);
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
            // A single row or column spreads over the other's; past the
            // smaller of two blocks the places are #N/A.
            const int rows = left.rows == 1    ? right.rows
                             : right.rows == 1 ? left.rows
                                               : std::max(left.rows, right.rows);
            const int cols = left.cols == 1    ? right.cols
                             : right.cols == 1 ? left.cols
                                               : std::max(left.cols, right.cols);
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

Array Evaluator::callArray(const Expr& e, int home) {
    const bool countIf = e.text == "COUNTIF", sumIf = e.text == "SUMIF", averageIf = e.text == "AVERAGEIF";
    if ((countIf || sumIf || averageIf) && e.args.size() >= 2 && findFunction(e.text)) {
        const Array criteria = arrayOf(e.args[1], home);
        if (criteria.values.size() > 1) {
            const Operand range = eval(e.args[0], home);
            if (!range.isRange) return Array::single(Value::err(ErrorCode::Value));
            if (e.args.size() > (countIf ? 2u : 3u)) return Array::single(Value::err(ErrorCode::Value));
            Array out{criteria.rows, criteria.cols, {}};
            out.values.reserve(criteria.values.size());
            for (const Value& criterion : criteria.values)
                out.values.push_back(countIf ? scalar(this->countIf(range, criterion))
                                             : scalar(conditional(e, home, averageIf, criterion)));
            return out;
        }
    }
    return rangeArray(eval(e, home));
}

}  // namespace zb::sheet::evaluation
