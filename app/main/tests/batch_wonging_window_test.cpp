// The batch window's Wonging window on a fresh data folder, through the real
// program: it opens on its back-counting page with the other tools hidden,
// on the strategy the program ships with bets it takes, and Exit, the close
// box and Escape each leave it (it opened in the full editor on an Advanced
// table of bets of 0, and Exit, the close box and Escape all kept it open).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/context/app_context.h"
#include "app/main/tests/fresh_program.h"
#include "app/main/tests/when_shown.h"
#include "app/quillam/widgets/frm_quillam.h"
#include "app/setup/widgets/frmsim.h"
#include "app/strategy/logic/bet_editor.h"
#include "app/strategy/widgets/bet_strategy_editor.h"
#include "common/records/bet_strategy_record.h"
#include "common/records/setup_pair.h"
#include "common/services/qt/tests/fake_desktop.h"

namespace fs = std::filesystem;

namespace {

using zb::strategy::BetStrategyEditor;
using zb::test::whenShown;

struct WayOut {
    const char* name;
    std::function<void(BetStrategyEditor&)> leave;
};

// What one showing of the Wonging window was like.
struct Showing {
    int page = -1;
    bool otherToolsHidden = false;
    bool leftOpen = true;
};

TEST(BatchWongingWindow, OpensOnItsPageAndExitTheCloseBoxAndEscapeEachLeaveIt) {
    zb::test::testApplication();
    zb::test::FreshProgram fresh("zb_batch_wonging_");
    ASSERT_TRUE(fresh.start());
    zb::AppContext& ctx = fresh.program().context();
    zb::frmsim* window = fresh.program().mainWindow();
    const fs::path strategyFile = ctx.folders.data / "sambet29998.zb";
    ASSERT_TRUE(fs::exists(strategyFile)) << "shipped with the program";
    ctx.settings.update([](zb::SettingsRecord& s) { s.CurrentSetupName = zb::kSampleSetupName; });
    window->cmdDo_Click(3);  // "Open Previous"

    // A window that does not leave ends the test instead of holding it.
    QElapsedTimer clock;
    clock.start();
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&clock] {
        if (clock.elapsed() < 60'000) return;
        QWidget* modal = QApplication::activeModalWidget();
        std::fprintf(stderr, "a window did not leave: %s\n",
                     modal ? modal->metaObject()->className() : "none");
        std::fflush(stderr);
        ::_exit(5);
    });
    watchdog.start(200);

    const std::vector<WayOut> ways{
        {"Exit", [](BetStrategyEditor& editor) { editor.tool("Exit")->trigger(); }},
        {"the close box", [](BetStrategyEditor& editor) { editor.close(); }},
        {"Escape", [](BetStrategyEditor& editor) { QTest::keyClick(&editor, Qt::Key_Escape); }},
    };
    std::vector<Showing> showings;
    bool batchShown = false;
    whenShown<zb::quillam::frmQuillam>([&](zb::quillam::frmQuillam& batch) {
        batchShown = true;
        for (const WayOut& way : ways) {
            whenShown<BetStrategyEditor>([&](BetStrategyEditor& editor) {
                Showing showing;
                showing.page = editor.shownPage();
                showing.otherToolsHidden = true;
                for (const char* tool : {"new", "open", "Basic", "Advanced", "Bets", "Wonging"})
                    if (QAction* action = editor.tool(tool); action && action->isVisible())
                        showing.otherToolsHidden = false;
                way.leave(editor);
                QApplication::processEvents();
                showing.leftOpen = editor.isVisible();
                showings.push_back(showing);
                if (showing.leftOpen) editor.done(QDialog::Rejected);  // the test goes on
            });
            batch.cmdWong->click();
        }
        batch.close();
    });
    window->toolActions("Quillam It! Setup").front()->trigger();
    watchdog.stop();

    ASSERT_TRUE(batchShown);
    ASSERT_EQ(showings.size(), ways.size());
    for (std::size_t i = 0; i < ways.size(); ++i) {
        SCOPED_TRACE(ways[i].name);
        EXPECT_EQ(showings[i].page, zb::strategy::kWongingPage);
        EXPECT_TRUE(showings[i].otherToolsHidden);
        EXPECT_FALSE(showings[i].leftOpen);
    }
    // Nothing was changed: the strategy still bets one unit, one hand, and
    // does not back-count.
    const zb::BetStrategyRecord after = zb::readBetStrategy(ctx.folders.data, 29998);
    EXPECT_TRUE(zb::checkBetStrategy(after).empty());
    EXPECT_EQ(after.WongInCondition, 0);
    EXPECT_EQ(after.WongOutCondition, 0);
    EXPECT_EQ(after.advancedTable(5, 1), 1);
    window->close();
}

}  // namespace
