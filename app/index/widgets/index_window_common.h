// What the two index windows share: their cell colours and their legend
// panels.
#pragma once

#include <QColor>
#include <cstdint>
#include <string>

class QLabel;
class QWidget;

namespace zb::index {

inline constexpr const char* kChartsNeedFullReport = "Full Report must be set for charts to be created.";

// A name read from a record, without its trailing blanks and NULs.
std::string trimmedName(std::string s);

// A cell colour given as an RGB value with red in the low byte.
QColor cellColour(std::uint32_t rgb);

// A legend panel of the window's foot in that colour.
QLabel* legendPanel(std::uint32_t rgb, QWidget* parent);

}  // namespace zb::index
