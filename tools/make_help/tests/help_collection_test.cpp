// The help collection the build made: every page of the table is in it, its
// search finds what a user would type, and the help window and its desk open
// a window's topic, F1 included, or say which file is missing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHelpEngine>
#include <QHelpSearchEngine>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <filesystem>

#include "common/help/help_topics.h"
#include "common/help/qt/help_window.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
const fs::path kProgram = ZB_PROGRAM_DIR;
constexpr int kGenerousWaitMs = 120000;

struct Application {
    Application() { zb::test::testApplication(); }
};

class Collection : public ::testing::Test, private Application {
protected:
    zb::help::HelpDesk desk{kProgram};
    zb::help::HelpWindow& window() {
        if (!desk.window()) {
            EXPECT_EQ(desk.show(zb::help::kContentsTopic), std::nullopt);
        }
        return *desk.window();
    }
};

TEST_F(Collection, HoldsEveryPageOfTheTableWithItsHeading) {
    QHelpEngine& engine = window().engine();
    for (const zb::help::HelpPage& page : zb::help::helpPages()) {
        const QByteArray html = engine.fileData(QUrl(QString::fromStdString(zb::help::pageUrl(page))));
        ASSERT_FALSE(html.isEmpty()) << page.name;
        // The title as the page shows it: quotes and ampersands as HTML writes them.
        QString title = QString::fromStdString(std::string(page.title)).toHtmlEscaped();
        title.replace("&quot;", "\"");
        EXPECT_TRUE(QString::fromUtf8(html).contains(title)) << page.name;
    }
}

TEST_F(Collection, SearchFindsWhatAUserWouldType) {
    QHelpSearchEngine* search = window().engine().searchEngine();
    if (window().isIndexing()) {
        QSignalSpy indexed(search, &QHelpSearchEngine::indexingFinished);
        ASSERT_TRUE(indexed.wait(kGenerousWaitMs));
    }
    const struct {
        const char* words;
        const char* expectedPage;
    } cases[] = {
        {"penetration", "setup_config"},
        {"true count", "setup_tc_calc"},
        {"risk of ruin", "figures"},
    };
    for (const auto& c : cases) {
        QSignalSpy finished(search, &QHelpSearchEngine::searchingFinished);
        search->search(c.words);
        ASSERT_TRUE(finished.count() > 0 || finished.wait(kGenerousWaitMs)) << c.words;
        const int count = search->searchResultCount();
        ASSERT_GT(count, 0) << c.words;
        bool found = false;
        for (const QHelpSearchResult& result : search->searchResults(0, count))
            found = found || result.url().fileName() == QString(c.expectedPage) + ".html";
        EXPECT_TRUE(found) << c.words << " did not find " << c.expectedPage;
    }
}

TEST_F(Collection, ATopicOpensItsPageAndAnUnknownOneTheContents) {
    const struct {
        int topic;
        const char* page;
    } cases[] = {{56, "main_window.html"}, {69, "results_window.html"}, {2200, "batch.html"},
                 {34, "bet_open.html"},    {0, "contents.html"},        {777777, "contents.html"}};
    for (const auto& c : cases) {
        ASSERT_EQ(desk.show(c.topic), std::nullopt);
        EXPECT_EQ(desk.window()->browser().source().fileName(), c.page) << c.topic;
        EXPECT_FALSE(desk.window()->browser().toPlainText().isEmpty()) << c.topic;
        EXPECT_TRUE(desk.window()->isVisible());
    }
    EXPECT_EQ(desk.window()->tabs().tabText(0), "Contents");
    EXPECT_EQ(desk.window()->tabs().tabText(1), "Index");
    EXPECT_EQ(desk.window()->tabs().tabText(2), "Search");
}

TEST_F(Collection, AskedFromAModalDialogTheWindowIsNotBlockedByIt) {
    {
        QDialog dialog;
        dialog.setModal(true);
        dialog.show();
        ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
        ASSERT_EQ(desk.show(40), std::nullopt);
        EXPECT_EQ(desk.window()->windowModality(), Qt::ApplicationModal);
        EXPECT_TRUE(desk.window()->isVisible());
        desk.window()->close();
    }
    ASSERT_EQ(desk.show(56), std::nullopt);  // from a window that is not modal
    EXPECT_EQ(desk.window()->windowModality(), Qt::NonModal);
    EXPECT_TRUE(desk.window()->isVisible());
}

// Asked from a window low on a screen smaller than the help window (the
// fine-tuning window near the bottom), the help window stays whole on the
// screen, its top left included.
TEST_F(Collection, TheHelpWindowStaysOnTheScreen) {
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog asking;
    asking.setGeometry(room.left() + 40, room.bottom() - 150, 300, 120);
    asking.show();
    asking.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(desk.show(199), std::nullopt);
    QApplication::processEvents();
    const QRect frame = desk.window()->frameGeometry();
    EXPECT_TRUE(room.contains(frame)) << "screen " << room.width() << "x" << room.height() << ", window at "
                                      << frame.left() << "," << frame.top() << " " << frame.width() << "x"
                                      << frame.height();
    // Moved off the screen and asked again, it comes back.
    desk.window()->move(room.right() - 100, room.bottom() - 100);
    ASSERT_EQ(desk.show(56), std::nullopt);
    QApplication::processEvents();
    EXPECT_TRUE(room.contains(desk.window()->frameGeometry()));
}

// The place worked out is the program's, not the window manager's: the
// window's position is set before it is first shown, so that a manager that
// places new windows itself keeps it (openbox put the help window at
// 500,255 of a 1000-pixel screen, 15 pixels past its bottom).
TEST_F(Collection, TheHelpWindowIsPlacedByTheProgram) {
    ASSERT_EQ(desk.show(zb::help::kContentsTopic), std::nullopt);
    EXPECT_TRUE(desk.window()->testAttribute(Qt::WA_Moved)) << "its place was left to the window manager";
}

// The arithmetic of the placing: a window not framed yet is given room for
// its title bar, so that the frame the desktop adds afterwards keeps its
// foot on the screen (a help window of 1100 x 760 asked from the shuffle
// analysis map stood at 500,255 on a 1600 x 1000 screen, 15 pixels below it).
TEST(HelpWindowPlace, TheFrameStandsWholeOnTheScreen) {
    const QRect screen(0, 0, 1600, 1000);
    const struct {
        const char* what;
        QRect frame;
        QSize client;
        QPoint topLeft;
        QSize size;
    } cases[] = {
        {"not framed yet, low on the screen", {500, 255, 1100, 760}, {1100, 760}, {500, 1000 - 760 - 24}, {1100, 760}},
        {"framed, low on the screen", {500, 255, 1104, 779}, {1100, 760}, {496, 1000 - 779}, {1100, 760}},
        {"framed, whole already", {100, 50, 1104, 779}, {1100, 760}, {100, 50}, {1100, 760}},
        {"taller than the screen", {0, 0, 1100, 1200}, {1100, 1200}, {0, 0}, {1100, 1000 - 24}},
        {"past the right edge", {1000, 0, 1104, 779}, {1100, 760}, {1600 - 1104, 0}, {1100, 760}},
    };
    for (const auto& c : cases) {
        const zb::help::WindowPlace place = zb::help::placeWithin(screen, c.frame, c.client, 24);
        EXPECT_EQ(place.frameTopLeft, c.topLeft) << c.what;
        EXPECT_EQ(place.client, c.size) << c.what;
    }
}

TEST_F(Collection, ALinkOnAPageOpensTheLinkedPage) {
    ASSERT_EQ(desk.show(zb::help::kContentsTopic), std::nullopt);
    zb::help::HelpBrowser& browser = desk.window()->browser();
    // The contents page links to every page; the browser resolves one of them.
    browser.setSource(browser.source().resolved(QUrl("figures.html")));
    EXPECT_TRUE(browser.toPlainText().contains("Risk of ruin", Qt::CaseInsensitive));
}

TEST(HelpDesk, AMissingCollectionIsNamedAndNoWindowOpens) {
    zb::test::testApplication();
    zb::testing::TempFolder folder;
    zb::help::HelpDesk desk(folder.path());
    EXPECT_EQ(desk.show(56), "Help not Opened: zbdata6.qhc is not in the program folder " +
                                 folder.path().string() + ".");
    EXPECT_EQ(desk.window(), nullptr);
    // The collection alone is not enough: its help file is named.
    fs::copy_file(kProgram / "zbdata6.qhc", folder.path() / "zbdata6.qhc");
    EXPECT_EQ(desk.show(56), "Help not Opened: zbdata6.qch is not in the program folder " +
                                 folder.path().string() + ".");
    EXPECT_EQ(desk.window(), nullptr);
}

TEST(HelpKey, F1AsksForTheWindowsTopicOrPressesItsHelpCommand) {
    zb::test::testApplication();
    std::vector<int> asked;
    zb::help::HelpKeyFilter filter([&asked](int topic) { asked.push_back(topic); });
    qApp->installEventFilter(&filter);

    QWidget withTopic;  // a window that names its topic
    withTopic.setProperty("helpContext", 2100);
    auto* field = new QLineEdit(&withTopic);
    QWidget withCommand;  // a window whose Help command knows its topic
    auto* help = new QAction(&withCommand);
    help->setObjectName("Help");
    int pressed = 0;
    QObject::connect(help, &QAction::triggered, [&pressed] { ++pressed; });
    auto* commandField = new QLineEdit(&withCommand);
    QWidget bare;  // neither: the contents
    auto* bareField = new QLineEdit(&bare);
    // A box of its own owned by a window with a topic: the owner's topic,
    // and an editor with its own Help command opened from it: its command.
    QWidget box(&withTopic, Qt::Dialog);
    auto* boxField = new QLineEdit(&box);
    QWidget editor(&withTopic, Qt::Dialog);
    auto* editorHelp = new QAction(&editor);
    editorHelp->setObjectName("Help");
    int editorPressed = 0;
    QObject::connect(editorHelp, &QAction::triggered, [&editorPressed] { ++editorPressed; });
    auto* editorField = new QLineEdit(&editor);

    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(field, &f1);
    QApplication::sendEvent(commandField, &f1);
    QApplication::sendEvent(bareField, &f1);
    QApplication::sendEvent(boxField, &f1);
    QApplication::sendEvent(editorField, &f1);
    help->setEnabled(false);  // a disabled command is not pressed
    QApplication::sendEvent(commandField, &f1);
    // Other keys, and F1 with a modifier, go on to the widget.
    QKeyEvent shiftF1(QEvent::KeyPress, Qt::Key_F1, Qt::ShiftModifier);
    QApplication::sendEvent(field, &shiftF1);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(field, &other);

    EXPECT_EQ(asked, (std::vector<int>{2100, zb::help::kContentsTopic, 2100, zb::help::kContentsTopic}));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(editorPressed, 1);
    EXPECT_EQ(field->text(), "a");
    qApp->removeEventFilter(&filter);
}

}  // namespace
