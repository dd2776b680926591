// Texts of names and of fixed-length record fields, handled one way
// everywhere.
//
// - A text cut to a field keeps whole characters: texts are UTF-8, and a
//   character whose bytes do not all fit is left out, never split, so a name
//   cut to its field reads back as the same characters (and a file named
//   after it can be found again).
// - Trimming removes blanks, and the NULs that pad some fields, at both ends.
// - Names are compared without regard to letter case by folding the letters
//   A-Z and the accented Latin capitals (U+00C0 to U+00DE, but not the
//   multiplication sign) to their small letters. The fold never depends on
//   the C library's locale and never changes any other byte, so a folded
//   name is still valid UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zb {

// The longest start of `text` of at most `maxBytes` bytes that ends on a
// character boundary.
std::string cutText(std::string_view text, std::size_t maxBytes);
// `text` as a field of exactly `length` bytes: cut as cutText does, then
// padded with `pad`.
std::string fieldText(std::string_view text, std::size_t length, char pad = ' ');

// `text` without leading and trailing blanks and NULs.
std::string trimBlanks(std::string_view text);

// `text` up to its first NUL: what a fixed-length text field holds as a
// text; the bytes after a NUL are padding or rubbish, never shown.
std::string textBeforeNul(std::string_view text);

// `text` as XML and HTML carry it in an element or an attribute: "&", "<",
// ">" and the double quote written as entities.
std::string markupEscaped(std::string_view text);

// `text` with its capital letters folded to small letters (see above).
std::string foldCase(std::string_view text);
// Whether two names are equal without regard to letter case.
bool equalNoCase(std::string_view a, std::string_view b);
bool startsWithNoCase(std::string_view text, std::string_view head);
bool endsWithNoCase(std::string_view text, std::string_view tail);

}  // namespace zb
