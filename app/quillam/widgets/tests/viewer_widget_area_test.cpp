// The viewer's widget area on a short batch: the panels the settings choose
// stand in their chosen and show the figures of the Custom row, the
// penetration chart covers the range of the deck count, and with nothing
// chosen only the notice shows.
#include "app/quillam/widgets/viewer_widget_area.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "app/context/app_context.h"
#include "app/quillam/analysis/tests/analysis_fixture.h"
#include "app/quillam/widgets/frm_quillamb.h"
#include "common/ask/tests/recording_ask_user.h"
#include "common/grid/qt/grid_view.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"

namespace zb::quillam {
namespace {

using testing::ShortBatch;
using testing::Viewer;

void keepPicture(QWidget& window, const char* name) {
    const QByteArray folder = qgetenv("ZB_SCREENSHOT_DIR");
    if (!folder.isEmpty()) window.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(name));
}

struct WidgetArea : ::testing::Test {
    QApplication& app = zb::test::testApplication();
    zb::test::FakePlatform platform;
    zb::test::FakeDesktop desktop;
    AppContext ctx{platform, desktop};
    zb::test::RecordingAskUser ask;
    Viewer direct;
    ShortBatch batch{20000, 5};

    WidgetArea() {
        ctx.setAsk(&ask);
        ctx.folders.data = direct.folder.path();
        testing::writeTableFile(direct.folder.path(), {{testing::recordFor(1, 0), batch.set}});
        ViewerSettings cells(ctx.settings.Settings);
        applyFirstOpeningDefaults(cells);
        cells.ViewerCells(6) = 10;
        cells.ViewerOptionCells(6) = -1;
    }
    void choose(int windowSize, const WidgetSlotCells& chosen) {
        ViewerSettings cells(ctx.settings.Settings);
        for (int i = 0; i < kWidgetSlots; ++i) cells.WidgetSlots(i) = chosen[static_cast<std::size_t>(i)];
        cells.ViewerWindowSize() = static_cast<std::int16_t>(windowSize);
    }
    static std::vector<int> shownPanels(frmQuillamb& window) {
        std::vector<int> shown;
        for (int n = 1; n <= kWidgetPanels; ++n)
            if (!window.widgetArea()->panel(n)->isHidden()) shown.push_back(n);
        return shown;
    }
};

TEST_F(WidgetArea, SevenWidgetsInTheLargeLayout) {
    WidgetSlotCells chosen{};
    setDefaultWidgets(chosen, true);
    choose(1, chosen);
    frmQuillamb window(ctx, {"Short batch", "six decks"});
    window.resize(1600, 1000);
    window.show();
    window.controller().Timer2_Timer();
    window.refresh();
    EXPECT_EQ(shownPanels(window), (std::vector<int>{1, 2, 3, 4, 5, 7, 8}));
    EXPECT_TRUE(window.widgetArea()->noWidgets()->isHidden());
    // The Custom row's win per hour over the 50 hours of the first opening.
    const double win = testing::numberIn(window.GB->text(kGbCustomRow, 4));
    const auto* expected = window.findChild<QLabel*>("WidR5");
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(testing::numberIn(expected->text().toStdString()), std::round(50 * win));
    // Six decks: shuffle points 26 to 130, the window's 78 marked.
    const PenetrationChart& chart = window.widgets().contents().chart;
    ASSERT_EQ(chart.labels.size(), 105u);
    EXPECT_EQ(chart.markedBar, 130 + 1 - 78);
    EXPECT_FALSE(window.state().flags.PenChartStale);
    EXPECT_EQ(window.state().lib.XP[kCutOff].value, 78);
    // A new result is judged at once.
    auto* result = window.findChild<QLineEdit*>("txtResult");
    ASSERT_NE(result, nullptr);
    result->clear();
    QTest::keyClicks(result, "-100000");
    EXPECT_EQ(window.findChild<QLabel*>("Panel3D5_17")->text().toStdString(), kResultOrWorse);
    QTest::keyClicks(result, "x");
    EXPECT_EQ(window.findChild<QLabel*>("WidR7")->text(), "");
    result->clear();
    QTest::keyClicks(result, "500");
    keepPicture(window, "viewer_widgets_1024x768.png");
}

TEST_F(WidgetArea, FourWidgetsInTheSmallLayoutAndTheNoticeWithoutAny) {
    WidgetSlotCells chosen{};
    setDefaultWidgets(chosen, false);
    chosen[5] = kWidgetBigChart;  // ignored in this layout
    choose(0, chosen);
    {
        frmQuillamb window(ctx, {"Short batch", "six decks"});
        window.resize(1300, 800);
        window.show();
        window.controller().Timer2_Timer();
        window.refresh();
        EXPECT_EQ(shownPanels(window), (std::vector<int>{1, 3, 4, 5}));
        EXPECT_TRUE(window.widgetArea()->noWidgets()->isHidden());
        keepPicture(window, "viewer_widgets_800x600.png");
    }
    choose(0, {});
    frmQuillamb window(ctx, {"Short batch", "six decks"});
    window.show();
    window.controller().Timer2_Timer();
    EXPECT_TRUE(shownPanels(window).empty());
    EXPECT_FALSE(window.widgetArea()->noWidgets()->isHidden());
}

}  // namespace
}  // namespace zb::quillam
