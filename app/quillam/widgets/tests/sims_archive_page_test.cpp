// The batch window's archive page as a user works it: the tree of sims,
// View and View previous into the viewer, Delete, Add Note, Export and
// Import, Upload and Web; and a picture of the page.
#include "app/quillam/widgets/sims_archive_page.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeView>
#include <filesystem>
#include <fstream>

#include "app/context/app_context.h"
#include "app/context/tests/fake_ports.h"
#include "app/quillam/models/sims_tree_model.h"
#include "app/quillam/widgets/frm_quillam.h"
#include "common/archive/archive_zip.h"
#include "common/ask/tests/recording_ask_user.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"

namespace fs = std::filesystem;
using namespace zb;
using namespace zb::quillam;

namespace {

// Works the archive page's buttons against real files in a throwaway folder and checks what a user
// would see. addSim puts numbered archives and their log records into the data folder before a
// test builds the page, select marks tree rows by key, and a click on a page button does the rest.
// Outcomes are read back from the last message shown, the files and records on disk, the tree's
// rows and, for View, the calls that the fake viewer port stored in viewed. Callbacks and queued
// answers take the place of the dialogs, so no test waits for a user.
class ArchivePage : public ::testing::Test {
protected:
    void SetUp() override {
        test::testApplication();
        // The tree writes dates as the user's locale does: day first in
        // British English.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        // Process id and test name together keep the folder apart from that of another test or of
        // a second run at the same time. The removal below clears what a crashed run with the same
        // id may have left.
        dir = fs::temp_directory_path() / ("zb_sims_page_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        fs::create_directories(dir / "elsewhere");
        ctx.folders.data = ctx.folders.work = ctx.folders.program = dir / "data";
        ctx.settings.OpenSettingsRecord(dir / "data", false);
        ctx.setAsk(&asked);
        // Each call is kept as "file|name", so one string comparison checks both arguments.
        viewer.showViewer = [this](QWidget*, const std::string& name, const std::string& file) {
            viewed.push_back(file + "|" + name);
        };
    }
    // The default locale belongs to the whole process, so it has to be put back or later tests
    // would write their dates day first.
    void TearDown() override {
        QLocale::setDefault(keptLocale);
        fs::remove_all(dir);
    }
    // A default-constructed QLocale copies the current default. This member is built before SetUp
    // runs, so it holds the locale from before the change.
    const QLocale keptLocale;

    // Makes sim number n as the page expects to find it: data/sl<n>.SZP holding a temp.SZZ, plus
    // log record n. The day falls in March 2024, so day 6 reads 06/03/2024 14:07.
    void addSim(int number, const std::string& kind, const std::string& name, int day) {
        const fs::path table = dir / "elsewhere" / "temp.SZZ";
        std::ofstream(table, std::ios::binary) << "table " << number;
        // A failed ASSERT leaves only this helper; the calling test runs on without the log
        // record.
        ASSERT_TRUE(
            zipFiles(dir / "data" / ("sl" + std::to_string(number) + ".SZP"), {{table, "temp.SZZ"}}).ok());
        ArchiveLogRecord record;
        record.ArchiveName = name;
        record.ArchiveKind = kind;
        record.ArchiveRounds = 50'000'000.0f;
        record.ArchiveDate = oleDateFromCivil({2024, 3, day, 14, 7, 0});
        writeArchiveLog(dir / "data", number, record);
    }
    // Replaces the earlier selection: it is cleared first, then each key is added to it. An empty
    // list therefore leaves nothing selected.
    void select(SimsArchivePage& page, const std::vector<std::string>& keys) {
        page.SSTX->selectionModel()->clearSelection();
        for (const std::string& key : keys)
            page.SSTX->selectionModel()->select(page.model->indexOfKey(key), QItemSelectionModel::Select);
    }
    std::string lastMessage() const { return platform.shown.empty() ? "" : platform.shown.back(); }

    fs::path dir;
    test::FakePlatform platform;
    test::FakeDesktop desktop;
    // The context takes references to the two fakes above, and asked takes the address of the
    // context's messages, so this order of declaration matters.
    AppContext ctx{platform, desktop};
    test::RecordingAskUser asked{&ctx.messages};
    test::FakeQuillamPort viewer;
    std::vector<std::string> viewed;
};

TEST_F(ArchivePage, ViewDeleteAndNotes) {
    addSim(1, "Y", "Six deck", 5);
    addSim(2, "Y", "Double deck", 6);
    addSim(3, "Z", "From a friend", 7);
    addSim(4, "X", "Index report", 8);
    auto registered = ctx.windows.add(viewer);
    // The page comes after the addSim calls, since its tree is read straight away with no refresh
    // in between.
    SimsArchivePage page(ctx);
    const QModelIndex user = page.model->indexOfKey(sims::kUserKey);
    // Of the four sims the two of kind "Y" stand under the user's category and the "Z" one under
    // the included category; the "X" one is counted in neither.
    ASSERT_EQ(page.model->rowCount(user), 2);
    EXPECT_EQ(page.model->index(0, 0, user).data().toString(), "Double deck - 06/03/2024 14:07 (50,000,000)");
    EXPECT_EQ(page.model->rowCount(page.model->indexOfKey(sims::kIncludedKey)), 1);
    EXPECT_TRUE(page.SSTX->isExpanded(user));

    // View previous before any View
    page.viewPrevious();
    EXPECT_EQ(lastMessage(), "There is no previous.");
    // A category is refused; a sim opens in the viewer and is remembered
    select(page, {sims::kUserKey});
    page.cmdInit->click();
    EXPECT_EQ(lastMessage(), "Cannot select a major category.");
    select(page, {"sl1.SZP"});
    page.cmdInit->click();
    ASSERT_EQ(viewed.size(), 1u);
    // The name arrives padded with blanks to 60 characters: 8 for "Six deck" and 52 spaces.
    EXPECT_EQ(viewed[0], "sl1.SZP|Six deck" + std::string(52, ' '));
    // Only the first seven characters, the length of "sl1.SZP", are compared, so anything that
    // follows the file name in the setting does not matter here.
    EXPECT_EQ(ctx.settings.Settings.QmArchiveFile.substr(0, 7), "sl1.SZP");
    page.viewPrevious();
    ASSERT_EQ(viewed.size(), 2u);
    EXPECT_EQ(viewed[1], viewed[0]);

    // Add Note: one sim only; the note is kept and shown
    select(page, {"sl1.SZP", "sl2.SZP"});
    page.cmdNote->click();
    EXPECT_EQ(lastMessage(), "You can apply a note only to one file at a time");
    // Stands in for the note dialog by changing the record directly.
    page.editNotes = [](ArchiveLogRecord& record) { record.ArchiveNotes = "wonged"; };
    select(page, {"sl2.SZP"});
    page.cmdNote->click();
    EXPECT_EQ(page.model->index(0, 0, page.model->indexOfKey(sims::kUserKey)).data().toString(),
              "Double deck - 06/03/2024 14:07 (50,000,000) [wonged]");

    // Delete two: asked once, both files gone, their records kept
    select(page, {"sl1.SZP", "sl2.SZP"});
    // The answer has to be queued before the click, because the question is asked while the click
    // is being handled.
    asked.answers.push_back({Answer::Yes});
    page.CmdDel->click();
    ASSERT_EQ(asked.questions.size(), 1u);
    EXPECT_EQ(asked.questions[0], "Confirm Delete: Are you sure you want to delete multiple sims?");
    EXPECT_EQ(asked.asked[0].defaultAnswer, Answer::No);
    EXPECT_FALSE(fs::exists(dir / "data" / "sl1.SZP"));
    EXPECT_FALSE(fs::exists(dir / "data" / "sl2.SZP"));
    EXPECT_TRUE(readArchiveLog(dir / "data", 2).has_value());
    EXPECT_EQ(page.model->rowCount(page.model->indexOfKey(sims::kUserKey)), 0);

    // Web opens the maker's page of exchange files
    page.cmdWeb->click();
    ASSERT_FALSE(desktop.opened.empty());
    EXPECT_NE(desktop.opened.back().find("zbqmArchivesV3.htm"), std::string::npos);
}

TEST_F(ArchivePage, ExportImportAndUpload) {
    addSim(1, "Y", "Travels", 5);
    addSim(2, "Z", "Included", 6);
    SimsArchivePage page(ctx);
    const fs::path hst = dir / "elsewhere" / "out.HST";
    // Export and import are given the same path, so the import reads back what the export has just
    // written.
    page.chooseHistoryFile = [&](bool) { return std::optional<fs::path>(hst); };

    select(page, {});
    page.cmdExport->click();
    EXPECT_EQ(lastMessage(), "You must click on a file first.");
    select(page, {"sl1.SZP"});
    page.cmdExport->click();
    EXPECT_EQ(lastMessage(), "Done.");
    page.cmdImport->click();
    EXPECT_EQ(lastMessage(), "Done.");
    EXPECT_FALSE(fs::exists(hst));
    // Sims 1 and 2 exist, so the imported copy gets number 3. It was exported as kind "Y" but
    // comes in as "Z", which is why the included category grows from one row to two.
    EXPECT_EQ(ctx.settings.Settings.LastArchiveNumber, 3);
    EXPECT_EQ(readArchiveLog(dir / "data", 3)->ArchiveKind, "Z");
    EXPECT_EQ(page.model->rowCount(page.model->indexOfKey(sims::kIncludedKey)), 2);
    // An empty optional means that the user closed the file choice without picking a file.
    page.chooseHistoryFile = [](bool) { return std::optional<fs::path>(); };
    page.cmdImport->click();
    EXPECT_EQ(lastMessage(), "Canceled");

    // Upload: user sims only, copied into the documents folder
    select(page, {"sl2.SZP"});
    page.cmdUpload->click();
    EXPECT_EQ(lastMessage(), "You can only upload your User Simulations.");
    std::string uploadText;
    page.showUpload = [&](const std::string& key) {
        frmUpload upload(ctx, key, page.addresses, &page);
        // Set before show(), whose result is checked right after it, so that the copy lands in the
        // test's own folder. The label's text is taken out here because the dialog ends with this
        // callback.
        upload.documents = dir / "elsewhere";
        upload.show();
        uploadText = upload.Panel3D2->text().toStdString();
        EXPECT_EQ(upload.windowTitle(), "Upload");
        EXPECT_TRUE(upload.result.ok);
        EXPECT_TRUE(fs::exists(upload.result.copy));
    };
    select(page, {"sl1.SZP"});
    page.cmdUpload->click();
    // rfind with position 0 returns 0 just when the text starts with "File z".
    EXPECT_EQ(uploadText.rfind("File z", 0), 0u) << uploadText;
}

TEST_F(ArchivePage, TheBatchWindowShowsIt) {
    addSim(1, "Y", "Six deck, 400 million rounds", 5);
    addSim(2, "Y", "Double deck", 6);
    addSim(3, "Z", "Single deck from the web", 7);
    frmQuillam window(ctx);
    ASSERT_TRUE(window.Load());
    // The page is chosen in the state first; DoTran1 then turns the window to it.
    window.PageState = batch::Page::Archives;
    window.DoTran1();
    EXPECT_EQ(window.vtabx->currentIndex(), 1);
    window.resize(900, 600);
    window.show();
    if (const char* folder = std::getenv("ZB_SCREENSHOT_DIR"))
        window.grab().save(QString::fromStdString((fs::path(folder) / "batch_archive_page.png").string()));
    // The sort button turns the texts to date first
    window.SSCommand5->click();
    EXPECT_EQ(ctx.settings.Settings.QmArchiveSort, 1);
    const QModelIndex user = window.archivePage->model->indexOfKey(sims::kUserKey);
    // "06/03/2024 14:07" is 16 characters long. Row 0 is the sim of day 6, so the newer of the two
    // user sims comes first.
    EXPECT_EQ(window.archivePage->model->index(0, 0, user).data().toString().left(16), "06/03/2024 14:07");
}

}  // namespace
