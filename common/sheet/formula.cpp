// The formula parser; see formula.h.
#include "common/sheet/formula.h"

#include <cctype>

namespace zb::sheet {
namespace {

constexpr int kDeepestNesting = 100;

// What other programs' files may hold and this evaluator does not compute: a
// formula read with one keeps the result its file stored.
constexpr const char* kNotComputed =
    "references across a range of sheets (Sheet1:Sheet3!A1), intersections (a space between two "
    "references) and unions (a comma inside parentheses) are not computed here";

struct SyntaxError {
    std::string message;
};

class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    Expr parse() {
        Expr e = comparison();
        if (peek().kind != Token::Kind::End) fail("unexpected text in the formula");
        return e;
    }

private:
    const Token& peek() const { return tokens_[pos_]; }
    // The next token, handed over: the parser reads each once (the last,
    // the end, stays to be read again).
    Token& take() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }
    [[noreturn]] static void fail(std::string message) { throw SyntaxError{std::move(message)}; }

    bool isOperator(std::initializer_list<const char*> ops) const {
        if (peek().kind != Token::Kind::Operator) return false;
        for (const char* op : ops)
            if (peek().text == op) return true;
        return false;
    }

    static Expr binary(Expr::Op op, Expr left, Expr right) {
        Expr e;
        e.kind = Expr::Kind::Binary;
        e.op = op;
        e.args.reserve(2);
        e.args.push_back(std::move(left));
        e.args.push_back(std::move(right));
        return e;
    }

    // Each level guards the depth of the tree it builds: operator chains grow
    // the tree to the left, so they count too.
    void deeper() {
        if (++depth_ > kDeepestNesting * 10) fail("the formula is too complex");
    }

    Expr comparison() {
        Expr left = concat();
        while (isOperator({"=", "<>", "<", ">", "<=", ">="})) {
            const std::string op = take().text;
            deeper();
            const Expr::Op kind = op == "="    ? Expr::Op::Equal
                                  : op == "<>" ? Expr::Op::NotEqual
                                  : op == "<"  ? Expr::Op::Less
                                  : op == ">"  ? Expr::Op::Greater
                                  : op == "<=" ? Expr::Op::LessEqual
                                               : Expr::Op::GreaterEqual;
            left = binary(kind, std::move(left), concat());
        }
        return left;
    }

    Expr concat() {
        Expr left = additive();
        while (isOperator({"&"})) {
            take();
            deeper();
            left = binary(Expr::Op::Concat, std::move(left), additive());
        }
        return left;
    }

    Expr additive() {
        Expr left = multiplicative();
        while (isOperator({"+", "-"})) {
            const bool plus = take().text == "+";
            deeper();
            left = binary(plus ? Expr::Op::Add : Expr::Op::Subtract, std::move(left), multiplicative());
        }
        return left;
    }

    Expr multiplicative() {
        Expr left = power();
        while (isOperator({"*", "/"})) {
            const bool times = take().text == "*";
            deeper();
            left = binary(times ? Expr::Op::Multiply : Expr::Op::Divide, std::move(left), power());
        }
        return left;
    }

    Expr power() {
        Expr left = percent();
        while (isOperator({"^"})) {
            take();
            deeper();
            left = binary(Expr::Op::Power, std::move(left), percent());
        }
        return left;
    }

    // A number followed by the percent sign is that number divided by 100
    // ("50%" is 0.5); the sign binds after negation and before "^".
    Expr percent() {
        Expr operand = unary();
        while (isOperator({"%"})) {
            take();
            deeper();
            Expr hundred;
            hundred.kind = Expr::Kind::Number;
            hundred.number = 100;
            operand = binary(Expr::Op::Divide, std::move(operand), std::move(hundred));
        }
        return operand;
    }

    Expr unary() {
        if (isOperator({"-", "+"})) {
            const bool minus = take().text == "-";
            nest();
            Expr operand = unary();
            unnest();
            if (!minus) return operand;
            Expr e;
            e.kind = Expr::Kind::Negate;
            e.args.push_back(std::move(operand));
            return e;
        }
        return primary();
    }

    void nest() {
        if (++nesting_ > kDeepestNesting) fail("the formula is nested too deeply");
    }
    void unnest() { --nesting_; }

    Expr primary() {
        Token& t = take();
        Expr e;
        switch (t.kind) {
            case Token::Kind::Number:
                e.kind = Expr::Kind::Number;
                e.number = t.number;
                return e;
            case Token::Kind::String:
                e.kind = Expr::Kind::Text;
                e.text = std::move(t.text);
                return e;
            case Token::Kind::Logical:
                e.kind = Expr::Kind::Logical;
                e.number = t.number;
                return e;
            case Token::Kind::Error:
                e.kind = Expr::Kind::Error;
                e.error = t.error;
                return e;
            case Token::Kind::Ref:
                return reference(std::move(t));
            case Token::Kind::Name:
                // Sheet1:Sheet3!A1, a reference across a range of sheets.
                if (peek().kind == Token::Kind::Colon && tokens_[pos_ + 1].kind == Token::Kind::Ref &&
                    tokens_[pos_ + 1].hasSheet)
                    fail(kNotComputed);
                e.kind = Expr::Kind::Name;
                e.text = upperCase(t.text);
                return e;
            case Token::Kind::Function:
                return call(std::move(t));
            case Token::Kind::LeftParen: {
                nest();
                Expr inner = comparison();
                unnest();
                if (peek().kind == Token::Kind::Comma) fail(kNotComputed);  // a union: (A1:B2,D4)
                if (take().kind != Token::Kind::RightParen) fail("a closing parenthesis is missing");
                return inner;
            }
            case Token::Kind::End:
                fail("the formula ends too early");
            default:
                fail("the formula contains an error");
        }
    }

    Expr reference(Token t) {
        if (t.sheetRange) fail(kNotComputed);
        Expr e;
        e.kind = Expr::Kind::Cell;
        e.first = t.ref;
        e.sheet = std::move(t.text);
        e.hasSheet = t.hasSheet;
        if (peek().kind == Token::Kind::Colon) {
            take();
            const Token& end = take();
            if (end.kind != Token::Kind::Ref || end.hasSheet)
                fail("a range needs a cell address after \":\"");
            e.kind = Expr::Kind::Range;
            e.last = end.ref;
        }
        // Two references side by side, a space between them: their
        // intersection.
        if (peek().kind == Token::Kind::Ref || peek().kind == Token::Kind::Name) fail(kNotComputed);
        return e;
    }

    Expr call(Token name) {
        Expr e;
        e.kind = Expr::Kind::Call;
        e.text = upperCase(name.text);
        if (take().kind != Token::Kind::LeftParen) fail("a function needs \"(\"");
        nest();
        if (peek().kind == Token::Kind::RightParen) {
            take();
            unnest();
            return e;
        }
        while (true) {
            if (peek().kind == Token::Kind::Comma || peek().kind == Token::Kind::RightParen) {
                Expr missing;
                missing.kind = Expr::Kind::Missing;
                e.args.push_back(std::move(missing));
            } else {
                e.args.push_back(comparison());
            }
            const Token& sep = take();
            if (sep.kind == Token::Kind::RightParen) break;
            if (sep.kind == Token::Kind::End) fail("a closing parenthesis is missing");
            if (sep.kind != Token::Kind::Comma) fail("a function's arguments are separated by \",\"");
        }
        unnest();
        return e;
    }

    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    int nesting_ = 0;
    int depth_ = 0;
};

}  // namespace

ParsedFormula parseFormula(std::string_view formula) {
    if (formula.size() > kLongestFormula) return {nullptr, "the formula is too long"};
    try {
        Parser parser(lexFormula(formula));
        return {std::make_shared<const Expr>(parser.parse()), {}};
    } catch (const SyntaxError& e) {
        return {nullptr, e.message};
    }
}

}  // namespace zb::sheet
