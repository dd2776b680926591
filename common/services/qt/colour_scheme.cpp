// Colours real windows by the theme of ../colour_theme.h; see colour_scheme.h.
#include "common/services/qt/colour_scheme.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include "common/records/settings_record.h"
#include "common/services/colour_theme.h"

namespace zb {

// Writes a colour theme onto live widgets as palettes, style sheets, frame widths and fonts.
// ApplyColourScheme prepares the inputs once, colours the window, then describes each descendant
// as a ControlInfo, has decideControlColours choose for it and applies the choice. The choosing is
// left to that function; here an optional field that is unset leaves the matching attribute of the
// widget alone. Colours travel as integers with red in the low byte and become Qt colours only
// when they are written.
QColor toQColor(std::uint32_t colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

ControlInfo controlInfoOf(const QWidget* w) {
    ControlInfo info;
    // A null widget yields the default description instead of failing.
    if (!w) return info;
    info.name = w->objectName().toStdString();
    // Most specific classes first: QLabel and the containers are frames too.
    if (qobject_cast<const QToolBar*>(w)) info.kind = ControlKind::ToolBar;
    else if (qobject_cast<const QToolButton*>(w)) info.kind = ControlKind::PictureButton;
    else if (qobject_cast<const QAbstractSpinBox*>(w)) info.kind = ControlKind::SpinButton;
    else if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
             qobject_cast<const QPlainTextEdit*>(w))
        info.kind = ControlKind::TextBox;
    else if (qobject_cast<const QPushButton*>(w)) info.kind = ControlKind::CommandButton;
    else if (qobject_cast<const QRadioButton*>(w)) info.kind = ControlKind::OptionButton;
    else if (qobject_cast<const QCheckBox*>(w)) info.kind = ControlKind::CheckBox;
    else if (qobject_cast<const QComboBox*>(w)) info.kind = ControlKind::ComboBox;
    else if (qobject_cast<const QLabel*>(w)) info.kind = ControlKind::Label;
    else if (qobject_cast<const QTabWidget*>(w)) info.kind = ControlKind::TabControl;
    else if (qobject_cast<const QSplitter*>(w)) info.kind = ControlKind::Elastic;
    else if (qobject_cast<const QGroupBox*>(w)) info.kind = ControlKind::Frame;
    else if (qobject_cast<const QStackedWidget*>(w)) info.kind = ControlKind::Transition;
    else if (auto* f = qobject_cast<const QFrame*>(w); f && f->metaObject() == &QFrame::staticMetaObject) {
        // The exact meta-object test admits plain frames only, so a QFrame subclass with its own
        // meta-object and no branch above keeps the default kind.
        const auto shape = f->frameShape();
        if (shape == QFrame::Panel || shape == QFrame::StyledPanel || shape == QFrame::WinPanel ||
            shape == QFrame::Box) {
            // Frames without one of these shapes, such as separator lines, do not become panels.
            info.kind = ControlKind::Panel;
            const QVariant outer = w->property("BevelOuter");
            const QVariant inner = w->property("BevelInner");
            // isValid asks whether the property was set, not what it holds, so a bevel explicitly
            // set to 0 wins over a raised or sunken shadow.
            info.bevelOuter = outer.isValid() ? outer.toInt()
                              : f->frameShadow() == QFrame::Raised ? 2
                              : f->frameShadow() == QFrame::Sunken ? 1
                                                                   : 0;
            info.bevelInner = inner.isValid() ? inner.toInt() : 0;
        }
    }
    return info;
}

namespace {

// Style sheets need the "#rrggbb" form: 0x000000FF becomes "#ff0000".
QString cssColour(std::uint32_t c) { return toQColor(c).name(); }

void setRole(QWidget* w, QPalette::ColorRole role, std::uint32_t colour) {
    // Works on a copy of the current palette, so roles set by earlier calls on the same widget are
    // kept.
    QPalette p = w->palette();
    p.setColor(role, toQColor(colour));
    w->setPalette(p);
}

void applyToWidget(QWidget* w, const ControlInfo& info, const ControlColours& c) {
    if (c.BackColor) {
        // The role depends on what the widget paints with: a push button uses Button, a combo box
        // uses Base for its field and Button for the rest, and others use Window.
        switch (info.kind) {
            case ControlKind::CommandButton: setRole(w, QPalette::Button, *c.BackColor); break;
            case ControlKind::ComboBox:
                setRole(w, QPalette::Base, *c.BackColor);
                setRole(w, QPalette::Button, *c.BackColor);
                break;
            default:
                setRole(w, QPalette::Window, *c.BackColor);
                // Without automatic filling, a child widget would not paint its Window colour and
                // its parent would show through.
                w->setAutoFillBackground(true);
                break;
        }
    }
    // The style sheet names all three colours at once, so it is set only when all three are
    // present. It goes on the tab bar rather than the tab widget, which keeps it from cascading
    // into the pages.
    if (info.kind == ControlKind::TabControl && c.FrontTabColor && c.BackTabColor && c.TabOutlineColor) {
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            tabs->tabBar()->setStyleSheet(QString("QTabBar::tab { border: 1px solid %1; padding: 3px 8px; }"
                                                  "QTabBar::tab:selected { background: %2; }"
                                                  "QTabBar::tab:!selected { background: %3; }")
                                              .arg(cssColour(*c.TabOutlineColor), cssColour(*c.FrontTabColor),
                                                   cssColour(*c.BackTabColor)));
        }
    }
    // This must follow the background step: for a command button or combo box both write the
    // Button role, and the fill colour is meant to be the last one written.
    if (c.FillColor) setRole(w, QPalette::Button, *c.FillColor);
    if (c.ArrowColor) setRole(w, QPalette::ButtonText, *c.ArrowColor);
    if (c.ShadeColor) setRole(w, QPalette::Dark, *c.ShadeColor);
    if (c.BevelWidth) {
        // The cast skips widgets that are not frames and have no line width to set.
        if (auto* f = qobject_cast<QFrame*>(w)) {
            f->setLineWidth(*c.BevelWidth);
            f->setMidLineWidth(*c.BevelWidth);
        }
    }
    if (c.smallFont) {
        QFont font = w->font();
        font.setFamily("Small Fonts");
        font.setPointSize(6);
        w->setFont(font);
    }
}

}  // namespace

void ApplyColourScheme(QWidget* window, ColourTheme& theme, const SettingsRecord& settings) {
    // Runs before the null test, so the theme is brought up to date even when there is no window
    // to colour.
    const ThemeInputs inputs = prepareColourScheme(theme, settings);
    if (!window) return;
    setRole(window, QPalette::Window, inputs.colours.ThemeColour);
    window->setAutoFillBackground(true);
    // The search covers all levels but not the window itself, hence the separate step above.
    // Widgets created later need another call.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const ControlInfo info = controlInfoOf(w);
        applyToWidget(w, info, decideControlColours(info, inputs));
    }
}

bool screenIsLowColour(const QWidget* window) {
    QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    // A depth of 8 bits is 256 colours. With no screen at all the answer is false.
    return screen && screen->depth() <= 8;
}

int screenTwipsPerPixel(const QWidget* window) {
    QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return 15;
    // The half dot above 96 absorbs fractional readings: 96.2 still gives 15, while 120 and 144
    // both give 12.
    return screen->logicalDotsPerInch() > 96.5 ? 12 : 15;
}

}  // namespace zb
