// Where a window opens: the frame it is given against a screen's free area,
// and a window shown with the placement installed, offscreen.
#include "common/services/qt/window_placement.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace {

using zb::fittedFrame;

QApplication& application() {
    static int argc = 1;
    static char arg0[] = "window_placement_test";
    static char* argv[] = {arg0, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

TEST(WindowPlacement, TheFrameFitsTheFreeArea) {
    const QRect area(0, 0, 1280, 1000);  // a 1280 x 1024 screen less a panel
    const struct {
        const char* name;
        QRect frame;
        QSize wanted;
        QSize minimum;
        bool placed;
        QRect fitted;
    } cases[] = {
        {"fits as it is", {100, 100, 600, 400}, {500, 300}, {200, 100}, true, {100, 100, 600, 400}},
        {"grows to what its layout asks",
         {100, 100, 400, 300},
         {700, 560},
         {200, 100},
         true,
         {100, 100, 700, 560}},
        {"taller than the screen shrinks",
         {0, 0, 700, 1200},
         {700, 1200},
         {300, 600},
         true,
         {0, 0, 700, 1000}},
        {"placed below the edge moves up",
         {300, 700, 600, 500},
         {600, 500},
         {300, 200},
         true,
         {300, 500, 600, 500}},
        {"placed left of the screen moves right",
         {-250, 10, 600, 500},
         {600, 500},
         {300, 200},
         true,
         {0, 10, 600, 500}},
        {"grows no larger than the screen",
         {50, 50, 400, 300},
         {3000, 2000},
         {200, 100},
         true,
         {0, 0, 1280, 1000}},
        {"never below its own minimum", {0, 0, 700, 1200}, {700, 1200}, {700, 1100}, true, {0, 0, 700, 1100}},
        {"unplaced keeps its corner", {0, 0, 700, 1200}, {700, 1200}, {300, 600}, false, {0, 0, 700, 1000}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fittedFrame(c.frame, c.wanted, c.minimum, area, c.placed), c.fitted) << c.name;
    const QRect shifted(0, 24, 1280, 1000);  // the free area below a top panel
    EXPECT_EQ(fittedFrame({0, 0, 600, 400}, {600, 400}, {100, 100}, shifted, true), QRect(0, 24, 600, 400));
}

// A window that was made too tall for the screen and placed below its edge
// opens whole on it; a window too small for its labels opens large enough;
// a window of fixed size is left alone.
TEST(WindowPlacement, AWindowOpensWholeOnItsScreen) {
    QApplication& app = application();
    zb::WindowPlacement placement;
    app.installEventFilter(&placement);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();

    QWidget tall;
    tall.setLayout(new QVBoxLayout);
    tall.layout()->addWidget(new QLabel("a window of modest contents"));
    tall.resize(300, area.height() + 400);
    tall.move(area.x() + 40, area.y() + area.height() - 100);
    tall.show();
    EXPECT_TRUE(area.contains(tall.frameGeometry()))
        << "at " << tall.frameGeometry().y() << " tall " << tall.frameGeometry().height();

    QWidget small;
    auto* layout = new QVBoxLayout(&small);
    for (int line = 0; line < 12; ++line)
        layout->addWidget(new QLabel(QString("a line of the window's contents, number %1").arg(line)));
    small.resize(40, 40);
    small.show();
    EXPECT_GE(small.width(), small.sizeHint().width());
    EXPECT_GE(small.height(), small.sizeHint().height());

    QWidget fixed;
    fixed.setFixedSize(30, 20);
    fixed.show();
    EXPECT_EQ(fixed.size(), QSize(30, 20));

    app.removeEventFilter(&placement);
}

}  // namespace
