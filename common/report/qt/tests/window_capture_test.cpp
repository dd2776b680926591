// Window captures: a client-area capture has the window's client size in
// pixels, a page the window does not show is pictured as it would show, a
// repeated capture gives a new picture, a page that scrolls is pictured
// whole without its scroll bars, and a picture becomes PNG bytes that
// read back.
#include "common/report/qt/window_capture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace window_capture_cases {

using namespace zb::report;

void ensureApplication() {
    static int argc = 1;
    static char arg0[] = "window_capture_test";
    static char* argv[] = {arg0, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

QImage decoded(const ReportPicture& picture) {
    return QImage::fromData(picture.png.data(), static_cast<int>(picture.png.size()), "PNG");
}

TEST(WindowCapture, TheClientAreaAtItsSizeInPixels) {
    ensureApplication();
    QWidget window;
    window.resize(400, 300);
    auto* label = new QLabel("Rules", &window);
    label->setGeometry(10, 10, 100, 20);
    const ReportPicture picture = CaptureFormToPicture(&window, false);
    EXPECT_EQ(picture.widthPx, 400);
    EXPECT_EQ(picture.heightPx, 300);
    EXPECT_EQ(decoded(picture).size(), QSize(400, 300));
    // The whole window without a screen to read falls back to the client area.
    const ReportPicture whole = CaptureFormToPicture(&window, true);
    EXPECT_EQ(whole.widthPx, 400);
}

TEST(WindowCapture, AHiddenPageIsPicturedAsItWouldShow) {
    ensureApplication();
    QStackedWidget pages;
    pages.resize(200, 100);
    auto* first = new QWidget;
    auto* second = new QWidget;
    second->setAutoFillBackground(true);
    QPalette p = second->palette();
    p.setColor(QPalette::Window, QColor(0, 128, 0));
    second->setPalette(p);
    pages.addWidget(first);
    pages.addWidget(second);
    pages.setCurrentIndex(0);
    second->resize(200, 100);
    const QImage image = decoded(CaptureFormToPicture(second, false));
    ASSERT_EQ(image.size(), QSize(200, 100));
    EXPECT_EQ(QColor(image.pixel(100, 50)), QColor(0, 128, 0));
    // A new capture after a change shows the change.
    p.setColor(QPalette::Window, QColor(0, 0, 200));
    second->setPalette(p);
    EXPECT_EQ(QColor(decoded(CaptureFormToPicture(second, false)).pixel(100, 50)), QColor(0, 0, 200));
}

// A page taller than its view (the set-up's Rules page) is pictured whole,
// its last line included and no scroll bar drawn over it.
TEST(WindowCapture, APageThatScrollsIsPicturedWhole) {
    ensureApplication();
    QScrollArea page;
    page.setWidgetResizable(true);
    page.setFrameShape(QFrame::NoFrame);
    auto* contents = new QWidget;
    contents->setMinimumSize(380, 700);
    contents->setAutoFillBackground(true);
    QPalette palette = contents->palette();
    palette.setColor(QPalette::Window, Qt::yellow);
    contents->setPalette(palette);
    auto* lastLine = new QLabel("Surrender", contents);
    lastLine->setGeometry(10, 670, 100, 20);
    page.setWidget(contents);
    page.resize(400, 300);
    page.show();
    const QImage image = decoded(CaptureFormToPicture(&page, false));
    ASSERT_EQ(image.height(), 700);
    ASSERT_GE(image.width(), 380);
    // Every column at the right edge is the page's own, not a scroll bar's.
    for (int y = 0; y < image.height(); y += 50)
        EXPECT_EQ(image.pixelColor(image.width() - 2, y), QColor(Qt::yellow)) << y;
}

}  // namespace window_capture_cases
