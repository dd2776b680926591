// Test support: a run session on the real worker program, in a fixture
// folder of its own, on a run's clock the test moves. The fixture is the
// session's window: it keeps what the run tells it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/run/logic/run_controller.h"
#include "app/run/logic/run_session.h"
#include "common/records/rounds_count.h"
#include "common/records/setup_pair.h"
#include "common/services/messages.h"
#include "common/services/settings_service.h"
#include "common/services/tests/fake_platform.h"
#include "common/services/worker_processes.h"
#include "common/testing/test_clock.h"
#include "engine/tests/fixtures/fixtures.h"

namespace zbtest {

class RealRunSession : public zb::run::SimJobListener {
protected:
    // `game` of `rounds` rounds, saved as configuration `name` and current;
    // the threads setting 3: two workers.
    RealRunSession(const char* folderName, zb::SetupPair game, const char* name, std::int64_t rounds)
        : folder(folderName), setupName(name), run(std::move(game)) {
        zb::setTotalRoundsCount(run.sim, rounds);
        folder.writeSetup(setupName, run);
        settings.useSettingsFile(folder.path() / zb::settingsFileName(false));
        settings.update([&](zb::SettingsRecord& s) {
            s.CurrentSetupName = setupName;
            s.ThreadsSetting = 3;
        });
        controller = std::make_unique<zb::RunController>(
            zb::RunController::Folders{folder.path(), std::filesystem::read_symlink("/proc/self/exe").parent_path()},
            zb::EngineProvider{}, &registry);
    }
    ~RealRunSession() override {
        session.reset();
        controller.reset();
    }

    // A session of the run (at `place` in its series or list), made and
    // listened to, not started; its results at its end go to `published`.
    zb::run::RunSession& makeSession(zb::run::RunPlace place = {}) {
        session = std::make_unique<zb::run::RunSession>(
            zb::run::SessionContext{.settings = settings,
                                    .messages = messages,
                                    .registry = registry,
                                    .controller = controller.get(),
                                    .dataFolder = folder.path(),
                                    .setup = run,
                                    .setupName = setupName,
                                    .publish = [this](const zb::ResultsBlock& shown) { published = shown; },
                                    .place = std::move(place),
                                    .indexGeneration = false,
                                    .clock = &clock},
            std::nullopt);
        session->setPost([](std::function<void()>) {});
        session->setListener(this);
        return *session;
    }

    void firstResults() override {}
    void jobProgress(const zb::run::JobProgress&) override {}
    void jobEnded(zb::run::JobEnd end, const std::string&) override { ended = end; }
    void handLogReady() override {}
    void jobMessage(const std::string& text) override { told.push_back(text); }

    zbfix::FixtureFolder folder;
    std::string setupName;
    zb::test::FakePlatform platform;
    zb::MessageService messages{platform};
    zb::SettingsService settings{messages};
    zb::WorkerProcesses registry;
    zb::testing::TestClock clock;
    zb::SetupPair run;  // the run's set-up pair, as saved
    std::unique_ptr<zb::RunController> controller;
    std::unique_ptr<zb::run::RunSession> session;
    zb::ResultsBlock published;
    std::optional<zb::run::JobEnd> ended;
    std::vector<std::string> told;  // the run's messages, in order
};

}  // namespace zbtest
