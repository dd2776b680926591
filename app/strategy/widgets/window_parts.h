// Small pieces the strategy windows share: the sunken text panel and the
// heading strip in the theme's colour. (Their questions and boxes go through
// the one way to ask the user, common/ask.)
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace zb {
struct ColourTheme;
}

namespace zb::strategy {

// A word-wrapped text on a sunken panel.
QLabel* textPanel(const QString& text, QWidget* parent);
// White text on the theme's heading colour; call after the window's colour
// scheme is applied.
void paintHeadingStrip(QLabel* heading, const ColourTheme& theme);

}  // namespace zb::strategy
