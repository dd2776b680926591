#include "app/index/widgets/index_window_common.h"

#include <QLabel>

namespace zb::index {

std::string trimmedName(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
}

QColor cellColour(std::uint32_t rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

QLabel* legendPanel(std::uint32_t rgb, QWidget* parent) {
    auto* panel = new QLabel(parent);
    panel->setStyleSheet(QString("QLabel { background-color: %1; color: black; }").arg(cellColour(rgb).name()));
    panel->setAlignment(Qt::AlignCenter);
    panel->setMinimumWidth(120);
    return panel;
}

}  // namespace zb::index
