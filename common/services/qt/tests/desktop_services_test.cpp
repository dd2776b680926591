// Tests of desktop_services.h: the window parts of the program services.
#include "common/services/qt/desktop_services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDialog>
#include <QString>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/records/settings_record.h"
#include "common/services/messages.h"
#include "common/services/qt/qt_service_platform.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/settings_service.h"
#include "common/services/tests/fake_platform.h"
#include "common/testing/temp_folder.h"
namespace fs = std::filesystem;
using zb::test::FakePlatform;

namespace {

// Exercises the window side of the program services: opening web pages and manuals, asking the
// desktop for a file's program, centring windows, finding a window by title, the balloon help
// switch and the special folders. The fixture gives each of its tests a fresh folder, a fake
// platform that records message texts and a fake desktop that records boxes and opened addresses.
// Services under test report into these fakes, and the tests read the records back. One test uses
// the real QtServicePlatform instead, with scripts in place of the desktop's tools.
class TempFolder : public ::testing::Test {
protected:
    // Replaces a file of the same name and is closed again when the statement ends, so the text is
    // on disk for the next step. A subfolder in `name` must exist already, as ofstream creates
    // none.
    void put(const std::string& name, const std::string& text = "x") {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    // The order of these members matters: dir is read from temp, messages is built on platform and
    // settings on messages, and members are initialised in the order they are declared.
    zb::testing::TempFolder temp;
    fs::path dir = temp.path();
    FakePlatform platform;
    zb::test::FakeDesktop desktop;
    zb::MessageService messages{platform};
    zb::SettingsService settings{messages};
};

// ---------------------------------------------------------------- web pages and manuals

TEST(CheckWebPage, OnlyHttpAndHttpsAddressesAreOpened) {
    struct Case {
        const char* url;
        bool browser;
        zb::WebPageCheck result;
    };
    using R = zb::WebPageCheck;
    const Case cases[] = {
        {"https://example.com/conditions/", true, R::Open},
        {"http://example.com", true, R::Open},
        {"HTTPS://EXAMPLE.COM/A?b=c", true, R::Open},
        {"https://example.com", false, R::NoBrowser},
        {"file:///etc/passwd", true, R::NotWebAddress},
        {"javascript:alert(1)", true, R::NotWebAddress},
        {"mailto:someone@example.com", true, R::NotWebAddress},
        {"ftp://example.com/x", true, R::NotWebAddress},
        {"/usr/bin/xterm", true, R::NotWebAddress},
        {"example.com", true, R::NotWebAddress},
        {"http://", true, R::NotWebAddress},
        {"", true, R::NotWebAddress},
        {"file:///etc/passwd", false, R::NotWebAddress},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zb::CheckWebPage(c.url, c.browser), c.result) << c.url;
}

TEST_F(TempFolder, OpenWebPageReportsThroughTheMessageWindow) {
    EXPECT_TRUE(zb::OpenWebPage("https://example.com/", desktop, messages));
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_TRUE(platform.shown.empty());

    desktop.opened.clear();
    EXPECT_FALSE(zb::OpenWebPage("file:///etc/passwd", desktop, messages));
    EXPECT_TRUE(desktop.opened.empty()) << "a local file is never handed to the shell";
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown.back(), "Web Page not Opened");

    desktop.browser = false;
    EXPECT_FALSE(zb::OpenWebPage("https://example.com/", desktop, messages));
    // The browser is missing, so the address passes its check but must not reach the desktop:
    // opened was emptied above and stays empty.
    EXPECT_EQ(platform.shown.back(), "Could not find associated Browser");
    EXPECT_TRUE(desktop.opened.empty());

    desktop.browser = true;
    desktop.openSucceeds = false;
    platform.advance(1.0);
    EXPECT_FALSE(zb::OpenWebPage("https://example.com/", desktop, messages));
    // The fake desktop records the address and then reports failure. The last message before this
    // was the one about the browser, so this text must come from a new message.
    EXPECT_EQ(platform.shown.back(), "Web Page not Opened");
}

TEST_F(TempFolder, OpenPdfOpensTheManualOfTheProgramFolder) {
    put("ZbDataUsersGuideV6.pdf", "%PDF-1.4");
    EXPECT_TRUE(zb::OpenPdf("ZbDataUsersGuideV6.pdf", dir, desktop, nullptr));
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(fs::path(desktop.opened[0]), dir / "ZbDataUsersGuideV6.pdf");
    EXPECT_TRUE(desktop.boxes.empty());

    // The box says which file is missing, and where it was looked for.
    EXPECT_FALSE(zb::OpenPdf("ZbQmManualV6.pdf", dir, desktop, nullptr));
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].first, "PDF Failed");
    EXPECT_EQ(desktop.boxes[0].second,
              "PDF not Opened: ZbQmManualV6.pdf is not in the program folder " + dir.string() + ".");

    // The file is there this time, so the failure comes from the desktop's answer and the box
    // gives the full path instead of the folder searched.
    desktop.openSucceeds = false;
    EXPECT_FALSE(zb::OpenPdf("ZbDataUsersGuideV6.pdf", dir, desktop, nullptr));
    ASSERT_EQ(desktop.boxes.size(), 2u);
    EXPECT_EQ(desktop.boxes[1].second, "PDF not Opened: no program of the desktop opened " +
                                           (dir / "ZbDataUsersGuideV6.pdf").string() + ".");
    EXPECT_TRUE(platform.shown.empty()) << "the manual's failure uses a system box, not the message window";
}

// The desktop's own tools stand in as scripts: xdg-mime names the program
// the desktop has for the file's kind (or none), xdg-open marks that it was
// started. No program named: the file is not opened, and nothing is handed
// to xdg-open, which would fail unseen.
TEST_F(TempFolder, AFileIsOpenedOnlyWhenTheDesktopNamesAProgramForIt) {
    const fs::path tools = dir / "bin";
    fs::create_directories(tools);
    const fs::path started = dir / "started";
    put("bin/xdg-open", "#!/bin/sh\ntouch '" + started.string() + "'\n");
    put("ZbDataUsersGuideV6.pdf", "%PDF-1.4\n");
    const QString manual = QString::fromStdString((dir / "ZbDataUsersGuideV6.pdf").string());
    // Copied into a string because setenv may invalidate the pointer getenv returned. PATH then
    // names the tools folder alone, so the lookup finds these scripts and not the machine's own
    // tools.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", tools.c_str(), 1);
    struct Case {
        const char* answer;  // xdg-mime's; nullptr: no xdg-mime
        bool program;
    };
    // An empty answer makes the script print a bare line end, which trimming reduces to nothing:
    // no program. With no xdg-mime at all the question cannot be asked, and the result is true.
    for (const Case c : {Case{"", false}, Case{"reader.desktop", true}, Case{nullptr, true}}) {
        SCOPED_TRACE(c.answer ? c.answer : "no xdg-mime");
        // Clears the script of the round before, so that the nullptr round really has none;
        // removing a file that does not exist is no error here.
        fs::remove(tools / "xdg-mime");
        if (c.answer) put("bin/xdg-mime", std::string("#!/bin/sh\necho '") + c.answer + "'\n");
        // Files written by put are not executable, and findExecutable passes over such files. The
        // exists test covers the round without xdg-mime.
        for (const char* tool : {"xdg-open", "xdg-mime"})
            if (fs::exists(tools / tool)) fs::permissions(tools / tool, fs::perms::owner_all, fs::perm_options::add);
        EXPECT_EQ(zb::desktopHasProgramFor(manual), c.program);
    }
    // No program: the platform reports the manual as not opened.
    put("bin/xdg-mime", "#!/bin/sh\n");
    // The last round removed the script, so it is written anew and needs its execute permission
    // again.
    fs::permissions(tools / "xdg-mime", fs::perms::owner_all, fs::perm_options::add);
    zb::QtServicePlatform desktopPlatform;
    // The result is kept so that PATH can be put back before it is checked.
    const bool opened = desktopPlatform.openLocalFile(manual.toStdString());
    ::setenv("PATH", oldPath.c_str(), 1);
    EXPECT_FALSE(opened);
    EXPECT_FALSE(fs::exists(started)) << "nothing was handed to the desktop";
}

// ---------------------------------------------------------------- windows

TEST(CenterForm, PositionIsHalfTheScreenLessHalfTheWindow) {
    struct Case {
        QSize screen, window;
        QPoint topLeft;
    };
    // Half the difference on each axis: (1920 - 800) / 2 = 560 and (1080 - 600) / 2 = 240. A
    // window larger than the screen gets a negative position, (800 - 1000) / 2 = -100, and is not
    // held at 0. A half rounds up: 1121 / 2 = 560.5 gives 561, where integer division would give
    // 560.
    const Case cases[] = {
        {{1920, 1080}, {800, 600}, {560, 240}},
        {{1024, 768}, {1024, 768}, {0, 0}},
        {{800, 600}, {1000, 700}, {-100, -50}},
        {{1921, 1081}, {800, 601}, {561, 240}},  // 560.5 and 240.0
    };
    for (const auto& c : cases)
        EXPECT_EQ(zb::CenteredPosition(c.screen, c.window), c.topLeft);
}

TEST(CenterForm, MovesANormalWindowAndLeavesAMaximisedOne) {
    zb::test::testApplication();
    QWidget w;
    w.resize(200, 100);
    w.move(3, 4);
    zb::CenterForm(&w);
    // The whole screen counts, not just the area free of panels. Its top left corner is added
    // below because a screen need not start at (0, 0), and the window is measured with its frame.
    QRect area = w.screen()->geometry();
    EXPECT_EQ(w.frameGeometry().topLeft(),
              area.topLeft() + zb::CenteredPosition(area.size(), w.frameGeometry().size()));

    QWidget big;
    big.showMaximized();
    QPoint before = big.pos();
    zb::CenterForm(&big);
    EXPECT_EQ(big.pos(), before);
    // A null window must be accepted without effect.
    zb::CenterForm(nullptr);
}

TEST_F(TempFolder, FindWindowTitleSearchesTheProgramsWindows) {
    zb::test::testApplication();
    // None of these windows is ever shown, so the search must cover hidden ones too. The "zbsim32
    // Word" title also contains the word but must be passed over; "X" is the answer when nothing
    // matches.
    QWidget skipped, wanted, other;
    skipped.setWindowTitle("zbsim32 Word");
    wanted.setWindowTitle("Notes - Word");
    other.setWindowTitle("Results");
    EXPECT_EQ(zb::FindWindowTitleContaining("Word"), "Notes - Word");
    EXPECT_EQ(zb::FindWindowTitleContaining("Spreadsheet"), "X");
}

TEST_F(TempFolder, BalloonHelpToggleFlipsOption165AndSavesIt) {
    zb::test::testApplication();
    settings.OpenSettingsRecord(dir, false);
    ASSERT_EQ(settings.GetOptionFlag(zb::OptionFlag::SuppressBalloons), 0);
    // Starts as true to agree with the flag's 0. The flag suppresses balloons, so the callback
    // gets the opposite sense: flag -1 means balloons off.
    bool balloons = true;
    auto setBalloonsOn = [&](bool on) { balloons = on; };
    QPushButton button("?");

    EXPECT_TRUE(zb::ToggleBalloonHelp(settings, setBalloonsOn, &button));
    EXPECT_EQ(settings.GetOptionFlag(zb::OptionFlag::SuppressBalloons), -1);
    EXPECT_FALSE(balloons);
    // The button shows the state as well: grey while balloons are suppressed, blue with cyan text
    // once they are on again.
    EXPECT_EQ(button.palette().color(QPalette::Button), QColor(192, 192, 192));
    EXPECT_EQ(zb::readSettingsFile(settings.SettingsFile()).GetOptionFlag(zb::OptionFlag::SuppressBalloons), -1) << "the change is saved";

    EXPECT_TRUE(zb::ToggleBalloonHelp(settings, setBalloonsOn, &button));
    EXPECT_EQ(settings.GetOptionFlag(zb::OptionFlag::SuppressBalloons), 0);
    EXPECT_TRUE(balloons);
    EXPECT_EQ(button.palette().color(QPalette::Button), QColor(0, 0, 255));
    EXPECT_EQ(button.palette().color(QPalette::ButtonText), QColor(0, 255, 255));
    // Reads the stored cell itself: option 165 sits at index 65 of the second set, and 'N' is its
    // off state.
    EXPECT_EQ(zb::readSettingsFile(settings.SettingsFile()).OptionCells2[65], 'N');
}

TEST(SpecialFolder, KnownFolderOrEmptyText) {
    zb::test::testApplication();
    EXPECT_EQ(zb::GetSpecialFolderPath(9999), "");
    std::string docs = zb::GetSpecialFolderPath(5);
    // The folder may be missing on the machine running the test, and empty text is then a valid
    // answer; back() must not be called on an empty string.
    if (!docs.empty()) {
        EXPECT_TRUE(fs::is_directory(docs));
        EXPECT_NE(docs.back(), '/');
    }
}

}  // namespace
