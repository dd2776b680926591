// Small pieces the strategy windows share; see window_parts.h.
#include "app/strategy/widgets/window_parts.h"

#include <QLabel>

#include "common/services/colour_theme.h"
#include "common/services/qt/colour_scheme.h"

namespace zb::strategy {

// Builds a sunken, word-wrapped label owned by the given parent, and recolours an existing heading
// from the theme; the two helpers share no state.
QLabel* textPanel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMargin(6);
    return label;
}

void paintHeadingStrip(QLabel* heading, const ColourTheme& theme) {
    QPalette strip = heading->palette();
    strip.setColor(QPalette::Window, toQColor(theme.colours.ThemeColour4));
    strip.setColor(QPalette::WindowText, Qt::white);
    heading->setPalette(strip);
    // A label does not fill its background by default, so the Window colour set above needs this
    // to show.
    heading->setAutoFillBackground(true);
}

}  // namespace zb::strategy
