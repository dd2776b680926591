// Test support: values, cell formats, notes and links printed readably in failure messages.
#pragma once

#include <ostream>

#include "common/sheet/cell_format.h"
#include "common/sheet/cell_value.h"
#include "common/sheet/sheet.h"

namespace zb::sheet {

// GoogleTest finds these overloads by argument-dependent lookup, so they must stay in the
// namespace of the types they print.
inline void PrintTo(const Value& v, std::ostream* os) {
    // Indexed by the number of the value's kind, so the order must follow that enum; a kind
    // without a name here would read past the array.
    static const char* kinds[] = {"empty", "number", "text", "logical", "error"};
    *os << kinds[static_cast<int>(v.kind)] << " \"" << plainText(v) << "\"";
}

inline void PrintTo(const CellFormat& f, std::ostream* os) {
    *os << f.fontName << " " << f.fontSize << (f.bold ? " bold" : "") << (f.italic ? " italic" : "")
        << (f.underline ? " underline" : "") << " align " << static_cast<int>(f.hAlign) << " \""
        << f.numberFormat << "\" borders";
    for (BorderStyle b : f.borders)
        *os << " " << static_cast<int>(b);
    // The stream keeps its base, so without std::dec later numbers would print in hex; a fill of
    // 0xFFFF99 shows as "ffff99".
    if (f.fill) *os << " fill " << std::hex << *f.fill << std::dec;
    *os << (f.locked ? " locked" : " unlocked");
}

// A note "checked" by "me" in row 5, column 1 prints as R5C1 "checked" by "me".
inline void PrintTo(const CellComment& c, std::ostream* os) {
    *os << "R" << c.cell.row << "C" << c.cell.col << " \"" << c.text << "\" by \"" << c.author << "\"";
}

inline void PrintTo(const CellLink& l, std::ostream* os) {
    *os << "R" << l.cell.row << "C" << l.cell.col << " \"" << l.url << "\" tip \"" << l.tooltip << "\"";
}

}  // namespace zb::sheet
