// Test support for the shuffle windows: an application context on a fake
// platform with its settings open in a fresh data folder, a recording ask
// service, and pictures of windows (saved when ZB_SCREENSHOT_DIR names a
// folder).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/context/app_context.h"
#include "common/ask/tests/recording_ask_user.h"
#include "common/records/shuffle_script_record.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"
#include "common/testing/temp_folder.h"

namespace zb::shuffle::testing {

class ShuffleWindowTest : public ::testing::Test {
protected:
    ShuffleWindowTest() {
        zb::test::testApplication();
        context = std::make_unique<AppContext>(platform, desktop);
        context->folders.data = dir.path();
        context->folders.work = dir.path();
        context->settings.OpenSettingsRecord(dir.path(), false);
        context->assistant.AssistantOff = true;
        context->setAsk(&ask);
    }
    ~ShuffleWindowTest() override { context->setAsk(nullptr); }

    // A shuffle of six decks: pile 1 on top of pile 2, stripped, then a
    // grab, a riffle and a stepladder.
    static ShuffleScriptRecord sampleShuffle(const std::string& name) {
        ShuffleScriptRecord r = blankShuffle(name);
        auto step = [&](int s, char code, int from, int to) {
            r.StepCode[static_cast<std::size_t>(s)] = code;
            r.FromPile[static_cast<std::size_t>(s)] = static_cast<std::int16_t>(from);
            r.ToPile[static_cast<std::size_t>(s)] = static_cast<std::int16_t>(to);
        };
        step(2, 'T', 1, 2);
        step(3, 'G', 2, 3);
        r.Size[3] = 50;
        r.Spread[3] = 4;
        step(4, 'R', 3, 2);
        step(5, 'L', 2, 10);
        r.PlaceYOrGrabs[5] = -3;
        r.Size2[5] = 4;
        r.PlaceXOrGrabSpread[5] = 3;
        step(6, 'S', 10, 0);
        r.Size[6] = 13;
        r.Spread[6] = 3;
        return r;
    }

    // Saves a picture of the window when ZB_SCREENSHOT_DIR is set.
    static void picture(QWidget& window, const std::string& name) {
        const char* folder = std::getenv("ZB_SCREENSHOT_DIR");
        if (!folder || !*folder) return;
        window.show();
        QApplication::processEvents();
        window.grab().save(
            QString::fromStdString((std::filesystem::path(folder) / (name + ".png")).string()));
    }

    zb::testing::TempFolder dir;
    zb::test::FakePlatform platform;
    zb::test::FakeDesktop desktop;
    test::RecordingAskUser ask;
    std::unique_ptr<AppContext> context;
};

}  // namespace zb::shuffle::testing
