// The date line of the printed reports: today's date in the desktop's
// regional long form, ", ", and the time of day in its medium form (hours,
// minutes and seconds, without a time zone).
#pragma once

#include <QDateTime>
#include <QLocale>
#include <string>

namespace zb::report {

std::string reportDateText(const QDateTime& when = QDateTime::currentDateTime(),
                           const QLocale& locale = QLocale::system());

}  // namespace zb::report
