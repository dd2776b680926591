// The spreadsheet window's workbooks without a window: numbering, opening,
// saving, the close matrix, the clipboard routines and links per workbook.
#include "app/tools/logic/spreadsheet_frame.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/tools/logic/tests/fake_results_window.h"
#include "app/tools/logic/tests/fake_spreadsheet_user.h"
#include "common/sheet/tests/sheet_printers.h"
#include "common/testing/temp_folder.h"

namespace spreadsheet_frame_cases {
namespace {

using namespace zb::tools;
using zb::tools::testing::FakeResultsWindow;
using zb::tools::testing::FakeSpreadsheetUser;
namespace fs = std::filesystem;

struct FrameFixture : ::testing::Test {
    FrameFixture() : frame(dir.path(), user) {}

    // A saved workbook with one number, to open.
    std::string savedBook(const std::string& name, double value) {
        Workbook book;
        EXPECT_TRUE(book.setNumber(0, 1, 1, value).ok());
        EXPECT_TRUE(writeWorkbookFile(book, dir / name).ok());
        return (dir / name).string();
    }

    // The text of a part of a zip opened for a change.
    static std::string partText(zip_t* archive, const char* name) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        EXPECT_EQ(zip_stat(archive, name, 0, &stat), 0) << name;
        std::string text(static_cast<std::size_t>(stat.size), '\0');
        zip_file_t* entry = zip_fopen(archive, name, 0);
        EXPECT_EQ(zip_fread(entry, text.data(), stat.size), static_cast<zip_int64_t>(stat.size)) << name;
        zip_fclose(entry);
        return text;
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& d : frame.documents())
            out.push_back(fs::path(d->TableName).filename().string());
        return out;
    }

    zb::testing::TempFolder dir;
    FakeSpreadsheetUser user;
    SpreadsheetFrame frame;
};

TEST_F(FrameFixture, EveryChildTakesANumberSoTheNextNewSheetAfterAnOpenedFileIsThree) {
    WorkbookDocument* first = frame.NewWorksheet();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->TableName, (dir / "F1Book1").string());
    EXPECT_TRUE(first->Tag.empty());
    EXPECT_FALSE(first->book.changed());
    const std::string path = savedBook("book.xlsx", 5);
    WorkbookDocument* opened = frame.OpenWorkbook(path);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->TableName, path);
    EXPECT_EQ(opened->Tag, "4");
    EXPECT_EQ(opened->book.sheet(0).value(1, 1), Value::num(5));
    EXPECT_EQ(frame.activeDocument(), opened);
    WorkbookDocument* third = frame.NewWorksheet();
    EXPECT_EQ(third->TableName, (dir / "F1Book3").string());
    EXPECT_EQ(frame.NewSheetCount(), 3);
    // Numbers are not reused after a close.
    ASSERT_TRUE(frame.closeDocument(*third));
    EXPECT_EQ(frame.NewWorksheet()->TableName, (dir / "F1Book4").string());
}

TEST_F(FrameFixture, OpeningWithNoWorksheetLeavesABlankOneAndTheOpenedWorkbook) {
    user.openAnswers.push_back(savedBook("book.xlsx", 1));
    ASSERT_TRUE(frame.OpenWorkbook(""));
    EXPECT_EQ(names(), (std::vector<std::string>{"F1Book1", "book.xlsx"}));
    EXPECT_EQ(user.asked, (std::vector<std::string>{"open: Open ZbSpread File"}));
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(FrameFixture, AnUnreadableFileSaysSoAndLeavesNothingHalfOpened) {
    ASSERT_TRUE(frame.NewWorksheet());
    dir.write("broken.xlsx", "PK\x03\x04 not really");
    EXPECT_FALSE(frame.OpenWorkbook((dir / "broken.xlsx").string()));
    EXPECT_FALSE(frame.OpenWorkbook((dir / "missing.xlsx").string()));
    // The file named, then why it was not read.
    ASSERT_EQ(user.messages.size(), 2u);
    EXPECT_EQ(user.messages[0].rfind(
                  "Unable to load " + (dir / "broken.xlsx").string() + "\nthe file is damaged", 0),
              0u)
        << user.messages[0];
    EXPECT_EQ(user.messages[1],
              "Unable to load " + (dir / "missing.xlsx").string() + "\nthe file does not exist");
    EXPECT_EQ(names(), (std::vector<std::string>{"F1Book1"}));
    // A cancelled dialog changes nothing and says nothing.
    user.openAnswers.push_back(std::nullopt);
    EXPECT_FALSE(frame.OpenWorkbook(""));
    EXPECT_EQ(user.messages.size(), 2u);
    EXPECT_EQ(names().size(), 1u);
}

// The close matrix of a changed worksheet: the answer, then what the save
// dialog and the write do.
TEST_F(FrameFixture, TheCloseMatrix) {
    struct Row {
        const char* name;
        SaveAnswer answer;
        std::optional<SaveChoice> dialog;
        bool closes;
        bool written;
        const char* message;
    };
    const std::string target = (dir / "kept.xlsx").string();
    const std::string failing = (dir / "no such folder" / "kept.xlsx").string();
    const Row rows[] = {
        {"Yes, written", SaveAnswer::Yes, SaveChoice{target, kFileTypeXlsx}, true, true, nullptr},
        {"Yes, dialog cancelled", SaveAnswer::Yes, std::nullopt, false, false, nullptr},
        {"Yes, write fails", SaveAnswer::Yes, SaveChoice{failing, kFileTypeXlsx}, false, false,
         "Unable to write "},
        {"No", SaveAnswer::No, std::nullopt, true, false, nullptr},
        {"Cancel", SaveAnswer::Cancel, std::nullopt, false, false, nullptr},
    };
    for (const Row& row : rows) {
        FakeSpreadsheetUser asker;
        SpreadsheetFrame f(dir.path(), asker);
        WorkbookDocument* doc = f.NewWorksheet();
        ASSERT_TRUE(doc->book.setNumber(0, 1, 1, 12).ok());
        asker.saveChangesAnswers.push_back(row.answer);
        asker.saveAnswers.push_back(row.dialog);
        fs::remove(target);
        EXPECT_EQ(f.closeDocument(*doc), row.closes) << row.name;
        EXPECT_EQ(f.documents().size(), row.closes ? 0u : 1u) << row.name;
        EXPECT_EQ(fs::exists(target), row.written) << row.name;
        EXPECT_EQ(asker.asked.front(), "Save changes before closing? F1Book1") << row.name;
        if (row.message) {
            ASSERT_EQ(asker.messages.size(), 1u) << row.name;
            // The message, then why on a line of its own.
            const std::string first = row.message + failing + "\n";
            EXPECT_EQ(asker.messages[0].substr(0, first.size()), first) << row.name;
            EXPECT_GT(asker.messages[0].size(), first.size()) << row.name;
        } else {
            EXPECT_TRUE(asker.messages.empty()) << row.name;
        }
        if (!row.closes) {
            EXPECT_TRUE(doc->book.changed()) << row.name;
            EXPECT_EQ(doc->book.sheet(0).value(1, 1), Value::num(12)) << row.name;
        }
    }
    // An unchanged worksheet closes without a question.
    FakeSpreadsheetUser asker;
    SpreadsheetFrame f(dir.path(), asker);
    EXPECT_TRUE(f.closeDocument(*f.NewWorksheet()));
    EXPECT_TRUE(asker.asked.empty());
}

TEST_F(FrameFixture, ClosingEverythingStopsAtTheFirstKeptWorkbook) {
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(frame.NewWorksheet()->book.setNumber(0, 1, 1, i).ok());
    user.saveChangesAnswers = {SaveAnswer::No, SaveAnswer::Cancel};
    EXPECT_FALSE(frame.closeAll());
    EXPECT_EQ(names(), (std::vector<std::string>{"F1Book2", "F1Book3"}));
    user.saveChangesAnswers = {SaveAnswer::No, SaveAnswer::No};
    EXPECT_TRUE(frame.closeAll());
    EXPECT_TRUE(frame.documents().empty());
    EXPECT_FALSE(frame.HasActiveSheet());
}

TEST_F(FrameFixture, SavingANewWorksheetGoesThroughSaveAsAndWritesItsLinks) {
    WorkbookDocument* doc = frame.NewWorksheet();
    ASSERT_TRUE(doc->book.setNumber(0, 2, 2, 3).ok());
    // Cancelled: unsaved, named as before, nothing written.
    user.saveAnswers.push_back(std::nullopt);
    frame.SaveWorkbook();
    EXPECT_EQ(doc->TableName, (dir / "F1Book1").string());
    EXPECT_TRUE(doc->book.changed());
    EXPECT_EQ(dir.fileCount(), 0);
    // Saved: renamed, typed, unchanged, its (empty) link table beside it.
    user.saveAnswers.push_back(SaveChoice{(dir / "Totals.xlsx").string(), kFileTypeXlsx});
    frame.SaveWorkbook();
    EXPECT_EQ(doc->TableName, (dir / "Totals.xlsx").string());
    EXPECT_EQ(doc->Tag, "4");
    EXPECT_FALSE(doc->book.changed());
    EXPECT_TRUE(fs::exists(dir / "Totals.lt"));
    EXPECT_EQ(user.asked, (std::vector<std::string>{"save: ZbSpread type 4", "save: ZbSpread type 4"}));
    // Saved again in place: no dialog.
    ASSERT_TRUE(doc->book.setNumber(0, 2, 2, 4).ok());
    frame.SaveWorkbook();
    EXPECT_EQ(user.asked.size(), 2u);
    EXPECT_EQ(readWorkbookFile(dir / "Totals.xlsx").book->sheet(0).value(2, 2), Value::num(4));
}

TEST_F(FrameFixture, AFailedSaveInPlaceSaysSoAndKeepsTheWorkbookChanged) {
    WorkbookDocument* doc = frame.OpenWorkbook(savedBook("book.xlsx", 1));
    ASSERT_TRUE(doc);
    ASSERT_TRUE(doc->book.setNumber(0, 1, 1, 2).ok());
    fs::remove(dir / "book.xlsx");
    fs::create_directory(dir / "book.xlsx");  // the name now taken by a folder
    frame.SaveWorkbook();
    ASSERT_EQ(user.messages.size(), 1u);
    const std::string first = "Unable to save " + (dir / "book.xlsx").string() + "\n";
    EXPECT_EQ(user.messages[0].substr(0, first.size()), first);
    EXPECT_NE(user.messages[0].find("Is a directory"), std::string::npos) << user.messages[0];
    EXPECT_TRUE(doc->book.changed());
    EXPECT_FALSE(fs::exists(dir / "book.lt"));
}

// A workbook whose file holds what a save does not write (here a chart and
// an external link made elsewhere; its merged cells are written) is never
// saved over silently: the question says what would be dropped; Yes saves under
// another name and keeps the file whole, No saves in place (and asks no
// more), Cancel saves nothing.
TEST_F(FrameFixture, ASaveThatWouldDropPartsOfTheFileAsksFirst) {
    const std::string path = savedBook("made elsewhere.xlsx", 5);
    {
        int error = 0;
        zip_t* archive = zip_open(path.c_str(), 0, &error);
        ASSERT_NE(archive, nullptr);
        std::string sheetXml = partText(archive, "xl/worksheets/sheet1.xml");
        const std::size_t end = sheetXml.find("</sheetData>");
        ASSERT_NE(end, std::string::npos);
        sheetXml.insert(end + 12, R"(<mergeCells count="1"><mergeCell ref="A1:B1"/></mergeCells>)");
        std::string part = "<chartSpace/>", link = "<externalLink/>";
        for (const auto& [name, text] :
             {std::pair{"xl/worksheets/sheet1.xml", &sheetXml}, std::pair{"xl/charts/chart1.xml", &part},
              std::pair{"xl/externalLinks/externalLink1.xml", &link}}) {
            zip_source_t* source = zip_source_buffer(archive, text->data(), text->size(), 0);
            ASSERT_GE(zip_file_add(archive, name, source, ZIP_FL_OVERWRITE), 0) << name;
        }
        ASSERT_EQ(zip_close(archive), 0);
    }
    const std::string question =
        "This workbook's file holds charts and external links, which this program does not save: saving it "
        "here drops them from the file.\nSave it under another name instead?";
    const std::string original = dir.read("made elsewhere.xlsx");
    struct Case {
        SaveAnswer answer;
        bool savedHere;
        bool savedElsewhere;
    };
    for (const Case& c : {Case{SaveAnswer::Cancel, false, false}, Case{SaveAnswer::Yes, false, true},
                          Case{SaveAnswer::No, true, false}}) {
        dir.write("made elsewhere.xlsx", original);
        WorkbookDocument* opened = frame.OpenWorkbook(path);
        ASSERT_TRUE(opened);
        ASSERT_TRUE(opened->book.setNumber(0, 2, 1, 7).ok());
        user.asked.clear();
        user.anotherNameAnswers = {c.answer};
        user.saveAnswers = {SaveChoice{(dir / "copy.xlsx").string(), kFileTypeXlsx}};
        frame.SaveWorkbook();
        ASSERT_FALSE(user.asked.empty());
        EXPECT_EQ(user.asked.front(), question);
        EXPECT_EQ(dir.read("made elsewhere.xlsx") != original, c.savedHere);
        EXPECT_EQ(fs::exists(dir / "copy.xlsx"), c.savedElsewhere);
        EXPECT_EQ(opened->book.changed(), !c.savedHere && !c.savedElsewhere);
        if (c.answer == SaveAnswer::No) {
            user.asked.clear();
            frame.SaveWorkbook();  // the file holds all the workbook holds now
            EXPECT_TRUE(user.asked.empty());
        }
        fs::remove(dir / "copy.xlsx");
        ASSERT_TRUE(frame.closeDocument(*frame.activeDocument()) || true);
    }
}

// Charts drawn on the sheets are saved with the workbook and drawn again
// when it is opened; the other drawing objects are not written: every save
// (in place, under another name, or on closing) asks first, naming what its
// file will not hold; No saves nothing, Yes saves the cells and the charts.
// A workbook with charts alone is saved without the question.
TEST_F(FrameFixture, ASaveThatWouldDropTheDrawingsAsksFirst) {
    WorkbookDocument* doc = frame.OpenWorkbook(savedBook("drawn.xlsx", 1));
    ASSERT_TRUE(doc);
    const std::string original = dir.read("drawn.xlsx");
    ASSERT_TRUE(doc->book.setNumber(0, 1, 1, 2).ok());
    DrawingLayer& layer = doc->drawings[&doc->book.sheet(0)];
    layer.add(DrawMode::Rectangle, {10, 10}, {60, 40});
    layer.add(DrawMode::Oval, {70, 10}, {90, 40});
    layer.add(DrawMode::Chart, {100, 10}, {300, 140}).chartRange = CellRange{1, 1, 2, 2};
    layer.add(DrawMode::Button, {10, 80}, {60, 100});
    const std::string question =
        "This workbook's sheets hold 2 shapes and 1 form control drawn here, which a save does not "
        "write: the file will not hold them (they stay on the sheets while the workbook is open).\n"
        "Save all the same?";
    // No: nothing written, by Save or Save As, and the close keeps it open.
    frame.SaveWorkbook();
    frame.SaveAs();
    user.saveChangesAnswers = {SaveAnswer::Yes};
    EXPECT_FALSE(frame.closeDocument(*doc));
    EXPECT_EQ(user.asked, (std::vector<std::string>{question, question,
                                                    "Save changes before closing? drawn.xlsx", question}));
    EXPECT_EQ(dir.read("drawn.xlsx"), original);
    EXPECT_TRUE(doc->book.changed());
    // Yes: the cells are saved, the objects stay on the sheet.
    user.asked.clear();
    user.droppingAnswers = {true};
    frame.SaveWorkbook();
    EXPECT_EQ(user.asked, (std::vector<std::string>{question}));
    EXPECT_EQ(readWorkbookFile(dir / "drawn.xlsx").book->sheet(0).value(1, 1), Value::num(2));
    EXPECT_EQ(doc->drawings[&doc->book.sheet(0)].objects().size(), 4u);
    // The chart alone: no question; opened again, the chart is there.
    user.asked.clear();
    DrawingLayer& drawn = doc->drawings[&doc->book.sheet(0)];
    drawn.clearSelection();
    for (const DrawingObject& o : drawn.objects())
        if (o.kind != DrawMode::Chart) drawn.select(o.id, true);
    EXPECT_EQ(drawn.deleteSelected(), 3);
    ASSERT_TRUE(doc->book.setNumber(0, 1, 1, 3).ok());
    frame.SaveWorkbook();
    EXPECT_TRUE(user.asked.empty());
    EXPECT_FALSE(doc->book.changed());
    ASSERT_TRUE(frame.closeDocument(*doc));
    WorkbookDocument* again = frame.OpenWorkbook((dir / "drawn.xlsx").string());
    ASSERT_TRUE(again);
    const std::vector<DrawingObject>& objects = again->drawings[&again->book.sheet(0)].objects();
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].kind, DrawMode::Chart);
    EXPECT_EQ(objects[0].chartRange, (CellRange{1, 1, 2, 2}));
    EXPECT_NEAR(objects[0].topLeft().x, 100, 1);
    EXPECT_NEAR(objects[0].topLeft().y, 10, 1);
    EXPECT_NEAR(objects[0].bottomRight().x, 300, 1);
    EXPECT_NEAR(objects[0].bottomRight().y, 140, 1);
    EXPECT_TRUE(again->book.partsNotWritten.empty());
}

// A .csv read otherwise than it says of itself (not UTF-8) says how once,
// as it opens.
TEST_F(FrameFixture, ACsvNotInUtf8SaysHowItWasReadOnce) {
    dir.write("latin1.csv", "caf\xE9,1\n");
    dir.write("utf8.csv", "caf\xC3\xA9,1\n");
    ASSERT_TRUE(frame.OpenWorkbook((dir / "utf8.csv").string()));
    EXPECT_TRUE(user.messages.empty());
    WorkbookDocument* doc = frame.OpenWorkbook((dir / "latin1.csv").string());
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->book.sheet(0).value(1, 1).text, "caf\xC3\xA9");
    EXPECT_EQ(user.messages, (std::vector<std::string>{"The file is not in UTF-8: its text was read as "
                                                       "Windows-1252 (Western European), the code page such "
                                                       "files come in."}));
}

TEST_F(FrameFixture, AWorkbookOfATypeThatCannotBeWrittenIsSavedAsXlsx) {
    const fs::path csv = dir / "seats.csv";
    dir.write("seats.csv", "1,2\n");
    WorkbookDocument* doc = frame.OpenWorkbook(csv.string());
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->Tag, "6");
    user.saveAnswers.push_back(SaveChoice{(dir / "seats.xlsx").string(), kFileTypeXlsx});
    frame.SaveWorkbook();
    EXPECT_EQ(user.asked, (std::vector<std::string>{"save: ZbSpread type 4"}));
    EXPECT_EQ(dir.read("seats.csv"), "1,2\n");
    EXPECT_TRUE(fs::exists(dir / "seats.xlsx"));
    EXPECT_EQ(doc->Tag, "4");
}

// A workbook of a type that is not written whose file holds what a save
// drops (the macros of an .xlsm) names it before the save as a new .xlsx
// file: No writes nothing, Yes goes on to the save dialog; the file itself
// is left as it was.
TEST_F(FrameFixture, ASaveAsANewFileNamesWhatTheNewFileWillNotHold) {
    const std::string path = savedBook("macros.xlsx", 5);
    {
        int error = 0;
        zip_t* archive = zip_open(path.c_str(), 0, &error);
        ASSERT_NE(archive, nullptr);
        std::string types = partText(archive, "[Content_Types].xml");
        const std::string plain =
            "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
        const std::size_t at = types.find(plain);
        ASSERT_NE(at, std::string::npos);
        types.replace(at, plain.size(), "application/vnd.ms-excel.sheet.macroEnabled.main+xml");
        std::string project = "a project";
        for (const auto& [name, text] :
             {std::pair{"[Content_Types].xml", &types}, std::pair{"xl/vbaProject.bin", &project}}) {
            zip_source_t* source = zip_source_buffer(archive, text->data(), text->size(), 0);
            ASSERT_GE(zip_file_add(archive, name, source, ZIP_FL_OVERWRITE), 0) << name;
        }
        ASSERT_EQ(zip_close(archive), 0);
    }
    fs::rename(path, dir / "macros.xlsm");
    const std::string original = dir.read("macros.xlsm");
    WorkbookDocument* doc = frame.OpenWorkbook((dir / "macros.xlsm").string());
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->Tag, "7");
    ASSERT_TRUE(doc->book.setNumber(0, 2, 1, 7).ok());
    const std::string question =
        "This workbook's file holds macros, which this program does not save: the workbook is saved as a new "
        ".xlsx file without them (its file stays as it is).\nSave all the same?";
    frame.SaveWorkbook();
    EXPECT_EQ(user.asked, (std::vector<std::string>{question}));
    user.asked.clear();
    user.droppingAnswers = {true};
    user.saveAnswers.push_back(SaveChoice{(dir / "macros.xlsx").string(), kFileTypeXlsx});
    frame.SaveWorkbook();
    EXPECT_EQ(user.asked, (std::vector<std::string>{question, "save: ZbSpread type 4"}));
    EXPECT_EQ(dir.read("macros.xlsm"), original);
    EXPECT_EQ(readWorkbookFile(dir / "macros.xlsx").book->sheet(0).value(2, 1), Value::num(7));
    EXPECT_EQ(doc->Tag, "4");
    EXPECT_FALSE(doc->book.changed());
}

// At an end of the program nobody is asked about, each workbook with
// unsaved changes is written as a copy into a folder, numbered where its
// name is taken; the workbooks, their own files and what they may not
// write stay as they are, and an unchanged workbook gives no copy.
TEST_F(FrameFixture, UnsavedWorkbooksAreKeptAsCopies) {
    WorkbookDocument* fresh = frame.NewWorksheet();
    ASSERT_TRUE(fresh);
    ASSERT_TRUE(fresh->book.setNumber(0, 1, 1, 3).ok());
    WorkbookDocument* opened = frame.OpenWorkbook(savedBook("mine.xlsx", 5));
    ASSERT_TRUE(opened);
    ASSERT_TRUE(opened->book.setNumber(0, 1, 1, 6).ok());
    opened->book.partsNotWritten = {"charts"};
    ASSERT_TRUE(frame.OpenWorkbook(savedBook("untouched.xlsx", 7)));
    const std::string original = dir.read("mine.xlsx");
    fs::create_directories(dir / "kept");
    dir.write("kept/mine (unsaved).xlsx", "an earlier copy");
    const std::vector<std::string> copies = frame.keepUnsavedCopies(dir / "kept");
    EXPECT_EQ(copies, (std::vector<std::string>{(dir / "kept" / "F1Book1 (unsaved).xlsx").string(),
                                                (dir / "kept" / "mine (unsaved 2).xlsx").string()}));
    EXPECT_EQ(readWorkbookFile(dir / "kept" / "F1Book1 (unsaved).xlsx").book->sheet(0).value(1, 1),
              Value::num(3));
    EXPECT_EQ(readWorkbookFile(dir / "kept" / "mine (unsaved 2).xlsx").book->sheet(0).value(1, 1),
              Value::num(6));
    EXPECT_EQ(dir.read("kept/mine (unsaved).xlsx"), "an earlier copy");
    EXPECT_EQ(dir.read("mine.xlsx"), original);
    EXPECT_TRUE(opened->book.changed());
    EXPECT_EQ(opened->book.partsNotWritten, (std::vector<std::string>{"charts"}));
    EXPECT_TRUE(user.asked.empty());
}

// Closing a changed workbook with Yes writes its links beside it, as Save does:
// reopened, the workbook still reads the results where it did.
TEST_F(FrameFixture, ClosingWithYesKeepsTheWorkbooksLinks) {
    FakeResultsWindow results;
    results.table = 2;
    results.current[ResultsGrid::G1] = {1, 1};
    results.put(2, 0, ResultsGrid::G1, 1, 1, "6.5");
    results.showNow();
    WorkbookDocument* linked = frame.NewWorksheet();
    linked->book.activeSheet().selection = {{2, 2}, {CellRange::single(2, 2)}};
    frame.PasteLinkFromResults(&results);
    ASSERT_TRUE(linked->book.changed());
    user.saveChangesAnswers.push_back(SaveAnswer::Yes);
    user.saveAnswers.push_back(SaveChoice{(dir / "closed.xlsx").string(), kFileTypeXlsx});
    ASSERT_TRUE(frame.closeDocument(*linked));
    user.openAnswers.push_back((dir / "closed.xlsx").string());
    WorkbookDocument* reopened = frame.OpenWorkbookWithLinks("");
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->links.liveLinks(), 1);
    EXPECT_EQ(reopened->links.record().SheetRow[1], 2);
}

TEST_F(FrameFixture, TheOpenToolBringsTheLinksOfTheOpenedWorkbookOnly) {
    FakeResultsWindow results;
    results.table = 2;
    results.current[ResultsGrid::G1] = {1, 1};
    results.put(2, 0, ResultsGrid::G1, 1, 1, "6.5");
    results.showNow();
    // A workbook saved with a link in B2.
    WorkbookDocument* linked = frame.NewWorksheet();
    linked->book.activeSheet().selection = {{2, 2}, {CellRange::single(2, 2)}};
    frame.PasteLinkFromResults(&results);
    user.saveAnswers.push_back(SaveChoice{(dir / "linked.xlsx").string(), kFileTypeXlsx});
    ASSERT_EQ(frame.SaveAs(), kSaveAsWritten);
    ASSERT_TRUE(frame.closeDocument(*linked));
    // Another worksheet's links stay its own when the open is cancelled ...
    WorkbookDocument* other = frame.NewWorksheet();
    other->book.activeSheet().selection = {{1, 1}, {CellRange::single(1, 1)}};
    frame.PasteLinkFromResults(&results);
    user.openAnswers.push_back(std::nullopt);
    EXPECT_FALSE(frame.OpenWorkbookWithLinks(""));
    EXPECT_EQ(other->links.liveLinks(), 1);
    // ... and when the linked workbook opens beside it.
    user.openAnswers.push_back((dir / "linked.xlsx").string());
    WorkbookDocument* reopened = frame.OpenWorkbookWithLinks("");
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->links.liveLinks(), 1);
    EXPECT_EQ(reopened->links.record().SheetRow[1], 2);
    EXPECT_EQ(other->links.liveLinks(), 1);
    // Recalc writes only the active workbook's links.
    results.put(2, 0, ResultsGrid::G1, 1, 1, "7.5");
    frame.UpdateSS(&results);
    EXPECT_EQ(reopened->book.sheet(0).value(2, 2), Value::num(7.5));
    EXPECT_EQ(other->book.sheet(0).value(1, 1), Value::num(6.5));
    EXPECT_TRUE(other->book.sheet(0).value(2, 2).isEmpty());
}

TEST_F(FrameFixture, ClipboardRoutinesActOnTheSelection) {
    frame.ClearAllCells();  // nothing active: nothing happens
    EXPECT_FALSE(frame.CopySelection());
    WorkbookDocument* doc = frame.NewWorksheet();
    ASSERT_TRUE(doc->book.setNumber(0, 1, 1, 2).ok());
    ASSERT_TRUE(doc->book.enterText(0, 1, 2, "=A1*2").ok());
    doc->book.recalc();
    doc->book.activeSheet().selection = {{1, 1}, {CellRange{1, 1, 1, 2}}};
    const auto copied = frame.CutSelection();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->text, "2\t4\n");
    EXPECT_EQ(doc->book.sheet(0).cellCount(), 0u);
    doc->book.activeSheet().selection = {{3, 1}, {CellRange::single(3, 1)}};
    frame.PasteClipboard(copied->text, &*copied);
    EXPECT_EQ(doc->book.sheet(0).cell(3, 2)->formula, "A3*2");
    EXPECT_EQ(doc->book.sheet(0).value(3, 2), Value::num(4));
    // Text from elsewhere is pasted as typed; a paste off the sheet is refused aloud.
    doc->book.activeSheet().selection = {{16384, 1}, {CellRange::single(16384, 1)}};
    frame.PasteClipboard("1\n2\n", &*copied);
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0], "The paste area lies outside the sheet.");
}

// The results window's link writes into its own worksheet, whichever is
// active; a larger earlier table leaves nothing behind after a clear, and
// a closed link worksheet is reported so that the link starts a new one.
TEST_F(FrameFixture, TheResultsLinkWritesOnlyIntoItsOwnWorksheet) {
    EXPECT_FALSE(frame.clearLinkSheet());
    EXPECT_FALSE(frame.pasteIntoLinkSheet("1\t2\n"));
    WorkbookDocument* link = frame.startLinkSheet();
    ASSERT_TRUE(link);
    WorkbookDocument* other = frame.NewWorksheet();
    ASSERT_TRUE(other->book.setNumber(0, 1, 1, 9).ok());
    EXPECT_TRUE(frame.pasteIntoLinkSheet("Seat\tWon\n1\t2.5\n2\t-1\n"));
    EXPECT_EQ(link->book.sheet(0).value(1, 2), Value::str("Won"));
    EXPECT_EQ(link->book.sheet(0).value(3, 2), Value::num(-1));
    EXPECT_EQ(other->book.sheet(0).value(1, 1), Value::num(9));
    EXPECT_TRUE(frame.clearLinkSheet());
    EXPECT_TRUE(frame.pasteIntoLinkSheet("Seat\n1\n"));
    EXPECT_EQ(link->book.sheet(0).cellCount(), 2u);
    EXPECT_EQ(other->book.sheet(0).value(1, 1), Value::num(9));
    user.saveChangesAnswers.push_back(SaveAnswer::No);
    ASSERT_TRUE(frame.closeDocument(*link));
    EXPECT_FALSE(frame.linkDocument());
    EXPECT_FALSE(frame.pasteIntoLinkSheet("1\n"));
    EXPECT_FALSE(frame.clearLinkSheet());
}

// Column copies of an unlocked results grid go side by side from row 1 of
// the active worksheet; without one a new worksheet takes them from A1.
TEST_F(FrameFixture, ColumnCopiesGoSideBySideIntoTheActiveWorksheet) {
    const auto first = frame.pasteColumns(3, "Seat\tWon\n1\t2\n");
    ASSERT_EQ(first, 0);
    ASSERT_EQ(frame.documents().size(), 1u);
    Workbook& book = frame.activeDocument()->book;
    EXPECT_EQ(book.sheet(0).value(1, 1), Value::str("Seat"));
    EXPECT_EQ(book.sheet(0).value(2, 2), Value::num(2));
    const auto second = frame.pasteColumns(2, "Lost\n3\n");
    ASSERT_EQ(second, 2);
    EXPECT_EQ(book.sheet(0).value(1, 3), Value::str("Lost"));
    EXPECT_EQ(book.sheet(0).value(2, 3), Value::num(3));
    EXPECT_EQ(book.activeSheet().selection.active, (CellPos{1, 3}));
    EXPECT_EQ(frame.documents().size(), 1u);
    // Past the last column nothing is pasted, and the user is told.
    EXPECT_FALSE(frame.pasteColumns(kSheetColumns, "x\n"));
    EXPECT_FALSE(frame.pasteColumns(kSheetColumns - 1, "x\ty\n"));
    EXPECT_EQ(user.messages.size(), 2u);
    EXPECT_EQ(book.sheet(0).cellCount(), 6u);
}

}  // namespace
}  // namespace spreadsheet_frame_cases
