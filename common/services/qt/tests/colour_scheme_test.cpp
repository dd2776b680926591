// Tests of colour_scheme.h: colours real windows by the theme of ../colour_theme.h.
#include "common/services/qt/colour_scheme.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include "common/records/settings_record.h"
#include "common/services/colour_theme.h"
#include "common/services/qt/tests/fake_desktop.h"

using namespace zb;

namespace {

// Checks how Qt widgets are sorted into control kinds and how a window takes its colours from the
// theme and the settings. The first test classifies one widget after another and reads a panel's
// bevels. The second fills a theme from the settings, applies it to a window and compares the
// palettes, then changes the settings and repeats this on a second window. The theme has to be
// filled by SetThemeColours before ApplyColourScheme uses it.
constexpr std::uint32_t kCream = 13691120;     // (240, 232, 208)
// The colours are packed with red in the lowest byte: 0xC0E0FF is blue 0xC0, green 0xE0, red 0xFF,
// that is (255, 224, 192).
constexpr std::uint32_t kPeach = 0xC0E0FF;      // (255, 224, 192)
constexpr std::uint32_t kRed = 3682488;         // (184, 48, 56)
constexpr std::uint32_t kGrey = 0xC0C0C0;       // (192, 192, 192)

TEST(ControlKinds, QtWidgetsStandForTheControlKinds) {
    test::testApplication();
    QWidget window;
    QFrame panel(&window);
    panel.setFrameShape(QFrame::Panel);
    panel.setFrameShadow(QFrame::Raised);
    QFrame line(&window);
    line.setFrameShape(QFrame::HLine);
    struct Case { QWidget* widget; ControlKind kind; };
    // The widgets made with new belong to the window, which deletes them. QLabel, QSplitter and
    // QStackedWidget derive from QFrame, yet must keep kinds of their own and not come out as
    // Panel; the HLine frame shows that the frame's shape counts as well.
    const Case cases[] = {
        {new QToolBar(&window), ControlKind::ToolBar},       {new QToolButton(&window), ControlKind::PictureButton},
        {new QSpinBox(&window), ControlKind::SpinButton},    {new QLineEdit(&window), ControlKind::TextBox},
        {new QPushButton(&window), ControlKind::CommandButton}, {new QRadioButton(&window), ControlKind::OptionButton},
        {new QCheckBox(&window), ControlKind::CheckBox},     {new QComboBox(&window), ControlKind::ComboBox},
        {new QLabel(&window), ControlKind::Label},           {new QTabWidget(&window), ControlKind::TabControl},
        {new QSplitter(&window), ControlKind::Elastic},      {new QGroupBox(&window), ControlKind::Frame},
        {new QStackedWidget(&window), ControlKind::Transition}, {&panel, ControlKind::Panel},
        {&line, ControlKind::Other},                         {new QWidget(&window), ControlKind::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(controlInfoOf(c.widget).kind, c.kind) << c.widget->metaObject()->className();
    ControlInfo info = controlInfoOf(&panel);
    // The raised shadow alone gives the outer bevel 2. Qt has no inner bevel of this sort, so it
    // is 0 until the dynamic property "BevelInner" supplies one.
    EXPECT_EQ(info.bevelOuter, 2);
    EXPECT_EQ(info.bevelInner, 0);
    panel.setProperty("BevelInner", 1);
    EXPECT_EQ(controlInfoOf(&panel).bevelInner, 1);
}

TEST(ApplyColourScheme, ColoursTheWindowAndItsControls) {
    test::testApplication();
    SettingsRecord settings;
    ColourTheme theme;
    SetThemeColours(theme, settings);
    // Set after the theme was filled, so SetThemeColours cannot have seen it; ApplyColourScheme
    // has to read it from the settings itself.
    settings.NoTransitions = -1;

    QWidget window;
    auto* button = new QPushButton("Go", &window);
    auto* label = new QLabel("Text", &window);
    auto* strip = new QLabel(&window);
    // The object name is what sets this label apart: it must turn out kRed where the unnamed label
    // gets kPeach.
    strip->setObjectName("WebBar");
    auto* edit = new QLineEdit(&window);
    // Taken before colouring, since the default depends on the Qt style; the text box must still
    // have it afterwards.
    const QColor editBase = edit->palette().color(QPalette::Base);
    ApplyColourScheme(&window, theme, settings);

    EXPECT_EQ(theme.TransitionTime, 0);
    EXPECT_EQ(window.palette().color(QPalette::Window), toQColor(kCream));
    EXPECT_EQ(button->palette().color(QPalette::Button), toQColor(kCream));
    EXPECT_EQ(label->palette().color(QPalette::Window), toQColor(kPeach));
    EXPECT_EQ(strip->palette().color(QPalette::Window), toQColor(kRed));
    EXPECT_EQ(edit->palette().color(QPalette::Base), editBase);

    settings.GreyTheme = -1;
    settings.NoTransitions = 0;
    // Changed settings reach the colours through a second fill of the same theme; here -1 stands
    // for on and 0 for off.
    SetThemeColours(theme, settings);
    QWidget later;
    auto* laterLabel = new QLabel("Text", &later);
    ApplyColourScheme(&later, theme, settings);
    EXPECT_EQ(theme.TransitionTime, 800);
    EXPECT_EQ(laterLabel->palette().color(QPalette::Window), toQColor(kGrey));
    // A window coloured before keeps its colours until it is coloured again.
    EXPECT_EQ(label->palette().color(QPalette::Window), toQColor(kPeach));
}

}  // namespace
