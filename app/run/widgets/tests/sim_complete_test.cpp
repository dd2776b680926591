/*
 * Checks the box from inside its own event loop, because ShowSimComplete does not return while the
 * box is open. A timer set beforehand fires in that loop, copies what the box shows into local
 * variables and clicks OK, which lets the call return; the copies are compared afterwards.
 */
#include "app/run/widgets/sim_complete.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

QApplication& application() {
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so both are
    // static.
    static int argc = 1;
    static char name[] = "sim_complete_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

TEST(SimComplete, ShowsItsTextUnderTheProgramsTitleUntilClosed) {
    application().setApplicationDisplayName("zbdataa");
    QString text, title;
    int buttons = 0;
    bool closed = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        title = box->windowTitle();
        buttons = static_cast<int>(box->buttons().size());
        // Set ZB_SCREENSHOT_DIR to keep a picture of the box.
        if (const QByteArray folder = qgetenv("ZB_SCREENSHOT_DIR"); !folder.isEmpty())
            box->grab().save(QDir(QString::fromLocal8Bit(folder)).filePath("sim_complete.png"));
        box->button(QMessageBox::Ok)->click();
        closed = true;
    });
    zb::ShowSimComplete(nullptr);
    EXPECT_TRUE(closed);
    EXPECT_EQ(text, "Simulation Complete.");
    EXPECT_EQ(title, "zbdataa");
    EXPECT_EQ(buttons, 1);
}

}  // namespace
