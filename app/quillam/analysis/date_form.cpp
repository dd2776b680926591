// Dates written by a date form; see date_form.h.
#include "app/quillam/analysis/date_form.h"

namespace zb::quillam {

namespace {

// Indexed by month minus 1; the three-letter names are cut from these, so they need no table of
// their own.
constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};

std::string twoDigitsOf(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

std::string dateByForm(const CivilDateTime& when, const std::string& form) {
    std::string out;
    for (std::size_t i = 0; i < form.size();) {
        const char c = form[i];
        // An unclosed quote takes the rest of the form as text, and a doubled quote adds nothing.
        // This branch moves the index past the closing quote itself.
        if (c == '\'') {
            const std::size_t close = form.find('\'', i + 1);
            out += form.substr(i + 1, (close == std::string::npos ? form.size() : close) - i - 1);
            i = close == std::string::npos ? form.size() : close + 1;
            continue;
        }
        std::size_t run = 1;
        while (i + run < form.size() && form[i + run] == c)
            ++run;
        // The range check guards the table index; a month outside 1 to 12 falls through to the
        // digits below, so "MMM" with month 0 gives "00".
        if (c == 'M' && run >= 3 && when.month >= 1 && when.month <= 12) {
            const std::string name = kMonthNames[when.month - 1];
            out += run == 3 ? name.substr(0, 3) : name;
        } else if (c == 'd' || c == 'M') {
            const int value = c == 'd' ? when.day : when.month;
            out += run == 1 ? std::to_string(value) : twoDigitsOf(value);
        } else if (c == 'y') {
            // Only a run of exactly two shortens the year, 2005 to "05"; a single "y" writes 2005.
            out += run == 2 ? twoDigitsOf(when.year % 100) : std::to_string(when.year);
        } else {
            out += std::string(run, c);
        }
        i += run;
    }
    return out;
}

}  // namespace zb::quillam
