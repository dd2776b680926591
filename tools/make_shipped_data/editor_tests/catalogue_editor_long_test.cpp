// Every included strategy the build ships opens in the playing-strategy
// editor as a user starts from it: chosen on the New page, named and
// initialised, then shown on each of the editor's pages, without a message.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <filesystem>

#include "app/strategy/logic/play_catalogue.h"
#include "app/strategy/logic/play_editor.h"
#include "app/strategy/models/strategy_tree_model.h"
#include "app/strategy/widgets/play_strategy_editor.h"
#include "app/strategy/widgets/tests/strategy_window_fixture.h"
#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/services/data_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace zb::strategy;

class CatalogueEditor : public zb::strategy::testing::StrategyWindowTest {};

TEST_F(CatalogueEditor, EveryIncludedStrategyOpensOnEveryPage) {
    const fs::path built = zb::runningProgramFolder() / zb::kShippedFolderName;
    for (const auto& entry : fs::directory_iterator(built))
        if (entry.path().filename().string().rfind("USP", 0) == 0)
            fs::copy_file(entry.path(), dir.path() / entry.path().filename(), fs::copy_options::overwrite_existing);
    context->settings.update([](zb::SettingsRecord& s) { s.LastUserStrategy = 114; });
    PlayStrategyEditor window(*context, {});
    auto* model = static_cast<StrategyTreeModel*>(window.SST->model());
    for (const auto& group : editorCatalogue())
        for (const auto& s : group.strategies) {
            SCOPED_TRACE(s.caption);
            window.tool("new")->trigger();
            ASSERT_EQ(window.shownPage(), kOpenCreatePage);
            model = static_cast<StrategyTreeModel*>(window.SST->model());
            const QModelIndex index = model->indexOfKey(std::to_string(s.number));
            ASSERT_TRUE(index.isValid());
            window.SST->setCurrentIndex(index);
            window.SST->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            window.optname->setText(QString::fromStdString("From " + std::to_string(s.number)));
            window.cmdinit->click();
            EXPECT_EQ(window.shownPage(), kTypePage);
            const struct {
                const char* tool;
                int page;
            } pages[] = {{"Counts", kCountsPage}, {"Insure", kInsurancePage}, {"Groups", kGroupsPage},
                         {"Rules", kTypePage}};
            for (const auto& p : pages) {
                window.tool(p.tool)->trigger();
                EXPECT_EQ(window.shownPage(), p.page) << p.tool;
                if (s.number == 35) picture(window, std::string("basic_high_low_") + p.tool);
            }
            QApplication::processEvents();
            EXPECT_TRUE(platform.shown.empty()) << platform.shown.front();
            platform.shown.clear();
            // The copy keeps the included strategy's count.
            const zb::PlayStrategyRecord copy = zb::LoadPlayerRecord(dir.path(), window.curStrategy());
            const zb::PlayStrategyRecord original = zb::LoadPlayerRecord(built, s.number);
            EXPECT_EQ(copy.CardValues, original.CardValues);
        }
    window.tool("Exit")->trigger();
}

}  // namespace
