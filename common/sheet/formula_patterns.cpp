// The patterns of TEXT: dates, times and fractions; see formula_eval_parts.h.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/sheet/formula_eval_parts.h"

namespace zb::sheet::evaluation {

constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};

constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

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

bool isColourCode(std::string_view code) {
    const std::string lower = foldCase(code);
    static constexpr std::string_view kColours[] = {"black",   "blue", "cyan",  "green",
                                                    "magenta", "red",  "white", "yellow"};
    if (std::find(std::begin(kColours), std::end(kColours), lower) != std::end(kColours)) return true;
    return lower.size() > 5 && lower.compare(0, 5, "color") == 0 &&
           lower.find_first_not_of("0123456789", 5) == std::string::npos;
}

char elapsedCode(std::string_view code) {
    if (code.empty() || code.size() > 2) return 0;
    const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(code[0])));
    if (first != 'h' && first != 'm' && first != 's') return 0;
    for (char c : code)
        if (std::tolower(static_cast<unsigned char>(c)) != first) return 0;
    return first;
}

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

std::optional<std::string> dateText(double serial, std::string_view pattern, bool cutSeconds) {
    pattern = pattern.substr(0, pattern.find(';'));
    std::string sign;
    if (serial < 0 && hasElapsedCode(pattern)) {
        sign = "-";
        serial = -serial;
    }
    // Decimals of the seconds ("ss.00"): the digits 0 after a point after s.
    int secondDecimals = 0;
    for (std::size_t at = 0; (at = pattern.find_first_of("sS", at)) != std::string_view::npos;) {
        while (at < pattern.size() && (pattern[at] == 's' || pattern[at] == 'S'))
            ++at;
        if (at + 1 < pattern.size() && pattern[at] == '.' && pattern[at + 1] == '0') {
            secondDecimals = static_cast<int>(pattern.find_first_not_of('0', at + 1) == std::string_view::npos
                                                  ? pattern.size() - at - 1
                                                  : pattern.find_first_not_of('0', at + 1) - at - 1);
            break;
        }
    }
    secondDecimals = std::min(secondDecimals, 3);
    long long secondScale = 1;
    for (int k = 0; k < secondDecimals; ++k)
        secondScale *= 10;
    std::optional<DateTime> date;
    long long elapsedSeconds = 0, secondFraction = 0;
    // Other programs cut a clock's seconds, but round parts of a second
    // and elapsed times.
    const bool cut = cutSeconds && secondDecimals == 0 && !hasElapsedCode(pattern);
    if (!cut && secondDecimals == 0) {
        date = dateOfSerial(serial);
        if (!date) return std::nullopt;
        // Seconds in all, the time of day rounded as dateOfSerial rounds it.
        const double wholeDays = std::floor(serial);
        elapsedSeconds = static_cast<long long>(wholeDays) * 86400 +
                         static_cast<long long>(std::llround((serial - wholeDays) * 86400));
    } else {
        // Parts of a second in all: to the microsecond, which takes off the
        // noise of binary fractions (13:04:59.9999996 is 13:05), then cut
        // to the decimals shown, or rounded to them.
        if (!(serial >= 0 && serial < kLastDay + 1)) return std::nullopt;
        long long units = 0;
        if (cut) {
            const long long micro = std::llround(serial * 86400e6);
            units = micro / (1000000 / secondScale);
        } else {
            units = std::llround(serial * 86400.0 * static_cast<double>(secondScale));
        }
        elapsedSeconds = units / secondScale;
        secondFraction = units % secondScale;
        date = dateOfSerial(static_cast<double>(elapsedSeconds) / 86400);
        if (!date) return std::nullopt;
    }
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
            if (secondDecimals > 0 && i + n + 1 < pattern.size() && pattern[i + n] == '.' &&
                pattern[i + n + 1] == '0') {
                std::string digits = std::to_string(secondFraction);
                digits.insert(0, static_cast<std::size_t>(secondDecimals) - digits.size(), '0');
                out += "." + digits;
                std::size_t end = i + n + 1;
                while (end < pattern.size() && pattern[end] == '0')
                    ++end;
                afterHour = false;
                i = end;
                continue;
            }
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

}  // namespace zb::sheet::evaluation
