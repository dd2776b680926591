// A printer for each print job. A job whose start fails can leave the
// printer it was given active for good, taking no new settings (not even a
// PDF file chosen afterwards), so that every later job on it fails too. The
// program's printer therefore only keeps the user's choice (the printer or
// the file, the paper, the orientation, the copies, ...) and never prints:
// each job prints on a fresh printer that takes that choice, and a failed job
// leaves the next one as it would have been.
#pragma once

#include <QPrinter>
#include <memory>

namespace zb::report {

// Gives `to` the choice `from` holds.
void copyPrinterChoice(const QPrinter& from, QPrinter& to);

// A fresh printer with the choice `chosen` holds, for one job.
std::unique_ptr<QPrinter> printerForJob(const QPrinter& chosen);

}  // namespace zb::report
