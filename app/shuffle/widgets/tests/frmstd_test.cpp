// Tests of frmstd.h: the shuffle defaults "Shuffle Defaults".
#include "app/shuffle/widgets/frmstd.h"

#include <QSpinBox>

#include "app/shuffle/logic/shuffle_settings.h"
#include "app/shuffle/widgets/riffle_grid.h"
#include "app/shuffle/widgets/tests/shuffle_window_fixture.h"

namespace {

using namespace zb;

class Defaults : public shuffle::testing::ShuffleWindowTest {};

TEST_F(Defaults, ARefusedGridKeepsTheWindowOpenAndTheFileUnchanged) {
    context->settings.update([](SettingsRecord& s) { shuffle::applyFirstUseDefaults(s); });
    frmstd window(*context);
    EXPECT_EQ(window.GRF->cell(0, 1), "80");
    picture(window, "shuffle_defaults");
    window.show();
    window.grabSpread->setValue(9);
    window.GRF->setCell(1, 1, "50");
    window.done(QDialog::Rejected);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(platform.shown.back(), "Riffle End percents do not add to 100% or 0%");
    EXPECT_EQ(shuffle::DefaultGrabSpread(context->settings.Settings), 9);
    window.GRF->setCell(1, 2, "50");
    window.done(QDialog::Rejected);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(shuffle::RiffleEnd(context->settings.Settings, 2), 50);
}

}  // namespace
