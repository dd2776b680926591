// What the two index windows share: their cell colours, their legend
// panels, and what they do as they close.
#pragma once

#include <QColor>
#include <cstdint>
#include <string>

class QLabel;
class QWidget;

namespace zb {
struct AppContext;
}

namespace zb::index {

inline constexpr const char* kChartsNeedFullReport = "Full Report must be set for charts to be created.";

// A name read from a record, without its trailing blanks and NULs.
std::string trimmedName(std::string s);

// A cell colour given as an RGB value with red in the low byte.
QColor cellColour(std::uint32_t rgb);

// A legend panel of the window's foot in that colour.
QLabel* legendPanel(std::uint32_t rgb, QWidget* parent);

// As a window closes: the index engine's running-count adjustment is reset,
// and the run's report file is archived as "sl<N>.REP" with its "ARC.LOG"
// record, noted as incomplete when the run was `stopped` (problems are
// shown to the user).

// The archive number given to the report (as the archive says it).
std::int32_t closeIndexRun(AppContext& ctx, bool stopped = false);

}  // namespace zb::index
