// Test support: values and cell formats printed readably in failure messages.
#pragma once

#include <ostream>

#include "common/sheet/cell_format.h"
#include "common/sheet/cell_value.h"

namespace zb::tools {

inline void PrintTo(const Value& v, std::ostream* os) {
    static const char* kinds[] = {"empty", "number", "text", "logical", "error"};
    *os << kinds[static_cast<int>(v.kind)] << " \"" << plainText(v) << "\"";
}

inline void PrintTo(const CellFormat& f, std::ostream* os) {
    *os << f.fontName << " " << f.fontSize << (f.bold ? " bold" : "") << (f.italic ? " italic" : "")
        << (f.underline ? " underline" : "") << " align " << static_cast<int>(f.hAlign) << " \""
        << f.numberFormat << "\" borders";
    for (BorderStyle b : f.borders)
        *os << " " << static_cast<int>(b);
    if (f.fill) *os << " fill " << std::hex << *f.fill << std::dec;
    *os << (f.locked ? " locked" : " unlocked");
}

}  // namespace zb::tools
