// The tokens of a formula text (without its leading "="), each with the span
// of text it came from, so that a rewrite can change the references of a
// formula and keep everything else as the user wrote it.
//
// A reference token is an optional sheet prefix ("Sheet2!" or "'My sheet'!")
// followed by a cell address within the sheet ("B4", "$B$4"); a word that is
// followed by "(" is a function name; TRUE and FALSE are logicals; any other
// word is a defined name. Lexing never fails: a character that starts no
// token gives an Invalid token, which the parser refuses.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/sheet/cell_value.h"

namespace zb::sheet {

// One end of a reference: its cell and which parts are fixed by "$".
struct RefPart {
    int row = 1;
    int col = 1;
    bool absRow = false;
    bool absCol = false;
    bool operator==(const RefPart&) const = default;
};

struct Token {
    enum class Kind {
        Number,
        String,
        Logical,
        Error,
        Ref,       // ref (+ sheet when hasSheet)
        Function,  // text: the name as written; a "(" follows
        Name,      // a defined name
        Operator,  // text: + - * / ^ & = <> < > <= >= and the percent sign %
        LeftParen,
        RightParen,
        Comma,
        Colon,
        Invalid,
        End,
    };
    Kind kind = Kind::End;
    std::size_t begin = 0;  // span in the formula text
    std::size_t end = 0;
    double number = 0;
    std::string text;  // string contents, operator, function or name; the sheet of a reference
    bool hasSheet = false;
    bool sheetRange = false;  // the sheet is a range of sheets: 'Sheet 1:Sheet 3'!A1
    ErrorCode error = ErrorCode::Value;
    RefPart ref;
};

std::vector<Token> lexFormula(std::string_view formula);

// A sheet name as a formula writes it before "!": bare when it is a plain
// word that cannot be read as anything else, else in single quotes with
// quotes doubled.
std::string sheetPrefix(std::string_view sheetName);

// The text of one end of a reference: "B4", "$B$4", "B$4".
std::string refPartText(const RefPart& part);

}  // namespace zb::sheet
