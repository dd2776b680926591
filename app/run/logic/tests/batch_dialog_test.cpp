// The batch dialog: the set-ups it offers, batch files created, opened,
// cleared and refused, and the start of a batch.
#include "app/run/logic/batch_dialog.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "common/ask/tests/recording_ask_user.h"
#include "common/records/file_io.h"
#include "common/testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace zb::run;
using zb::BatchListRecord;

// Messages and Yes/No answers (`answers`, in order) through the recording fake.
class FakeHost : public BatchDialogHost, public zb::test::RecordingAskUser {
public:
    // Each "new" or "open" click takes one entry from the front, so a test must queue one before
    // the click; nullopt plays a cancelled dialog.
    std::deque<std::optional<fs::path>> chosenFiles;  // file dialogs, in order
    // One entry per dialog shown: true for a file to create, false for one to open.
    std::vector<bool> dialogsCreate;
    int helpShown = 0;

    // The host is its own AskUser, so the dialog's messages and questions end up in the recording
    // base, where tests read `messages` and set `answers`.
    zb::AskUser& ask() override { return *this; }
    std::optional<fs::path> chooseBatchFile(bool create) override {
        dialogsCreate.push_back(create);
        auto chosen = chosenFiles.front();
        chosenFiles.pop_front();
        return chosen;
    }
    void showHelp(int) override { ++helpShown; }
};

// A dialog with everything it works on, kept in a temporary folder. The dialog is declared last
// because its initialiser uses the members above it, which must be built before it and outlive it.
// The callbacks capture `this`, so a Batch must stay where it was built.
struct Batch {
    zb::testing::TempFolder folder;
    std::vector<std::string> batchList;
    int repeatsLeft = 0;
    zb::SettingsRecord settings;
    int settingsSaved = 0;
    std::string refusal;  // why a batch could not start now (a run holds the workers)
    std::string refusedFile;
    FakeHost host;
    BatchDialog dialog{folder.path(),
                       BatchState{batchList, repeatsLeft, settings,
                                  [this](const std::function<void(zb::SettingsRecord&)>& change) {
                                      // Applies the dialog's change to the fixture's settings and
                                      // counts it, so tests can tell a saved change from none at
                                      // all.
                                      change(settings);
                                      ++settingsSaved;
                                  },
                                  [this](const std::string& file) {
                                      // Keeps the file the dialog asked about; a text in `refusal`
                                      // stops the batch, and a cleared one lets it start.
                                      refusedFile = file;
                                      return refusal;
                                  }},
                       host};

    explicit Batch(std::vector<std::string> setups = {"Six H17", "Six S17", "Double deck", "Single deck",
                                                      "Shoe"}) {
        // Each set-up is a pair of empty files: these tests need only the names.
        for (const std::string& s : setups) {
            folder.write(s + ".cfa", "");
            folder.write(s + ".zba", "");
        }
        // The dialog was built before the files were written, so the list is loaded only now.
        dialog.Load();
    }
    // An unknown name gives the list's size, an index past its end, so tests should add only names
    // that are offered.
    int indexOf(const std::string& name) const {
        const auto& list = dialog.configurations();
        return static_cast<int>(std::find(list.begin(), list.end(), name) - list.begin());
    }
    void add(const std::string& name) { dialog.list1Click(indexOf(name)); }
    void create(const std::string& file) {
        // The path is queued before the click, because the click itself asks for it.
        host.chosenFiles.push_back(folder / file);
        dialog.toolClick("new");
    }
    void open(const std::string& file) {
        host.chosenFiles.push_back(folder / file);
        dialog.toolClick("open");
    }
    // Reads the file on disk, not the dialog's list, so it shows only what has been written so
    // far.
    zb::Bytes bytesOf(const std::string& file) const { return zb::readWholeFile(folder / file); }
};

// The shipped samples and the pairs the program keeps for itself (the
// Quillam window's, a run's temporary ones) are not offered.
TEST(BatchConfigurations, SetupsOfTheDataFolderLessTheShippedSamples) {
    // "Spanish 21" and "spanish 21" differ only in case, so this needs a file system that keeps
    // them as two files; only the exact sample name is left out.
    Batch b({"Zeta", "alpha", "Spanish 21", "spanish 21", "Hole-Carding", "Qmd2", "QmdSave", "zzzztemp3"});
    b.folder.write("Upper.CFA", "");
    b.folder.write("only-zba.zba", "");
    // Loaded again, since the fixture's own load came before the two extra files.
    b.dialog.Load();
    // "Upper" is offered with its .CFA alone while "only-zba" is not, so the .cfa file decides,
    // whatever its case. The order ignores case too: a plain byte order would put "Upper" and
    // "Zeta" before "alpha".
    EXPECT_EQ(b.dialog.configurations(), (std::vector<std::string>{"alpha", "spanish 21", "Upper", "Zeta"}));
}

TEST(BatchFile, ANewFileWithThreeSetupsAsTheRecordLaysItOut) {
    Batch b;
    b.create("week.btc");
    b.add("Six H17");
    b.add("Double deck");
    b.add("Six H17");  // a set-up may run twice
    // Unloading writes the file and passes on the repeat choice: the 2 is expected in both
    // BatchOption and repeatsLeft, with a single save.
    b.dialog.unload(2);

    const zb::Bytes bytes = b.bytesOf("week.btc");
    // An ASSERT, because the count below walks 50 bytes from the start and must not run past a
    // shorter file.
    ASSERT_EQ(bytes.size(), 10050u);
    BatchListRecord expected;
    expected.setEntry(1, "Six H17");
    expected.setEntry(2, "Double deck");
    expected.setEntry(3, "Six H17");
    EXPECT_EQ(bytes, expected.toBytes());
    // Entry 1 is filled, yet the first 50 bytes stay zero: the names begin after them.
    EXPECT_EQ(std::count(bytes.begin(), bytes.begin() + 50, 0), 50);
    EXPECT_EQ(b.dialog.contents(), (std::vector<std::string>{"Six H17", "Double deck", "Six H17"}));
    EXPECT_EQ(b.settings.BatchOption, 2);
    EXPECT_EQ(b.repeatsLeft, 2);
    EXPECT_EQ(b.settingsSaved, 1);
}

TEST(BatchFile, ANewFileAfterAnOpenOneStartsEmpty) {
    Batch b;
    b.create("five.btc");
    for (const char* s : {"Six H17", "Six S17", "Double deck", "Single deck", "Shoe"})
        b.add(s);
    b.create("two.btc");  // writes "five.btc" first
    EXPECT_TRUE(b.dialog.contents().empty());
    b.add("Shoe");
    b.dialog.unload(1);
    // The fifth entry shows that the whole first list was written before the second file took
    // over.
    EXPECT_EQ(zb::readBatchListFile(b.folder / "five.btc").entryName(5), "Shoe");
    const BatchListRecord two = zb::readBatchListFile(b.folder / "two.btc");
    EXPECT_EQ(two.entryName(1), "Shoe");
    // An empty second entry shows that nothing of the five earlier set-ups leaked into the new
    // file.
    EXPECT_TRUE(two.entryEmpty(2));
    EXPECT_EQ(b.host.dialogsCreate, (std::vector<bool>{true, true}));
}

TEST(BatchFile, ClearAnsweredNoLeavesListAndFile) {
    Batch b;
    b.create("keep.btc");
    b.add("Shoe");
    b.add("Six S17");
    b.dialog.toolClick("Help");  // writes the file
    const zb::Bytes before = b.bytesOf("keep.btc");
    // A single No for the question that Clear asks.
    b.host.answers = {false};
    b.dialog.toolClick("Clear");
    EXPECT_EQ(b.dialog.contents().size(), 2u);
    EXPECT_EQ(b.bytesOf("keep.btc"), before);
    // Unloading writes once more, so a list that had been cleared in spite of the No would show in
    // the file here.
    b.dialog.unload(0);
    EXPECT_EQ(b.bytesOf("keep.btc"), before);
    // Yes empties the list; the file follows at the next write.
    b.host.answers = {true};
    b.dialog.toolClick("Clear");
    EXPECT_TRUE(b.dialog.contents().empty());
    b.dialog.unload(0);
    // A cleared list is still written at the record's full length, not as an empty file.
    EXPECT_EQ(b.bytesOf("keep.btc"), zb::Bytes(10050, 0));
}

// Entry 2 is left empty in the file, so the set-up in entry 3 must move up to second place in the
// list.
TEST(BatchFile, OpeningShowsTheEntriesInOrderWithoutGaps) {
    Batch b;
    BatchListRecord gappy;
    gappy.setEntry(1, "Shoe");
    gappy.setEntry(3, "Six H17");
    zb::writeBatchListFile(b.folder / "old.btc", gappy);
    b.open("old.btc");
    EXPECT_EQ(b.dialog.contents(), (std::vector<std::string>{"Shoe", "Six H17"}));
    EXPECT_EQ(b.batchList[0], "Shoe");
    EXPECT_EQ(b.batchList[1], "Six H17");
    // The shared list keeps all 200 places however few are filled, unlike contents(), which holds
    // the filled ones only.
    EXPECT_EQ(b.batchList.size(), 200u);
    b.add("Double deck");
    b.dialog.unload(1);
    const BatchListRecord written = zb::readBatchListFile(b.folder / "old.btc");
    // The added set-up lands in entry 3, right behind the two closed-up ones; with the gap kept it
    // would have been entry 4.
    EXPECT_EQ(written.entryName(3), "Double deck");
    EXPECT_TRUE(written.entryEmpty(4));
}

TEST(BatchFile, ACancelledDialogChangesNothing) {
    Batch b;
    b.create("mine.btc");
    b.add("Shoe");
    b.host.chosenFiles.push_back(std::nullopt);
    b.dialog.toolClick("open");
    b.host.chosenFiles.push_back(std::nullopt);
    b.dialog.toolClick("new");
    EXPECT_EQ(b.host.messages, (std::vector<std::string>{"Canceled", "Canceled"}));
    // Both cancelled dialogs leave the earlier file open with its list intact.
    EXPECT_EQ(b.dialog.openBatchFile(), b.folder / "mine.btc");
    EXPECT_EQ(b.dialog.contents(), std::vector<std::string>{"Shoe"});
}

// One entry name that must be refused; `what` labels the case in a failure's output.
struct RefusedCase {
    const char* what;
    std::string entry;
};

TEST(BatchFile, AFileNamingSomethingOutsideTheDataFolderIsNotOpened) {
    const RefusedCase cases[] = {
        {"a parent folder", "../secret"},
        {"an absolute path", "/etc/passwd"},
        {"a folder inside", "sub/Shoe"},
        {"a backslash", "sub\\Shoe"},
        {"dots alone", ".."},
    };
    for (const RefusedCase& c : cases) {
        Batch b;
        // A file is open first; the failed open must not leave it (or the new one) open.
        b.create("good.btc");
        b.add("Shoe");
        BatchListRecord bad;
        // The first entry is a valid set-up, so the test shows that one bad name refuses the whole
        // file rather than just that entry.
        bad.setEntry(1, "Six H17");
        bad.setEntry(2, c.entry);
        zb::writeBatchListFile(b.folder / "bad.btc", bad);
        // Taken before the open, to prove later that no write touched the refused file.
        const zb::Bytes badBytes = b.bytesOf("bad.btc");
        b.open("bad.btc");
        // An ASSERT, since messages[0] is read next; a failure here also ends the cases still to
        // come.
        ASSERT_EQ(b.host.messages.size(), 1u) << c.what;
        EXPECT_NE(b.host.messages[0].find("The file was not opened."), std::string::npos)
            << b.host.messages[0];
        EXPECT_TRUE(b.dialog.openBatchFile().empty()) << c.what;
        EXPECT_TRUE(b.dialog.contents().empty()) << c.what;
        // With no file open, adding must be refused, even though a good file was open a moment
        // ago.
        b.add("Six S17");
        EXPECT_EQ(b.host.messages.back(), kBatchOpenFirst) << c.what;
        // Help and unload are both moments when an open file is written; neither may write to the
        // refused file or to the one open before it.
        b.dialog.toolClick("Help");
        b.dialog.unload(1);
        EXPECT_EQ(b.bytesOf("bad.btc"), badBytes) << c.what;
        EXPECT_EQ(zb::readBatchListFile(b.folder / "good.btc").entryName(1), "Shoe") << c.what;
        // "Six S17" would stand in entry 2 if the refused add had still reached the earlier file.
        EXPECT_TRUE(zb::readBatchListFile(b.folder / "good.btc").entryEmpty(2)) << c.what;
    }
}

TEST(BatchFile, AShortFileIsReportedAndLeftAlone) {
    Batch b;
    // 100 bytes, far below the 10050 of a full record.
    b.folder.write("short.btc", std::string(100, 'x'));
    b.open("short.btc");
    ASSERT_EQ(b.host.messages.size(), 1u);
    EXPECT_NE(b.host.messages[0].find("short.btc"), std::string::npos) << b.host.messages[0];
    EXPECT_TRUE(b.dialog.openBatchFile().empty());
    // Unloading must not pad the file to full length or overwrite it.
    b.dialog.unload(1);
    EXPECT_EQ(b.bytesOf("short.btc").size(), 100u);
}

TEST(BatchList, AddingNeedsAnOpenFileAndStopsAtTwoHundred) {
    Batch b;
    b.add("Shoe");
    EXPECT_EQ(b.host.messages, std::vector<std::string>{kBatchOpenFirst});
    b.create("full.btc");
    for (int i = 0; i < 200; ++i)
        b.add("Shoe");
    // The 201st set-up is refused with a message that names it, and the list stays at 200.
    b.add("Six H17");
    EXPECT_EQ(b.dialog.contents().size(), 200u);
    EXPECT_EQ(b.host.messages.back(), "A batch holds at most 200 set-ups; \"Six H17\" was not added.");
    b.dialog.unload(1);
    // The last permitted entry must reach the file as well, which guards against a limit that is
    // one too low.
    EXPECT_EQ(zb::readBatchListFile(b.folder / "full.btc").entryName(200), "Shoe");
}

TEST(BatchRun, RunningNeedsAListOfTheOpenFile) {
    // Two different refusals: kBatchNoFile while the list is empty, and kBatchNoJobs once the list
    // has an entry but no file is open.
    Batch b;
    EXPECT_FALSE(b.dialog.toolClick("Run Batch"));
    EXPECT_EQ(b.host.messages.back(), kBatchNoFile);
    // A list left from an earlier showing, but no file open in this one.
    b.batchList[0] = "Shoe";
    EXPECT_FALSE(b.dialog.toolClick("Run Batch"));
    EXPECT_EQ(b.host.messages.back(), kBatchNoJobs);
    EXPECT_FALSE(b.dialog.started());
}

// Run Batch hands the batch to its launcher as the dialog closes and
// changes no setting: the open configuration stays until the batch's first
// entry starts. While a run holds what the batch would, Run Batch is
// refused with the launcher's word, the dialog stays open and nothing
// changes.
TEST(BatchRun, RunBatchStartsTheListOrIsRefusedChangingNothing) {
    Batch b;
    b.settings.CurrentSetupName = "a one";
    b.create("week.btc");
    b.add("Double deck");
    b.add("Shoe");
    // Taken after the file was created and filled, so the comparisons below cover the effect of
    // Run Batch alone.
    const zb::SettingsRecord before = b.settings;
    b.refusal = "A simulation is running already.";
    EXPECT_FALSE(b.dialog.toolClick("Run Batch"));
    // The launcher is asked with the full path of the open file.
    EXPECT_EQ(b.refusedFile, (b.folder / "week.btc").string());
    EXPECT_EQ(b.host.messages.back(), "A simulation is running already.");
    EXPECT_FALSE(b.dialog.started());
    EXPECT_EQ(b.settings.toBytes(), before.toBytes());
    EXPECT_EQ(b.settingsSaved, 0);

    b.refusal.clear();
    // The same dialog goes on after the refusal. toolClick returns true when the dialog is to
    // close, as it also does for Exit below.
    EXPECT_TRUE(b.dialog.toolClick("Run Batch"));
    EXPECT_TRUE(b.dialog.started());
    EXPECT_EQ(b.settings.toBytes(), before.toBytes());
    EXPECT_EQ(zb::trimRight(b.settings.CurrentSetupName), "a one");
    // Neither Help nor unload has run here, so it is Run Batch that must have written the list.
    EXPECT_EQ(zb::readBatchListFile(b.folder / "week.btc").entryName(2), "Shoe");
    EXPECT_TRUE(b.dialog.toolClick("Exit"));
    EXPECT_FALSE(b.dialog.toolClick("exit"));  // tools are told apart by their exact names
}

}  // namespace
