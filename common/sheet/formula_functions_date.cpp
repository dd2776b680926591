// The routines of the Date functions; their entries are in the table of
// formula_functions.cpp.

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>
#include <numbers>
#include <random>

#include "common/sheet/cell_format.h"
#include "common/sheet/cell_text.h"
#include "common/sheet/formula_eval_parts.h"

namespace zb::sheet::evaluation {

Operand Evaluator::fnDate(const Expr& e, int home) {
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

Operand Evaluator::datePart(const Expr& e, int home, int DateTime::*part) {
    double serial = 0;
    if (auto error = numbers(e, home, {&serial})) return scalarOperand(*error);
    const auto date = dateOfSerial(serial + dayShift_);
    if (!date) return errorOperand(ErrorCode::Num);
    return scalarOperand(Value::num((*date).*part));
}

Operand Evaluator::fnYear(const Expr& e, int home) {
    return datePart(e, home, &DateTime::year);
}

Operand Evaluator::fnMonth(const Expr& e, int home) {
    return datePart(e, home, &DateTime::month);
}

Operand Evaluator::fnDay(const Expr& e, int home) {
    return datePart(e, home, &DateTime::day);
}

Operand Evaluator::fnWeekday(const Expr& e, int home) {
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

Operand Evaluator::fnNow(const Expr&, int) {
    return scalarOperand(Value::num(now() - dayShift_));
}

Operand Evaluator::fnToday(const Expr&, int) {
    return scalarOperand(Value::num(std::floor(now()) - dayShift_));
}

double Evaluator::now() {
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    const long long days = daysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return serialOfDays(days) + (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) / 86400.0;
}

}  // namespace zb::sheet::evaluation
