// Tests of file_dialogs.h: the program's file dialogs never list the folder
// of strategies a run keeps for itself in the data folder while it plays.
#include "common/services/qt/file_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "common/services/qt/tests/fake_desktop.h"
#include "common/testing/temp_folder.h"

namespace file_dialogs_cases {
namespace {

namespace fs = std::filesystem;

// The Batch Facility's file dialog opened on the data folder while a run
// plays listed "zzzztempSim.str", the run's own folder of strategies.
TEST(FileDialogs, ARunsOwnFolderIsNotListed) {
    zb::test::testApplication();
    zb::testing::TempFolder folder;
    fs::create_directories(folder.path() / "zzzztempSim.str");
    fs::create_directories(folder.path() / "zzzztempQm.str");
    fs::create_directories(folder.path() / "Batches");
    std::ofstream(folder.path() / "a.btc") << "x";
    std::ofstream(folder.path() / "zzzztemp.str") << "x";  // a file of that name is not a run's folder

    QFileDialog dialog;
    zb::prepareFileDialog(dialog);
    ASSERT_NE(dynamic_cast<zb::WithoutRunsOwnFolders*>(dialog.proxyModel()), nullptr);
    EXPECT_TRUE(dialog.options() & QFileDialog::DontUseNativeDialog);

    QFileSystemModel files;
    const QModelIndex root = files.setRootPath(QString::fromStdString(folder.path().string()));
    QElapsedTimer clock;
    clock.start();
    while (files.rowCount(root) < 5 && clock.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(files.rowCount(root), 5);
    zb::WithoutRunsOwnFolders listed;
    listed.setSourceModel(&files);
    const QModelIndex shown = listed.mapFromSource(root);
    std::set<std::string> names;
    for (int row = 0; row < listed.rowCount(shown); ++row)
        names.insert(listed.index(row, 0, shown).data().toString().toStdString());
    EXPECT_EQ(names, (std::set<std::string>{"Batches", "a.btc", "zzzztemp.str"}));
}

}  // namespace
}  // namespace file_dialogs_cases
