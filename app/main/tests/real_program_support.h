// What the tests that drive the real program share: answering its modal
// windows, letting its event loop run, finding the results window of the run
// now starting, reading an archived run's results and the smallest index
// generation.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/results/widgets/frmsimout.h"
#include "common/archive/run_archive.h"
#include "common/index_stage/stage_tables.h"
#include "common/records/file_io.h"
#include "common/records/setup_pair.h"
#include "common/results/results_serializer.h"
#include "common/services/data_folder.h"

namespace zb::test {

// Closes every modal window that comes up (the completion box, messages),
// noting the texts they showed; with `abortAnswer` it presses a window's
// abort button instead, where it has one. A window `leave` picks (a job's
// window the test works itself, a window it answers itself) is left to the
// test; the boxes over it are still answered.
class ModalAnswerer {
public:
    ModalAnswerer() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                if (leave && leave(modal)) return;
                for (QLabel* label : modal->findChildren<QLabel*>())
                    if (!label->text().isEmpty()) seen.push_back(label->text().toStdString());
                if (abortAnswer)
                    if (auto* abort = modal->findChild<QPushButton*>("cmdexit")) {
                        abort->click();
                        return;
                    }
                modal->close();
            }
        });
        timer_.start();
    }
    bool saw(const std::string& text) const { return std::find(seen.begin(), seen.end(), text) != seen.end(); }
    std::string all() const {
        std::string text;
        for (const auto& s : seen)
            text += s + " | ";
        return text;
    }
    std::vector<std::string> seen;
    bool abortAnswer = false;
    std::function<bool(QWidget*)> leave;

private:
    QTimer timer_;
};

// Lets the event loop run until `done` or `seconds` have passed.
inline bool waitFor(const std::function<bool()>& done, int seconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < seconds * 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

// The results window of the run now starting.
inline zb::results::frmsimout* runningWindow() {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* r = qobject_cast<zb::results::frmsimout*>(w); r && r->isVisible() && !r->runEnded())
            return r;
    return nullptr;
}

// The results block of archived run `number`.
inline zb::ResultsBlock archivedResults(const std::filesystem::path& data, std::int32_t number) {
    EXPECT_TRUE(zb::unpackArchive(data, number, nullptr).ok());
    zb::ResultsBlock block;
    zb::ReadResultsBlock(block, zb::dataFilePath(data, zb::archive::kPayloadName));
    return block;
}

// The index generator of the shipped template in `data`, on one cell of the
// hard hit/stand table at its quickest speed, with no risk-averse
// pre-simulation, no passes over the composition and no insurance tables.
inline zb::SetupPair oneCellIndexGenerator(const std::filesystem::path& data) {
    zb::SetupPair gen = zb::loadSetupPair(data, "Index Generation");
    gen.sim.IndexSpeed = 0;
    gen.sim.IndexRaOn = gen.sim.IndexMultiPass = gen.sim.IndexCompDependent = 0;
    gen.sim.IndexAddInsurance = gen.sim.IndexAllInsurance = 0;
    gen.sim.IndexTableTypes.fill(0);
    gen.sim.IndexTableTypes[zb::indexstage::kHardStand] = -1;
    const auto clear = [](auto& tables) {
        for (auto& table : tables)
            for (auto& row : table)
                row.fill(0);
    };
    clear(gen.sim.IndexMask);
    clear(gen.sim.IndexMaskHc);
    gen.sim.IndexMask[zb::indexstage::kHardStand][1][8] = 255;
    return gen;
}

}  // namespace zb::test
