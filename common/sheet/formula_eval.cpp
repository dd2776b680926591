// The formula evaluator and the table of functions; see formula_eval.h.
#include "common/sheet/formula_eval.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <random>
#include <string>

#include "common/format/number_format.h"
#include "common/sheet/cell_format.h"
#include "common/sheet/cell_text.h"

namespace zb::sheet {
namespace {

// Names may refer to names; a chain this long is taken for a loop.
constexpr int kDeepestNames = 16;

struct Operand {
    Value value;
    bool isRange = false;
    int sheet = 0;
    CellRange range;

    bool isSingleCell() const { return range.row1 == range.row2 && range.col1 == range.col2; }
};

Operand scalarOperand(Value v) {
    return {std::move(v), false, 0, {}};
}

Operand errorOperand(ErrorCode code) {
    return scalarOperand(Value::err(code));
}

// A whole number of places (an index, a count), cut towards zero and held
// within what a sheet can reach, so that no huge or odd number is cast.
int places(double v) {
    constexpr double kFar = 1 << 30;
    if (std::isnan(v)) return -1;
    return static_cast<int>(std::trunc(std::clamp(v, -kFar, kFar)));
}

Value finite(double v) {
    return std::isfinite(v) ? Value::num(v) : Value::err(ErrorCode::Num);
}

std::optional<double> dateTextSerial(std::string_view text);

// A text that reads as a number, as a spreadsheet reads typed numbers: a
// percentage ("12%") is its hundredth part, a date ("2024-02-29") its day
// number, less `dayShift` (1,462 in the 1904 date system).
std::optional<double> textNumber(const std::string& text, double dayShift = 0) {
    if (const auto number = fmt::readShownNumber(text)) return number;
    if (const auto serial = dateTextSerial(text)) return *serial - dayShift;
    std::string_view trimmed = text;
    while (!trimmed.empty() && trimmed.back() == ' ')
        trimmed.remove_suffix(1);
    if (trimmed.size() < 2 || trimmed.back() != '%') return std::nullopt;
    trimmed.remove_suffix(1);
    if (const auto number = fmt::readShownNumber(std::string(trimmed))) return *number / 100;
    return std::nullopt;
}

// A text as VALUE reads it: as textNumber, and also as an amount written
// with a dollar sign ("$12", "-$12", "$-12") or in parentheses for a
// negative one ("(12)", "($1,234.50)").
std::optional<double> accountingNumber(const std::string& text, double dayShift = 0) {
    if (const auto number = textNumber(text, dayShift)) return number;
    std::string_view t = text;
    const auto trim = [&] {
        while (!t.empty() && t.front() == ' ')
            t.remove_prefix(1);
        while (!t.empty() && t.back() == ' ')
            t.remove_suffix(1);
    };
    trim();
    bool negative = false;
    if (t.size() >= 2 && t.front() == '(' && t.back() == ')') {
        negative = true;
        t = t.substr(1, t.size() - 2);
        trim();
    } else if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    if (!t.empty() && t.front() == '$') t.remove_prefix(1);
    // What is left is a plain amount: no second sign, no second wrapping.
    if (t.empty() || t.front() == '(' || t.front() == '$' || t == text) return std::nullopt;
    if (negative && (t.front() == '-' || t.front() == '+')) return std::nullopt;
    const auto number = textNumber(std::string(t));
    if (!number) return std::nullopt;
    return negative ? -*number : *number;
}

// ---------------------------------------------------------------- texts

// Characters of a UTF-8 text: the byte where each starts, and the end.
std::vector<std::size_t> characterStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    starts.push_back(text.size());
    return starts;
}

// A number taken as a text by a formula ("&", CONCATENATE, the text
// functions): up to 15 significant digits, as spreadsheet programs write
// it, without trailing zeros; from 1E+15 on and below 1E-9 in scientific
// notation ("1.23456789012346E+15"). A cell shows fewer digits in its
// general form; a text made from a number keeps these.
std::string formulaNumberText(double value) {
    if (!std::isfinite(value)) return std::string(errorText(ErrorCode::Num));
    if (value == 0) return "0";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);  // d.dddddddddddddde+XX, rounded to 15 digits
    const std::string text = buffer;
    const std::size_t e = text.find('e');
    const int exponent = std::stoi(text.substr(e + 1));
    std::string digits;  // the 15 significant digits
    for (char c : text.substr(0, e))
        if (std::isdigit(static_cast<unsigned char>(c))) digits.push_back(c);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const std::string sign = value < 0 ? "-" : "";
    if (exponent >= 15 || exponent < -9) {
        std::string mantissa = digits.substr(0, 1);
        if (digits.size() > 1) mantissa += "." + digits.substr(1);
        const int magnitude = exponent < 0 ? -exponent : exponent;
        return sign + mantissa + (exponent < 0 ? "E-" : "E+") + (magnitude < 10 ? "0" : "") +
               std::to_string(magnitude);
    }
    if (exponent < 0) return sign + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) return sign + digits + std::string(whole - digits.size(), '0');
    return sign + digits.substr(0, whole) + "." + digits.substr(whole);
}

// Numbers compare as spreadsheet programs compare them: equal when they
// agree to 15 significant digits (0.1 + 0.2 = 0.3), else by their values.
// Returns -1, 0 or 1.
int compareNumbers(double a, double b) {
    if (a == b) return 0;
    if (std::isfinite(a) && std::isfinite(b) && (a < 0) == (b < 0)) {
        char x[32], y[32];
        std::snprintf(x, sizeof x, "%.14e", a);
        std::snprintf(y, sizeof y, "%.14e", b);
        if (std::string_view(x) == std::string_view(y)) return 0;
    }
    return a < b ? -1 : 1;
}

// A value taken as a text by a formula.
std::string formulaText(const Value& value) {
    return value.isNumber() ? formulaNumberText(value.number) : plainText(value);
}

// A formula gives no text longer than a cell holds (kLongestText): a longer
// one gives #VALUE!, so that texts joined again and again cannot grow
// without bound.
bool tooLong(std::string_view text) {
    return text.size() > kLongestText && textLength(text) > kLongestText;
}

Value joinedText(std::string text) {
    return tooLong(text) ? Value::err(ErrorCode::Value) : Value::str(std::move(text));
}

// A text matched against a pattern where "*" stands for any run of
// characters, "?" for one, and "~" makes the next one plain; without regard
// to case.
bool wildcardMatch(std::string_view text, std::string_view pattern) {
    const std::string t = foldCase(text), p = foldCase(pattern);
    std::size_t ti = 0, pi = 0, starP = std::string::npos, starT = 0;
    while (ti < t.size()) {
        if (pi < p.size() && p[pi] == '~' && pi + 1 < p.size()) {
            if (p[pi + 1] == t[ti]) {
                pi += 2;
                ++ti;
                continue;
            }
        } else if (pi < p.size() && (p[pi] == '?' || (p[pi] != '*' && p[pi] == t[ti]))) {
            ++pi;
            ++ti;
            continue;
        } else if (pi < p.size() && p[pi] == '*') {
            starP = pi++;
            starT = ti;
            continue;
        }
        if (starP == std::string::npos) return false;
        pi = starP + 1;
        ti = ++starT;
    }
    while (pi < p.size() && p[pi] == '*')
        ++pi;
    return pi == p.size();
}

bool hasWildcard(std::string_view text) {
    return text.find_first_of("*?~") != std::string_view::npos;
}

// ---------------------------------------------------------------- dates

// Days from 1970-01-01 of a civil date (the proleptic Gregorian calendar).
long long daysFromCivil(long long year, long long month, long long day) {
    year -= month <= 2;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// Spreadsheet day numbers: day 1 is 1900-01-01 and, as every spreadsheet
// program counts, 1900 had a 29 February (day 60), so from 1900-03-01 on a
// day is its distance from 1899-12-30.
double serialOfDays(long long daysSince1970) {
    const long long serial = daysSince1970 - daysFromCivil(1899, 12, 30);
    return static_cast<double>(serial < 61 ? serial - 1 : serial);
}

// A day number's date and time of day. Day 1 is 1 January 1900 and day 60
// the 29 February 1900 that spreadsheet programs count; day 0 is shown as
// 0 January 1900.
struct DateTime {
    int year = 1900;
    int month = 1;
    int day = 0;
    int weekday = 0;  // 0 Sunday .. 6 Saturday
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The largest day number: 31 December 9999.
constexpr double kLastDay = 2958465;

std::optional<DateTime> dateOfSerial(double serial) {
    if (!std::isfinite(serial) || serial < 0 || serial >= kLastDay + 1) return std::nullopt;
    DateTime out;
    long long whole = static_cast<long long>(std::floor(serial));
    auto seconds = static_cast<long long>(std::llround((serial - static_cast<double>(whole)) * 86400));
    if (seconds >= 86400) {
        ++whole;
        seconds -= 86400;
    }
    out.hour = static_cast<int>(seconds / 3600);
    out.minute = static_cast<int>(seconds / 60 % 60);
    out.second = static_cast<int>(seconds % 60);
    out.weekday = static_cast<int>((whole + 6) % 7);  // day 1 counts as a Sunday
    if (whole == 0) return out;
    if (whole == 60) {
        out.month = 2;
        out.day = 29;
        return out;
    }
    // Days from 1970-01-01, then the civil date (the inverse of daysFromCivil).
    long long z = (whole < 60 ? whole + 1 : whole) + daysFromCivil(1899, 12, 30) + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long dayOfEra = z - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long shifted = (5 * dayOfYear + 2) / 153;
    out.day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
    out.month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
    out.year = static_cast<int>(yearOfEra + era * 400 + (out.month <= 2 ? 1 : 0));
    (void)z;
    return out;
}

constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

char elapsedCode(std::string_view code);

// Whether a format pattern of TEXT shows a date or a time: it holds one of
// the letters y, m, d, h or s outside quoted text and brackets (in any
// case), or an elapsed time in brackets ("[h]").
bool isDatePattern(std::string_view pattern) {
    bool quoted = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[i])));
        if (pattern[i] == '"') quoted = !quoted;
        if (quoted) continue;
        if (pattern[i] == '\\' || pattern[i] == '_') {
            ++i;
            continue;
        }
        if (pattern[i] == '[') {
            const std::size_t close = pattern.find(']', i);
            if (close == std::string_view::npos) return false;
            if (elapsedCode(pattern.substr(i + 1, close - i - 1))) return true;
            i = close;
            continue;
        }
        if (c == 'y' || c == 'm' || c == 'd' || c == 'h' || c == 's') return true;
    }
    return false;
}

// A colour a format pattern may name in brackets ("[Red]"), which a text
// does not show.
bool isColourCode(std::string_view code) {
    const std::string lower = foldCase(code);
    static constexpr std::string_view kColours[] = {"black",   "blue", "cyan",  "green",
                                                    "magenta", "red",  "white", "yellow"};
    if (std::find(std::begin(kColours), std::end(kColours), lower) != std::end(kColours)) return true;
    return lower.size() > 5 && lower.compare(0, 5, "color") == 0 &&
           lower.find_first_not_of("0123456789", 5) == std::string::npos;
}

// An elapsed-time code in brackets: [h], [hh], [m], [mm], [s], [ss] (any
// case); its letter, or 0.
char elapsedCode(std::string_view code) {
    if (code.empty() || code.size() > 2) return 0;
    const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(code[0])));
    if (first != 'h' && first != 'm' && first != 's') return 0;
    for (char c : code)
        if (std::tolower(static_cast<unsigned char>(c)) != first) return 0;
    return first;
}

// Whether the first section of a pattern holds an elapsed-time code.
bool hasElapsedCode(std::string_view pattern) {
    bool quoted = false;
    for (std::size_t i = 0; i < pattern.size() && (quoted || pattern[i] != ';'); ++i) {
        if (pattern[i] == '"') quoted = !quoted;
        if (quoted || pattern[i] != '[') continue;
        const std::size_t close = pattern.find(']', i);
        if (close != std::string_view::npos && elapsedCode(pattern.substr(i + 1, close - i - 1))) return true;
    }
    return false;
}

// A day number shown by a date pattern: yyyy or yyy (2024), yy or y (24);
// mmmmm (F), mmmm (February), mmm (Feb), mm (02), m (2), which are minutes
// after an hour or before seconds; dddd (Thursday), ddd (Thu), dd (09),
// d (9); hh, h; ss, s; AM/PM and A/P (and a 12-hour clock); elapsed time in
// brackets, [h] hours, [m] minutes, [s] seconds in all (1.5 by "[h]:mm" is
// "36:00"; a negative time gets a minus sign); quoted text and a character
// after "\\" as they stand, "_x" a blank, a colour in brackets nothing,
// other marks and digits as they stand. The first section of the pattern
// is used. Nothing for a number that is no date, and for a letter or code
// the pattern language does not know (a placeholder of numbers among them),
// rather than a wrong text.
std::optional<std::string> dateText(double serial, std::string_view pattern) {
    pattern = pattern.substr(0, pattern.find(';'));
    std::string sign;
    if (serial < 0 && hasElapsedCode(pattern)) {
        sign = "-";
        serial = -serial;
    }
    const auto date = dateOfSerial(serial);
    if (!date) return std::nullopt;
    // Seconds in all, the time of day rounded as dateOfSerial rounds it.
    const double wholeDays = std::floor(serial);
    const long long elapsedSeconds = static_cast<long long>(wholeDays) * 86400 +
                                     static_cast<long long>(std::llround((serial - wholeDays) * 86400));
    const auto lower = [&](std::size_t i) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[i])));
    };
    const auto runOf = [&](std::size_t i) {
        std::size_t n = 1;
        while (i + n < pattern.size() && lower(i + n) == lower(i))
            ++n;
        return n;
    };
    const auto twoDigits = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    std::string upperPattern;
    for (char c : pattern)
        upperPattern.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    const bool twelveHours =
        upperPattern.find("AM/PM") != std::string::npos || upperPattern.find("A/P") != std::string::npos;
    std::string out = sign;
    bool afterHour = false;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = lower(i);
        if (pattern[i] == '[') {
            const std::size_t close = pattern.find(']', i);
            if (close == std::string_view::npos) return std::nullopt;
            const std::string_view code = pattern.substr(i + 1, close - i - 1);
            const char unit = elapsedCode(code);
            if (unit) {
                const long long count = unit == 'h'   ? elapsedSeconds / 3600
                                        : unit == 'm' ? elapsedSeconds / 60
                                                      : elapsedSeconds;
                const std::string digits = std::to_string(count);
                out += (code.size() == 2 && digits.size() < 2 ? "0" : "") + digits;
                afterHour = unit == 'h';
            } else if (!isColourCode(code)) {
                return std::nullopt;
            }
            i = close + 1;
            continue;
        }
        if (pattern[i] == '_' && i + 1 < pattern.size()) {
            out.push_back(' ');
            i += 2;
            continue;
        }
        if (pattern[i] == '"') {
            const std::size_t close = pattern.find('"', i + 1);
            out.append(pattern.substr(i + 1, close == std::string_view::npos ? close : close - i - 1));
            i = close == std::string_view::npos ? pattern.size() : close + 1;
            continue;
        }
        if (pattern[i] == '\\' && i + 1 < pattern.size()) {
            out.push_back(pattern[i + 1]);
            i += 2;
            continue;
        }
        if (upperPattern.compare(i, 5, "AM/PM") == 0) {
            out += date->hour < 12 ? "AM" : "PM";
            i += 5;
            continue;
        }
        if (upperPattern.compare(i, 3, "A/P") == 0) {
            out += date->hour < 12 ? "A" : "P";
            i += 3;
            continue;
        }
        const std::size_t n = runOf(i);
        if (c == 'y') {
            const std::string year = std::to_string(date->year);
            out += n >= 3 ? year : year.substr(2);
        } else if (c == 'm') {
            // Minutes after an hour or before seconds, else the month.
            std::size_t next = i + n;
            while (next < pattern.size() && !std::isalpha(static_cast<unsigned char>(pattern[next])))
                ++next;
            const bool minutes = n <= 2 && (afterHour || (next < pattern.size() && lower(next) == 's'));
            if (minutes)
                out += n == 2 ? twoDigits(date->minute) : std::to_string(date->minute);
            else if (n >= 5)
                out += kMonthNames[static_cast<std::size_t>(date->month - 1)].substr(0, 1);
            else if (n == 4)
                out += kMonthNames[static_cast<std::size_t>(date->month - 1)];
            else if (n == 3)
                out += kMonthNames[static_cast<std::size_t>(date->month - 1)].substr(0, 3);
            else
                out += n == 2 ? twoDigits(date->month) : std::to_string(date->month);
        } else if (c == 'd') {
            if (n >= 4)
                out += kDayNames[static_cast<std::size_t>(date->weekday)];
            else if (n == 3)
                out += kDayNames[static_cast<std::size_t>(date->weekday)].substr(0, 3);
            else
                out += n == 2 ? twoDigits(date->day) : std::to_string(date->day);
        } else if (c == 'h') {
            int hour = date->hour;
            if (twelveHours) hour = hour % 12 == 0 ? 12 : hour % 12;
            out += n >= 2 ? twoDigits(hour) : std::to_string(hour);
        } else if (c == 's') {
            out += n >= 2 ? twoDigits(date->second) : std::to_string(date->second);
        } else if (std::isalpha(static_cast<unsigned char>(pattern[i])) ||
                   std::string_view("#?0@*").find(pattern[i]) != std::string_view::npos) {
            return std::nullopt;  // a code this pattern language does not know
        } else {
            out.append(pattern.substr(i, n));
        }
        if (std::isalpha(static_cast<unsigned char>(pattern[i]))) afterHour = c == 'h';
        i += n;
    }
    return out;
}

// Whether the literal parts of a pattern around its numbers hold only what
// a pattern shows as it stands: quoted text, a character after "\\",
// blanks, signs, parentheses, currency and other marks, and no letter or
// placeholder.
bool plainPatternText(std::string_view text) {
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') quoted = !quoted;
        if (quoted || c == '"') continue;
        if (c == '\\' || c == '_') {
            ++i;
            continue;
        }
        if (std::isalnum(static_cast<unsigned char>(c)) ||
            std::string_view("#?@*[;").find(c) != std::string_view::npos)
            return false;
    }
    return !quoted;
}

// The same text as shown: quotes and backslashes taken away, "_x" a blank.
std::string shownPatternText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') continue;
        if ((text[i] == '\\' || text[i] == '_') && i + 1 < text.size()) {
            out.push_back(text[i] == '_' ? ' ' : text[i + 1]);
            ++i;
            continue;
        }
        out.push_back(text[i]);
    }
    return out;
}

// Whether TEXT knows every code of a number pattern: the placeholders 0 and
// #, the point, thousands separators, "%", "E+" and "E-", sections, colours
// in brackets, quoted text, "\\x", "_x" and marks that are shown as they
// stand. Another letter, "?", "@", "*" or a code in brackets makes TEXT give
// #VALUE! rather than copy the code into its result.
bool knownNumberPattern(std::string_view pattern) {
    if (foldCase(pattern) == "general") return true;
    bool quoted = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '"') quoted = !quoted;
        if (quoted || c == '"') continue;
        if (c == '\\' || c == '_') {
            ++i;
            continue;
        }
        if (c == '[') {
            const std::size_t close = pattern.find(']', i);
            if (close == std::string_view::npos || !isColourCode(pattern.substr(i + 1, close - i - 1)))
                return false;
            i = close;
            continue;
        }
        if ((c == 'E' || c == 'e') && i + 1 < pattern.size() &&
            (pattern[i + 1] == '+' || pattern[i + 1] == '-'))
            continue;
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '?' || c == '@' || c == '*') return false;
    }
    return !quoted;
}

// A number written as a fraction by TEXT: "# ?/?" a whole number and a
// fraction of one-digit denominators (3.14159 gives "3 1/7"), "?/?" or
// "#/#" the whole value as a fraction (22/7), two "?" on each side up to two digits, "#
// ?/8" or "?/100" a fixed denominator; the closest fraction, the smallest
// denominator among equally close ones. "?" pads with a blank, "0" with a
// zero, "#" not at all, though the blank after it stays. Nothing when the pattern is no fraction; an empty
// text inside when it is one whose other parts TEXT does not know.
std::optional<std::optional<std::string>> fractionText(double value, std::string_view pattern) {
    // The first section, and its slash outside quoted text.
    std::size_t slash = std::string_view::npos, end = pattern.size();
    bool quoted = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '"') quoted = !quoted;
        if (quoted) continue;
        if (pattern[i] == '\\') {
            ++i;
            continue;
        }
        if (pattern[i] == ';') {
            end = i;
            break;
        }
        if (pattern[i] == '/' && slash == std::string_view::npos) slash = i;
    }
    if (slash == std::string_view::npos) return std::nullopt;
    const auto placeholder = [](char c) { return c == '?' || c == '#' || c == '0'; };
    std::size_t numeratorStart = slash;
    while (numeratorStart > 0 && placeholder(pattern[numeratorStart - 1]))
        --numeratorStart;
    std::size_t denominatorEnd = slash + 1;
    const bool fixed =
        denominatorEnd < end && pattern[denominatorEnd] >= '1' && pattern[denominatorEnd] <= '9';
    while (denominatorEnd < end &&
           (fixed ? std::isdigit(static_cast<unsigned char>(pattern[denominatorEnd])) != 0
                  : placeholder(pattern[denominatorEnd])))
        ++denominatorEnd;
    if (numeratorStart == slash || denominatorEnd == slash + 1) return std::nullopt;
    const std::string_view numeratorPart = pattern.substr(numeratorStart, slash - numeratorStart);
    const std::string_view denominatorPart = pattern.substr(slash + 1, denominatorEnd - slash - 1);
    // A whole number before the fraction, blanks between them.
    std::size_t wholeEnd = numeratorStart;
    while (wholeEnd > 0 && pattern[wholeEnd - 1] == ' ')
        --wholeEnd;
    std::size_t wholeStart = wholeEnd;
    while (wholeEnd < numeratorStart && wholeStart > 0 &&
           (placeholder(pattern[wholeStart - 1]) || pattern[wholeStart - 1] == ','))
        --wholeStart;
    const bool mixed = wholeStart < wholeEnd;
    const std::string_view before = pattern.substr(0, mixed ? wholeStart : numeratorStart);
    const std::string_view after = pattern.substr(denominatorEnd, end - denominatorEnd);
    if (!plainPatternText(before) || !plainPatternText(after) || denominatorPart.size() > 4)
        return std::optional<std::string>();
    const double magnitude = std::fabs(value);
    if (!std::isfinite(magnitude) || magnitude >= 1e12) return std::optional<std::string>();
    double whole = mixed ? std::floor(magnitude) : 0;
    const double fraction = magnitude - whole;
    long long numerator = 0, denominator = 1;
    if (fixed) {
        denominator = std::stoll(std::string(denominatorPart));
        numerator = std::llround(fraction * static_cast<double>(denominator));
    } else {
        const long long most = static_cast<long long>(std::pow(10.0, denominatorPart.size())) - 1;
        double best = std::numeric_limits<double>::infinity();
        for (long long q = 1; q <= most; ++q) {
            const long long p = std::llround(fraction * static_cast<double>(q));
            const double off = std::fabs(fraction - static_cast<double>(p) / static_cast<double>(q));
            if (off < best) {
                best = off;
                numerator = p;
                denominator = q;
            }
        }
    }
    if (mixed && numerator == denominator) {
        whole += 1;
        numerator = 0;
    }
    // Each part padded to its placeholders: "?" a blank, "0" a zero.
    const auto padded = [](std::string digits, std::string_view part, bool left) {
        const char pad = part.find('0') != std::string_view::npos   ? '0'
                         : part.find('?') != std::string_view::npos ? ' '
                                                                    : '\0';
        if (pad != '\0' && digits.size() < part.size())
            digits.insert(left ? digits.begin() : digits.end(), part.size() - digits.size(), pad);
        return digits;
    };
    std::string out = (value < 0 && (whole != 0 || numerator != 0) ? "-" : "") + shownPatternText(before);
    const std::string_view wholePart = mixed ? pattern.substr(wholeStart, wholeEnd - wholeStart) : "";
    const bool showWhole =
        mixed && (whole != 0 || wholePart.find('0') != std::string_view::npos || numerator == 0);
    // The text between the whole number and the fraction stays when "#"
    // leaves out a whole number of 0: TEXT(0.3,"# ?/8") is " 2/8".
    const std::string_view between = mixed ? pattern.substr(wholeEnd, numeratorStart - wholeEnd) : "";
    if (showWhole) out += formulaNumberText(whole) + std::string(between);
    if (mixed && numerator == 0) {
        // No fraction to show: blanks where "?" would have put digits.
        if (numeratorPart.find('?') != std::string_view::npos)
            out += std::string(numeratorPart.size() + 1 + denominatorPart.size(), ' ');
    } else {
        if (!showWhole) out += between;
        out += padded(std::to_string(numerator), numeratorPart, true) + "/" +
               (fixed ? std::string(denominatorPart)
                      : padded(std::to_string(denominator), denominatorPart, false));
    }
    return std::optional<std::string>(out + shownPatternText(after));
}

// The day number of a date written year-month-day ("2024-02-29", with "-"
// or "/"), years 1900 to 9999; nothing for any other text or a day that
// does not exist.
std::optional<double> dateTextSerial(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.size() < 8 || text.size() > 10 || (text[4] != '-' && text[4] != '/')) return std::nullopt;
    const std::size_t second = text.find(text[4], 5);
    if (second == std::string_view::npos) return std::nullopt;
    const auto part = [](std::string_view digits) -> int {
        int value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return digits.empty() || error != std::errc() || end != digits.data() + digits.size() ? -1 : value;
    };
    const int year = part(text.substr(0, 4));
    const int month = part(text.substr(5, second - 5));
    const int day = part(text.substr(second + 1));
    if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1) return std::nullopt;
    const long long first = daysFromCivil(year, month, 1);
    const long long next = month == 12 ? daysFromCivil(year + 1, 1, 1) : daysFromCivil(year, month + 1, 1);
    if (day > next - first) return std::nullopt;
    return serialOfDays(first + day - 1);
}

// ---------------------------------------------------------------- statistics

// The standard normal distribution: P(Z <= z).
double normalCumulative(double z) {
    return 0.5 * std::erfc(-z / std::numbers::sqrt2);
}

// The z whose cumulative probability is p (0 < p < 1): a rational
// approximation (relative error below 1.2e-9) polished by one Halley step
// on the exact distribution.
double normalQuantile(double p) {
    static constexpr double a[] = {-3.969683028665376e+01, 2.209460984245205e+02,  -2.759285104469687e+02,
                                   1.383577518672690e+02,  -3.066479806614716e+01, 2.506628277459239e+00};
    static constexpr double b[] = {-5.447609879822406e+01, 1.615858368580409e+02, -1.556989798598866e+02,
                                   6.680131188771972e+01, -1.328068155288572e+01};
    static constexpr double c[] = {-7.784894002430293e-03, -3.223964580411365e-01, -2.400758277161838e+00,
                                   -2.549732539343734e+00, 4.374664141464968e+00,  2.938163982698783e+00};
    static constexpr double d[] = {7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00,
                                   3.754408661907416e+00};
    constexpr double low = 0.02425;
    double x = 0;
    if (p < low) {
        const double q = std::sqrt(-2 * std::log(p));
        x = (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
            ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
    } else if (p <= 1 - low) {
        const double q = p - 0.5, r = q * q;
        x = (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
            (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1);
    } else {
        const double q = std::sqrt(-2 * std::log(1 - p));
        x = -(((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
            ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
    }
    const double e = normalCumulative(x) - p;
    const double u = e * std::sqrt(2 * std::numbers::pi) * std::exp(x * x / 2);
    return x - u / (1 + x * u / 2);
}

// Whether a quotient is a whole number but for the noise of binary fractions
// (0.3/0.1 is 3, not 2.9999999999999996): within 1e-14 of its own size, a
// difference that the 15 digits a number is shown to hardly ever show, and
// never a small quotient taken for 0 (2E-13/1 stays 2E-13).
bool nearWhole(double quotient) {
    constexpr double kNoise = 1e-14;
    const double rounded = std::round(quotient);
    return rounded != 0 && std::fabs(quotient - rounded) < kNoise * std::fabs(quotient);
}

// A quotient with that noise taken off, for the functions that round to a multiple.
double cleanQuotient(double quotient) {
    return nearWhole(quotient) ? std::round(quotient) : quotient;
}

// The multiple of `step` that CEILING (`up`) or FLOOR gives for `x`. A number
// that is a multiple but for noise is its own multiple: the result never
// falls on the other side of the number (CEILING(2.1,0.7) is 2.1, not
// 2.0999999999999996).
double roundToMultiple(double x, double step, bool up) {
    const double quotient = x / step;
    if (!nearWhole(quotient)) return (up ? std::ceil(quotient) : std::floor(quotient)) * step;
    const double multiple = std::round(quotient) * step;
    // Rounding up moves towards +infinity for a positive step and away from
    // it for a negative one; rounding down the other way.
    const bool towardsPlus = up == (step > 0);
    return (towardsPlus ? multiple < x : multiple > x) ? x : multiple;
}

// ---------------------------------------------------------------- criteria

// A criterion of COUNTIF, SUMIF and AVERAGEIF: "5", ">=5", "<>x", "a*", "".
struct Criterion {
    enum class Op { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual };
    Op op = Op::Equal;
    Value target;  // a number, a text or a logical; empty text: a blank cell
    std::string text;  // the criterion's text after its comparison, which a text cell equals

    static Criterion from(const Value& v, double dayShift) {
        Criterion c;
        if (!v.isText()) {
            c.target = v.isEmpty() ? Value::num(0) : v;
            return c;
        }
        std::string_view text = v.text;
        static const std::pair<std::string_view, Op> prefixes[] = {
            {"<=", Op::LessEqual}, {">=", Op::GreaterEqual}, {"<>", Op::NotEqual},
            {"<", Op::Less},       {">", Op::Greater},       {"=", Op::Equal}};
        for (const auto& [prefix, op] : prefixes)
            if (text.substr(0, prefix.size()) == prefix) {
                c.op = op;
                text.remove_prefix(prefix.size());
                break;
            }
        const std::string rest(text);
        c.text = rest;
        if (const auto number = textNumber(rest, dayShift); number && !rest.empty())
            c.target = Value::num(*number);
        else if (upperCase(rest) == "TRUE" || upperCase(rest) == "FALSE")
            c.target = Value::logical(upperCase(rest) == "TRUE");
        else if (const auto error = errorFromText(rest))
            c.target = Value::err(*error);
        else
            c.target = Value::str(rest);
        return c;
    }

    bool matchesBlank() const {
        const bool emptyText = target.isText() && target.text.empty();
        return (op == Op::Equal && emptyText) || (op == Op::NotEqual && !emptyText);
    }

    bool matches(const Value& v) const {
        if (v.isEmpty() || (v.isText() && v.text.empty())) return matchesBlank();
        const bool sameKind = v.kind == target.kind;
        if (op == Op::Equal || op == Op::NotEqual) {
            bool equal = false;
            if (sameKind && v.isText())
                equal = hasWildcard(target.text) ? wildcardMatch(v.text, target.text)
                                                 : foldCase(v.text) == foldCase(target.text);
            else if (sameKind && v.isError())
                equal = v.error == target.error;
            else if (sameKind)
                equal = compareNumbers(v.number, target.number) == 0;
            else if (v.isText() && target.isNumber())
                equal = foldCase(v.text) == foldCase(text);  // "4" counts the text "4" too
            return op == Op::Equal ? equal : !equal;
        }
        if (!sameKind || v.isError()) return false;
        int order = 0;
        if (v.isText()) {
            const std::string a = foldCase(v.text), b = foldCase(target.text);
            order = a < b ? -1 : a > b ? 1 : 0;
        } else {
            order = compareNumbers(v.number, target.number);
        }
        switch (op) {
            case Op::Less:
                return order < 0;
            case Op::Greater:
                return order > 0;
            case Op::LessEqual:
                return order <= 0;
            case Op::GreaterEqual:
                return order >= 0;
            default:
                return false;
        }
    }
};

class Evaluator;
using Routine = Operand (Evaluator::*)(const Expr& call, int home);

struct Function {
    FunctionInfo info;
    Routine routine;
};

const Function* findFunction(std::string_view upperName);

// ---------------------------------------------------------------- the evaluator

class Evaluator {
public:
    explicit Evaluator(const FormulaContext& context)
        : context_(context), dayShift_(context.date1904() ? kDays1900To1904 : 0) {}

    Operand eval(const Expr& e, int home) {
        switch (e.kind) {
            case Expr::Kind::Number:
                return scalarOperand(Value::num(e.number));
            case Expr::Kind::Text:
                return scalarOperand(Value::str(std::string(e.text)));
            case Expr::Kind::Logical:
                return scalarOperand(Value::logical(e.number != 0));
            case Expr::Kind::Error:
                return scalarOperand(Value::err(e.error));
            case Expr::Kind::Missing:
                return scalarOperand(Value{});
            case Expr::Kind::Cell:
            case Expr::Kind::Range:
                return reference(e, home);
            case Expr::Kind::Name:
                return name(e, home);
            case Expr::Kind::Negate: {
                const Value v = scalar(eval(e.args[0], home));
                if (v.isError()) return scalarOperand(v);
                const auto n = number(v);
                if (!n) return errorOperand(ErrorCode::Value);
                return scalarOperand(Value::num(-*n));
            }
            case Expr::Kind::Binary:
                return scalarOperand(binary(e, home));
            case Expr::Kind::Call:
                return call(e, home);
        }
        return errorOperand(ErrorCode::Value);
    }

    // The value an operand stands for where one value is wanted: a range of
    // one cell gives that cell, a larger range #VALUE!.
    Value scalar(const Operand& o) const {
        if (!o.isRange) return o.value;
        if (o.isSingleCell()) return o.value;
        return Value::err(ErrorCode::Value);
    }

    // ---- the functions, each named in the table below
    Operand fnSum(const Expr& e, int home) {
        // The sum of a part of one column, when the context keeps it.
        if (e.args.size() == 1 && e.args[0].kind != Expr::Kind::Missing) {
            const Operand o = eval(e.args[0], home);
            const CellRange r = o.range.normalised();
            if (o.isRange && r.col1 == r.col2)
                if (auto sum = context_.columnSum(o.sheet, r.col1, r.row1, r.row2))
                    return scalarOperand(*sum);
        }
        return aggregate(e, home, [](const std::vector<double>& x) {
            double sum = 0;
            for (double v : x)
                sum += v;
            return finite(sum);
        });
    }
    Operand fnAverage(const Expr& e, int home) {
        return aggregate(e, home, [](const std::vector<double>& x) {
            if (x.empty()) return Value::err(ErrorCode::Div0);
            return finite(mean(x));
        });
    }
    Operand fnMin(const Expr& e, int home) {
        return aggregate(e, home, [](const std::vector<double>& x) {
            return Value::num(x.empty() ? 0 : *std::min_element(x.begin(), x.end()));
        });
    }
    Operand fnMax(const Expr& e, int home) {
        return aggregate(e, home, [](const std::vector<double>& x) {
            return Value::num(x.empty() ? 0 : *std::max_element(x.begin(), x.end()));
        });
    }
    Operand fnProduct(const Expr& e, int home) {
        return aggregate(e, home, [](const std::vector<double>& x) {
            if (x.empty()) return Value::num(0);
            double product = 1;
            for (double v : x)
                product *= v;
            return finite(product);
        });
    }
    Operand fnSumsq(const Expr& e, int home) {
        return aggregate(e, home, [](const std::vector<double>& x) {
            double sum = 0;
            for (double v : x)
                sum += v * v;
            return finite(sum);
        });
    }
    Operand fnMedian(const Expr& e, int home) {
        return aggregate(e, home, [](std::vector<double> x) {
            if (x.empty()) return Value::err(ErrorCode::Num);
            std::sort(x.begin(), x.end());
            const std::size_t half = x.size() / 2;
            return Value::num(x.size() % 2 ? x[half] : (x[half - 1] + x[half]) / 2);
        });
    }
    Operand fnMode(const Expr& e, int home) {
        return aggregate(e, home, [](const std::vector<double>& x) {
            // The most frequent value; of equally frequent ones the first met.
            std::map<double, std::size_t> counts;
            for (double v : x)
                ++counts[v];
            std::size_t best = 1;
            std::optional<double> mode;
            for (double v : x)
                if (counts[v] > best) {
                    best = counts[v];
                    mode = v;
                }
            return mode ? Value::num(*mode) : Value::err(ErrorCode::NA);
        });
    }
    Operand fnStdev(const Expr& e, int home) { return spread(e, home, true, true); }
    Operand fnStdevp(const Expr& e, int home) { return spread(e, home, false, true); }
    Operand fnVar(const Expr& e, int home) { return spread(e, home, true, false); }
    Operand fnVarp(const Expr& e, int home) { return spread(e, home, false, false); }
    Operand fnLarge(const Expr& e, int home) { return ranked(e, home, true); }
    Operand fnSmall(const Expr& e, int home) { return ranked(e, home, false); }

    Operand fnCount(const Expr& e, int home) {
        // Counts numbers, and direct arguments that are or read as numbers;
        // never fails on an error or a text.
        double count = 0;
        for (const Expr& arg : e.args) {
            const Operand o = eval(arg, home);
            if (o.isRange)
                context_.visitRange(o.sheet, o.range,
                                    [&](int, int, const Value& v) { count += v.isNumber(); });
            else if (o.value.isNumber() || o.value.isLogical() ||
                     (o.value.isText() && textNumber(o.value.text, dayShift_)))
                ++count;
        }
        return scalarOperand(Value::num(count));
    }
    Operand fnCounta(const Expr& e, int home) {
        double count = 0;
        for (const Expr& arg : e.args) {
            if (arg.kind == Expr::Kind::Missing) continue;
            const Operand o = eval(arg, home);
            if (o.isRange)
                context_.visitRange(o.sheet, o.range, [&](int, int, const Value&) { ++count; });
            else
                ++count;
        }
        return scalarOperand(Value::num(count));
    }
    Operand fnCountblank(const Expr& e, int home) {
        const Operand o = eval(e.args[0], home);
        if (!o.isRange) return scalarOperand(o.value.isError() ? o.value : Value::err(ErrorCode::Value));
        double filled = 0;
        context_.visitRange(o.sheet, o.range,
                            [&](int, int, const Value& v) { filled += !(v.isText() && v.text.empty()); });
        return scalarOperand(Value::num(static_cast<double>(o.range.rows()) * o.range.cols() - filled));
    }
    Operand fnCountif(const Expr& e, int home) {
        const Operand range = eval(e.args[0], home);
        if (!range.isRange) return errorOperand(ErrorCode::Value);
        const Value criterion = scalar(eval(e.args[1], home));
        const Criterion c = Criterion::from(criterion, dayShift_);
        double count = 0, filled = 0;
        context_.visitRange(range.sheet, range.range, [&](int, int, const Value& v) {
            ++filled;
            count += c.matches(v);
        });
        if (c.matchesBlank()) count += static_cast<double>(range.range.rows()) * range.range.cols() - filled;
        return scalarOperand(Value::num(count));
    }
    Operand fnSumif(const Expr& e, int home) { return conditional(e, home, false); }
    Operand fnAverageif(const Expr& e, int home) { return conditional(e, home, true); }

    Operand fnSumproduct(const Expr& e, int home) {
        // Ranges of one shape, multiplied cell by cell; what is no number
        // counts as 0. Only the first range's filled cells are walked.
        std::vector<Operand> arrays;
        for (const Expr& arg : e.args) {
            Operand o = eval(arg, home);
            if (!o.isRange) {
                if (o.value.isError()) return o;
                o.range = CellRange::single(1, 1);
                o.sheet = -1;
            }
            arrays.push_back(o);
        }
        const CellRange& first = arrays[0].range;
        for (const Operand& o : arrays)
            if (o.range.rows() != first.rows() || o.range.cols() != first.cols())
                return errorOperand(ErrorCode::Value);
        auto valueAt = [&](const Operand& o, int rowOffset, int colOffset) {
            if (o.sheet < 0) return o.value;
            return context_.cellValue(o.sheet, o.range.row1 + rowOffset, o.range.col1 + colOffset);
        };
        double sum = 0;
        std::optional<Value> error;
        auto addAt = [&](int rowOffset, int colOffset) {
            double product = 1;
            for (const Operand& o : arrays) {
                const Value v = valueAt(o, rowOffset, colOffset);
                if (v.isError()) {
                    if (!error) error = v;
                    return;
                }
                product *= v.isNumber() ? v.number : 0;
            }
            sum += product;
        };
        if (arrays[0].sheet < 0)
            addAt(0, 0);
        else
            context_.visitRange(arrays[0].sheet, first, [&](int row, int col, const Value&) {
                addAt(row - first.row1, col - first.col1);
            });
        if (error) return scalarOperand(*error);
        return scalarOperand(finite(sum));
    }

    Operand fnAbs(const Expr& e, int home) {
        return math1(e, home, [](double x) { return Value::num(std::fabs(x)); });
    }
    Operand fnInt(const Expr& e, int home) {
        return math1(e, home, [](double x) { return finite(std::floor(x)); });
    }
    Operand fnSqrt(const Expr& e, int home) {
        return math1(e, home,
                     [](double x) { return x < 0 ? Value::err(ErrorCode::Num) : Value::num(std::sqrt(x)); });
    }
    Operand fnExp(const Expr& e, int home) {
        return math1(e, home, [](double x) { return finite(std::exp(x)); });
    }
    Operand fnLn(const Expr& e, int home) {
        return math1(e, home,
                     [](double x) { return x <= 0 ? Value::err(ErrorCode::Num) : Value::num(std::log(x)); });
    }
    Operand fnLog10(const Expr& e, int home) {
        return math1(e, home, [](double x) {
            return x <= 0 ? Value::err(ErrorCode::Num) : Value::num(std::log10(x));
        });
    }
    Operand fnSign(const Expr& e, int home) {
        return math1(e, home, [](double x) { return Value::num(x > 0 ? 1 : x < 0 ? -1 : 0); });
    }
    Operand fnLog(const Expr& e, int home) {
        return math2(e, home, 10, [](double x, double base) {
            if (x <= 0 || base <= 0) return Value::err(ErrorCode::Num);
            if (base == 1) return Value::err(ErrorCode::Div0);
            return finite(std::log(x) / std::log(base));
        });
    }
    Operand fnPower(const Expr& e, int home) {
        return math2(e, home, 0, [](double x, double y) { return power(x, y); });
    }
    Operand fnMod(const Expr& e, int home) {
        return math2(e, home, 0, [](double n, double d) {
            if (d == 0) return Value::err(ErrorCode::Div0);
            // The remainder takes the divisor's sign: MOD(-3,2) is 1. A number
            // that is a multiple of the divisor but for noise leaves 0, and
            // noise never gives a remainder of the other sign.
            const double quotient = n / d;
            if (nearWhole(quotient)) return Value::num(0);
            const double remainder = n - d * std::floor(quotient);
            return finite(remainder != 0 && (remainder < 0) != (d < 0) ? 0 : remainder);
        });
    }
    Operand fnRound(const Expr& e, int home) {
        return math2(e, home, 0, [](double x, double digits) {
            if (std::fabs(digits) > 400) return Value::err(ErrorCode::Num);
            return finite(roundHalfAway(x, static_cast<int>(std::trunc(digits))));
        });
    }
    Operand fnRoundup(const Expr& e, int home) { return roundTowards(e, home, true); }
    Operand fnRounddown(const Expr& e, int home) { return roundTowards(e, home, false); }
    Operand fnTrunc(const Expr& e, int home) { return roundTowards(e, home, false); }
    Operand fnCeiling(const Expr& e, int home) {
        return math2(e, home, 1, [](double x, double step) {
            if (step == 0) return Value::num(0);
            if (x > 0 && step < 0) return Value::err(ErrorCode::Num);
            return finite(roundToMultiple(x, step, true));
        });
    }
    Operand fnFloor(const Expr& e, int home) {
        return math2(e, home, 1, [](double x, double step) {
            if (step == 0) return Value::err(ErrorCode::Div0);
            if (x > 0 && step < 0) return Value::err(ErrorCode::Num);
            return finite(roundToMultiple(x, step, false));
        });
    }
    Operand fnPi(const Expr&, int) { return scalarOperand(Value::num(std::numbers::pi)); }
    Operand fnRand(const Expr&, int) {
        std::random_device seed;
        std::mt19937_64 engine(seed());
        return scalarOperand(Value::num(std::uniform_real_distribution<double>(0, 1)(engine)));
    }

    Operand fnNormsdist(const Expr& e, int home) {
        return math1(e, home, [](double z) { return Value::num(normalCumulative(z)); });
    }
    Operand fnNormsinv(const Expr& e, int home) {
        return math1(e, home, [](double p) {
            if (p <= 0 || p >= 1) return Value::err(ErrorCode::Num);
            return Value::num(normalQuantile(p));
        });
    }
    Operand fnNormdist(const Expr& e, int home) {
        double x = 0, mean = 0, sd = 0, cumulative = 0;
        if (auto error = numbers(e, home, {&x, &mean, &sd, &cumulative})) return scalarOperand(*error);
        if (sd <= 0) return errorOperand(ErrorCode::Num);
        const double z = (x - mean) / sd;
        if (cumulative != 0) return scalarOperand(Value::num(normalCumulative(z)));
        return scalarOperand(finite(std::exp(-z * z / 2) / (sd * std::sqrt(2 * std::numbers::pi))));
    }
    Operand fnNorminv(const Expr& e, int home) {
        double p = 0, mean = 0, sd = 0;
        if (auto error = numbers(e, home, {&p, &mean, &sd})) return scalarOperand(*error);
        if (p <= 0 || p >= 1 || sd <= 0) return errorOperand(ErrorCode::Num);
        return scalarOperand(finite(mean + sd * normalQuantile(p)));
    }

    Operand fnIf(const Expr& e, int home) {
        const Value condition = scalar(eval(e.args[0], home));
        if (condition.isError()) return scalarOperand(condition);
        std::optional<double> truth = condition.isText() ? std::nullopt : number(condition);
        if (!truth) return errorOperand(ErrorCode::Value);
        const bool chosen = *truth != 0;
        if (!chosen && e.args.size() == 2) return scalarOperand(Value::logical(false));
        const Expr& branch = e.args[chosen ? 1 : 2];
        if (branch.kind == Expr::Kind::Missing) return scalarOperand(Value::num(0));
        return eval(branch, home);
    }
    Operand fnIferror(const Expr& e, int home) {
        Operand o = eval(e.args[0], home);
        if (!scalar(o).isError()) return o;
        return eval(e.args[1], home);
    }
    Operand fnAnd(const Expr& e, int home) { return logical(e, home, true); }
    Operand fnOr(const Expr& e, int home) { return logical(e, home, false); }
    Operand fnNot(const Expr& e, int home) {
        return math1(e, home, [](double x) { return Value::logical(x == 0); });
    }
    Operand fnTrue(const Expr&, int) { return scalarOperand(Value::logical(true)); }
    Operand fnNa(const Expr&, int) { return errorOperand(ErrorCode::NA); }
    Operand fnFalse(const Expr&, int) { return scalarOperand(Value::logical(false)); }
    Operand fnIsblank(const Expr& e, int home) {
        const Operand o = eval(e.args[0], home);
        return scalarOperand(Value::logical(o.isRange && o.isSingleCell() && o.value.isEmpty()));
    }
    Operand fnIsnumber(const Expr& e, int home) {
        return scalarOperand(Value::logical(scalar(eval(e.args[0], home)).isNumber()));
    }
    Operand fnIstext(const Expr& e, int home) {
        return scalarOperand(Value::logical(scalar(eval(e.args[0], home)).isText()));
    }
    Operand fnIserror(const Expr& e, int home) {
        return scalarOperand(Value::logical(scalar(eval(e.args[0], home)).isError()));
    }
    Operand fnIsna(const Expr& e, int home) {
        const Value v = scalar(eval(e.args[0], home));
        return scalarOperand(Value::logical(v.isError() && v.error == ErrorCode::NA));
    }

    Operand fnVlookup(const Expr& e, int home) { return tableLookup(e, home, true); }
    Operand fnHlookup(const Expr& e, int home) { return tableLookup(e, home, false); }
    Operand fnMatch(const Expr& e, int home) {
        const Value wanted = scalar(eval(e.args[0], home));
        if (wanted.isError()) return scalarOperand(wanted);
        const Operand within = eval(e.args[1], home);
        if (!within.isRange)
            return scalarOperand(within.value.isError() ? within.value : Value::err(ErrorCode::NA));
        int type = 1;
        if (optionalArgument(e, 2)) {
            double t = 0;
            if (auto error = numbers(e, home, {nullptr, nullptr, &t})) return scalarOperand(*error);
            type = t > 0 ? 1 : t < 0 ? -1 : 0;
        }
        const CellRange& r = within.range;
        if (r.rows() != 1 && r.cols() != 1) return errorOperand(ErrorCode::NA);
        const bool down = r.cols() == 1;
        const int length = down ? r.rows() : r.cols();
        const auto at = [&](int i) {
            return context_.cellValue(within.sheet, down ? r.row1 + i : r.row1, down ? r.col1 : r.col1 + i);
        };
        const auto found = search(wanted, length, at, type);
        if (!found) return errorOperand(ErrorCode::NA);
        return scalarOperand(Value::num(*found + 1));
    }
    Operand fnIndex(const Expr& e, int home) {
        const Operand within = eval(e.args[0], home);
        if (!within.isRange)
            return scalarOperand(within.value.isError() ? within.value : Value::err(ErrorCode::Value));
        double first = 0, second = 0;
        if (auto error = numbers(e, home, {nullptr, &first, &second})) return scalarOperand(*error);
        const CellRange& r = within.range;
        int row = places(first), col = places(second);
        // One index into a single row picks a column.
        if (!optionalArgument(e, 2) && r.rows() == 1 && r.cols() > 1) std::swap(row, col);
        if (row < 0 || col < 0 || row > r.rows() || col > r.cols()) return errorOperand(ErrorCode::Ref);
        if (!optionalArgument(e, 2) && r.cols() > 1 && r.rows() > 1 && row > 0) col = 0;
        Operand o;
        o.isRange = true;
        o.sheet = within.sheet;
        o.range = CellRange{row ? r.row1 + row - 1 : r.row1, col ? r.col1 + col - 1 : r.col1,
                            row ? r.row1 + row - 1 : r.row2, col ? r.col1 + col - 1 : r.col2};
        if (o.isSingleCell()) o.value = context_.cellValue(o.sheet, o.range.row1, o.range.col1);
        return o;
    }
    Operand fnChoose(const Expr& e, int home) {
        double index = 0;
        if (auto error = numbers(e, home, {&index})) return scalarOperand(*error);
        const int chosen = places(index);
        if (chosen < 1 || chosen >= static_cast<int>(e.args.size())) return errorOperand(ErrorCode::Value);
        const Expr& branch = e.args[static_cast<std::size_t>(chosen)];
        if (branch.kind == Expr::Kind::Missing) return scalarOperand(Value::num(0));
        return eval(branch, home);
    }

    Operand fnConcatenate(const Expr& e, int home) {
        std::string out;
        for (std::size_t i = 0; i < e.args.size(); ++i) {
            const Value v = scalar(eval(e.args[i], home));
            if (v.isError()) return scalarOperand(v);
            out += formulaText(v);
            if (tooLong(out)) return errorOperand(ErrorCode::Value);
        }
        return scalarOperand(Value::str(std::move(out)));
    }
    Operand fnLeft(const Expr& e, int home) { return slice(e, home, false); }
    Operand fnRight(const Expr& e, int home) { return slice(e, home, true); }
    Operand fnMid(const Expr& e, int home) {
        std::string text;
        if (auto error = textArgument(e, home, 0, text)) return scalarOperand(*error);
        double start = 0, count = 0;
        if (auto error = numbers(e, home, {nullptr, &start, &count})) return scalarOperand(*error);
        if (start < 1 || count < 0) return errorOperand(ErrorCode::Value);
        const auto starts = characterStarts(text);
        const std::size_t characters = starts.size() - 1;
        const auto from = static_cast<std::size_t>(std::min<double>(std::trunc(start) - 1, characters));
        const auto to = static_cast<std::size_t>(std::min<double>(from + std::trunc(count), characters));
        return scalarOperand(Value::str(text.substr(starts[from], starts[to] - starts[from])));
    }
    Operand fnLen(const Expr& e, int home) {
        std::string text;
        if (auto error = textArgument(e, home, 0, text)) return scalarOperand(*error);
        return scalarOperand(Value::num(static_cast<double>(characterStarts(text).size() - 1)));
    }
    Operand fnUpper(const Expr& e, int home) {
        std::string text;
        if (auto error = textArgument(e, home, 0, text)) return scalarOperand(*error);
        return scalarOperand(Value::str(unicodeUpper(text)));
    }
    Operand fnLower(const Expr& e, int home) {
        std::string text;
        if (auto error = textArgument(e, home, 0, text)) return scalarOperand(*error);
        return scalarOperand(Value::str(unicodeLower(text)));
    }
    Operand fnTrim(const Expr& e, int home) {
        std::string text;
        if (auto error = textArgument(e, home, 0, text)) return scalarOperand(*error);
        // Spaces at either end go, and runs of them within become one.
        std::string out;
        for (char c : text) {
            if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
            out.push_back(c);
        }
        if (!out.empty() && out.back() == ' ') out.pop_back();
        return scalarOperand(Value::str(std::move(out)));
    }
    Operand fnValue(const Expr& e, int home) {
        const Value v = scalar(eval(e.args[0], home));
        if (v.isError()) return scalarOperand(v);
        if (v.isNumber() || v.isEmpty()) return scalarOperand(Value::num(v.number));
        if (v.isText())
            if (const auto n = accountingNumber(v.text, dayShift_)) return scalarOperand(Value::num(*n));
        return errorOperand(ErrorCode::Value);
    }
    Operand fnText(const Expr& e, int home) {
        const Value v = scalar(eval(e.args[0], home));
        if (v.isError()) return scalarOperand(v);
        std::string pattern;
        if (auto error = textArgument(e, home, 1, pattern)) return scalarOperand(*error);
        const auto n = v.isText() ? textNumber(v.text, dayShift_) : std::optional<double>(v.number);
        if (!n) return scalarOperand(Value::str(v.text));  // a text stays as it is
        if (isDatePattern(pattern)) {
            const auto text = dateText(*n + dayShift_, pattern);
            return text ? scalarOperand(Value::str(*text)) : errorOperand(ErrorCode::Value);
        }
        if (const auto fraction = fractionText(*n, pattern))
            return *fraction ? scalarOperand(Value::str(**fraction)) : errorOperand(ErrorCode::Value);
        if (!knownNumberPattern(pattern)) return errorOperand(ErrorCode::Value);
        CellFormat format;
        format.numberFormat = pattern.empty() ? kGeneralFormat : pattern;
        try {
            return scalarOperand(Value::str(displayText(Value::num(*n), format)));
        } catch (const std::exception&) {
            return errorOperand(ErrorCode::Value);
        }
    }

    Operand fnDate(const Expr& e, int home) {
        double year = 0, month = 0, day = 0;
        if (auto error = numbers(e, home, {&year, &month, &day})) return scalarOperand(*error);
        year = std::trunc(year);
        if (year >= 0 && year < 1900) year += 1900;
        if (year < 1900 || year > 9999 || std::fabs(month) > 1e6 || std::fabs(day) > 1e8)
            return errorOperand(ErrorCode::Num);
        // Months and days beyond their ends carry over, as spreadsheets do.
        const long long months =
            static_cast<long long>(year) * 12 + static_cast<long long>(std::trunc(month)) - 1;
        const long long y = months >= 0 ? months / 12 : (months - 11) / 12;
        const long long m = months - y * 12 + 1;
        const double serial = serialOfDays(daysFromCivil(y, m, 1)) + std::trunc(day) - 1 - dayShift_;
        if (serial < 0) return errorOperand(ErrorCode::Num);
        return scalarOperand(Value::num(serial));
    }
    // YEAR, MONTH, DAY and WEEKDAY: a part of a day number's date.
    Operand datePart(const Expr& e, int home, int DateTime::*part) {
        double serial = 0;
        if (auto error = numbers(e, home, {&serial})) return scalarOperand(*error);
        const auto date = dateOfSerial(serial + dayShift_);
        if (!date) return errorOperand(ErrorCode::Num);
        return scalarOperand(Value::num((*date).*part));
    }
    Operand fnYear(const Expr& e, int home) { return datePart(e, home, &DateTime::year); }
    Operand fnMonth(const Expr& e, int home) { return datePart(e, home, &DateTime::month); }
    Operand fnDay(const Expr& e, int home) { return datePart(e, home, &DateTime::day); }
    Operand fnWeekday(const Expr& e, int home) {
        double serial = 0, kind = 1;
        if (auto error = numbers(e, home, {&serial, &kind})) return scalarOperand(*error);
        const auto date = dateOfSerial(serial + dayShift_);
        if (!date) return errorOperand(ErrorCode::Num);
        switch (places(kind)) {
            case 1:
                return scalarOperand(Value::num(date->weekday + 1));  // Sunday 1 .. Saturday 7
            case 2:
                return scalarOperand(Value::num((date->weekday + 6) % 7 + 1));  // Monday 1 .. Sunday 7
            case 3:
                return scalarOperand(Value::num((date->weekday + 6) % 7));  // Monday 0 .. Sunday 6
            case 11:
            case 12:
            case 13:
            case 14:
            case 15:
            case 16:
            case 17: {
                // 11 Monday 1 .. Sunday 7, 12 from Tuesday, ..., 17 Sunday 1 .. Saturday 7.
                const int firstDay = (places(kind) - 10) % 7;  // 0 Sunday .. 6 Saturday
                return scalarOperand(Value::num((date->weekday - firstDay + 7) % 7 + 1));
            }
            default:
                return errorOperand(ErrorCode::Num);
        }
    }
    Operand fnNow(const Expr&, int) { return scalarOperand(Value::num(now() - dayShift_)); }
    Operand fnToday(const Expr&, int) { return scalarOperand(Value::num(std::floor(now()) - dayShift_)); }

private:
    Operand reference(const Expr& e, int home) {
        const int sheet = e.hasSheet ? context_.sheetIndex(e.sheet) : home;
        if (sheet < 0) return errorOperand(ErrorCode::Ref);
        Operand o;
        o.isRange = true;
        o.sheet = sheet;
        if (e.kind == Expr::Kind::Cell) {
            o.range = CellRange::single(e.first.row, e.first.col);
            o.value = context_.cellValue(sheet, e.first.row, e.first.col);
        } else {
            o.range = CellRange{e.first.row, e.first.col, e.last.row, e.last.col}.normalised();
            if (o.isSingleCell()) o.value = context_.cellValue(sheet, o.range.row1, o.range.col1);
        }
        return o;
    }

    Operand name(const Expr& e, int home) {
        const auto definition = context_.definedName(e.text, home);
        if (!definition.expr) return errorOperand(ErrorCode::Name);
        if (nameDepth_ >= kDeepestNames) return errorOperand(ErrorCode::Ref);
        ++nameDepth_;
        Operand o = eval(*definition.expr, definition.home);
        --nameDepth_;
        return o;
    }

    Operand call(const Expr& e, int home) {
        const Function* f = findFunction(e.text);
        if (!f) return errorOperand(ErrorCode::Name);
        const auto count = static_cast<int>(e.args.size());
        if (count < f->info.leastArguments || count > f->info.mostArguments)
            return errorOperand(ErrorCode::Value);
        return (this->*(f->routine))(e, home);
    }

    // A value as a number for arithmetic: empty 0, logical 1 or 0, a text
    // only when it reads as a number.
    std::optional<double> number(const Value& v) const {
        switch (v.kind) {
            case Value::Kind::Empty:
                return 0.0;
            case Value::Kind::Number:
            case Value::Kind::Logical:
                return v.number;
            case Value::Kind::Text:
                return textNumber(v.text, dayShift_);
            case Value::Kind::Error:
                return std::nullopt;
        }
        return std::nullopt;
    }

    static Value power(double a, double b) {
        if (a == 0 && b < 0) return Value::err(ErrorCode::Div0);
        if (a == 0 && b == 0) return Value::err(ErrorCode::Num);
        return finite(std::pow(a, b));
    }

    // Orders values as spreadsheets do: numbers < texts < logicals; texts
    // without regard to case; an empty cell is 0, "" or FALSE beside the
    // other operand. Returns -1, 0 or 1.
    static int compare(Value a, Value b) {
        auto fill = [](Value& empty, const Value& other) {
            if (!empty.isEmpty()) return;
            if (other.isText())
                empty = Value::str("");
            else if (other.isLogical())
                empty = Value::logical(false);
            else
                empty = Value::num(0);
        };
        fill(a, b);
        fill(b, a);
        auto rank = [](const Value& v) { return v.isNumber() ? 0 : v.isText() ? 1 : 2; };
        if (rank(a) != rank(b)) return rank(a) < rank(b) ? -1 : 1;
        if (a.isText()) {
            const std::string x = foldCase(a.text), y = foldCase(b.text);
            return x < y ? -1 : x > y ? 1 : 0;
        }
        return compareNumbers(a.number, b.number);
    }

    Value binary(const Expr& e, int home) {
        const Value left = scalar(eval(e.args[0], home));
        const Value right = scalar(eval(e.args[1], home));
        if (left.isError()) return left;
        if (right.isError()) return right;
        switch (e.op) {
            case Expr::Op::Concat:
                return joinedText(formulaText(left) + formulaText(right));
            case Expr::Op::Equal:
                return Value::logical(compare(left, right) == 0);
            case Expr::Op::NotEqual:
                return Value::logical(compare(left, right) != 0);
            case Expr::Op::Less:
                return Value::logical(compare(left, right) < 0);
            case Expr::Op::Greater:
                return Value::logical(compare(left, right) > 0);
            case Expr::Op::LessEqual:
                return Value::logical(compare(left, right) <= 0);
            case Expr::Op::GreaterEqual:
                return Value::logical(compare(left, right) >= 0);
            default:
                break;
        }
        const auto a = number(left), b = number(right);
        if (!a || !b) return Value::err(ErrorCode::Value);
        switch (e.op) {
            case Expr::Op::Add:
                return finite(*a + *b);
            case Expr::Op::Subtract:
                return finite(*a - *b);
            case Expr::Op::Multiply:
                return finite(*a * *b);
            case Expr::Op::Divide:
                if (*b == 0) return Value::err(ErrorCode::Div0);
                return finite(*a / *b);
            case Expr::Op::Power:
                return power(*a, *b);
            default:
                return Value::err(ErrorCode::Value);
        }
    }

    static bool optionalArgument(const Expr& e, std::size_t i) {
        return i < e.args.size() && e.args[i].kind != Expr::Kind::Missing;
    }

    // The arguments at the places given as numbers (a null place is skipped,
    // an absent optional argument left as it is); the first error met, or
    // #VALUE! for one that is no number.
    std::optional<Value> numbers(const Expr& e, int home, std::initializer_list<double*> places) {
        std::size_t i = 0;
        for (double* place : places) {
            if (place && i < e.args.size()) {
                const Value v = scalar(eval(e.args[i], home));
                if (v.isError()) return v;
                const auto n = number(v);
                if (!n) return Value::err(ErrorCode::Value);
                if (e.args[i].kind != Expr::Kind::Missing) *place = *n;
            }
            ++i;
        }
        return std::nullopt;
    }

    std::optional<Value> textArgument(const Expr& e, int home, std::size_t i, std::string& out) {
        const Value v = scalar(eval(e.args[i], home));
        if (v.isError()) return v;
        out = formulaText(v);
        return std::nullopt;
    }

    // The numbers of the arguments as aggregates read them: the numbers of
    // ranges (their texts, logicals and empty cells left out), and direct
    // arguments that are numbers, logicals or texts that read as numbers
    // (another text gives #VALUE!). The first error met is the result.
    std::optional<Value> gather(const Expr& e, int home, std::vector<double>& out,
                                std::size_t count = std::numeric_limits<std::size_t>::max()) {
        for (std::size_t i = 0; i < e.args.size() && i < count; ++i) {
            const Operand o = eval(e.args[i], home);
            if (o.isRange) {
                std::optional<Value> error;
                context_.visitRange(o.sheet, o.range, [&](int, int, const Value& v) {
                    if (error) return;
                    if (v.isError())
                        error = v;
                    else if (v.isNumber())
                        out.push_back(v.number);
                });
                if (error) return error;
            } else if (o.value.isError()) {
                return o.value;
            } else if (o.value.isText()) {
                const auto n = textNumber(o.value.text, dayShift_);
                if (!n) return Value::err(ErrorCode::Value);
                out.push_back(*n);
            } else {
                out.push_back(o.value.number);  // numbers, logicals, a missing argument (0)
            }
        }
        return std::nullopt;
    }

    template <class Result>
    Operand aggregate(const Expr& e, int home, Result result) {
        std::vector<double> x;
        if (auto error = gather(e, home, x)) return scalarOperand(*error);
        return scalarOperand(result(x));
    }

    static double mean(const std::vector<double>& x) {
        double sum = 0;
        for (double v : x)
            sum += v;
        return sum / static_cast<double>(x.size());
    }

    // STDEV, STDEVP, VAR and VARP: of a sample (n - 1) or of the whole.
    Operand spread(const Expr& e, int home, bool sample, bool root) {
        return aggregate(e, home, [&](const std::vector<double>& x) {
            const std::size_t least = sample ? 2 : 1;
            if (x.size() < least) return Value::err(ErrorCode::Div0);
            const double m = mean(x);
            double squares = 0;
            for (double v : x)
                squares += (v - m) * (v - m);
            const double variance = squares / static_cast<double>(x.size() - (sample ? 1 : 0));
            return finite(root ? std::sqrt(variance) : variance);
        });
    }

    // LARGE and SMALL: the k-th of the numbers of the first argument.
    Operand ranked(const Expr& e, int home, bool largest) {
        std::vector<double> x;
        if (auto error = gather(e, home, x, 1)) return scalarOperand(*error);
        double k = 0;
        if (auto error = numbers(e, home, {nullptr, &k})) return scalarOperand(*error);
        k = std::trunc(k);  // a fraction is cut off: SMALL(range, 0.5) is #NUM!
        if (k < 1 || k > static_cast<double>(x.size())) return errorOperand(ErrorCode::Num);
        const auto place = static_cast<std::size_t>(k) - 1;
        if (largest)
            std::nth_element(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(place), x.end(),
                             std::greater<>());
        else
            std::nth_element(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(place), x.end());
        return scalarOperand(Value::num(x[place]));
    }

    // SUMIF and AVERAGEIF: the numbers of the last range (the first when
    // there is no other) beside the cells of the first that meet the
    // criterion.
    Operand conditional(const Expr& e, int home, bool average) {
        const Operand range = eval(e.args[0], home);
        if (!range.isRange) return errorOperand(ErrorCode::Value);
        const Criterion c = Criterion::from(scalar(eval(e.args[1], home)), dayShift_);
        Operand values = range;
        if (optionalArgument(e, 2)) {
            values = eval(e.args[2], home);
            if (!values.isRange) return errorOperand(ErrorCode::Value);
            // The values take the criterion range's shape from their first cell.
            values.range =
                CellRange{values.range.row1, values.range.col1, values.range.row1 + range.range.rows() - 1,
                          values.range.col1 + range.range.cols() - 1};
            if (!insideSheet(values.range)) return errorOperand(ErrorCode::Ref);
        }
        const int rowShift = values.range.row1 - range.range.row1,
                  colShift = values.range.col1 - range.range.col1;
        double sum = 0, count = 0;
        std::optional<Value> error;
        // Only filled cells of the values can count: those are walked, and
        // each one's criterion cell checked (blank ones too).
        context_.visitRange(values.sheet, values.range, [&](int row, int col, const Value& v) {
            if (!c.matches(context_.cellValue(range.sheet, row - rowShift, col - colShift))) return;
            if (v.isError() && !error) error = v;
            if (!v.isNumber()) return;
            sum += v.number;
            ++count;
        });
        if (error) return scalarOperand(*error);
        if (!average) return scalarOperand(finite(sum));
        if (count == 0) return errorOperand(ErrorCode::Div0);
        return scalarOperand(finite(sum / count));
    }

    template <class Apply>
    Operand math1(const Expr& e, int home, Apply apply) {
        double x = 0;
        if (auto error = numbers(e, home, {&x})) return scalarOperand(*error);
        return scalarOperand(apply(x));
    }

    // A function of two numbers, the second optional with `fallback`.
    template <class Apply>
    Operand math2(const Expr& e, int home, double fallback, Apply apply) {
        double x = 0, y = fallback;
        if (auto error = numbers(e, home, {&x, &y})) return scalarOperand(*error);
        return scalarOperand(apply(x, y));
    }

    // ROUNDUP (away from zero), ROUNDDOWN and TRUNC (towards zero).
    Operand roundTowards(const Expr& e, int home, bool awayFromZero) {
        return math2(e, home, 0, [&](double x, double digits) {
            if (std::fabs(digits) > 308) return Value::err(ErrorCode::Num);
            digits = std::trunc(digits);
            const auto cut = [&](double v) { return awayFromZero ? std::ceil(v) : std::floor(v); };
            double magnitude = 0;
            if (digits >= 0) {
                const double scale = std::pow(10.0, digits);
                magnitude = cut(cleanQuotient(std::fabs(x) * scale)) / scale;
            } else {
                const double step = std::pow(10.0, -digits);
                magnitude = cut(cleanQuotient(std::fabs(x) / step)) * step;
            }
            return finite(x < 0 ? -magnitude : magnitude);
        });
    }

    Operand logical(const Expr& e, int home, bool isAnd) {
        bool result = isAnd, any = false;
        for (const Expr& arg : e.args) {
            const Operand o = eval(arg, home);
            if (o.isRange) {
                std::optional<Value> error;
                context_.visitRange(o.sheet, o.range, [&](int, int, const Value& v) {
                    if (error) return;
                    if (v.isError()) error = v;
                    if (!v.isNumber() && !v.isLogical()) return;
                    any = true;
                    result = isAnd ? (result && v.number != 0) : (result || v.number != 0);
                });
                if (error) return scalarOperand(*error);
            } else if (o.value.isError()) {
                return o;
            } else if (o.value.isText()) {
                return errorOperand(ErrorCode::Value);
            } else {
                any = true;
                result = isAnd ? (result && o.value.number != 0) : (result || o.value.number != 0);
            }
        }
        if (!any) return errorOperand(ErrorCode::Value);
        return scalarOperand(Value::logical(result));
    }

    Operand slice(const Expr& e, int home, bool fromRight) {
        std::string text;
        if (auto error = textArgument(e, home, 0, text)) return scalarOperand(*error);
        double count = 1;
        if (auto error = numbers(e, home, {nullptr, &count})) return scalarOperand(*error);
        if (count < 0) return errorOperand(ErrorCode::Value);
        const auto starts = characterStarts(text);
        const std::size_t characters = starts.size() - 1;
        const auto taken = static_cast<std::size_t>(std::min<double>(std::trunc(count), characters));
        if (fromRight) return scalarOperand(Value::str(text.substr(starts[characters - taken])));
        return scalarOperand(Value::str(text.substr(0, starts[taken])));
    }

    // The place of `wanted` among `length` values: type 0 the first equal
    // (texts with wildcards), 1 the last not above it in an ascending list,
    // -1 the last not below it in a descending one.
    template <class At>
    std::optional<int> search(const Value& wanted, int length, At at, int type) {
        std::optional<int> best;
        for (int i = 0; i < length; ++i) {
            const Value v = at(i);
            if (v.isEmpty()) continue;
            if (type == 0) {
                const bool equal = wanted.isText() && v.isText() && hasWildcard(wanted.text)
                                       ? wildcardMatch(v.text, wanted.text)
                                       : v.kind == wanted.kind && compare(v, wanted) == 0;
                if (equal) return i;
                continue;
            }
            if (v.kind != wanted.kind) continue;
            const int order = compare(v, wanted);
            if ((type > 0 && order > 0) || (type < 0 && order < 0)) break;
            best = i;
            if (order == 0 && type < 0) break;
        }
        return type == 0 ? std::nullopt : best;
    }

    // VLOOKUP and HLOOKUP.
    Operand tableLookup(const Expr& e, int home, bool vertical) {
        const Value wanted = scalar(eval(e.args[0], home));
        if (wanted.isError()) return scalarOperand(wanted);
        const Operand table = eval(e.args[1], home);
        if (!table.isRange)
            return scalarOperand(table.value.isError() ? table.value : Value::err(ErrorCode::Value));
        double line = 0, sorted = 1;
        if (auto error = numbers(e, home, {nullptr, nullptr, &line, &sorted})) return scalarOperand(*error);
        const CellRange& r = table.range;
        const int across = places(line);
        if (across < 1) return errorOperand(ErrorCode::Value);
        if (across > (vertical ? r.cols() : r.rows())) return errorOperand(ErrorCode::Ref);
        const int length = vertical ? r.rows() : r.cols();
        const auto at = [&](int i) {
            return context_.cellValue(table.sheet, vertical ? r.row1 + i : r.row1,
                                      vertical ? r.col1 : r.col1 + i);
        };
        const auto found = search(wanted, length, at, sorted != 0 ? 1 : 0);
        if (!found) return errorOperand(ErrorCode::NA);
        Operand o;
        o.isRange = true;
        o.sheet = table.sheet;
        const int row = vertical ? r.row1 + *found : r.row1 + across - 1;
        const int col = vertical ? r.col1 + across - 1 : r.col1 + *found;
        o.range = CellRange::single(row, col);
        o.value = context_.cellValue(table.sheet, row, col);
        return o;
    }

    static double now() {
        const std::time_t seconds = std::time(nullptr);
        std::tm local{};
        localtime_r(&seconds, &local);
        const long long days = daysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
        return serialOfDays(days) + (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) / 86400.0;
    }

    const FormulaContext& context_;
    // What the workbook's day numbers lack of the 1900 system's, which the
    // date routines count in: 1,462 days in the 1904 system, else none.
    double dayShift_ = 0;
    int nameDepth_ = 0;
};

// ---------------------------------------------------------------- the table

constexpr std::string_view kNumbersRule =
    "Numbers in ranges count; their texts, logicals and empty cells are left out. A direct text that does "
    "not read as a number gives #VALUE!. The first error met is the result.";
constexpr std::string_view kOneNumberRule =
    "Each argument is one value: a text that reads as a number counts as that number, another text gives "
    "#VALUE!, an empty cell is 0, an error passes on.";
constexpr std::string_view kTextRule =
    "Each argument is one value; numbers are written with up to 15 significant digits "
    "(\"0.333333333333333\", "
    "\"1E+15\"); an error passes on.";
constexpr std::string_view kNoArguments = "Takes no arguments.";
constexpr std::string_view kDateRule =
    "The date is a day number (1 is 1 January 1900; its fraction, the time of day, is left out), a text "
    "that reads as one (\"2024-02-29\") or a cell holding one; #NUM! below 0 or after 31 December 9999, "
    "#VALUE! for another text; an error passes on.";

using F = Evaluator;
const Function kFunctions[] = {
    // Math
    {{"ABS", "Math", 1, 1, "number", "The number without its sign.", kOneNumberRule}, &F::fnAbs},
    {{"CEILING", "Math", 2, 2, "number, significance",
      "The number rounded up (away from zero for two negatives) to a multiple of the significance; 0 for a "
      "significance of 0, #NUM! for a positive number with a negative significance.",
      kOneNumberRule},
     &F::fnCeiling},
    {{"EXP", "Math", 1, 1, "number", "e raised to the number.", kOneNumberRule}, &F::fnExp},
    {{"FLOOR", "Math", 2, 2, "number, significance",
      "The number rounded down (towards zero for two negatives) to a multiple of the significance; #DIV/0! "
      "for a significance of 0, #NUM! for a positive number with a negative significance.",
      kOneNumberRule},
     &F::fnFloor},
    {{"INT", "Math", 1, 1, "number", "The number rounded down to a whole number: INT(-2.5) is -3.",
      kOneNumberRule},
     &F::fnInt},
    {{"LN", "Math", 1, 1, "number", "The natural logarithm; #NUM! unless the number is above 0.",
      kOneNumberRule},
     &F::fnLn},
    {{"LOG", "Math", 1, 2, "number, [base]", "The logarithm to the base (10 when left out).", kOneNumberRule},
     &F::fnLog},
    {{"LOG10", "Math", 1, 1, "number", "The logarithm to the base 10.", kOneNumberRule}, &F::fnLog10},
    {{"MOD", "Math", 2, 2, "number, divisor",
      "The remainder of the division, with the divisor's sign: MOD(-3,2) is 1; #DIV/0! for a divisor of 0.",
      kOneNumberRule},
     &F::fnMod},
    {{"PI", "Math", 0, 0, "", "The number pi, 3.14159265358979.", kNoArguments}, &F::fnPi},
    {{"POWER", "Math", 2, 2, "number, power", "The number raised to the power, as \"^\".", kOneNumberRule},
     &F::fnPower},
    {{"PRODUCT", "Math", 1, kAnyNumber, "number1, [number2], ...", "The product of the numbers; 0 when none.",
      kNumbersRule},
     &F::fnProduct},
    {{"RAND", "Math", 0, 0, "", "A random number from 0 up to 1, drawn again at each recalculation.",
      kNoArguments},
     &F::fnRand},
    {{"ROUND", "Math", 2, 2, "number, digits",
      "The number rounded to the digits (negative: tens, hundreds, ...), halves away from zero on the "
      "decimal value: ROUND(2.675,2) is 2.68.",
      kOneNumberRule},
     &F::fnRound},
    {{"ROUNDDOWN", "Math", 2, 2, "number, digits", "The number rounded towards zero to the digits.",
      kOneNumberRule},
     &F::fnRounddown},
    {{"ROUNDUP", "Math", 2, 2, "number, digits", "The number rounded away from zero to the digits.",
      kOneNumberRule},
     &F::fnRoundup},
    {{"SIGN", "Math", 1, 1, "number", "1, 0 or -1 by the number's sign.", kOneNumberRule}, &F::fnSign},
    {{"SQRT", "Math", 1, 1, "number", "The square root; #NUM! for a negative number.", kOneNumberRule},
     &F::fnSqrt},
    {{"SUM", "Math", 1, kAnyNumber, "number1, [number2], ...", "The sum of the numbers.", kNumbersRule},
     &F::fnSum},
    {{"SUMIF", "Math", 2, 3, "range, criterion, [sum_range]",
      "The sum of the numbers of sum_range (range when left out) beside the cells of range that meet the "
      "criterion: a value (\"x\", 5), or a comparison in a text (\">=5\", \"<>x\"); texts without regard "
      "to case, with * and ? as wildcards.",
      "Cells of sum_range that are no numbers are left out; an error there is the result."},
     &F::fnSumif},
    {{"SUMPRODUCT", "Math", 1, kAnyNumber, "range1, [range2], ...",
      "The sum of the products of the ranges' cells, place by place; #VALUE! when the ranges differ in "
      "shape.",
      "Cells that are no numbers count as 0; the first error met is the result."},
     &F::fnSumproduct},
    {{"SUMSQ", "Math", 1, kAnyNumber, "number1, [number2], ...", "The sum of the squares of the numbers.",
      kNumbersRule},
     &F::fnSumsq},
    {{"TRUNC", "Math", 1, 2, "number, [digits]",
      "The number cut to the digits (0 when left out), towards zero: TRUNC(-2.5) is -2.", kOneNumberRule},
     &F::fnTrunc},
    // Statistics
    {{"AVERAGE", "Statistics", 1, kAnyNumber, "number1, [number2], ...",
      "The mean of the numbers; #DIV/0! when there are none.", kNumbersRule},
     &F::fnAverage},
    {{"AVERAGEIF", "Statistics", 2, 3, "range, criterion, [average_range]",
      "The mean of the numbers of average_range beside the cells of range that meet the criterion (as "
      "SUMIF); #DIV/0! when there are none.",
      "Cells of average_range that are no numbers are left out; an error there is the result."},
     &F::fnAverageif},
    {{"COUNT", "Statistics", 1, kAnyNumber, "value1, [value2], ...",
      "How many numbers: the numbers of ranges, and direct arguments that are or read as numbers.",
      "Never fails: texts and errors are not counted."},
     &F::fnCount},
    {{"COUNTA", "Statistics", 1, kAnyNumber, "value1, [value2], ...",
      "How many values: the filled cells of ranges, and each direct argument.", "Errors are counted too."},
     &F::fnCounta},
    {{"COUNTBLANK", "Statistics", 1, 1, "range", "How many cells of the range are empty or hold \"\".",
      "The argument must be a range."},
     &F::fnCountblank},
    {{"COUNTIF", "Statistics", 2, 2, "range, criterion",
      "How many cells of the range meet the criterion (as SUMIF); \"\" counts the empty cells.",
      "The first argument must be a range."},
     &F::fnCountif},
    {{"LARGE", "Statistics", 2, 2, "numbers, k",
      "The k-th largest of the numbers (a fraction of k cut off); #NUM! when k is below 1 or above their "
      "count.",
      kNumbersRule},
     &F::fnLarge},
    {{"MAX", "Statistics", 1, kAnyNumber, "number1, [number2], ...", "The largest number; 0 when none.",
      kNumbersRule},
     &F::fnMax},
    {{"MEDIAN", "Statistics", 1, kAnyNumber, "number1, [number2], ...",
      "The middle number (the mean of the middle two for an even count).", kNumbersRule},
     &F::fnMedian},
    {{"MIN", "Statistics", 1, kAnyNumber, "number1, [number2], ...", "The smallest number; 0 when none.",
      kNumbersRule},
     &F::fnMin},
    {{"MODE", "Statistics", 1, kAnyNumber, "number1, [number2], ...",
      "The most frequent number, the first met of equally frequent ones; #N/A when none repeats.",
      kNumbersRule},
     &F::fnMode},
    {{"NORMDIST", "Statistics", 4, 4, "x, mean, standard_dev, cumulative",
      "The normal distribution at x: its cumulative probability when cumulative is TRUE, else its density; "
      "#NUM! unless standard_dev is above 0.",
      kOneNumberRule},
     &F::fnNormdist},
    {{"NORMINV", "Statistics", 3, 3, "probability, mean, standard_dev",
      "The x whose cumulative normal probability is the probability; #NUM! outside 0 < probability < 1.",
      kOneNumberRule},
     &F::fnNorminv},
    {{"NORMSDIST", "Statistics", 1, 1, "z",
      "The standard normal cumulative probability: NORMSDIST(1.96) is 0.9750021.", kOneNumberRule},
     &F::fnNormsdist},
    {{"NORMSINV", "Statistics", 1, 1, "probability",
      "The z whose standard normal cumulative probability is the probability; #NUM! outside 0 < "
      "probability < 1.",
      kOneNumberRule},
     &F::fnNormsinv},
    {{"SMALL", "Statistics", 2, 2, "numbers, k",
      "The k-th smallest of the numbers (a fraction of k cut off); #NUM! when k is below 1 or above their "
      "count.",
      kNumbersRule},
     &F::fnSmall},
    {{"STDEV", "Statistics", 1, kAnyNumber, "number1, [number2], ...",
      "The standard deviation of a sample (divided by n - 1); #DIV/0! for fewer than two numbers.",
      kNumbersRule},
     &F::fnStdev},
    {{"STDEVP", "Statistics", 1, kAnyNumber, "number1, [number2], ...",
      "The standard deviation of a whole population (divided by n).", kNumbersRule},
     &F::fnStdevp},
    {{"VAR", "Statistics", 1, kAnyNumber, "number1, [number2], ...",
      "The variance of a sample (divided by n - 1); #DIV/0! for fewer than two numbers.", kNumbersRule},
     &F::fnVar},
    {{"VARP", "Statistics", 1, kAnyNumber, "number1, [number2], ...",
      "The variance of a whole population (divided by n).", kNumbersRule},
     &F::fnVarp},
    // Logic
    {{"AND", "Logic", 1, kAnyNumber, "logical1, [logical2], ...", "TRUE when every value is TRUE (not 0).",
      "Numbers and logicals of ranges count, their texts are left out; a direct text gives #VALUE!, as "
      "does having no value at all; an error passes on."},
     &F::fnAnd},
    {{"FALSE", "Logic", 0, 0, "", "The logical FALSE.", kNoArguments}, &F::fnFalse},
    {{"IF", "Logic", 2, 3, "condition, value_if_true, [value_if_false]",
      "value_if_true when the condition is TRUE (not 0), else value_if_false (FALSE when left out); only "
      "the value chosen is worked out.",
      "A text condition gives #VALUE!; an error in it passes on."},
     &F::fnIf},
    {{"IFERROR", "Logic", 2, 2, "value, value_if_error", "The value, or value_if_error when it is an error.",
      "Catches every error of the value."},
     &F::fnIferror},
    {{"ISBLANK", "Logic", 1, 1, "value", "TRUE when the value is a reference to an empty cell.",
      "Never fails."},
     &F::fnIsblank},
    {{"ISERROR", "Logic", 1, 1, "value", "TRUE when the value is an error.", "Never fails."}, &F::fnIserror},
    {{"ISNA", "Logic", 1, 1, "value",
      "TRUE when the value is the error #N/A (a look-up that found nothing, NA()); FALSE for any other "
      "value or error.",
      "Never fails."},
     &F::fnIsna},
    {{"ISNUMBER", "Logic", 1, 1, "value", "TRUE when the value is a number.", "Never fails."},
     &F::fnIsnumber},
    {{"ISTEXT", "Logic", 1, 1, "value", "TRUE when the value is a text.", "Never fails."}, &F::fnIstext},
    {{"NA", "Logic", 0, 0, "", "The error #N/A, which marks a value not available.", kNoArguments}, &F::fnNa},
    {{"NOT", "Logic", 1, 1, "logical", "TRUE for FALSE (0), FALSE for anything else.", kOneNumberRule},
     &F::fnNot},
    {{"OR", "Logic", 1, kAnyNumber, "logical1, [logical2], ...", "TRUE when any value is TRUE (not 0).",
      "As AND."},
     &F::fnOr},
    {{"TRUE", "Logic", 0, 0, "", "The logical TRUE.", kNoArguments}, &F::fnTrue},
    // Look-up
    {{"CHOOSE", "Look-up", 2, kAnyNumber, "index, value1, [value2], ...",
      "The value at the index (1 the first); #VALUE! for an index outside the values. Only the value "
      "chosen is worked out.",
      "The index is one number (cut to a whole one)."},
     &F::fnChoose},
    {{"HLOOKUP", "Look-up", 3, 4, "value, table, row, [sorted]",
      "Finds the value in the table's first row and gives the cell of that column in the row given. "
      "Sorted (TRUE when left out): the last value not above it in an ascending row; FALSE: the first "
      "equal value (texts without regard to case, with * and ? as wildcards). #N/A when none is found, "
      "#REF! for a row outside the table.",
      "The table must be a range; an error in the value passes on."},
     &F::fnHlookup},
    {{"INDEX", "Look-up", 2, 3, "range, row, [column]",
      "The cell of the range at the row and column (1 the first); a row or column of 0 gives the whole "
      "column or row; one index into a single row picks a column. #REF! outside the range.",
      "The first argument must be a range."},
     &F::fnIndex},
    {{"MATCH", "Look-up", 2, 3, "value, range, [type]",
      "The place (1 the first) of the value in a range of one row or column. Type 1 (when left out): the "
      "last value not above it in an ascending list; 0: the first equal value (texts with * and ?); -1: the "
      "last value not below it in a descending list. #N/A when none is found.",
      "An error in the value passes on."},
     &F::fnMatch},
    {{"VLOOKUP", "Look-up", 3, 4, "value, table, column, [sorted]",
      "Finds the value in the table's first column and gives the cell of that row in the column given "
      "(1 the first); sorted as for HLOOKUP. #N/A when none is found, #REF! for a column outside the "
      "table.",
      "The table must be a range; an error in the value passes on."},
     &F::fnVlookup},
    // Text
    {{"CONCATENATE", "Text", 1, kAnyNumber, "text1, [text2], ...",
      "The texts joined, as \"&\" joins two; #VALUE! when the text would be longer than "
      "32,767 characters, a cell's limit.",
      kTextRule},
     &F::fnConcatenate},
    {{"LEFT", "Text", 1, 2, "text, [count]", "The first count characters (1 when left out).", kTextRule},
     &F::fnLeft},
    {{"LEN", "Text", 1, 1, "text", "How many characters the text has.", kTextRule}, &F::fnLen},
    {{"LOWER", "Text", 1, 1, "text",
      "The text in lower case, letter by letter as Unicode pairs the cases (\"ÀB\" gives \"àb\").",
      kTextRule},
     &F::fnLower},
    {{"MID", "Text", 3, 3, "text, start, count",
      "count characters from the start (1 the first); #VALUE! for a start below 1 or a negative count.",
      kTextRule},
     &F::fnMid},
    {{"RIGHT", "Text", 1, 2, "text, [count]", "The last count characters (1 when left out).", kTextRule},
     &F::fnRight},
    {{"TEXT", "Text", 2, 2, "value, format",
      "The number written by a number format, as a cell shows it: \"0.00\", \"#,##0\", \"0%\", "
      "\"$#,##0.00\", \"0.00E+00\"; or a day number written by a date format: yyyy, yy, mmmm, mmm, mm, m, "
      "dddd, ddd, dd, d, hh, h, mm, ss, AM/PM (\"yyyy-mm-dd\" gives \"2024-02-29\"), #VALUE! for a day "
      "number below 0 or after 31 December 9999; or a time elapsed, [h], [m] and [s] counting hours, "
      "minutes and seconds in all (1.5 by \"[h]:mm\" gives \"36:00\"); or a fraction: \"# ?/?\" a whole "
      "number and the closest fraction of one-digit denominators (3.14159 gives \"3 1/7\"), \"?/?\" the "
      "whole value as one, \"# ?\?/?\?\" two digits, \"# ?/8\" a fixed denominator. A code the format "
      "language does not know gives #VALUE!. A text that is no number comes back as it is.",
      kTextRule},
     &F::fnText},
    {{"TRIM", "Text", 1, 1, "text", "The text without spaces at either end, runs of spaces within made one.",
      kTextRule},
     &F::fnTrim},
    {{"UPPER", "Text", 1, 1, "text",
      "The text in upper case, letter by letter as Unicode pairs the cases (\"àb\" gives \"ÀB\").",
      kTextRule},
     &F::fnUpper},
    {{"VALUE", "Text", 1, 1, "text",
      "The number a text reads as (\"1,234.5\", \"12%\", \"2024-02-29\"), also with a dollar sign "
      "(\"$12\", \"-$1,234.50\") or in parentheses for a negative amount (\"(12)\" is -12); #VALUE! "
      "otherwise.",
      "An error passes on."},
     &F::fnValue},
    // Date
    {{"DATE", "Date", 3, 3, "year, month, day",
      "The day number of the date (1 is 1 January 1900); months and days past their ends carry over, a "
      "year below 1900 has 1900 added.",
      kOneNumberRule},
     &F::fnDate},
    {{"DAY", "Date", 1, 1, "date", "The day of the month (1 to 31) of a day number.", kDateRule}, &F::fnDay},
    {{"MONTH", "Date", 1, 1, "date", "The month (1 to 12) of a day number.", kDateRule}, &F::fnMonth},
    {{"NOW", "Date", 0, 0, "", "The day number of this moment, the time of day as its fraction.",
      kNoArguments},
     &F::fnNow},
    {{"TODAY", "Date", 0, 0, "", "The day number of today.", kNoArguments}, &F::fnToday},
    {{"WEEKDAY", "Date", 1, 2, "date, [kind]",
      "The day of the week of a day number: kind 1 (or left out) Sunday 1 to Saturday 7, kind 2 Monday 1 "
      "to Sunday 7, kind 3 Monday 0 to Sunday 6; kinds 11 to 17 count from 1 on Monday (11), Tuesday "
      "(12) ... Sunday (17); #NUM! for another kind.",
      kDateRule},
     &F::fnWeekday},
    {{"YEAR", "Date", 1, 1, "date", "The year (1900 to 9999) of a day number.", kDateRule}, &F::fnYear},
};

const Function* findFunction(std::string_view upperName) {
    for (const Function& f : kFunctions)
        if (f.info.name == upperName) return &f;
    return nullptr;
}

void collect(const Expr& e, int home, const FormulaContext& context,
             std::vector<std::pair<int, CellRange>>& out, int nameDepth) {
    switch (e.kind) {
        case Expr::Kind::Cell:
        case Expr::Kind::Range: {
            const int sheet = e.hasSheet ? context.sheetIndex(e.sheet) : home;
            if (sheet < 0) return;
            const RefPart& last = e.kind == Expr::Kind::Cell ? e.first : e.last;
            out.emplace_back(sheet, CellRange{e.first.row, e.first.col, last.row, last.col}.normalised());
            return;
        }
        case Expr::Kind::Name:
            if (nameDepth >= kDeepestNames) return;
            if (const auto definition = context.definedName(e.text, home); definition.expr)
                collect(*definition.expr, definition.home, context, out, nameDepth + 1);
            return;
        default:
            for (const Expr& arg : e.args)
                collect(arg, home, context, out, nameDepth);
    }
}

}  // namespace

Value evaluateFormula(const Expr& expr, int homeSheet, const FormulaContext& context) {
    Evaluator evaluator(context);
    Value v = evaluator.scalar(evaluator.eval(expr, homeSheet));
    if (v.isEmpty()) return Value::num(0);
    if (v.isNumber() && !std::isfinite(v.number)) return Value::err(ErrorCode::Num);
    return v;
}

bool formulaVolatile(const Expr& expr) {
    if (expr.kind == Expr::Kind::Call &&
        (expr.text == "NOW" || expr.text == "TODAY" || expr.text == "RAND" || expr.text == "RANDBETWEEN"))
        return true;
    return std::any_of(expr.args.begin(), expr.args.end(),
                       [](const Expr& arg) { return formulaVolatile(arg); });
}

bool formulaComputable(const Expr& expr) {
    if (expr.kind == Expr::Kind::Call && !findFunction(expr.text)) return false;
    return std::all_of(expr.args.begin(), expr.args.end(),
                       [](const Expr& arg) { return formulaComputable(arg); });
}

void collectReferences(const Expr& expr, int homeSheet, const FormulaContext& context,
                       std::vector<std::pair<int, CellRange>>& out) {
    collect(expr, homeSheet, context, out, 0);
}

std::span<const FunctionInfo> formulaFunctions() {
    static const std::vector<FunctionInfo> infos = [] {
        std::vector<FunctionInfo> out;
        for (const Function& f : kFunctions)
            out.push_back(f.info);
        return out;
    }();
    return infos;
}

}  // namespace zb::sheet
