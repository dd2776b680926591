#include "common/services/colour_theme.h"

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

#include "common/services/settings_service.h"

namespace zb {

std::uint32_t ThemeColour = rgbColour(240, 232, 208);
std::uint32_t ThemeColour2 = rgbColour(255, 224, 192);
std::uint32_t ThemeColour4 = rgbColour(184, 48, 56);
std::int16_t TransitionTime = 800;
bool LowColourScreen = false;
int TwipsPerPixel = 15;

namespace {

constexpr std::uint32_t kWhite = rgbColour(255, 255, 255);
constexpr std::uint32_t kBackTabStep = 1052688;  // 16 off each of red, green and blue
constexpr std::uint32_t kArrowColour = rgbColour(64, 0, 0);
constexpr std::uint32_t kShadeColour = rgbColour(191, 160, 128);

}  // namespace

QColor toQColor(std::uint32_t colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

bool isGreyTheme(std::int16_t greyTheme, bool lowColourScreen) {
    const std::int16_t low = lowColourScreen ? -1 : 0;
    return static_cast<std::int16_t>(greyTheme | low) == -1;
}

ThemeColours chooseThemeColours(std::int16_t greyTheme, bool lowColourScreen) {
    if (isGreyTheme(greyTheme, lowColourScreen))
        return {rgbColour(192, 192, 192), rgbColour(192, 192, 192), 0};
    return {rgbColour(240, 232, 208), rgbColour(255, 224, 192), rgbColour(184, 48, 56)};
}

std::int16_t chooseTransitionTime(std::int16_t noTransitions) { return noTransitions == -1 ? 0 : 800; }

ControlColours decideControlColours(const ControlInfo& c, const ThemeInputs& theme) {
    ControlColours out;
    const ThemeColours& t = theme.colours;
    // A: by kind, unless the control keeps its own colours.
    switch (c.kind) {
        case ControlKind::CommandButton:
            out.BackColor = t.ThemeColour;
            out.smallFont = theme.twipsPerPixel != 15;
            break;
        case ControlKind::OptionButton:
        case ControlKind::CheckBox:
        case ControlKind::Panel: out.BackColor = t.ThemeColour2; break;
        case ControlKind::ComboBox: out.BackColor = kWhite; break;
        case ControlKind::Label: out.BackColor = t.ThemeColour2; break;
        case ControlKind::TabControl:
            out.BackColor = t.ThemeColour;
            out.FrontTabColor = t.ThemeColour;
            out.TabOutlineColor = t.ThemeColour;
            out.BackTabColor = t.ThemeColour - kBackTabStep;
            break;
        default: break;
    }
    // B: a raised panel with an inset.
    if (c.kind == ControlKind::Panel && c.bevelOuter == 2 && c.bevelInner == 1) {
        out.BackColor = t.ThemeColour;
        out.BevelWidth = 0;
    }
    // C: containers, frames and the page area.
    if (c.kind == ControlKind::Elastic || c.kind == ControlKind::Frame || c.kind == ControlKind::Transition)
        out.BackColor = t.ThemeColour;
    // D: spin buttons.
    if (c.kind == ControlKind::SpinButton) {
        out.FillColor = t.ThemeColour;
        if (theme.colouredTheme) {
            out.ArrowColor = kArrowColour;
            out.ShadeColor = kShadeColour;
        }
    }
    // E: the decorative strips.
    if (c.name == "WebBar") out.BackColor = t.ThemeColour4;
    return out;
}

ControlInfo controlInfoOf(const QWidget* w) {
    ControlInfo info;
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
        const auto shape = f->frameShape();
        if (shape == QFrame::Panel || shape == QFrame::StyledPanel || shape == QFrame::WinPanel ||
            shape == QFrame::Box) {
            info.kind = ControlKind::Panel;
            const QVariant outer = w->property("BevelOuter");
            const QVariant inner = w->property("BevelInner");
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

QString cssColour(std::uint32_t c) { return toQColor(c).name(); }

void setRole(QWidget* w, QPalette::ColorRole role, std::uint32_t colour) {
    QPalette p = w->palette();
    p.setColor(role, toQColor(colour));
    w->setPalette(p);
}

void applyToWidget(QWidget* w, const ControlInfo& info, const ControlColours& c) {
    if (c.BackColor) {
        switch (info.kind) {
            case ControlKind::CommandButton: setRole(w, QPalette::Button, *c.BackColor); break;
            case ControlKind::ComboBox:
                setRole(w, QPalette::Base, *c.BackColor);
                setRole(w, QPalette::Button, *c.BackColor);
                break;
            default:
                setRole(w, QPalette::Window, *c.BackColor);
                w->setAutoFillBackground(true);
                break;
        }
    }
    if (info.kind == ControlKind::TabControl && c.FrontTabColor && c.BackTabColor && c.TabOutlineColor) {
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            tabs->tabBar()->setStyleSheet(QString("QTabBar::tab { border: 1px solid %1; padding: 3px 8px; }"
                                                  "QTabBar::tab:selected { background: %2; }"
                                                  "QTabBar::tab:!selected { background: %3; }")
                                              .arg(cssColour(*c.TabOutlineColor), cssColour(*c.FrontTabColor),
                                                   cssColour(*c.BackTabColor)));
        }
    }
    if (c.FillColor) setRole(w, QPalette::Button, *c.FillColor);
    if (c.ArrowColor) setRole(w, QPalette::ButtonText, *c.ArrowColor);
    if (c.ShadeColor) setRole(w, QPalette::Dark, *c.ShadeColor);
    if (c.BevelWidth) {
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

void SetThemeColours() {
    const ThemeColours t = chooseThemeColours(Settings.GreyTheme(), LowColourScreen);
    ThemeColour = t.ThemeColour;
    ThemeColour2 = t.ThemeColour2;
    ThemeColour4 = t.ThemeColour4;
}

void ApplyColourScheme(QWidget* window) {
    TransitionTime = chooseTransitionTime(Settings.NoTransitions());
    if (!window) return;
    setRole(window, QPalette::Window, ThemeColour);
    window->setAutoFillBackground(true);
    ThemeInputs theme;
    theme.colours = {ThemeColour, ThemeColour2, ThemeColour4};
    theme.colouredTheme = Settings.GreyTheme() != -1 && !LowColourScreen;
    theme.twipsPerPixel = TwipsPerPixel;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const ControlInfo info = controlInfoOf(w);
        applyToWidget(w, info, decideControlColours(info, theme));
    }
}

bool screenIsLowColour(const QWidget* window) {
    QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    return screen && screen->depth() <= 8;
}

int screenTwipsPerPixel(const QWidget* window) {
    QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return 15;
    return screen->logicalDotsPerInch() > 96.5 ? 12 : 15;
}

}  // namespace zb
