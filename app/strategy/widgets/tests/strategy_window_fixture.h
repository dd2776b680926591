// Test support for the strategy windows: an application context on a fake
// platform with its settings open in a fresh data folder, and pictures of
// windows for looking at them (saved when ZB_SCREENSHOT_DIR names a folder).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/context/app_context.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"
#include "common/testing/temp_folder.h"

namespace zb::strategy::testing {

class StrategyWindowTest : public ::testing::Test {
protected:
    StrategyWindowTest() {
        zb::test::testApplication();
        context = std::make_unique<AppContext>(platform, desktop);
        context->folders.data = dir.path();
        context->folders.work = dir.path();
        context->settings.OpenSettingsRecord(dir.path(), false);
        context->assistant.AssistantOff = true;
        platform.shown.clear();
    }

    // Saves a picture of the window when ZB_SCREENSHOT_DIR is set.
    static void picture(QWidget& window, const std::string& name) {
        const char* folder = std::getenv("ZB_SCREENSHOT_DIR");
        if (!folder || !*folder) return;
        window.show();
        QApplication::processEvents();
        window.grab().save(QString::fromStdString((std::filesystem::path(folder) / (name + ".png")).string()));
    }

    zb::testing::TempFolder dir;
    zb::test::FakePlatform platform;
    zb::test::FakeDesktop desktop;
    std::unique_ptr<AppContext> context;
};

}  // namespace zb::strategy::testing
