// A cell's value shown by its number format; see number_pattern.h.
#include "common/sheet/number_pattern.h"

#include "common/sheet/format_code.h"

namespace zb::sheet {

// Shows a cell's number or text through the compiled form of a format code, and keeps the table of
// formats that go by number. The pattern functions hand the code to compiledFormat and pass on its
// answer; those for colour and text first look for the characters without which the code could
// change nothing. The table is built on first use and shared by all callers, and the search from
// format to number walks it.
std::string patternNumberText(double value, std::string_view pattern, const fmt::FormatLocale& locale,
                              double dayShift) {
    const auto text = compiledFormat(pattern)->numberText(value, locale, dayShift, ClockSeconds::Cut);
    return text ? *text : "###";
}

std::optional<std::uint32_t> patternColour(double value, std::string_view pattern) {
    // A section names its colour in square brackets, so "0.00" is answered without being compiled.
    if (pattern.find('[') == std::string_view::npos) return std::nullopt;
    return compiledFormat(pattern)->colour(value);
}

std::string patternTextText(const std::string& text, std::string_view pattern) {
    if (pattern.find('@') == std::string_view::npos && pattern.find(';') == std::string_view::npos)
        return text;
    return compiledFormat(pattern)->textText(text);
}

const std::map<std::size_t, std::string>& numberedFormats() {
    // Numbers 23 to 36 and 41 to 44 have no entry, so a lookup must allow for a miss.
    static const std::map<std::size_t, std::string> formats = {
        {0, "General"},
        {1, "0"},
        {2, "0.00"},
        {3, "#,##0"},
        {4, "#,##0.00"},
        {5, "\"$\"#,##0_);(\"$\"#,##0)"},
        {6, "\"$\"#,##0_);[Red](\"$\"#,##0)"},
        {7, "\"$\"#,##0.00_);(\"$\"#,##0.00)"},
        {8, "\"$\"#,##0.00_);[Red](\"$\"#,##0.00)"},
        {9, "0%"},
        {10, "0.00%"},
        {11, "0.00E+00"},
        {12, "# ?/?"},
        {13, "# ?\?/?\?"},
        {14, "m/d/yyyy"},
        {15, "d-mmm-yy"},
        {16, "d-mmm"},
        {17, "mmm-yy"},
        {18, "h:mm AM/PM"},
        {19, "h:mm:ss AM/PM"},
        {20, "h:mm"},
        {21, "h:mm:ss"},
        {22, "m/d/yyyy h:mm"},
        {37, "#,##0_);(#,##0)"},
        {38, "#,##0_);[Red](#,##0)"},
        {39, "#,##0.00_);(#,##0.00)"},
        {40, "#,##0.00_);[Red](#,##0.00)"},
        {45, "mm:ss"},
        {46, "[h]:mm:ss"},
        {47, "mm:ss.0"},
        {48, "##0.0E+0"},
        {49, "@"},
    };
    return formats;
}

std::optional<std::size_t> numberedFormatId(std::string_view pattern) {
    // The match is character for character: "0.00" gives 2, "0.000" nothing.
    for (const auto& [id, format] : numberedFormats())
        if (id > 0 && format == pattern) return id;
    return std::nullopt;
}

}  // namespace zb::sheet
