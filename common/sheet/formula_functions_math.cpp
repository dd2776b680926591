// The routines of the Math functions; their entries are in the table of
// formula_functions.cpp.

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <random>

#include "common/sheet/cell_format.h"
#include "common/sheet/cell_text.h"
#include "common/sheet/formula_eval_parts.h"

namespace zb::sheet::evaluation {

Operand Evaluator::fnSum(const Expr& e, int home) {
    // The sum of a part of one column, when the context keeps it.
    if (e.args.size() == 1 && e.args[0].kind != Expr::Kind::Missing) {
        const Operand o = eval(e.args[0], home);
        const CellRange r = o.range.normalised();
        if (o.isRange && r.col1 == r.col2)
            if (auto sum = context_.columnSum(o.sheet, r.col1, r.row1, r.row2)) return scalarOperand(*sum);
    }
    return aggregate(e, home, [](const std::vector<double>& x) {
        double sum = 0;
        for (double v : x)
            sum += v;
        return finite(sum);
    });
}

Operand Evaluator::fnProduct(const Expr& e, int home) {
    return aggregate(e, home, [](const std::vector<double>& x) {
        if (x.empty()) return Value::num(0);
        double product = 1;
        for (double v : x)
            product *= v;
        return finite(product);
    });
}

Operand Evaluator::fnSumsq(const Expr& e, int home) {
    return aggregate(e, home, [](const std::vector<double>& x) {
        double sum = 0;
        for (double v : x)
            sum += v * v;
        return finite(sum);
    });
}

Operand Evaluator::fnSumif(const Expr& e, int home) {
    return conditional(e, home, false);
}

Operand Evaluator::fnSumproduct(const Expr& e, int home) {
    // Arguments with an operator or a function ((A1:A6>2)*B1:B6,
    // 1/COUNTIF(B1:B6,B1:B6)) are evaluated as arrays, place by place.
    const bool plain = std::all_of(e.args.begin(), e.args.end(), [](const Expr& arg) {
        return arg.kind != Expr::Kind::Binary && arg.kind != Expr::Kind::Negate &&
               arg.kind != Expr::Kind::Call;
    });
    if (!plain) {
        std::vector<Array> arrays;
        for (const Expr& arg : e.args) {
            arrays.push_back(arrayOf(arg, home));
            const Array& a = arrays.back();
            if (a.rows != arrays[0].rows || a.cols != arrays[0].cols) return errorOperand(ErrorCode::Value);
        }
        // Summed with the error of each addition carried (Neumaier), so that
        // 1/3 + 1/2 + 1/3 + 1/2 + 1/3 counts 2 distinct values, not 1.9999999999999998.
        double sum = 0, carried = 0;
        for (std::size_t i = 0; i < arrays[0].values.size(); ++i) {
            double product = 1;
            for (const Array& a : arrays) {
                const Value& v = a.values[i];
                if (v.isError()) return scalarOperand(v);
                product *= v.isNumber() ? v.number : 0;
            }
            const double next = sum + product;
            carried += std::fabs(sum) >= std::fabs(product) ? (sum - next) + product : (product - next) + sum;
            sum = next;
        }
        return scalarOperand(finite(sum + carried));
    }
    // Ranges of one shape, multiplied cell by cell; what is no number
    // counts as 0. Only the first range's filled cells are walked.
    std::vector<Operand> arrays;
    for (const Expr& arg : e.args) {
        Operand o = eval(arg, home);
        if (!o.isRange) {
            if (o.value.isError()) return o;
            o.range = CellRange::single(1, 1);
            o.sheet = -1;
        }
        arrays.push_back(o);
    }
    const CellRange& first = arrays[0].range;
    for (const Operand& o : arrays)
        if (o.range.rows() != first.rows() || o.range.cols() != first.cols())
            return errorOperand(ErrorCode::Value);
    auto valueAt = [&](const Operand& o, int rowOffset, int colOffset) {
        if (o.sheet < 0) return o.value;
        return context_.cellValue(o.sheet, o.range.row1 + rowOffset, o.range.col1 + colOffset);
    };
    double sum = 0;
    std::optional<Value> error;
    auto addAt = [&](int rowOffset, int colOffset) {
        double product = 1;
        for (const Operand& o : arrays) {
            const Value v = valueAt(o, rowOffset, colOffset);
            if (v.isError()) {
                if (!error) error = v;
                return;
            }
            product *= v.isNumber() ? v.number : 0;
        }
        sum += product;
    };
    if (arrays[0].sheet < 0)
        addAt(0, 0);
    else
        context_.visitRange(arrays[0].sheet, first, [&](int row, int col, const Value&) {
            addAt(row - first.row1, col - first.col1);
        });
    if (error) return scalarOperand(*error);
    return scalarOperand(finite(sum));
}

Operand Evaluator::fnAbs(const Expr& e, int home) {
    return math1(e, home, [](double x) { return Value::num(std::fabs(x)); });
}

Operand Evaluator::fnInt(const Expr& e, int home) {
    return math1(e, home, [](double x) { return finite(std::floor(x)); });
}

Operand Evaluator::fnSqrt(const Expr& e, int home) {
    return math1(e, home,
                 [](double x) { return x < 0 ? Value::err(ErrorCode::Num) : Value::num(std::sqrt(x)); });
}

Operand Evaluator::fnExp(const Expr& e, int home) {
    return math1(e, home, [](double x) { return finite(std::exp(x)); });
}

Operand Evaluator::fnLn(const Expr& e, int home) {
    return math1(e, home,
                 [](double x) { return x <= 0 ? Value::err(ErrorCode::Num) : Value::num(std::log(x)); });
}

Operand Evaluator::fnLog10(const Expr& e, int home) {
    return math1(e, home,
                 [](double x) { return x <= 0 ? Value::err(ErrorCode::Num) : Value::num(std::log10(x)); });
}

Operand Evaluator::fnSign(const Expr& e, int home) {
    return math1(e, home, [](double x) { return Value::num(x > 0 ? 1 : x < 0 ? -1 : 0); });
}

Operand Evaluator::fnLog(const Expr& e, int home) {
    return math2(e, home, 10, [](double x, double base) {
        if (x <= 0 || base <= 0) return Value::err(ErrorCode::Num);
        if (base == 1) return Value::err(ErrorCode::Div0);
        return finite(std::log(x) / std::log(base));
    });
}

Operand Evaluator::fnPower(const Expr& e, int home) {
    return math2(e, home, 0, [](double x, double y) { return power(x, y); });
}

Operand Evaluator::fnMod(const Expr& e, int home) {
    return math2(e, home, 0, [](double n, double d) {
        if (d == 0) return Value::err(ErrorCode::Div0);
        // The remainder takes the divisor's sign: MOD(-3,2) is 1. A number
        // that is a multiple of the divisor but for noise leaves 0, and
        // noise never gives a remainder of the other sign.
        const double quotient = n / d;
        if (nearWhole(quotient)) return Value::num(0);
        const double remainder = n - d * std::floor(quotient);
        return finite(remainder != 0 && (remainder < 0) != (d < 0) ? 0 : remainder);
    });
}

Operand Evaluator::fnRound(const Expr& e, int home) {
    return math2(e, home, 0, [](double x, double digits) {
        if (std::fabs(digits) > 400) return Value::err(ErrorCode::Num);
        return finite(roundHalfAway(x, static_cast<int>(std::trunc(digits))));
    });
}

Operand Evaluator::fnRoundup(const Expr& e, int home) {
    return roundTowards(e, home, true);
}

Operand Evaluator::fnRounddown(const Expr& e, int home) {
    return roundTowards(e, home, false);
}

Operand Evaluator::fnTrunc(const Expr& e, int home) {
    return roundTowards(e, home, false);
}

Operand Evaluator::fnCeiling(const Expr& e, int home) {
    return math2(e, home, 1, [](double x, double step) {
        if (step == 0) return Value::num(0);
        if (x > 0 && step < 0) return Value::err(ErrorCode::Num);
        return finite(roundToMultiple(x, step, true));
    });
}

Operand Evaluator::fnFloor(const Expr& e, int home) {
    return math2(e, home, 1, [](double x, double step) {
        if (step == 0) return Value::err(ErrorCode::Div0);
        if (x > 0 && step < 0) return Value::err(ErrorCode::Num);
        return finite(roundToMultiple(x, step, false));
    });
}

Operand Evaluator::fnPi(const Expr&, int) {
    return scalarOperand(Value::num(std::numbers::pi));
}

Operand Evaluator::fnRand(const Expr&, int) {
    std::random_device seed;
    std::mt19937_64 engine(seed());
    return scalarOperand(Value::num(std::uniform_real_distribution<double>(0, 1)(engine)));
}

Operand Evaluator::roundTowards(const Expr& e, int home, bool awayFromZero) {
    return math2(e, home, 0, [&](double x, double digits) {
        if (std::fabs(digits) > 308) return Value::err(ErrorCode::Num);
        digits = std::trunc(digits);
        const auto cut = [&](double v) { return awayFromZero ? std::ceil(v) : std::floor(v); };
        double magnitude = 0;
        if (digits >= 0) {
            const double scale = std::pow(10.0, digits);
            magnitude = cut(cleanQuotient(std::fabs(x) * scale)) / scale;
        } else {
            const double step = std::pow(10.0, -digits);
            magnitude = cut(cleanQuotient(std::fabs(x) / step)) * step;
        }
        return finite(x < 0 ? -magnitude : magnitude);
    });
}

}  // namespace zb::sheet::evaluation
