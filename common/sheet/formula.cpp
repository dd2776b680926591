// The formula parser; see formula.h.
#include "common/sheet/formula.h"

#include <cctype>

namespace zb::sheet {
namespace {

// Turns the tokens of a formula into a tree by recursive descent: each precedence level asks the
// next tighter one for its operands, and primary goes back up to comparison for what stands in
// parentheses or between a call's commas. The tree is first built of nodes that own their operands
// and texts, then measured by count and copied by layOut into one block of nodes and one string.
// That order matters, because the finished nodes point into both. A syntax error at any depth is
// thrown, and parseFormula turns it into a null tree with a message.
constexpr int kDeepestNesting = 100;

// What other programs' files may hold and this evaluator does not compute: a
// formula read with one keeps the result its file stored.
constexpr const char* kNotComputed =
    "references across a range of sheets (Sheet1:Sheet3!A1), intersections (a space between two "
    "references) and unions (a comma inside parentheses) are not computed here";

// Thrown by fail from any depth of the parser and caught in parseFormula, so the parsing methods
// need no error results of their own.
struct SyntaxError {
    std::string message;
};

// A node as the parser builds it; parseFormula lays the finished tree out
// as Expr nodes in one block.
struct Node {
    Expr::Kind kind = Expr::Kind::Number;
    Expr::Op op = Expr::Op::Add;
    ErrorCode error = ErrorCode::Value;
    bool hasSheet = false;
    RefPart first;
    RefPart last;
    double number = 0;
    // The operands are owned by value, so moving a node moves its whole subtree without copying
    // it.
    std::vector<Node> args;
    std::string text;
    std::string sheet;
};

class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    // Reads one expression and insists that the end follows it: in "1 2" the 2 is left over after
    // a complete expression, which is an error and not ignored.
    Node parse() {
        Node e = comparison();
        if (peek().kind != Token::Kind::End) fail("unexpected text in the formula");
        return e;
    }

private:
    const Token& peek() const { return tokens_[pos_]; }
    // The next token, handed over: the parser reads each once (the last,
    // the end, stays to be read again).
    Token& take() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }
    [[noreturn]] static void fail(std::string message) { throw SyntaxError{std::move(message)}; }

    // Looks without taking; the caller takes the operator once it knows that it belongs to its
    // level.
    bool isOperator(std::initializer_list<const char*> ops) const {
        if (peek().kind != Token::Kind::Operator) return false;
        for (const char* op : ops)
            if (peek().text == op) return true;
        return false;
    }

    // Places the left operand at args[0] and the right one at args[1], the order in which arrayOf
    // reads them back.
    static Node binary(Expr::Op op, Node left, Node right) {
        Node e;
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
        // The count is never lowered, so it covers the operators of the whole formula: the 1,001st
        // binary operator or percent sign fails. Without it a long chain such as 1+1+1 would build
        // a left-leaning tree that count and layOut descend one call per operator.
        if (++depth_ > kDeepestNesting * 10) fail("the formula is too complex");
    }

    Node comparison() {
        Node left = concat();
        while (isOperator({"=", "<>", "<", ">", "<=", ">="})) {
            const std::string op = take().text;
            deeper();
            const Expr::Op kind = op == "="    ? Expr::Op::Equal
                                  : op == "<>" ? Expr::Op::NotEqual
                                  : op == "<"  ? Expr::Op::Less
                                  : op == ">"  ? Expr::Op::Greater
                                  : op == "<=" ? Expr::Op::LessEqual
                                               : Expr::Op::GreaterEqual;
            // The order in which these arguments are made is free: concat() reads tokens and does
            // not touch left. Wrapping the old left in the new node groups a chain from the left,
            // so 1<2<3 compares the result of 1<2 with 3.
            left = binary(kind, std::move(left), concat());
        }
        return left;
    }

    Node concat() {
        Node left = additive();
        while (isOperator({"&"})) {
            take();
            deeper();
            left = binary(Expr::Op::Concat, std::move(left), additive());
        }
        return left;
    }

    Node additive() {
        Node left = multiplicative();
        while (isOperator({"+", "-"})) {
            const bool plus = take().text == "+";
            deeper();
            left = binary(plus ? Expr::Op::Add : Expr::Op::Subtract, std::move(left), multiplicative());
        }
        return left;
    }

    Node multiplicative() {
        Node left = power();
        while (isOperator({"*", "/"})) {
            const bool times = take().text == "*";
            deeper();
            left = binary(times ? Expr::Op::Multiply : Expr::Op::Divide, std::move(left), power());
        }
        return left;
    }

    // Both operands come from percent, which reads signs itself, so the exponent may carry one: in
    // 2^-1 the right operand is a Negate node over 1.
    Node power() {
        Node left = percent();
        while (isOperator({"^"})) {
            take();
            deeper();
            left = binary(Expr::Op::Power, std::move(left), percent());
        }
        return left;
    }

    // A number followed by the percent sign is that number divided by 100
    // ("50%" is 0.5); the sign binds after negation and before "^".
    Node percent() {
        // The sign has been read by the time "%" is seen, so -50% is (-50)/100. The loop lets
        // signs repeat: 50%% becomes (50/100)/100.
        Node operand = unary();
        while (isOperator({"%"})) {
            take();
            deeper();
            Node hundred;
            hundred.kind = Expr::Kind::Number;
            hundred.number = 100;
            operand = binary(Expr::Op::Divide, std::move(operand), std::move(hundred));
        }
        return operand;
    }

    // Signs may be stacked, as in --1, and each costs one recursive call, hence the nesting guard.
    // A leading plus leaves no node behind, so its operand is returned as it is.
    Node unary() {
        if (isOperator({"-", "+"})) {
            const bool minus = take().text == "-";
            nest();
            Node operand = unary();
            unnest();
            if (!minus) return operand;
            Node e;
            e.kind = Expr::Kind::Negate;
            e.args.push_back(std::move(operand));
            return e;
        }
        return primary();
    }

    // Counts the levels open at the moment, unlike deeper: signs, parentheses and calls go through
    // here and unnest lowers the count when they close. It bounds the parser's own recursion.
    void nest() {
        if (++nesting_ > kDeepestNesting) fail("the formula is nested too deeply");
    }
    void unnest() { --nesting_; }

    // Takes one token and decides by its kind. Texts are moved out of the token, which is sound
    // because the parser does not step back to it.
    Node primary() {
        Token& t = take();
        Node e;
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
            // The look one token past the colon stays inside the list, because a colon is not the
            // last token: the end is.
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
                // Parentheses leave no node: the inner tree is returned itself, since its shape
                // already holds the grouping.
                nest();
                Node inner = comparison();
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

    // The corners of a range are kept as written, so B2:A1 keeps B2 as its first; putting them in
    // order is left to the evaluation.
    Node reference(Token t) {
        if (t.sheetRange) fail(kNotComputed);
        Node e;
        e.kind = Expr::Kind::Cell;
        e.first = t.ref;
        e.sheet = std::move(t.text);
        e.hasSheet = t.hasSheet;
        if (peek().kind == Token::Kind::Colon) {
            take();
            // If the formula stops after the colon, this yields the end token, which is no
            // reference and so fails below.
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

    // Handles an empty pair of parentheses apart, so that F() has no arguments, not one missing
    // argument.
    Node call(Token name) {
        Node e;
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
            // A comma or closing parenthesis where an argument should start means an omitted one,
            // and it keeps its position: F(1,) has two arguments, the number 1 and a Missing node.
            // The token is not taken here, as it is read as the separator below.
            if (peek().kind == Token::Kind::Comma || peek().kind == Token::Kind::RightParen) {
                Node missing;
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

// A parsed formula's nodes and texts, owned together.
struct ExprTree {
    // The nodes hold pointers into this vector and views into the string, so neither may grow or
    // be copied once layOut has begun to fill them.
    std::vector<Expr> nodes;
    std::string texts;
};

// Measures exactly what layOut will use, the nodes and the characters of their texts and sheet
// names. A text field added to one must be added to the other, or the string could move under its
// views.
void count(const Node& n, std::size_t& nodes, std::size_t& chars) {
    ++nodes;
    chars += n.text.size() + n.sheet.size();
    for (const Node& arg : n.args)
        count(arg, nodes, chars);
}

// Fills nodes[at] from n; its operands take the next free run of nodes.
void layOut(const Node& n, ExprTree& tree, std::size_t at, std::size_t& used) {
    const auto keep = [&tree](const std::string& text) {
        const std::size_t from = tree.texts.size();
        tree.texts += text;
        return std::string_view(tree.texts).substr(from, text.size());
    };
    // This reference stays valid through the recursion because the vector already has its full
    // size.
    Expr& e = tree.nodes[at];
    e.kind = n.kind;
    e.op = n.op;
    e.error = n.error;
    e.hasSheet = n.hasSheet;
    e.first = n.first;
    e.last = n.last;
    e.number = n.number;
    e.text = keep(n.text);
    e.sheet = keep(n.sheet);
    const std::size_t firstArg = used;
    // The whole run is claimed before any operand is laid out, which keeps siblings side by side.
    // For 1+2*3 the root is at 0 and its operands at 1 and 2; used is then 3, so the product at 2
    // puts its operands at 3 and 4.
    used += n.args.size();
    e.args = ExprList(tree.nodes.data() + firstArg, static_cast<std::uint32_t>(n.args.size()));
    for (std::size_t i = 0; i < n.args.size(); ++i)
        layOut(n.args[i], tree, firstArg + i, used);
}

std::shared_ptr<const Expr> layOut(const Node& root) {
    std::size_t nodes = 0, chars = 0;
    count(root, nodes, chars);
    auto tree = std::make_shared<ExprTree>();
    tree->nodes.resize(nodes);
    tree->texts.reserve(chars);  // the texts never move once placed
    // Slot 0 belongs to the root, so the first free run starts at 1.
    std::size_t used = 1;
    layOut(root, *tree, 0, used);
    // The returned pointer shares ownership of the whole tree while pointing at its root, so nodes
    // and texts live until the last copy of it goes.
    return std::shared_ptr<const Expr>(tree, tree->nodes.data());
}

}  // namespace

// The length is tested before any token is read. On success the error text is empty; on a syntax
// error the tree is null.
ParsedFormula parseFormula(std::string_view formula) {
    if (formula.size() > kLongestFormula) return {nullptr, "the formula is too long"};
    try {
        Parser parser(lexFormula(formula));
        return {layOut(parser.parse()), {}};
    } catch (const SyntaxError& e) {
        return {nullptr, e.message};
    }
}

}  // namespace zb::sheet
