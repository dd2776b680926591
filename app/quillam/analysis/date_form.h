// Dates written by a date form of the locale, as the lists of archived
// batches show them.
#pragma once

#include <string>

#include "common/archive/archive_log_record.h"

namespace zb::quillam {

// A date written by a date form of the locale: runs of d, M and y stand for
// the day, the month and the year ("d" 5, "dd" 05; "M" 3, "MM" 03, "MMM"
// Mar, "MMMM" March; "yy" 24, "yyyy" 2024; longer runs of d give two
// digits), text in single quotes and any other character stand as they are.
std::string dateByForm(const CivilDateTime& when, const std::string& form);

}  // namespace zb::quillam
