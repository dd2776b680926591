// A user's playing multi-strategy through the real windows of the program:
// two strategies of the user's own assembled on the Playing page ("Assemble
// Multi-Strategy"), one of them deleted afterwards in the playing-strategy
// editor, then Start Sim under the Multi-Tracking simulator. The launch
// names the missing member and plays nothing (the run used to go to its end
// with that member's tables empty, under the multi-strategy's name).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/context/app_context.h"
#include "app/main/program.h"
#include "app/main/tests/when_shown.h"
#include "app/main/tests/real_program_support.h"
#include "app/setup/logic/controls.h"
#include "app/setup/widgets/editor_pages.h"
#include "app/setup/widgets/frmsim.h"
#include "app/setup/widgets/frmwhich.h"
#include "app/strategy/models/strategy_tree_model.h"
#include "app/strategy/widgets/attach_strategy_window.h"
#include "app/strategy/widgets/multi_strategy_windows.h"
#include "app/strategy/widgets/play_strategy_editor.h"
#include "common/records/play_strategy_record.h"
#include "common/records/setup_pair.h"
#include "common/services/data_folder.h"
#include "common/services/qt/message_window.h"
#include "common/services/qt/tests/fake_desktop.h"

namespace fs = std::filesystem;
using namespace zb;
using namespace zb::strategy;

namespace {

using zb::test::whenShown;

// Answers the program's modal questions as a user would: messages with OK
// (their texts noted), "Delete Confirm" with Yes, and the question which
// strategy the seat keeps with its own.
class Answers {
public:
    Answers() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* message = qobject_cast<MessageWindow*>(modal)) {
                messages.push_back(message->SSPanel1->text().toStdString());
                message->cmdExit->click();
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                messages.push_back(box->text().toStdString());
                if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                    yes->click();
                else if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                    ok->click();
            } else if (auto* which = qobject_cast<frmWhich*>(modal)) {
                which->optFrom[0]->setChecked(true);
                which->cmdSelect->click();
            }
        });
        timer_.start();
    }
    std::vector<std::string> messages;

private:
    QTimer timer_;
};

template <class Window>
void selectKey(Window& window, const std::string& key) {
    auto* model = static_cast<StrategyTreeModel*>(window.SST->model());
    const QModelIndex index = model->indexOfKey(key);
    ASSERT_TRUE(index.isValid()) << key;
    window.SST->setCurrentIndex(index);
    window.SST->selectionModel()->select(index,
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

class MultiStrategyMember : public ::testing::Test {
protected:
    void SetUp() override {
        test::testApplication();
        root = fs::temp_directory_path() / ("zb_multi_member_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        ProgramOptions options;
        options.programFolder = runningProgramFolder();
        options.dataFolder = root / "data";
        program = std::make_unique<Program>(options);
        std::string problem;
        ASSERT_EQ(program->takeInstanceLock(problem), Program::Instance::First);
        ASSERT_EQ(program->start(), Program::Start::Shown);
        // A configuration copied from the sample, under the Multi-Tracking
        // simulator, opened as the previous one.
        SetupPair pair = loadSetupPair(ctx().folders.data, kSampleSetupName);
        pair.sim.SimulatorType = 1;
        pair.seat.SetupName = pair.seat.SetupTitle = "Members";
        saveSetupPair(ctx().folders.data, "Members", pair);
        ctx().settings.update([](SettingsRecord& s) { s.CurrentSetupName = "Members"; });
        program->mainWindow()->cmdDo_Click(3);  // "Open Previous"
    }
    void TearDown() override {
        program.reset();
        fs::remove_all(root);
    }
    AppContext& ctx() { return program->context(); }
    setup::SetupPages& pages() { return static_cast<setup::SetupPages&>(program->mainWindow()->pages()); }
    void click(setup::Ctl button) { qobject_cast<QPushButton*>(pages().control({button}))->click(); }

    // "Define/Edit Strategies": a new strategy based on included strategy
    // `base`; its number.
    int defineStrategy(const std::string& base, const std::string& name) {
        whenShown<PlayStrategyEditor>([&](PlayStrategyEditor& editor) {
            editor.tool("new")->trigger();
            selectKey(editor, base);
            editor.optname->setText(QString::fromStdString(name));
            editor.cmdinit->click();
            editor.tool("Exit")->trigger();
        });
        click(setup::Ctl::cmddefine);
        return ctx().settings.Settings.LastUserStrategy;
    }

    fs::path root;
    std::unique_ptr<Program> program;
};

TEST_F(MultiStrategyMember, StartSimNamesAMemberDeletedAfterTheAssembly) {
    Answers answers;
    const int first = defineStrategy("5", "First Member");
    const int second = defineStrategy("35", "Second Member");
    ASSERT_NE(first, second);

    // "Assemble Multi-Strategy": the first member from the start, the second
    // from card 104.
    int multi = 0;
    whenShown<PlayMultiWindow>([&](PlayMultiWindow& window) {
        const int members[2] = {first, second};
        for (int row = 0; row < 2; ++row) {
            whenShown<AttachStrategyWindow>([&, row](AttachStrategyWindow& attach) {
                attach.chooseNode(std::to_string(members[row]));
                attach.cmdexit->click();
            });
            window.attachRow(row);
        }
        window.sp99[1]->setValue(104);
        window.pnlbbname->setText("Two Members");
        window.cmdSave->click();
        multi = window.exchangeNumber();
    });
    click(setup::Ctl::cmdMultP);
    ASSERT_GT(multi, 20000);
    ASSERT_EQ(ctx().CurSeatSetup.SeatPlayNumber[0], multi);

    // The second member deleted in the playing-strategy editor.
    whenShown<PlayStrategyEditor>([&](PlayStrategyEditor& editor) {
        editor.tool("open")->trigger();
        selectKey(editor, std::to_string(second));
        editor.CmdDel->click();
        editor.tool("Exit")->trigger();
    });
    click(setup::Ctl::cmddefine);
    const std::string memberFile = "USP" + std::to_string(second) + ".dat";
    ASSERT_FALSE(fs::exists(ctx().folders.data / memberFile));

    const std::int32_t archived = ctx().settings.Settings.LastArchiveNumber;
    answers.messages.clear();
    program->mainWindow()->ToolClick("Start Sim");
    QApplication::processEvents();
    EXPECT_EQ(test::runningWindow(), nullptr) << "no run is started";
    EXPECT_FALSE(ctx().jobs().running(zb::run::JobKind::Simulation));
    EXPECT_EQ(ctx().settings.Settings.LastArchiveNumber, archived) << "nothing is archived";
    const std::string refusal =
        "Seat #1's playing multi-strategy USP" + std::to_string(multi) + ".dat names the strategy file " +
        memberFile +
        ", which is not in the data folder: assemble the multi-strategy again or attach "
        "another strategy to the seat. The simulation was not started.";
    EXPECT_NE(std::find(answers.messages.begin(), answers.messages.end(), refusal), answers.messages.end())
        << ::testing::PrintToString(answers.messages);
}

}  // namespace
