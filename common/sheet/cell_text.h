// The texts a cell may hold: UTF-8, at most 32,767 characters (the most a
// workbook file stores in a cell). A text enters a cell by typing, pasting
// or reading a file; each of those refuses a text longer than that, naming
// the cell, and a save refuses one that came in some other way, or one that
// is not UTF-8.
//
// A comma-separated file that is not UTF-8 is, in practice, in the
// single-byte code page of the programs that wrote it (Windows-1252, of
// which Latin-1 is the part with letters); it is read as such, unless a
// byte-order mark says it is UTF-16.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zb::sheet {

inline constexpr std::size_t kLongestText = 32767;

// The number of characters of a UTF-8 text (its code points).
std::size_t textLength(std::string_view text);

bool isValidUtf8(std::string_view text);

// Appends a character (a code point) in UTF-8.
void appendUtf8(std::string& out, std::uint32_t code);

// The text of Windows-1252 bytes in UTF-8 (the five bytes that code page
// leaves undefined taken as the control characters of Latin-1).
std::string windows1252ToUtf8(std::string_view bytes);

// The text of UTF-16 bytes (little- or big-endian, without their byte-order
// mark) in UTF-8; a half of a pair alone, or an odd byte at the end, is
// U+FFFD.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian);

// Why a text is too long for a cell ("The text of Sheet1!A1 has 40000
// characters, ..."), or nothing; `cell` names the cell with its sheet.
std::optional<std::string> textLengthFault(std::string_view text, const std::string& cell);

// Why a text cannot be a cell's in a file: not UTF-8, or too long.
std::optional<std::string> cellTextFault(std::string_view text, const std::string& cell);

}  // namespace zb::sheet
