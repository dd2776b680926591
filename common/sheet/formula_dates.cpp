// Day numbers and the dates they stand for; see formula_eval_parts.h.

#include <charconv>
#include <cmath>

#include "common/sheet/format_code.h"
#include "common/sheet/formula_eval_parts.h"

namespace zb::sheet::evaluation {

long long daysFromCivil(long long year, long long month, long long day) {
    year -= month <= 2;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

double serialOfDays(long long daysSince1970) {
    const long long serial = daysSince1970 - daysFromCivil(1899, 12, 30);
    return static_cast<double>(serial < 61 ? serial - 1 : serial);
}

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
    const CivilDate date = civilDateOfDay(whole);
    out.year = date.year;
    out.month = date.month;
    out.day = date.day;
    out.weekday = date.weekday;
    return out;
}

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

}  // namespace zb::sheet::evaluation
