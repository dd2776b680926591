// A parsed formula: the tree the evaluator walks, built from the tokens of
// its text (formula_lexer.h).
//
// Precedence, from the loosest: comparisons (= <> < > <= >=), "&", "+" and
// "-", "*" and "/", "^", a leading "-" or "+", a range "A1:B2". Binary
// operators group from the left (2^3^2 is 64) and a leading minus binds
// tighter than "^" (-2^2 is 4), as in spreadsheet programs. Texts longer
// than 8,192 characters and nesting deeper than 100 levels are refused, so
// that no text can exhaust the evaluator's stack.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/sheet/cell_value.h"
#include "common/sheet/formula_lexer.h"

namespace zb::sheet {

struct Expr;

// The operands of a node: a run of nodes stored beside it in its formula's
// tree.
class ExprList {
public:
    ExprList() = default;
    ExprList(const Expr* first, std::uint32_t count) : first_(first), count_(count) {}
    const Expr* begin() const { return first_; }
    const Expr* end() const;
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const Expr& operator[](std::size_t i) const;
    const Expr& front() const { return (*this)[0]; }
    const Expr& back() const { return (*this)[count_ - 1]; }

private:
    const Expr* first_ = nullptr;
    std::uint32_t count_ = 0;
};

// A node of a parsed formula. A formula's nodes share one block, the root
// first and each node's operands side by side; its texts share another.
// A node points into its tree: it lives as long as the formula's pointer.
struct Expr {
    enum class Kind : std::uint8_t {
        Number,
        Text,
        Logical,
        Error,
        Cell,
        Range,
        Name,
        Negate,
        Binary,
        Call,
        Missing
    };
    enum class Op : std::uint8_t {
        Add,
        Subtract,
        Multiply,
        Divide,
        Power,
        Concat,
        Equal,
        NotEqual,
        Less,
        Greater,
        LessEqual,
        GreaterEqual
    };

    // What evaluation reads of an operator, a number or a reference comes
    // first, together; the texts follow.
    Kind kind = Kind::Number;
    Op op = Op::Add;
    ErrorCode error = ErrorCode::Value;
    bool hasSheet = false;
    RefPart first;  // a cell, or the first corner of a range
    RefPart last;   // the other corner of a range
    double number = 0;
    ExprList args;           // operands and function arguments
    std::string_view text;   // a text literal, a name or a function name (upper case)
    std::string_view sheet;  // the sheet of a reference; empty for the formula's own sheet
};

inline const Expr* ExprList::end() const {
    return first_ + count_;
}
inline const Expr& ExprList::operator[](std::size_t i) const {
    return first_[i];
}

struct ParsedFormula {
    std::shared_ptr<const Expr> expr;  // null when the text could not be read
    std::string error;                 // why not
};

// Parses a formula written without its leading "=".
ParsedFormula parseFormula(std::string_view formula);

constexpr std::size_t kLongestFormula = 8192;

}  // namespace zb::sheet
