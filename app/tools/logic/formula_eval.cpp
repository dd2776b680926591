// The formula evaluator; see formula_eval.h.
#include "app/tools/logic/formula_eval.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "common/format/number_format.h"

namespace zb::tools {
namespace {

// Names may refer to names; a chain this long is taken for a loop.
constexpr int kDeepestNames = 16;

// What an expression yields before its use is known. A reference keeps its sheet and range so that
// functions can walk the cells; value is what scalar() hands out and is filled only for plain
// values and one-cell references. scalarOperand() builds this struct by position, so the order of
// the members matters.
struct Operand {
    Value value;
    bool isRange = false;
    int sheet = 0;
    CellRange range;
};

Operand scalarOperand(Value v) {
    return {std::move(v), false, 0, {}};
}

// Every arithmetic result that may overflow or be undefined passes through here, so infinities and
// NaN become #NUM!: 1E200*1E200 overflows a double and gives #NUM!.
Value finite(double v) {
    return std::isfinite(v) ? Value::num(v) : Value::err(ErrorCode::Num);
}

// A text that reads as a number, as a spreadsheet reads typed numbers.
std::optional<double> textNumber(const std::string& text) {
    return fmt::readShownNumber(text);
}

// Walks the expression tree recursively. eval() returns operands, so a range survives until a
// function visits its cells or scalar() reduces it to one value. Errors are ordinary values handed
// upward, which is why each step tests for them before calculating.
class Evaluator {
public:
    Evaluator(const FormulaContext& context) : context_(context) {}

    // The parameter home is the sheet that references without a sheet name fall on. It is handed
    // down unchanged through operators and function arguments; only name() replaces it.
    Operand eval(const Expr& e, int home) {
        switch (e.kind) {
            case Expr::Kind::Number:
                return scalarOperand(Value::num(e.number));
            case Expr::Kind::Text:
                return scalarOperand(Value::str(e.text));
            case Expr::Kind::Logical:
                return scalarOperand(Value::logical(e.number != 0));
            case Expr::Kind::Error:
                return scalarOperand(Value::err(e.error));
            case Expr::Kind::Missing:
                // An omitted argument becomes an empty value. COUNTA and IF look at the expression
                // kind instead, because after this step it can't be told from other empty values.
                return scalarOperand(Value{});
            case Expr::Kind::Cell:
            case Expr::Kind::Range:
                return reference(e, home);
            case Expr::Kind::Name:
                return name(e);
            case Expr::Kind::Negate: {
                // The error test must come before number(), which returns nothing for errors and
                // bad texts alike; without it every error would turn into #VALUE!.
                const Value v = scalar(eval(e.args[0], home));
                if (v.isError()) return scalarOperand(v);
                const auto n = number(v);
                if (!n) return scalarOperand(Value::err(ErrorCode::Value));
                return scalarOperand(Value::num(-*n));
            }
            case Expr::Kind::Binary:
                return scalarOperand(binary(e, home));
            case Expr::Kind::Call:
                return call(e, home);
        }
        return scalarOperand(Value::err(ErrorCode::Value));
    }

    // The value an operand stands for where one value is wanted: a range of
    // one cell gives that cell, a larger range #VALUE!.
    Value scalar(const Operand& o) const {
        // Relies on reference() having loaded the cell's value for a one-cell range. A1:A1
        // therefore works in arithmetic as A1 does, while A1:A2 gives #VALUE!.
        if (!o.isRange) return o.value;
        if (o.range.row1 == o.range.row2 && o.range.col1 == o.range.col2) return o.value;
        return Value::err(ErrorCode::Value);
    }

private:
    Operand reference(const Expr& e, int home) {
        const int sheet = e.hasSheet ? context_.sheetIndex(e.sheet) : home;
        if (sheet < 0) return scalarOperand(Value::err(ErrorCode::Ref));
        Operand o;
        // A single cell is marked as a range too, so the aggregates apply the rules for cells to
        // it: a text in A1 is left out of SUM(A1), whereas SUM("abc") gives #VALUE!.
        o.isRange = true;
        o.sheet = sheet;
        if (e.kind == Expr::Kind::Cell) {
            o.range = CellRange::single(e.first.row, e.first.col);
            o.value = context_.cellValue(sheet, e.first.row, e.first.col);
        } else {
            // The corners may come in any order, so they are normalised before the one-cell test.
            // For a larger range value stays unset, and its cells are read only through
            // visitRange.
            o.range = CellRange{e.first.row, e.first.col, e.last.row, e.last.col}.normalised();
            if (o.range.row1 == o.range.row2 && o.range.col1 == o.range.col2)
                o.value = context_.cellValue(sheet, o.range.row1, o.range.col1);
        }
        return o;
    }

    // The definition is evaluated afresh at each use, and its result may be a range, so SUM over a
    // name works like SUM over the cells it names.
    Operand name(const Expr& e) {
        const Expr* definition = context_.definedName(e.text);
        if (!definition) return scalarOperand(Value::err(ErrorCode::Name));
        // The depth counts names being evaluated inside one another, not names used in total.
        // Sixteen nested names pass and the seventeenth gives #REF!, which also ends a name that
        // refers to itself.
        if (nameDepth_ >= kDeepestNames) return scalarOperand(Value::err(ErrorCode::Ref));
        ++nameDepth_;
        // References without a sheet inside a definition are read on sheet 0, not on the sheet of
        // the formula using the name. The depth is lowered again afterwards so that names standing
        // side by side, as in X+Y, don't add up.
        Operand o = eval(*definition, 0);
        --nameDepth_;
        return o;
    }

    // A value as a number for arithmetic: empty 0, logical 1 or 0, a text
    // only when it reads as a number.
    static std::optional<double> number(const Value& v) {
        switch (v.kind) {
            case Value::Kind::Empty:
                return 0.0;
            case Value::Kind::Number:
            case Value::Kind::Logical:
                return v.number;
            case Value::Kind::Text:
                return textNumber(v.text);
            case Value::Kind::Error:
                return std::nullopt;
        }
        return std::nullopt;
    }

    // Orders values as spreadsheets do: numbers < texts < logicals; texts
    // without regard to case; an empty cell is 0, "" or FALSE beside the
    // other operand. Returns -1, 0 or 1.
    static int compare(Value a, Value b) {
        // Works on the copies taken by value. After the first call a is no longer empty, so when
        // both were empty a becomes 0 and b then follows it as 0, and the two compare equal.
        auto fill = [](Value& empty, const Value& other) {
            if (!empty.isEmpty()) return;
            if (other.isText())
                empty = Value::str("");
            else if (other.isLogical())
                empty = Value::logical(false);
            else
                empty = Value::num(0);
        };
        fill(a, b);
        fill(b, a);
        // Errors must be sorted out by the caller and empties filled before this, since everything
        // that is neither number nor text ranks as a logical. Different kinds are never converted:
        // "12"=12 is FALSE because text ranks above number.
        auto rank = [](const Value& v) { return v.isNumber() ? 0 : v.isText() ? 1 : 2; };
        if (rank(a) != rank(b)) return rank(a) < rank(b) ? -1 : 1;
        if (a.isText()) {
            const std::string x = upperCase(a.text), y = upperCase(b.text);
            return x < y ? -1 : x > y ? 1 : 0;
        }
        return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    }

    // Both sides are evaluated before either is tested, and when both are errors the left one is
    // returned. Joining and comparing come before the conversion to numbers, because there texts
    // are valid operands; in arithmetic "12"+3 gives 15 and "abc"+3 gives #VALUE!.
    Value binary(const Expr& e, int home) {
        const Value left = scalar(eval(e.args[0], home));
        const Value right = scalar(eval(e.args[1], home));
        if (left.isError()) return left;
        if (right.isError()) return right;
        switch (e.op) {
            case Expr::Op::Concat:
                return Value::str(plainText(left) + plainText(right));
            case Expr::Op::Equal:
                return Value::logical(compare(left, right) == 0);
            case Expr::Op::NotEqual:
                return Value::logical(compare(left, right) != 0);
            case Expr::Op::Less:
                return Value::logical(compare(left, right) < 0);
            case Expr::Op::Greater:
                return Value::logical(compare(left, right) > 0);
            case Expr::Op::LessEqual:
                return Value::logical(compare(left, right) <= 0);
            case Expr::Op::GreaterEqual:
                return Value::logical(compare(left, right) >= 0);
            default:
                break;
        }
        const auto a = number(left), b = number(right);
        if (!a || !b) return Value::err(ErrorCode::Value);
        switch (e.op) {
            case Expr::Op::Add:
                return finite(*a + *b);
            case Expr::Op::Subtract:
                return finite(*a - *b);
            case Expr::Op::Multiply:
                return finite(*a * *b);
            case Expr::Op::Divide:
                if (*b == 0) return Value::err(ErrorCode::Div0);
                return finite(*a / *b);
            case Expr::Op::Power:
                // A zero base is settled before std::pow, which would return 1 for 0^0. Here 0^-1
                // gives #DIV/0! and 0^0 gives #NUM!; a negative base with a fractional exponent
                // yields NaN and becomes #NUM! in finite().
                if (*a == 0 && *b < 0) return Value::err(ErrorCode::Div0);
                if (*a == 0 && *b == 0) return Value::err(ErrorCode::Num);
                return finite(std::pow(*a, *b));
            default:
                return Value::err(ErrorCode::Value);
        }
    }

    // The values of a function's arguments as aggregates read them: cells of
    // ranges and references as `inRange`, other arguments as `direct`.
    // Stops at the first error, which it returns.
    template <class InRange, class Direct>
    std::optional<Value> eachArgument(const Expr& e, int home, InRange inRange, Direct direct) {
        std::optional<Value> error;
        for (const Expr& arg : e.args) {
            const Operand o = eval(arg, home);
            if (o.isRange) {
                // The visitor can't stop visitRange, so once an error is found the remaining cells
                // are passed over and the first error is the one kept.
                context_.visitRange(o.sheet, o.range, [&](const Value& v) {
                    if (error) return;
                    if (v.isError())
                        error = v;
                    else
                        inRange(v);
                });
            } else if (o.value.isError()) {
                error = o.value;
            } else {
                direct(o.value);
            }
            if (error) return error;
        }
        return std::nullopt;
    }

    // SUM, AVERAGE, MIN, MAX and COUNT share this walk: numbers of ranges,
    // and direct arguments that read as numbers.
    struct Numbers {
        double sum = 0;
        double count = 0;
        double min = 0;
        double max = 0;
        bool badDirect = false;
        void add(double v) {
            // The first number seeds both limits; starting from the initial 0 would make MIN(5,7)
            // give 0. With count still 0, min and max mean nothing, and the callers test for that.
            if (count == 0) min = max = v;
            min = std::min(min, v);
            max = std::max(max, v);
            sum += v;
            ++count;
        }
    };

    std::optional<Value> numbers(const Expr& e, int home, Numbers& n, bool countOnly) {
        return eachArgument(
            e, home,
            [&](const Value& v) {
                if (v.isNumber()) n.add(v.number);
            },
            [&](const Value& v) {
                // A direct text is read as a number where possible, so SUM("3",4) is 7. A bad one
                // is only noted and the walk goes on, so an error in a later argument takes
                // precedence: SUM("x",1/0) gives #DIV/0!.
                if (v.isText()) {
                    if (const auto x = textNumber(v.text))
                        n.add(*x);
                    else
                        n.badDirect = !countOnly;
                } else {
                    n.add(v.number);  // numbers, logicals, a missing argument (0)
                }
            });
    }

    Operand call(const Expr& e, int home) {
        // Names are compared exactly with upper-case spellings, so the text must already be upper
        // case here. Each function checks its argument count before touching e.args, and a wrong
        // count gives #VALUE!.
        const std::string& f = e.text;
        const std::size_t argc = e.args.size();
        auto bad = [] { return scalarOperand(Value::err(ErrorCode::Value)); };
        if (f == "SUM" || f == "AVERAGE" || f == "MIN" || f == "MAX" || f == "COUNT") {
            if (argc == 0) return bad();
            Numbers n;
            const bool counting = f == "COUNT";
            if (counting) {
                // COUNT counts and never fails on an error or a text.
                for (const Expr& arg : e.args) {
                    // The shared walk would stop at an error, so COUNT has its own loop.
                    const Operand o = eval(arg, home);
                    if (o.isRange) {
                        context_.visitRange(o.sheet, o.range, [&](const Value& v) {
                            if (v.isNumber()) n.add(v.number);
                        });
                    } else if (o.value.isNumber() || o.value.isLogical() ||
                               (o.value.isText() && textNumber(o.value.text))) {
                        // Only the count is read afterwards, so the value added doesn't matter.
                        // COUNT(TRUE,"7","x") gives 2.
                        n.add(0);
                    }
                }
                return scalarOperand(Value::num(n.count));
            }
            if (const auto error = numbers(e, home, n, false)) return scalarOperand(*error);
            if (n.badDirect) return bad();
            if (f == "SUM") return scalarOperand(finite(n.sum));
            // With no numbers found, AVERAGE gives #DIV/0! while MIN and MAX give 0.
            if (f == "AVERAGE")
                return scalarOperand(n.count == 0 ? Value::err(ErrorCode::Div0) : finite(n.sum / n.count));
            if (f == "MIN") return scalarOperand(Value::num(n.count == 0 ? 0 : n.min));
            return scalarOperand(Value::num(n.count == 0 ? 0 : n.max));
        }
        if (f == "COUNTA") {
            if (argc == 0) return bad();
            double count = 0;
            for (const Expr& arg : e.args) {
                // Omitted arguments are skipped, but errors and empty texts given directly do
                // count, since the value itself is not looked at.
                if (arg.kind == Expr::Kind::Missing) continue;
                const Operand o = eval(arg, home);
                if (o.isRange)
                    context_.visitRange(o.sheet, o.range, [&](const Value&) { ++count; });
                else
                    ++count;
            }
            return scalarOperand(Value::num(count));
        }
        if (f == "AND" || f == "OR") {
            if (argc == 0) return bad();
            const bool isAnd = f == "AND";
            // Starts at the neutral value, TRUE for AND and FALSE for OR. Since that alone would
            // look like an answer, any records whether a value was taken at all.
            bool result = isAnd;
            bool any = false;
            bool badText = false;
            auto take = [&](double v) {
                any = true;
                result = isAnd ? (result && v != 0) : (result || v != 0);
            };
            // All arguments are walked even when the outcome is already settled, so OR(TRUE,1/0)
            // gives #DIV/0! and not TRUE.
            const auto error = eachArgument(
                e, home,
                [&](const Value& v) {
                    if (v.isNumber() || v.isLogical()) take(v.number);
                },
                [&](const Value& v) {
                    if (v.isText())
                        badText = true;
                    else
                        take(v.number);
                });
            if (error) return scalarOperand(*error);
            // Texts in ranges are ignored, but a direct text, or arguments without a single number
            // or logical, give #VALUE!.
            if (badText || !any) return bad();
            return scalarOperand(Value::logical(result));
        }
        if (f == "IF") {
            if (argc < 2 || argc > 3) return bad();
            const Value condition = scalar(eval(e.args[0], home));
            if (condition.isError()) return scalarOperand(condition);
            if (condition.isText()) return bad();
            const bool chosen = condition.number != 0;
            if (!chosen && argc == 2) return scalarOperand(Value::logical(false));
            // Only the chosen branch is evaluated, so an error in the other doesn't show:
            // IF(TRUE,1,1/0) is 1. The operand is returned unreduced, which lets
            // SUM(IF(TRUE,A1:A3)) receive the whole range.
            const Expr& branch = e.args[chosen ? 1 : 2];
            if (branch.kind == Expr::Kind::Missing) return scalarOperand(Value::num(0));
            return eval(branch, home);
        }
        // The functions of one or two numbers.
        auto argument = [&](std::size_t i) -> std::pair<std::optional<double>, Value> {
            // Yields the number, or no number together with the error value the caller has to
            // return.
            const Value v = scalar(eval(e.args[i], home));
            if (v.isError()) return {std::nullopt, v};
            const auto n = number(v);
            if (!n) return {std::nullopt, Value::err(ErrorCode::Value)};
            return {n, v};
        };
        if (f == "ABS" || f == "SQRT" || f == "INT" || f == "NOT") {
            if (argc != 1) return bad();
            const auto [x, v] = argument(0);
            if (!x) return scalarOperand(v);
            if (f == "ABS") return scalarOperand(Value::num(std::fabs(*x)));
            if (f == "INT") return scalarOperand(finite(std::floor(*x)));
            if (f == "NOT") return scalarOperand(Value::logical(*x == 0));
            if (*x < 0) return scalarOperand(Value::err(ErrorCode::Num));
            return scalarOperand(Value::num(std::sqrt(*x)));
        }
        if (f == "ROUND") {
            if (argc != 2) return bad();
            const auto [x, v] = argument(0);
            if (!x) return scalarOperand(v);
            const auto [digits, d] = argument(1);
            if (!digits) return scalarOperand(d);
            // Keeps the cast to int below well within range. The digits are cut toward zero, so
            // 1.9 counts as 1 and -1.9 as -1.
            if (std::fabs(*digits) > 400) return scalarOperand(Value::err(ErrorCode::Num));
            return scalarOperand(finite(roundHalfAway(*x, static_cast<int>(std::trunc(*digits)))));
        }
        return scalarOperand(Value::err(ErrorCode::Name));
    }

    // Held by reference, so the context must outlive the evaluator.
    const FormulaContext& context_;
    int nameDepth_ = 0;
};

// Follows the sheet and name rules of Evaluator, including sheet 0 and the depth limit for names,
// and has to change along with them; otherwise the blocks listed would differ from the cells read.
void collect(const Expr& e, int home, const FormulaContext& context,
             std::vector<std::pair<int, CellRange>>& out, int nameDepth) {
    switch (e.kind) {
        case Expr::Kind::Cell:
        case Expr::Kind::Range: {
            const int sheet = e.hasSheet ? context.sheetIndex(e.sheet) : home;
            if (sheet < 0) return;
            const RefPart& last = e.kind == Expr::Kind::Cell ? e.first : e.last;
            // Blocks are appended as met, without merging, so A1+A1 adds the same block twice.
            out.emplace_back(sheet, CellRange{e.first.row, e.first.col, last.row, last.col}.normalised());
            return;
        }
        case Expr::Kind::Name:
            if (nameDepth >= kDeepestNames) return;
            if (const Expr* definition = context.definedName(e.text))
                collect(*definition, 0, context, out, nameDepth + 1);
            return;
        default:
            // Every argument is followed, both branches of an IF included, so the list can hold
            // cells that a given evaluation doesn't read.
            for (const Expr& arg : e.args)
                collect(arg, home, context, out, nameDepth);
    }
}

}  // namespace

Value evaluateFormula(const Expr& expr, int homeSheet, const FormulaContext& context) {
    Evaluator evaluator(context);
    Value v = evaluator.scalar(evaluator.eval(expr, homeSheet));
    if (v.isEmpty()) return Value::num(0);
    // Catches numbers that never went through finite(), such as one taken directly from a cell.
    if (v.isNumber() && !std::isfinite(v.number)) return Value::err(ErrorCode::Num);
    return v;
}

// Appends to out without clearing it, so what the caller has gathered before stays.
void collectReferences(const Expr& expr, int homeSheet, const FormulaContext& context,
                       std::vector<std::pair<int, CellRange>>& out) {
    collect(expr, homeSheet, context, out, 0);
}

}  // namespace zb::tools
