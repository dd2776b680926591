// Start Gen on every index-generation template of the New page, as a user
// takes it through the real program: New > Templates > the template > a name
// > Init, the strategy to create named on the Indexes page, Start Gen; the
// multi-process index window computes the cell with its worker programs,
// says "Done", and once closed the new strategy is saved and the report
// archived. So that the walk stays short, each copy computes one cell (hard
// 10 against a ten) at the quickest speed. The next-carding template was
// shipped with no rank ticked for the known next card: its workers refused
// every search and the generation stopped on its first cell.
// ctest: PROCESSORS 3
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <string>
#include <vector>

#include "app/context/app_context.h"
#include "app/index/widgets/frm_ind2.h"
#include "app/main/program.h"
#include "app/main/tests/fresh_program.h"
#include "app/main/tests/real_program_support.h"
#include "app/setup/logic/configurations.h"
#include "app/setup/logic/controls.h"
#include "app/setup/widgets/editor_pages.h"
#include "app/setup/widgets/frmsim.h"
#include "common/index_stage/stage_tables.h"
#include "common/records/play_strategy_record.h"
#include "common/records/setup_pair.h"
#include "common/services/data_folder.h"
#include "common/services/qt/message_window.h"
#include "common/services/qt/tests/fake_desktop.h"

namespace fs = std::filesystem;

namespace {

using zb::test::waitFor;

constexpr int kIndexGenerator = 3;
constexpr int kQuickestSpeed = 0;
constexpr int kTenColumn = 9;
constexpr std::size_t kHardTenRow = 1;  // the rows of hard doubling start at 11

// Presses OK on every message of the program, noting its text.
class MessageAnswerer {
public:
    MessageAnswerer() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* message = qobject_cast<zb::MessageWindow*>(QApplication::activeModalWidget())) {
                seen.push_back(message->SSPanel1->text().toStdString());
                message->cmdExit->click();
            }
        });
        timer_.start();
    }
    std::vector<std::string> seen;

private:
    QTimer timer_;
};

// The index window on show, if any.
zb::index::frmInd2* indexWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<zb::index::frmInd2*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

TEST(IndexTemplates, StartGenOnEachEndsWithItsStrategySavedAndItsReportArchived) {
    zb::test::testApplication();
    zb::test::FreshProgram fresh("zb_index_templates_");
    ASSERT_TRUE(fresh.start());
    zb::Program& program = fresh.program();
    zb::AppContext& ctx = program.context();
    zb::frmsim& window = *program.mainWindow();
    auto& pages = dynamic_cast<zb::setup::SetupPages&>(window.pages());
    MessageAnswerer answers;
    int generations = 0;
    for (const auto& [key, name] : zb::setup::configurationTemplates()) {
        if (zb::loadSetupPair(ctx.folders.data, name).sim.SimulatorType != kIndexGenerator) continue;
        SCOPED_TRACE(name);
        ++generations;
        answers.seen.clear();
        // New > Templates > the template, a name, Init.
        window.cmdDo_Click(0);
        QAbstractItemModel* tree = window.SST->model();
        const QModelIndexList found =
            tree->match(tree->index(0, 0), Qt::DisplayRole, QString::fromStdString(name), 1,
                        Qt::MatchRecursive | Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        window.SST->selectionModel()->setCurrentIndex(found.front(), QItemSelectionModel::ClearAndSelect);
        const std::string copy = "Generation " + std::to_string(generations);
        window.OptName->setText(QString::fromStdString(copy));
        window.cmdInit_Click();
        ASSERT_EQ(zb::trimRight(ctx.settings.Settings.CurrentSetupName), copy);
        // One cell, no insurance row.
        ctx.setup.edit([](zb::SimSetupRecord& sim, zb::SeatSetupRecord&) {
            sim.IndexAddInsurance = 0;
            sim.IndexTableTypes.fill(0);
            sim.IndexTableTypes[zb::indexstage::kHardDouble] = -1;
            const auto onlyHardTen = [](auto& mask) {
                for (auto& table : mask)
                    for (auto& row : table)
                        row.fill(0);
                mask[zb::indexstage::kHardDouble][kHardTenRow][kTenColumn - 1] = 255;
            };
            onlyHardTen(sim.IndexMask);
            onlyHardTen(sim.IndexMaskHc);
        });
        pages.getcfg();
        // The Indexes page: the quickest speed, a strategy to create.
        window.ToolClick("Indexes");
        qobject_cast<QAbstractButton*>(pages.control({zb::setup::Ctl::optSpeed, kQuickestSpeed}))->click();
        auto* create = qobject_cast<QAbstractButton*>(pages.control({zb::setup::Ctl::optCreate}));
        if (!create->isChecked()) create->click();
        auto* strategyName = qobject_cast<QLineEdit*>(pages.control({zb::setup::Ctl::Text3}));
        strategyName->setFocus();
        strategyName->selectAll();
        QTest::keyClicks(strategyName, QString::fromStdString(copy + " Indexes"));
        QTest::keyClick(strategyName, Qt::Key_Tab);
        const int strategiesBefore = ctx.settings.Settings.LastUserStrategy;
        const int archivesBefore = ctx.settings.Settings.LastArchiveNumber;

        window.ToolClick("Start Sim");  // the tool shows "Start Gen" for the index generator
        ASSERT_TRUE(waitFor([] { return indexWindow() != nullptr; }, 30))
            << ::testing::PrintToString(answers.seen);
        QPointer<zb::index::frmInd2> generation(indexWindow());
        ASSERT_TRUE(waitFor(
            [&] { return !generation || (generation->stageNumber() > 0 && !generation->running()); }, 300));
        ASSERT_TRUE(generation);
        EXPECT_TRUE(waitFor([&] { return !answers.seen.empty(); }, 10));
        EXPECT_EQ(answers.seen, std::vector<std::string>{"Done"});
        EXPECT_TRUE(generation->failedColumns().empty());
        generation->close();
        // The sequence has ended once the set-up window takes its activations again.
        ASSERT_TRUE(waitFor([&] { return !ctx.jobs().busy() && !ctx.SkipActivation; }, 60));

        ASSERT_EQ(ctx.settings.Settings.LastUserStrategy, strategiesBefore + 1);
        zb::PlayStrategyRecord made;
        zb::PlayStrategyExtension extension;
        zb::readPlayStrategy(ctx.folders.data, ctx.settings.Settings.LastUserStrategy, made, extension);
        EXPECT_EQ(zb::trimRight(made.StrategyName), copy + " Indexes");
        ASSERT_EQ(ctx.settings.Settings.LastArchiveNumber, archivesBefore + 1);
        EXPECT_TRUE(fs::exists(ctx.folders.data / ("sl" + std::to_string(archivesBefore + 1) + ".REP")));
        EXPECT_EQ(answers.seen, std::vector<std::string>{"Done"});
    }
    EXPECT_EQ(generations, 4);
}

}  // namespace
