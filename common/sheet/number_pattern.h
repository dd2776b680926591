// A cell's value shown by its number format: the grammar and the rules are
// those of format_code.h, whose compiled form these read once per code; and
// the formats a workbook file may name by number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "common/format/number_format.h"

namespace zb::sheet {

// `value` shown by `pattern`. Day numbers count in the 1900 system;
// `dayShift` (1,462) is added to those of a workbook of the 1904 system.
// A date no day number reaches (a negative one, one after 9999) shows "###".
std::string patternNumberText(double value, std::string_view pattern, const fmt::FormatLocale& locale = {},
                              double dayShift = 0);

// The colour (0xRRGGBB) the section of `pattern` that shows `value` names
// ("[Red]", "[Color10]"), or nothing.
std::optional<std::uint32_t> patternColour(double value, std::string_view pattern);

// A text shown by `pattern`: by its text section (the fourth, or a single
// section with "@"), "@" standing for the text; else the text as it is.
std::string patternTextText(const std::string& text, std::string_view pattern);

// The formats a workbook file's cells may name by number without the file
// listing them (0 General .. 49 "@"), as other programs show them: 14 the
// short date "m/d/yyyy", 18-21 times, 45-47 minutes and seconds.
const std::map<std::size_t, std::string>& numberedFormats();
// The number of a format that has one (not General), or nothing.
std::optional<std::size_t> numberedFormatId(std::string_view pattern);

}  // namespace zb::sheet
