// Formula tokens; see formula_lexer.h.
#include "common/sheet/formula_lexer.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "common/sheet/cell_address.h"

namespace zb::sheet {
namespace {

bool isWordStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '\\';
}
bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '\\';
}

// A cell address with optional "$" signs, read as a whole word.
std::optional<RefPart> readRefPart(std::string_view word) {
    const auto pos = parseCellAddress(word);
    if (!pos) return std::nullopt;
    RefPart part{pos->row, pos->col, false, false};
    part.absCol = !word.empty() && word.front() == '$';
    const std::size_t digit = word.find_first_of("0123456789");
    part.absRow = digit > 0 && word[digit - 1] == '$';
    return part;
}

// A column alone, "A" or "$IV", as a whole-column range names its ends;
// its number, or nothing.
std::optional<std::pair<int, bool>> columnOnly(std::string_view word) {
    const bool fixed = !word.empty() && word.front() == '$';
    if (fixed) word.remove_prefix(1);
    if (word.empty() || word.size() > 2) return std::nullopt;
    int col = 0;
    for (char c : word) {
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (upper < 'A' || upper > 'Z') return std::nullopt;
        col = col * 26 + (upper - 'A' + 1);
    }
    if (col > kSheetColumns) return std::nullopt;
    return std::pair{col, fixed};
}

// A row alone, "7" or "$7", as a whole-row range names its ends; its
// number, or nothing.
std::optional<std::pair<int, bool>> rowOnly(std::string_view word) {
    const bool fixed = !word.empty() && word.front() == '$';
    if (fixed) word.remove_prefix(1);
    if (word.empty() || word.size() > 7 || word.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    int row = 0;
    std::from_chars(word.data(), word.data() + word.size(), row);
    if (row < 1 || row > kSheetRows) return std::nullopt;
    return std::pair{row, fixed};
}

class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    std::vector<Token> run() {
        // A token takes a character or more: room for the tokens of a short
        // formula at once.
        constexpr std::size_t kRoomAtOnce = 32;
        std::vector<Token> tokens;
        tokens.reserve(std::min(text_.size() + 1, kRoomAtOnce));
        while (true) {
            skipBlanks();
            Token t = next();
            const bool end = t.kind == Token::Kind::End;
            tokens.push_back(std::move(t));
            if (end) return tokens;
        }
    }

private:
    void skipBlanks() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }

    char at(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }

    Token make(Token::Kind kind, std::size_t begin) {
        Token t;
        t.kind = kind;
        t.begin = begin;
        t.end = pos_;
        return t;
    }

    Token next() {
        const std::size_t begin = pos_;
        if (pos_ >= text_.size()) return make(Token::Kind::End, begin);
        const char c = text_[pos_];
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '$') {
            // A whole-row range ("7:7", "$2:$5").
            std::size_t end = pos_ + (c == '$' ? 1 : 0);
            while (std::isdigit(static_cast<unsigned char>(at(end))))
                ++end;
            const std::size_t start = pos_;
            pos_ = end;
            if (const auto part = rowEnd(text_.substr(start, end - start))) {
                Token t = make(Token::Kind::Ref, begin);
                t.ref = *part;
                return t;
            }
            pos_ = start;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) ||
            (c == '.' && std::isdigit(static_cast<unsigned char>(at(pos_ + 1)))))
            return number(begin);
        if (c == '"') return string(begin);
        if (c == '#') return error(begin, std::nullopt);
        if (c == '\'') return quotedSheet(begin);
        if (isWordStart(c) || c == '$') return word(begin);
        ++pos_;
        switch (c) {
            case '(':
                return make(Token::Kind::LeftParen, begin);
            case ')':
                return make(Token::Kind::RightParen, begin);
            case ',':
                return make(Token::Kind::Comma, begin);
            case ':':
                return make(Token::Kind::Colon, begin);
            case '+':
            case '-':
            case '*':
            case '/':
            case '^':
            case '&':
            case '=':
            case '%':
                return op(begin, std::string(1, c));
            case '<':
                if (at(pos_) == '>' || at(pos_) == '=') return op(begin, std::string{c, text_[pos_++]});
                return op(begin, "<");
            case '>':
                if (at(pos_) == '=') return op(begin, std::string{c, text_[pos_++]});
                return op(begin, ">");
            default:
                return make(Token::Kind::Invalid, begin);
        }
    }

    Token op(std::size_t begin, std::string text) {
        Token t = make(Token::Kind::Operator, begin);
        t.text = std::move(text);
        return t;
    }

    Token number(std::size_t begin) {
        while (std::isdigit(static_cast<unsigned char>(at(pos_))))
            ++pos_;
        if (at(pos_) == '.') {
            ++pos_;
            while (std::isdigit(static_cast<unsigned char>(at(pos_))))
                ++pos_;
        }
        if ((at(pos_) == 'e' || at(pos_) == 'E')) {
            std::size_t p = pos_ + 1;
            if (at(p) == '+' || at(p) == '-') ++p;
            if (std::isdigit(static_cast<unsigned char>(at(p)))) {
                pos_ = p;
                while (std::isdigit(static_cast<unsigned char>(at(pos_))))
                    ++pos_;
            }
        }
        Token t = make(Token::Kind::Number, begin);
        const std::string_view digits = text_.substr(begin, pos_ - begin);
        auto result = std::from_chars(digits.data(), digits.data() + digits.size(), t.number);
        if (result.ec != std::errc() || result.ptr != digits.data() + digits.size())
            t.kind = Token::Kind::Invalid;
        // A number glued to letters ("12abc") is no token of its own.
        if (isWordChar(at(pos_))) {
            while (isWordChar(at(pos_)))
                ++pos_;
            t.kind = Token::Kind::Invalid;
            t.end = pos_;
        }
        return t;
    }

    Token string(std::size_t begin) {
        ++pos_;
        std::string contents;
        while (pos_ < text_.size()) {
            if (text_[pos_] == '"') {
                if (at(pos_ + 1) == '"') {
                    contents.push_back('"');
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                Token t = make(Token::Kind::String, begin);
                t.text = std::move(contents);
                return t;
            }
            contents.push_back(text_[pos_++]);
        }
        return make(Token::Kind::Invalid, begin);  // no closing quote
    }

    // An error literal, at pos_; `sheet` when it followed a sheet prefix.
    Token error(std::size_t begin, std::optional<std::string> sheet) {
        for (ErrorCode code : {ErrorCode::Null, ErrorCode::Div0, ErrorCode::Value, ErrorCode::Ref,
                               ErrorCode::Name, ErrorCode::Num, ErrorCode::NA}) {
            const std::string_view name = errorText(code);
            if (errorFromText(text_.substr(pos_, name.size())) == code) {
                pos_ += name.size();
                Token t = make(Token::Kind::Error, begin);
                t.error = code;
                return t;
            }
        }
        ++pos_;
        return make(Token::Kind::Invalid, begin);
    }

    Token quotedSheet(std::size_t begin) {
        ++pos_;
        std::string name;
        while (pos_ < text_.size()) {
            if (text_[pos_] == '\'') {
                if (at(pos_ + 1) == '\'') {
                    name.push_back('\'');
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                if (at(pos_) != '!') break;
                ++pos_;
                // No sheet's name holds ":": 'Sheet 1:Sheet 3'!A1 spans a
                // range of sheets.
                const bool sheetRange = name.find(':') != std::string::npos;
                Token t = afterSheet(begin, std::move(name));
                t.sheetRange = sheetRange && t.kind == Token::Kind::Ref;
                return t;
            }
            name.push_back(text_[pos_++]);
        }
        return make(Token::Kind::Invalid, begin);
    }

    // What follows "Sheet!": an address or an error literal.
    Token afterSheet(std::size_t begin, std::string sheet) {
        if (at(pos_) == '#') {
            Token t = error(begin, sheet);
            return t;
        }
        const std::size_t wordStart = pos_;
        while (isWordChar(at(pos_)) || at(pos_) == '$')
            ++pos_;
        auto part = readRefPart(text_.substr(wordStart, pos_ - wordStart));
        if (!part) part = columnEnd(text_.substr(wordStart, pos_ - wordStart));
        if (!part) part = rowEnd(text_.substr(wordStart, pos_ - wordStart));
        if (!part || at(pos_) == '(') return make(Token::Kind::Invalid, begin);
        Token t = make(Token::Kind::Ref, begin);
        t.ref = *part;
        t.hasSheet = true;
        t.text = std::move(sheet);
        return t;
    }

    Token word(std::size_t begin) {
        while (isWordChar(at(pos_)) || at(pos_) == '$')
            ++pos_;
        const std::string_view word = text_.substr(begin, pos_ - begin);
        if (at(pos_) == '!') {
            ++pos_;
            if (word.find('$') != std::string_view::npos) return make(Token::Kind::Invalid, begin);
            return afterSheet(begin, std::string(word));
        }
        std::size_t after = pos_;
        while (at(after) == ' ')
            ++after;
        if (at(after) == '(' && word.find('$') == std::string_view::npos) {
            Token t = make(Token::Kind::Function, begin);
            t.text = std::string(word);
            return t;
        }
        if (const auto part = readRefPart(word)) {
            Token t = make(Token::Kind::Ref, begin);
            t.ref = *part;
            return t;
        }
        if (const auto part = columnEnd(word)) {
            Token t = make(Token::Kind::Ref, begin);
            t.ref = *part;
            return t;
        }
        if (word.find('$') != std::string_view::npos) return make(Token::Kind::Invalid, begin);
        const std::string name = upperCase(word);
        if (name == "TRUE" || name == "FALSE") {
            Token t = make(Token::Kind::Logical, begin);
            t.number = name == "TRUE" ? 1 : 0;
            return t;
        }
        Token t = make(Token::Kind::Name, begin);
        t.text = std::string(word);
        return t;
    }

    // One end of a whole-column range ("A:A", "B:$D"), just read as `word`:
    // the first end is the column's first row, when a colon and a column
    // follow; the second its last row, when the first end came just before.
    // Their rows are fixed, so that a moved formula keeps the whole column.
    std::optional<RefPart> columnEnd(std::string_view word) {
        const auto end = lineEnd(word, columnOnly);
        if (!end) return std::nullopt;
        const auto [column, second] = *end;
        return RefPart{second ? kSheetRows : 1, column.first, true, column.second};
    }

    // One end of a whole-row range ("7:7", "$2:$5"), as columnEnd reads a
    // column's: the first end is the row's first column, the second its
    // last; their columns are fixed.
    std::optional<RefPart> rowEnd(std::string_view word) {
        const auto end = lineEnd(word, rowOnly);
        if (!end) return std::nullopt;
        const auto [row, second] = *end;
        return RefPart{row.first, second ? kSheetColumns : 1, row.second, true};
    }

    // A column or row (`only` reads it from a word) that is one end of a
    // whole range, and whether it is the second end: the first when a colon
    // and another such word follow, the second when the first came just
    // before.
    using LineOf = std::optional<std::pair<int, bool>> (*)(std::string_view);
    std::optional<std::pair<std::pair<int, bool>, bool>> lineEnd(std::string_view word, LineOf only) {
        const auto line = only(word);
        if (!line) return std::nullopt;
        const bool second = rangeOpen_ == only && word.data() == text_.data() + afterColon_;
        rangeOpen_ = nullptr;
        if (second) return std::pair{*line, true};
        std::size_t after = pos_;
        if (at(after) != ':') return std::nullopt;
        ++after;
        const std::size_t otherStart = after;
        while (isWordChar(at(after)) || at(after) == '$')
            ++after;
        if (!only(text_.substr(otherStart, after - otherStart)) || at(after) == '(' || at(after) == '!')
            return std::nullopt;
        rangeOpen_ = only;
        afterColon_ = otherStart;
        return std::pair{*line, false};
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    LineOf rangeOpen_ = nullptr;  // a whole-column (row) range's first end was read
    std::size_t afterColon_ = 0;  // where its second end starts
};

}  // namespace

std::vector<Token> lexFormula(std::string_view formula) {
    return Lexer(formula).run();
}

std::string sheetPrefix(std::string_view sheetName) {
    bool plain = !sheetName.empty() && isWordStart(sheetName.front());
    for (char c : sheetName)
        plain = plain && isWordChar(c);
    // A name that reads as an address or a logical must be quoted.
    if (plain &&
        (parseCellAddress(sheetName) || upperCase(sheetName) == "TRUE" || upperCase(sheetName) == "FALSE"))
        plain = false;
    if (plain) return std::string(sheetName) + "!";
    std::string quoted = "'";
    for (char c : sheetName) {
        if (c == '\'') quoted.push_back('\'');
        quoted.push_back(c);
    }
    return quoted + "'!";
}

std::string refPartText(const RefPart& part) {
    return (part.absCol ? "$" : "") + columnLetters(part.col) + (part.absRow ? "$" : "") +
           std::to_string(part.row);
}

}  // namespace zb::sheet
