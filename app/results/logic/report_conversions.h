// The XML file and the forum post, made from the HTML text of a report
// (html_report.h) by ordered, case-sensitive replace-all steps: each step
// replaces every occurrence of its search text from the start, without
// overlaps, on the result of the one before. Nothing is parsed, so the
// replacement lists and their literals are the formats.
//
// Every step is one linear pass over the text (no quadratic replacing).
//
// XML: the table title rows and the green heading cells are read with any
// column count (the title of any table becomes its table start), so that
// the XML of any table is well formed.
//
// Forum post: after the replacements, "[/color]" is put before the "[/TD]"
// that follows each "[TD][color=#", and "[/TD]" before the ">" that follows
// each left-over "<TD". A report whose HTML is longer than 50,000 bytes is
// refused.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zb::results {

// Every occurrence of `from` replaced by `to`, in one pass.
std::string replacedAll(std::string_view text, std::string_view from, std::string_view to);

// The XML text of a finished XML export file (head, HTML body, "</report>").
std::string convertToXml(std::string_view html);

inline constexpr std::size_t kForumPostLimit = 50000;
inline constexpr const char* kForumPostFileName = "temp.htm";
inline constexpr const char* kForumPostTooLarge = "Report too large for Quick-Post";

// The forum post of the HTML text, the same on the clipboard and in
// kForumPostFileName; nothing when the HTML is longer than kForumPostLimit
// bytes.
std::optional<std::string> makeForumPost(std::string_view html);

}  // namespace zb::results
