// A number format code read once into the form that shows values by it. The
// cell display and TEXT both show a value through this form; a code is read
// the first time it is asked for and kept (compiledFormat), so a column of
// cells in one format reads its code once.
//
// The grammar is the one spreadsheet files share: up to four sections
// "positive;negative;zero;text" (a negative shown by a section of its own has
// no minus sign); conditions in brackets ("[>=100]", the first section whose
// condition holds, else the first without one); colours ("[Red]",
// "[Color10]"); locale tags ("[$-407]": the language's month and day names,
// AM/PM words and, without a currency symbol, its decimal and thousands
// marks; "[$€-407]", "[$USD]": the symbol shown). In a section:
//   0 # ?     digits: "0" shows a zero where there is no digit, "?" a blank,
//             "#" nothing; integer placeholders are filled from the right
//             across the text between them ("000-00-0000" of 123456789 is
//             "123-45-6789"), the leftmost taking every digit left over;
//   .         the decimal point (the first one); "\." is a text;
//   ,         between digits: thousands marks; after the digits: the number
//             divided by 1,000 for each;
//   %         the number times 100;
//   E+ E- e+ e-  scientific notation; more than one integer placeholder
//             makes the exponent a multiple of their count ("##0.0E+0" of
//             12345 is "12.3E+3");
//   ?/? #/# ?/8  fractions, a whole number before them where placeholders
//             stand before them ("# ?/?");
//   y m d h s AM/PM A/P, [h] [m] [s], ss.00  dates, times and elapsed times;
//   General   the number's general form; "@" the number's general form too
//             (a Text cell's number);
//   "text", \x  text shown as it stands; "_x" a blank; "*x" left out (no
//             column width to fill).
// A number is shown to at most 15 significant digits, rounded half away
// from zero. A section of text alone shows its text only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/format/number_format.h"

namespace zb::sheet {

namespace format_code {
struct FormatSection;
}

// How a clock's whole seconds are taken when the code shows no parts of a
// second: the cell display cuts them (51.84 seconds by "mm:ss" is "00:51",
// though a stored number a few bits short of a whole second is that second);
// TEXT rounds them.
enum class ClockSeconds : std::uint8_t { Cut, Round };

class FormatCode {
public:
    explicit FormatCode(std::string_view code);
    ~FormatCode();
    FormatCode(const FormatCode&) = delete;
    FormatCode& operator=(const FormatCode&) = delete;

    // `value` shown by the code. Day numbers count in the 1900 system;
    // `dayShift` (1,462) is added to those of a workbook of the 1904 system.
    // Nothing for a date no day number reaches (a negative one, one after
    // 9999); the cell display shows "###" for it.
    std::optional<std::string> numberText(double value, const fmt::FormatLocale& locale = {},
                                          double dayShift = 0,
                                          ClockSeconds seconds = ClockSeconds::Cut) const;

    // The colour (0xRRGGBB) the section that shows `value` names, or nothing.
    std::optional<std::uint32_t> colour(double value) const;

    // A text shown by the code: by its text section (the fourth, or a single
    // section with "@"), "@" standing for the text; else the text as it is.
    std::string textText(const std::string& text) const;

    // Whether TEXT refuses the code (#VALUE!) rather than copy into its
    // result a code it does not know: a letter that is no code, "?" outside
    // a fraction, "@", "*", a code in brackets other than a colour or an
    // elapsed time, a digit placeholder among a date's codes.
    bool refusedByText() const { return refusedByText_; }

private:
    std::vector<format_code::FormatSection> sections_;
    bool general_ = false;
    bool refusedByText_ = false;
};

// The date of a whole day number: day 1 is 1 January 1900, day 60 the
// 29 February 1900 that spreadsheet programs count, day 0 is shown as
// 0 January 1900. `weekday` 0 is a Sunday.
struct CivilDate {
    int year = 1900, month = 1, day = 0, weekday = 0;
};
CivilDate civilDateOfDay(long long dayNumber);

// The compiled form of `code`, read once and kept for the next call.
std::shared_ptr<const FormatCode> compiledFormat(std::string_view code);

}  // namespace zb::sheet
