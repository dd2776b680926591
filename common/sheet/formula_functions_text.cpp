// The routines of the Text functions; their entries are in the table of
// formula_functions.cpp.

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <random>

#include "common/sheet/cell_text.h"
#include "common/sheet/formula_eval_parts.h"
#include "common/sheet/format_code.h"

namespace zb::sheet::evaluation {

// Joins the arguments from left to right and ends at the first error, leaving later arguments
// unevaluated. The length is tested after each append, so an overlong join stops before it grows
// further.
Operand Evaluator::fnConcatenate(const Expr& e, int home) {
    std::string out;
    for (std::size_t i = 0; i < e.args.size(); ++i) {
        const Value v = scalar(eval(e.args[i], home));
        if (v.isError()) return scalarOperand(v);
        out += formulaText(v);
        if (tooLong(out)) return errorOperand(ErrorCode::Value);
    }
    return scalarOperand(Value::str(std::move(out)));
}

Operand Evaluator::fnLeft(const Expr& e, int home) {
    return slice(e, home, false);
}

Operand Evaluator::fnRight(const Expr& e, int home) {
    return slice(e, home, true);
}

// Positions count characters from 1, and fractions are cut off. With "budget", start 3 and count
// 2, from is 2 and to is 4, which gives "dg".
Operand Evaluator::fnMid(const Expr& e, int home) {
    std::string text;
    if (auto error = textArgument(e, home, 0, text)) return scalarOperand(*error);
    double start = 0, count = 0;
    if (auto error = numbers(e, home, {nullptr, &start, &count})) return scalarOperand(*error);
    if (start < 1 || count < 0) return errorOperand(ErrorCode::Value);
    const auto starts = characterStarts(text);
    const std::size_t characters = starts.size() - 1;
    // Both ends are capped as doubles before the cast, since converting a double too large for
    // size_t is undefined. A start past the end makes from and to equal, which gives an empty text
    // rather than an error.
    const auto from = static_cast<std::size_t>(std::min<double>(std::trunc(start) - 1, characters));
    const auto to = static_cast<std::size_t>(std::min<double>(from + std::trunc(count), characters));
    return scalarOperand(Value::str(text.substr(starts[from], starts[to] - starts[from])));
}

Operand Evaluator::fnLen(const Expr& e, int home) {
    std::string text;
    if (auto error = textArgument(e, home, 0, text)) return scalarOperand(*error);
    // characterStarts yields one entry more than there are characters, for the end of the text,
    // hence the 1 taken off.
    return scalarOperand(Value::num(static_cast<double>(characterStarts(text).size() - 1)));
}

Operand Evaluator::fnUpper(const Expr& e, int home) {
    std::string text;
    if (auto error = textArgument(e, home, 0, text)) return scalarOperand(*error);
    return scalarOperand(Value::str(unicodeUpper(text)));
}

Operand Evaluator::fnLower(const Expr& e, int home) {
    std::string text;
    if (auto error = textArgument(e, home, 0, text)) return scalarOperand(*error);
    return scalarOperand(Value::str(unicodeLower(text)));
}

Operand Evaluator::fnTrim(const Expr& e, int home) {
    std::string text;
    if (auto error = textArgument(e, home, 0, text)) return scalarOperand(*error);
    // Spaces at either end go, and runs of them within become one.
    std::string out;
    for (char c : text) {
        // A space is kept only after some other character, so at most one is left at the end for
        // the step after the loop: "  a   b " leaves the loop as "a b ". Tabs and line breaks are
        // kept.
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out.push_back(c);
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return scalarOperand(Value::str(std::move(out)));
}

Operand Evaluator::fnValue(const Expr& e, int home) {
    const Value v = scalar(eval(e.args[0], home));
    if (v.isError()) return scalarOperand(v);
    if (v.isNumber() || v.isEmpty()) return scalarOperand(Value::num(v.number));
    if (v.isText())
        if (const auto n = accountingNumber(v.text, dayShift_)) return scalarOperand(Value::num(*n));
    return errorOperand(ErrorCode::Value);
}

Operand Evaluator::fnText(const Expr& e, int home) {
    const Value v = scalar(eval(e.args[0], home));
    if (v.isError()) return scalarOperand(v);
    std::string pattern;
    if (auto error = textArgument(e, home, 1, pattern)) return scalarOperand(*error);
    // Text that reads as a number is formatted as that number. n is empty only for other text, and
    // an error in the pattern argument has already been returned by then.
    const auto n = v.isText() ? textNumber(v.text, dayShift_) : std::optional<double>(v.number);
    if (!n) return scalarOperand(Value::str(v.text));  // a text stays as it is
    const auto code = compiledFormat(pattern);
    if (code->refusedByText()) return errorOperand(ErrorCode::Value);
    const auto text = code->numberText(*n, {}, dayShift_, ClockSeconds::Round);
    return text ? scalarOperand(Value::str(*text)) : errorOperand(ErrorCode::Value);
}

// Serves fnLeft and fnRight. count is 1 unless the second argument sets it; 0 gives an empty text,
// and a count beyond the length takes the whole text.
Operand Evaluator::slice(const Expr& e, int home, bool fromRight) {
    std::string text;
    if (auto error = textArgument(e, home, 0, text)) return scalarOperand(*error);
    double count = 1;
    if (auto error = numbers(e, home, {nullptr, &count})) return scalarOperand(*error);
    if (count < 0) return errorOperand(ErrorCode::Value);
    const auto starts = characterStarts(text);
    const std::size_t characters = starts.size() - 1;
    const auto taken = static_cast<std::size_t>(std::min<double>(std::trunc(count), characters));
    // With "budget" and a count of 2, characters is 6, so the cut falls at starts[4] and leaves
    // "et".
    if (fromRight) return scalarOperand(Value::str(text.substr(starts[characters - taken])));
    return scalarOperand(Value::str(text.substr(0, starts[taken])));
}

}  // namespace zb::sheet::evaluation
