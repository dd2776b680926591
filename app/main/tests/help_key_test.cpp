// F1 and the Help command of a window open the same page. Each window is
// opened over a window with a help topic of its own (as the set-up window's
// page opens its editors), so that F1 falling through to the opener's page
// shows as a failure. The topic a window asks for is read from the message
// the test's help stands in with ("Help topic <n>: ...").
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <functional>
#include <memory>
#include <string>

#include "app/context/app_context.h"
#include "app/quillam/widgets/frm_yelto.h"
#include "app/setup/widgets/frmcinf.h"
#include "app/shuffle/widgets/frmstd.h"
#include "app/shuffle/widgets/frmstdef.h"
#include "app/shuffle/widgets/shuffle_dialogs.h"
#include "app/shuffle/widgets/tracking_window.h"
#include "app/strategy/widgets/custom_rule_window.h"
#include "app/strategy/widgets/multi_strategy_windows.h"
#include "app/strategy/widgets/quillam_option_windows.h"
#include "common/ask/ask_user.h"
#include "common/help/qt/help_window.h"
#include "common/records/count_inference_record.h"
#include "common/records/seat_setup_record.h"
#include "common/records/sim_setup_record.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"
#include "common/testing/temp_folder.h"

namespace {

using namespace zb;
using quillam::frmYelto;
using shuffle::TrackingCalculatorWindow;
using strategy::BetMultiWindow;
using strategy::CustomRuleWindow;
using strategy::DepthBetWindow;
using strategy::MultiWindowRequest;

// The opener's topic: a number no window of the table asks for.
constexpr int kOpenerTopic = 4321;
// Seconds between the Help command's message and F1's.
constexpr double kMessagesApart = 10.0;

struct Records {
    SimSetupRecord sim;
    SeatSetupRecord seats;
    CountInferenceRecord inference;
};

using MakeWindow = std::function<std::unique_ptr<QWidget>(AppContext&, Records&, QWidget* opener)>;

template <class W, class... Args>
MakeWindow make(Args... args) {
    return [=](AppContext& ctx, Records&, QWidget* opener) -> std::unique_ptr<QWidget> {
        return std::make_unique<W>(ctx, args..., opener);
    };
}

struct WindowCase {
    const char* name;
    MakeWindow open;
};

const WindowCase kWindows[] = {
    {"custom rules editor",
     [](AppContext& ctx, Records& r, QWidget* opener) -> std::unique_ptr<QWidget> {
         return std::make_unique<CustomRuleWindow>(ctx, r.sim, r.seats, 0, opener);
     }},
    {"depth betting options",
     [](AppContext& ctx, Records& r, QWidget* opener) -> std::unique_ptr<QWidget> {
         return std::make_unique<DepthBetWindow>(ctx, r.sim, opener);
     }},
    {"betting multi-strategy", make<BetMultiWindow>(MultiWindowRequest{})},
    {"count inference",
     [](AppContext& ctx, Records& r, QWidget* opener) -> std::unique_ptr<QWidget> {
         return std::make_unique<frmCInf>(ctx, r.inference, opener);
     }},
    {"shuffle defaults", make<frmstd>()},
    {"shuffle editor", make<frmstdef>()},
    {"plug", make<frmPlug>(20, 30, 10, true, true)},
    {"tracking calculator", make<TrackingCalculatorWindow>()},
    {"conditions lookup", make<frmYelto>(std::string())},
};

// The topic of the last "Help topic <n>" message, -1 when there is none.
int lastHelpTopic(const std::vector<std::string>& shown) {
    const std::string prefix = "Help topic ";
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if (it->rfind(prefix, 0) == 0) return std::stoi(it->substr(prefix.size()));
    return -1;
}

QAbstractButton* helpButton(QWidget& window) {
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        const QString caption = button->text().remove('&');
        if (button->window() == &window && button->isVisible() && (caption == "Help" || caption == "?"))
            return button;
    }
    return nullptr;
}

TEST(HelpKey, F1OpensTheHelpCommandsPageInEveryWindow) {
    QApplication& app = zb::test::testApplication();
    zb::testing::TempFolder dir;
    zb::test::FakePlatform platform;
    zb::test::FakeDesktop desktop;
    AppContext ctx(platform, desktop);
    ctx.folders.data = dir.path();
    ctx.folders.work = dir.path();
    ctx.settings.OpenSettingsRecord(dir.path(), false);
    ctx.assistant.AssistantOff = true;
    help::HelpKeyFilter key([&ctx](int topic) { ctx.ask().showHelp(topic); });
    app.installEventFilter(&key);

    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(c.name);
        QWidget opener;
        opener.setProperty("helpContext", kOpenerTopic);
        Records records;
        std::unique_ptr<QWidget> window = c.open(ctx, records, &opener);
        window->setWindowFlag(Qt::Window);
        window->show();
        QApplication::processEvents();
        QAbstractButton* button = helpButton(*window);
        ASSERT_NE(button, nullptr) << "the window has a Help button";
        platform.shown.clear();
        platform.advance(kMessagesApart);
        button->click();
        const int commandTopic = lastHelpTopic(platform.shown);
        ASSERT_NE(commandTopic, -1);

        platform.shown.clear();
        platform.advance(kMessagesApart);  // the same message twice in a row is shown once
        QWidget* focus = window->findChild<QLineEdit*>();
        if (!focus) focus = window.get();
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(focus, &f1);
        EXPECT_EQ(lastHelpTopic(platform.shown), commandTopic);
    }
    app.removeEventFilter(&key);
}

}  // namespace
