// The date line's text; see report_date.h.
#include "common/report/qt/report_date.h"

#include <QRegularExpression>

namespace zb::report {

std::string reportDateText(const QDateTime& when, const QLocale& locale) {
    // The long time form without its time zone is the medium form.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    timeFormat.remove(QRegularExpression(QStringLiteral("\\s*t+\\s*")));
    const QString text = locale.toString(when.date(), QLocale::LongFormat) + QStringLiteral(", ") +
                         locale.toString(when.time(), timeFormat);
    return text.trimmed().toStdString();
}

}  // namespace zb::report
