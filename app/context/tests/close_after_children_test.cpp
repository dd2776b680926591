// Tests of close_after_children.h: a window that closes itself closes its
// child windows first and itself on the last one's own end, never over one
// still open, and without waiting for a child its opener keeps.
#include "app/context/close_after_children.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "common/services/qt/tests/fake_desktop.h"

namespace close_after_children_cases {
namespace {

// Lets events through until `done` holds or `milliseconds` have passed.
bool within(int milliseconds, const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// A child window that will not close until its user lets it.
class Stubborn final : public QWidget {
public:
    explicit Stubborn(QWidget* parent) : QWidget(parent, Qt::Window) {}
    bool mayClose = false;

protected:
    void closeEvent(QCloseEvent* event) override {
        if (mayClose)
            event->accept();
        else
            event->ignore();
    }
};

struct CloseAfterChildren : ::testing::Test {
    CloseAfterChildren() {
        zb::test::testApplication();
        window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    }
    ~CloseAfterChildren() override { delete window; }
    QPointer<QWidget> window;
};

// A dialog its opener keeps (closed, not deleted) ends with its finished:
// the window closes then, well before the two seconds after which the
// window used to close over whatever child was still there.
TEST_F(CloseAfterChildren, AChildItsOpenerKeepsEndsWithItsFinished) {
    QPointer<QDialog> kept = new QDialog(window);
    kept->show();
    zb::closeAfterChildren(*window);
    EXPECT_FALSE(kept->isVisible()) << "the child is closed first";
    EXPECT_TRUE(within(500, [&] { return window.isNull(); })) << "the window waited past its child's end";
}

// A window that will not close holds its window open until it ends; then
// the window closes on its own. A plain window's end is its hiding.
TEST_F(CloseAfterChildren, AChildThatWillNotCloseHoldsTheWindowUntilItEnds) {
    QPointer<Stubborn> child = new Stubborn(window);
    child->show();
    zb::closeAfterChildren(*window);
    EXPECT_FALSE(within(300, [&] { return window.isNull() || !window->isVisible(); }))
        << "the window closed over a child still open";
    ASSERT_TRUE(child && child->isVisible());
    child->mayClose = true;
    child->close();
    EXPECT_TRUE(within(500, [&] { return window.isNull(); }));
}

// A box in its own event loop, a chart window beside it: both closed, the
// box returns from its loop before the window closes, the window closes
// as the last of them ends.
TEST_F(CloseAfterChildren, ABoxReturnsFromItsLoopBeforeTheWindowCloses) {
    QPointer<QWidget> chart = new QWidget(window, Qt::Window);
    chart->setAttribute(Qt::WA_DeleteOnClose);
    chart->show();
    bool windowThereAfterTheBox = false;
    QTimer::singleShot(20, window, [&] { zb::closeAfterChildren(*window); });
    {
        QMessageBox box(QMessageBox::Question, "Question", "Go on?", QMessageBox::Yes | QMessageBox::No,
                        window);
        box.exec();
        windowThereAfterTheBox = !window.isNull() && window->isVisible();
    }
    EXPECT_TRUE(windowThereAfterTheBox) << "the window closed under the box's loop";
    EXPECT_TRUE(within(500, [&] { return window.isNull(); }));
    EXPECT_TRUE(chart.isNull());
}

}  // namespace
}  // namespace close_after_children_cases
