// Cell texts as an .xlsx file holds them. XML cannot carry most control
// characters, and its readers turn a carriage return into a line feed, so
// the file writes such a character as "_x" and four hexadecimal digits of
// its code and "_" ("_x000D_"); a text that itself holds such a sequence has
// its "_" written as "_x005F_". Decoding reverses both, so that every text
// comes back as it was.
#pragma once

#include <string>
#include <string_view>

namespace zb::sheet {

// The text as the file writes it.
std::string encodeXlsxText(std::string_view text);

// The text a file's written form stands for. Sequences that are no escape
// (too few digits, no closing "_", half of a UTF-16 pair) stay as they are.
std::string decodeXlsxText(std::string_view written);

}  // namespace zb::sheet
