// Workbook files: a workbook saved as .xlsx and read back is the same
// workbook (cells, formulas, formats, layout, printing, names); .ods and
// .csv fixtures read; unreadable files give an error and no workbook; a
// failing save leaves the old file.
#include "common/sheet/workbook_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/sheet/tests/sheet_printers.h"
#include "common/sheet/xlsx_extras.h"
#include "common/testing/temp_folder.h"

namespace workbook_file_cases {
namespace {

using namespace zb::sheet;
namespace fs = std::filesystem;

fs::path fixture(const std::string& name) {
    return fs::path(ZB_TOOLS_FIXTURES) / name;
}

// Every cell, format and layout setting the files carry, on two sheets.
void fill(Workbook& book) {
    ASSERT_TRUE(book.renameSheet(0, "Summary").ok());
    ASSERT_TRUE(book.setText(0, 1, 1, "Seat").ok());
    ASSERT_TRUE(book.setText(0, 1, 2, "Win rate").ok());
    ASSERT_TRUE(book.setNumber(0, 2, 1, 1).ok());
    ASSERT_TRUE(book.setNumber(0, 2, 2, 0.0125).ok());
    ASSERT_TRUE(book.setNumber(0, 3, 1, 2).ok());
    ASSERT_TRUE(book.setNumber(0, 3, 2, -0.0031).ok());
    ASSERT_TRUE(book.enterText(0, 4, 2, "=ROUND(SUM(B2:B3)*100,2)").ok());
    ASSERT_TRUE(book.enterText(0, 5, 2, "=IF(B4>0,\"up\",\"down\")").ok());
    ASSERT_TRUE(book.enterText(0, 6, 2, "=B2>B3").ok());
    ASSERT_TRUE(book.enterText(0, 7, 2, "=1/0").ok());
    ASSERT_TRUE(book.enterText(0, 8, 2, "TRUE").ok());
    ASSERT_TRUE(book.enterText(0, 9, 2, "#N/A").ok());
    ASSERT_TRUE(book.setText(0, 10, 1, "a \"quoted\" <text> & more").ok());
    ASSERT_TRUE(book.applyFormat(0, CellRange{1, 1, 1, 2},
                                 [](CellFormat& f) {
                                     f.bold = true;
                                     f.hAlign = HAlign::Center;
                                     f.borders[kBottom] = BorderStyle::Medium;
                                     f.fill = 0xFFFF99;
                                 })
                    .ok());
    ASSERT_TRUE(
        book.applyFormat(0, CellRange{2, 2, 3, 2}, [](CellFormat& f) { f.numberFormat = "0.00%"; }).ok());
    ASSERT_TRUE(book.applyFormat(0, CellRange{4, 2, 4, 2},
                                 [](CellFormat& f) {
                                     f.numberFormat = kCommaFormat;
                                     f.italic = true;
                                     f.underline = true;
                                     f.fontName = "Times New Roman";
                                     f.fontSize = 280;
                                     f.hAlign = HAlign::Right;
                                     f.locked = false;
                                 })
                    .ok());
    ASSERT_TRUE(book.applyFormat(0, CellRange{10, 1, 10, 1},
                                 [](CellFormat& f) {
                                     f.hAlign = HAlign::Across;
                                     f.borders = {BorderStyle::Thin, BorderStyle::Dotted, BorderStyle::Thick,
                                                  BorderStyle::Double};
                                 })
                    .ok());
    ASSERT_TRUE(
        book.applyFormat(0, CellRange{11, 1, 11, 1}, [](CellFormat& f) { f.hAlign = HAlign::Left; }).ok());
    ASSERT_TRUE(
        book.applyFormat(0, CellRange{3, 1, 3, 1}, [&](CellFormat& f) { f.numberFormat = currencyFormat(); })
            .ok());
    Sheet& s = book.sheet(0);
    s.setColumnWidth(1, 15);
    s.setColumnWidth(3, 4);
    s.setColumnHidden(4, true);
    s.setRowHeight(1, 24);
    s.setRowHidden(12, true);
    s.frozenRows = 1;
    s.frozenColumns = 1;
    s.print.area = CellRange{1, 1, 10, 2};
    s.print.titleRows = std::pair{1, 1};
    s.print.titleColumns = std::pair{1, 1};
    s.print.rowBreaks = {6};
    s.print.columnBreaks = {2};
    s.protectedSheet = true;
    ASSERT_TRUE(book.insertSheets(1, 1).ok());
    ASSERT_TRUE(book.renameSheet(1, "Other's data").ok());
    ASSERT_TRUE(book.enterText(1, 3, 3, "=Summary!B4*2").ok());
    ASSERT_TRUE(book.defineName("WinRates", "Summary!$B$2:$B$3").ok());
    ASSERT_TRUE(book.enterText(1, 4, 3, "=SUM(WinRates)").ok());
    book.setActiveSheet(1);
    book.ViewScale = 150;
    book.recalc();
}

void expectSameCells(const Workbook& a, const Workbook& b) {
    ASSERT_EQ(a.NumSheets(), b.NumSheets());
    for (int s = 0; s < a.NumSheets(); ++s) {
        EXPECT_EQ(a.sheet(s).name(), b.sheet(s).name());
        EXPECT_EQ(a.sheet(s).cellCount(), b.sheet(s).cellCount()) << a.sheet(s).name();
        a.sheet(s).forEachCell([&](int row, int col, const Cell& c) {
            const std::string where = a.sheet(s).name() + "!" + FormatRCNr(row, col, false);
            const CellView other = b.sheet(s).cell(row, col);
            ASSERT_NE(other, nullptr) << where;
            EXPECT_EQ(other->formula, c.formula) << where;
            EXPECT_EQ(other->value, c.value) << where << " " << plainText(other->value);
            EXPECT_EQ(b.cellFormat(s, row, col), a.cellFormat(s, row, col)) << where;
        });
    }
}

TEST(WorkbookFiles, SavedAndReadBackTheWorkbookIsTheSame) {
    zb::testing::TempFolder dir;
    Workbook book;
    fill(book);
    ASSERT_TRUE(writeWorkbookFile(book, dir / "book.xlsx").ok());
    EXPECT_EQ(dir.fileCount(), 1);  // nothing left aside
    const LoadedWorkbook loaded = readWorkbookFile(dir / "book.xlsx");
    ASSERT_TRUE(loaded.book) << loaded.error;
    EXPECT_EQ(loaded.fileType, kFileTypeXlsx);
    const Workbook& back = *loaded.book;
    expectSameCells(book, back);
    EXPECT_FALSE(back.changed());
    const Sheet& s = back.sheet(0);
    EXPECT_EQ(s.columnWidth(1), 15);
    EXPECT_EQ(s.columnWidth(3), 4);
    EXPECT_EQ(s.columnWidth(2), Sheet::kDefaultColumnWidth);
    EXPECT_TRUE(s.columnHidden(4));
    EXPECT_EQ(s.rowHeight(1), 24);
    EXPECT_TRUE(s.rowHidden(12));
    EXPECT_FALSE(s.rowHidden(11));
    EXPECT_EQ(s.frozenRows, 1);
    EXPECT_EQ(s.frozenColumns, 1);
    EXPECT_EQ(s.print, book.sheet(0).print);
    EXPECT_TRUE(s.protectedSheet);
    EXPECT_FALSE(back.sheet(1).protectedSheet);
    EXPECT_TRUE(back.ShowGridlines);
    EXPECT_EQ(back.activeSheetIndex(), 1);
    EXPECT_EQ(back.ViewScale, 150);
    ASSERT_EQ(back.names().size(), 1u);
    EXPECT_EQ(back.names()[0].name, "WinRates");
    EXPECT_EQ(back.names()[0].refersTo, "Summary!$B$2:$B$3");
    EXPECT_DOUBLE_EQ(back.sheet(1).value(4, 3).number, 0.0094);
    EXPECT_EQ(back.cellText(0, 4, 2), "0.94");
    EXPECT_EQ(back.cellText(0, 3, 1), "$2.00 ");
}

// A sheet's default row height and column width come back from the file;
// rows and columns of their own size keep it, the others follow the default;
// a sheet left with the usual sizes stays so.
TEST(WorkbookFiles, DefaultRowHeightAndColumnWidthComeBack) {
    zb::testing::TempFolder dir;
    Workbook book;
    ASSERT_TRUE(book.insertSheets(1, 1).ok());
    Sheet& sized = book.sheet(0);
    ASSERT_TRUE(book.setNumber(0, 2, 2, 5).ok());
    ASSERT_TRUE(book.setNumber(0, 40, 200, 6).ok());
    sized.setDefaultRowHeight(21);
    sized.setDefaultColumnWidth(12);
    sized.setColumnWidth(3, 4);
    sized.setColumnHidden(5, true);
    sized.setRowHeight(4, 9);
    ASSERT_TRUE(writeWorkbookFile(book, dir / "sizes.xlsx").ok());
    const LoadedWorkbook loaded = readWorkbookFile(dir / "sizes.xlsx");
    ASSERT_TRUE(loaded.book) << loaded.error;
    const Sheet& back = loaded.book->sheet(0);
    EXPECT_EQ(back.defaultRowHeight(), 21);
    EXPECT_EQ(back.defaultColumnWidth(), 12);
    struct Column {
        int col;
        bool own;
        double width;
    };
    for (const Column& c : {Column{1, false, 12}, Column{3, true, 4}, Column{4, false, 12},
                            Column{5, false, 12}, Column{200, false, 12}, Column{kSheetColumns, false, 12}}) {
        EXPECT_EQ(back.hasColumnWidth(c.col), c.own) << c.col;
        EXPECT_EQ(back.columnWidth(c.col), c.width) << c.col;
    }
    EXPECT_TRUE(back.columnHidden(5));
    EXPECT_EQ(back.rowHeight(4), 9);
    EXPECT_FALSE(back.hasRowHeight(2)) << "a row of cells took the default as its own";
    EXPECT_EQ(back.rowHeight(40), 21);
    const Sheet& usual = loaded.book->sheet(1);
    EXPECT_EQ(usual.defaultRowHeight(), Sheet::kDefaultRowHeight);
    EXPECT_EQ(usual.defaultColumnWidth(), Sheet::kDefaultColumnWidth);
    EXPECT_TRUE(usual.columnWidths().empty());
}

// Every part of a written file, by name.
std::vector<std::pair<std::string, std::string>> filesParts(const fs::path& file) {
    std::vector<std::pair<std::string, std::string>> parts;
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
    if (!archive) return parts;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0) continue;
        std::string data(static_cast<std::size_t>(stat.size), '\0');
        zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        if (entry) {
            zip_fread(entry, data.data(), stat.size);
            zip_fclose(entry);
        }
        parts.emplace_back(stat.name, data);
    }
    zip_discard(archive);
    return parts;
}

// What the file must carry for sheets whose names a formula quotes, and for
// notes and links with characters the file's markup cannot hold as they
// are: each case is saved, read back and checked, and no part of the file
// holds a character XML refuses (which other readers refuse the whole file
// for). Worked out from the file's rules: a print area or a sheet's own
// name quotes "2024" and "It's" ("'It''s'!$B$2"); a one-cell area is a
// block of one cell; a column hidden without a width of its own is written
// without one and shows at the default width again; a column of half a
// character is 6 pixels wide, 6 / 12 of a character.
TEST(WorkbookFiles, NamesAndLayoutThatNeedQuotingOrEscapingComeBack) {
    struct Case {
        const char* what;
        std::function<void(Workbook&)> make;
        std::function<void(const Workbook&)> check;
    };
    const Case cases[] = {
        {"a print area and titles of a sheet named by digits",
         [](Workbook& b) {
             ASSERT_TRUE(b.renameSheet(0, "2024").ok());
             b.sheet(0).print.area = CellRange{1, 1, 11, 4};
             b.sheet(0).print.titleRows = std::pair{1, 2};
             b.sheet(0).print.titleColumns = std::pair{1, 1};
         },
         [](const Workbook& b) {
             EXPECT_EQ(b.sheet(0).print.area, (CellRange{1, 1, 11, 4}));
             EXPECT_EQ(b.sheet(0).print.titleRows, (std::pair{1, 2}));
             EXPECT_EQ(b.sheet(0).print.titleColumns, (std::pair{1, 1}));
         }},
        {"a print area of one cell, and titles of a sheet whose name holds a comma",
         [](Workbook& b) {
             ASSERT_TRUE(b.renameSheet(0, "a.b").ok());
             b.sheet(0).print.area = CellRange{2, 3, 2, 3};
             ASSERT_TRUE(b.insertSheets(1, 1).ok());
             ASSERT_TRUE(b.renameSheet(1, "1,2").ok());
             b.sheet(1).print.titleRows = std::pair{3, 4};
             b.sheet(1).print.titleColumns = std::pair{2, 3};
         },
         [](const Workbook& b) {
             EXPECT_EQ(b.sheet(0).print.area, (CellRange{2, 3, 2, 3}));
             EXPECT_EQ(b.sheet(1).print.titleRows, (std::pair{3, 4}));
             EXPECT_EQ(b.sheet(1).print.titleColumns, (std::pair{2, 3}));
         }},
        {"a sheet's own name on a sheet whose name holds an apostrophe",
         [](Workbook& b) {
             ASSERT_TRUE(b.renameSheet(0, "It's").ok());
             ASSERT_TRUE(b.defineName("Local", "'It''s'!$B$2:$C$3", 0).ok());
             b.sheet(0).print.area = CellRange{1, 1, 2, 2};
         },
         [](const Workbook& b) {
             ASSERT_EQ(b.sheetNames().size(), 1u);
             EXPECT_EQ(b.sheetNames()[0].name, "Local");
             EXPECT_EQ(b.sheetNames()[0].refersTo, "'It''s'!$B$2:$C$3");
             EXPECT_EQ(b.sheetNames()[0].sheet, 0);
             EXPECT_EQ(b.sheet(0).print.area, (CellRange{1, 1, 2, 2}));
         }},
        {"a hidden column without a width of its own, and a column of half a character",
         [](Workbook& b) {
             b.sheet(0).setColumnHidden(2, true);
             b.sheet(0).setColumnWidth(3, 0.5);
         },
         [](const Workbook& b) {
             EXPECT_TRUE(b.sheet(0).columnHidden(2));
             EXPECT_FALSE(b.sheet(0).hasColumnWidth(2));
             EXPECT_EQ(b.sheet(0).columnWidth(3), 0.5);
         }},
        {"control characters in a link's tip and address and in a note's author",
         [](Workbook& b) {
             b.sheet(0).hyperlinks.push_back({CellPos{2, 2}, "https://example.com/a\x01z", "tip\x01\tend"});
             b.sheet(0).comments.push_back({CellPos{3, 3}, "note", "A\x02uthor"});
         },
         [](const Workbook& b) {
             ASSERT_EQ(b.sheet(0).hyperlinks.size(), 1u);
             EXPECT_EQ(b.sheet(0).hyperlinks[0].url, "https://example.com/a%01z");  // the same address
             EXPECT_EQ(b.sheet(0).hyperlinks[0].tooltip, "tip\x01\tend");
             ASSERT_EQ(b.sheet(0).comments.size(), 1u);
             EXPECT_EQ(b.sheet(0).comments[0].author, "A\x02uthor");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zb::testing::TempFolder dir;
        Workbook book;
        ASSERT_TRUE(book.setNumber(0, 1, 1, 1).ok());
        c.make(book);
        const Status saved = writeWorkbookFile(book, dir / "book.xlsx");
        ASSERT_TRUE(saved.ok()) << saved.message();
        for (const auto& [name, data] : filesParts(dir / "book.xlsx")) {
            const auto refused = std::find_if(data.begin(), data.end(), [](char ch) {
                const auto code = static_cast<unsigned char>(ch);
                return code < 0x20 && code != '\t' && code != '\n' && code != '\r';
            });
            EXPECT_EQ(refused, data.end()) << name << " holds a character XML refuses";
        }
        const LoadedWorkbook loaded = readWorkbookFile(dir / "book.xlsx");
        ASSERT_TRUE(loaded.book) << loaded.error;
        c.check(*loaded.book);
    }
}

// A sheet's name holds no control character: a file's part names the sheet
// in an attribute, where a tab or a line break reads as a space.
TEST(WorkbookFiles, ASheetNameWithAControlCharacterIsRefused) {
    Workbook book;
    for (const char* name : {"Tab\there", "Line\nbreak", "Bell\x07"}) {
        const Status renamed = book.renameSheet(0, name);
        EXPECT_FALSE(renamed.ok()) << name;
        EXPECT_NE(renamed.message().find("control character"), std::string::npos) << renamed.message();
    }
    EXPECT_EQ(book.sheet(0).name(), "Sheet1");
}

// The default font comes back from the file as the workbook's, and the
// cells' fonts with it; so do hidden gridlines.
// Texts come back as they were typed: control characters, a carriage
// return and texts that look like the file's own escapes ("_x000D_"), in
// plain cells and as the results of formulas.
TEST(WorkbookFiles, EveryTextComesBackUnchanged) {
    const std::string texts[] = {
        "line\r\nnext",
        std::string("shift\x0e out\x01\x1f end"),
        "tab\there",
        "_x000D_",
        "a_x0041_b_X00e9_",
        "_x005F_x000D_",
        "__x_x12_x12345_",
        "caf\xc3\xa9 \xe2\x82\xac",
    };
    zb::testing::TempFolder dir;
    Workbook book;
    int row = 1;
    for (const std::string& text : texts) {
        ASSERT_TRUE(book.setText(0, row, 1, text).ok());
        ASSERT_TRUE(book.setFormula(0, row, 2, "A" + std::to_string(row) + "&\"\"").ok());
        ++row;
    }
    book.recalc();
    ASSERT_TRUE(writeWorkbookFile(book, dir / "texts.xlsx").ok());
    const LoadedWorkbook loaded = readWorkbookFile(dir / "texts.xlsx");
    ASSERT_TRUE(loaded.book) << loaded.error;
    row = 1;
    for (const std::string& text : texts) {
        EXPECT_EQ(loaded.book->sheet(0).value(row, 1), Value::str(text)) << row;
        EXPECT_EQ(loaded.book->sheet(0).value(row, 2), Value::str(text)) << row;
        ++row;
    }
}

TEST(WorkbookFiles, TheDefaultFontComesBack) {
    zb::testing::TempFolder dir;
    Workbook book;
    ASSERT_TRUE(book.setNumber(0, 1, 1, 1).ok());
    ASSERT_TRUE(book.applyFormat(0, CellRange::single(2, 1), [](CellFormat& f) { f.bold = true; }).ok());
    ASSERT_TRUE(
        book.applyFormat(0, CellRange::single(3, 1), [](CellFormat& f) { f.fontName = "Courier New"; }).ok());
    book.setDefaultFont("Times New Roman", 240);
    book.ShowGridlines = false;
    ASSERT_TRUE(writeWorkbookFile(book, dir / "font.xlsx").ok());
    const LoadedWorkbook loaded = readWorkbookFile(dir / "font.xlsx");
    ASSERT_TRUE(loaded.book) << loaded.error;
    const Workbook& back = *loaded.book;
    EXPECT_EQ(back.defaultFontName(), "Times New Roman");
    EXPECT_EQ(back.defaultFontSize(), 240);
    expectSameCells(book, back);
    EXPECT_EQ(back.cellFormat(0, 9, 9).fontName, "Times New Roman") << "an empty cell";
    EXPECT_EQ(back.cellFormat(0, 3, 1).fontName, "Courier New");
    EXPECT_EQ(back.cellFormat(0, 3, 1).fontSize, 220);
    EXPECT_FALSE(back.ShowGridlines);
}

TEST(WorkbookFiles, OdsAndCsvFixturesRead) {
    const LoadedWorkbook ods = readWorkbookFile(fixture("results.ods"));
    ASSERT_TRUE(ods.book) << ods.error;
    EXPECT_EQ(ods.fileType, kFileTypeOds);
    const Workbook& a = *ods.book;
    ASSERT_EQ(a.NumSheets(), 2);
    EXPECT_EQ(a.sheet(0).name(), "Runs");
    EXPECT_EQ(a.sheet(0).value(1, 1), Value::str("Rounds"));
    EXPECT_EQ(a.sheet(0).value(2, 1), Value::num(1000000));
    EXPECT_EQ(a.sheet(0).value(3, 1), Value::num(250000));
    EXPECT_EQ(a.sheet(0).cell(4, 1)->formula, "SUM(A2:A3)");
    EXPECT_EQ(a.sheet(0).value(4, 1), Value::num(1250000));
    EXPECT_EQ(a.sheet(1).cell(1, 1)->formula, "Runs!A4/2");
    EXPECT_EQ(a.sheet(1).value(1, 1), Value::num(625000));
    EXPECT_TRUE(a.cellFormat(0, 1, 1).bold);

    const LoadedWorkbook csv = readWorkbookFile(fixture("seats.CSV"));
    ASSERT_TRUE(csv.book) << csv.error;
    EXPECT_EQ(csv.fileType, kFileTypeCsv);
    const Workbook& b = *csv.book;
    EXPECT_EQ(b.sheet(0).value(1, 1), Value::str("Seat"));
    EXPECT_EQ(b.sheet(0).value(1, 2), Value::str("Result, units"));
    EXPECT_EQ(b.sheet(0).value(2, 1), Value::num(1));
    EXPECT_EQ(b.sheet(0).value(2, 2), Value::num(-12.5));
    EXPECT_EQ(b.sheet(0).value(3, 2), Value::num(1234.75));
}

TEST(WorkbookFiles, UnreadableFilesGiveAnErrorAndNoWorkbook) {
    zb::testing::TempFolder dir;
    Workbook book;
    fill(book);
    ASSERT_TRUE(writeWorkbookFile(book, dir / "good.xlsx").ok());
    const std::string good = dir.read("good.xlsx");
    dir.write("cut.xlsx", good.substr(0, good.size() / 2));
    dir.write("garbage.xlsx", std::string(3000, 'x'));
    dir.write("empty.xlsx", "");
    dir.write("notes.txt", "1,2,3\n");
    dir.write("book.xls", good);  // a workbook under another extension is read by its contents
    for (const char* name : {"cut.xlsx", "garbage.xlsx", "empty.xlsx", "notes.txt", "missing.xlsx"}) {
        const LoadedWorkbook loaded = readWorkbookFile(dir / name);
        EXPECT_FALSE(loaded.book) << name;
        EXPECT_FALSE(loaded.error.empty()) << name;
    }
    EXPECT_FALSE(fs::exists(dir / "missing.xlsx"));
    EXPECT_TRUE(readWorkbookFile(dir / "book.xls").book);
}

// Styles cut short inside an element, where the XML parser looks one
// character further: each text sits in a block of exactly its size, so a
// read past it is caught, and is refused. A file whose styles are cut so is
// refused with a reason.
TEST(WorkbookFiles, StylesCutShortAreRefusedWithoutReadingPastThem) {
    const char* cut[] = {
        "<styleSheet><fonts count=\"1\"><font/",
        "<styleSheet><fonts count=\"1\"><font><u val='single'",
        "<styleSheet><cellXfs><xf><alignment horizontal=\"centerContinuous\"/",
        "<a/",
    };
    for (const char* text : cut) {
        const std::size_t size = std::strlen(text);
        const auto exact = std::make_unique<char[]>(size);
        std::memcpy(exact.get(), text, size);
        XlsxExtras extras;
        EXPECT_ANY_THROW(readXlsxStyles(std::string_view(exact.get(), size), extras)) << text;
    }
    const LoadedWorkbook loaded = readWorkbookFile(fixture("cut_styles.xlsx"));
    EXPECT_FALSE(loaded.book);
    EXPECT_FALSE(loaded.error.empty());
}

TEST(WorkbookFiles, AFailedSaveLeavesTheOldFile) {
    zb::testing::TempFolder dir;
    Workbook book;
    ASSERT_TRUE(book.setNumber(0, 1, 1, 1).ok());
    ASSERT_TRUE(writeWorkbookFile(book, dir / "book.xlsx").ok());
    const std::string before = dir.read("book.xlsx");
    EXPECT_FALSE(writeWorkbookFile(book, dir / "no folder" / "book.xlsx").ok());
    EXPECT_FALSE(writeWorkbookFile(book, dir / "book.ods", kFileTypeOds).ok());
    fs::create_directory(dir / "taken.xlsx");
    EXPECT_FALSE(writeWorkbookFile(book, dir / "taken.xlsx").ok());
    EXPECT_EQ(dir.read("book.xlsx"), before);
    EXPECT_EQ(dir.fileCount(), 2);  // book.xlsx and the folder: no temporary files
}

// A disk that fills while a sheet's part is written, played by a limit on
// the size of any file this process writes: the part is cut short as on a
// full disk, while the zipped file, much smaller, fits. The save fails with
// a reason, the old workbook stays as it was and nothing is left aside.
TEST(WorkbookFiles, ASheetCutShortWhileWrittenFailsTheSaveAndKeepsTheOldFile) {
    zb::testing::TempFolder dir;
    Workbook old;
    ASSERT_TRUE(old.setText(0, 1, 1, "kept").ok());
    ASSERT_TRUE(writeWorkbookFile(old, dir / "book.xlsx").ok());
    const std::string before = dir.read("book.xlsx");
    Workbook big;
    for (int row = 1; row <= 5000; ++row)
        for (int col = 1; col <= 2; ++col)
            ASSERT_TRUE(big.setNumber(0, row, col, 1).ok());
    constexpr rlim_t kLargestFile = 64 * 1024;  // the part is ~250 KB, the zipped file ~20 KB
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = kLargestFile;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const Status written = writeWorkbookFile(big, dir / "book.xlsx");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedSignal);
    EXPECT_FALSE(written.ok());
    EXPECT_FALSE(written.message().empty());
    EXPECT_TRUE(dir.read("book.xlsx") == before) << "the old workbook was replaced";
    EXPECT_EQ(dir.fileCount(), 1);
    // Without the limit the same workbook is written and reads back whole.
    ASSERT_TRUE(writeWorkbookFile(big, dir / "book.xlsx").ok());
    const LoadedWorkbook back = readWorkbookFile(dir / "book.xlsx");
    ASSERT_TRUE(back.book) << back.error;
    EXPECT_EQ(back.book->sheet(0).cellCount(), 10000u);
}

// A save killed part way (the program ended while its temporary file and
// its parts folder stand beside the workbook) leaves the workbook whole; the
// next save or open of that workbook removes what the killed save left, and
// nothing of another workbook's or of a save still under way.
TEST(WorkbookFiles, WhatASaveKilledPartWayLeftGoesAtTheNextSaveOrOpen) {
    Workbook big;
    for (int row = 1; row <= 4000; ++row)
        for (int col = 1; col <= 4; ++col)
            ASSERT_TRUE(big.setNumber(0, row, col, row * col + 0.5).ok());
    const auto leftovers = [](const zb::testing::TempFolder& dir) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            if (entry.path().filename().string().starts_with(".book.xlsx."))
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    struct Case {
        const char* next;
        std::function<void(const fs::path&)> act;
    };
    const Case cases[] = {
        {"the next save",
         [](const fs::path& file) { EXPECT_TRUE(writeWorkbookFile(Workbook(), file).ok()); }},
        {"the next open", [](const fs::path& file) { EXPECT_TRUE(readWorkbookFile(file).book); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        zb::testing::TempFolder dir;
        Workbook old;
        ASSERT_TRUE(old.setText(0, 1, 1, "kept").ok());
        ASSERT_TRUE(writeWorkbookFile(old, dir / "book.xlsx").ok());
        // A save that saves over and over, killed once its temporary file and
        // its parts folder are both there.
        const pid_t saver = ::fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            for (;;)
                (void)writeWorkbookFile(big, dir / "book.xlsx");
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        bool temp = false, parts = false;
        while (!(temp && parts) && std::chrono::steady_clock::now() < deadline) {
            temp = parts = false;
            for (const std::string& name : leftovers(dir)) {
                temp = temp || name.find(".tmp") != std::string::npos;
                parts = parts || name.find(".parts") != std::string::npos;
            }
        }
        ::kill(saver, SIGKILL);
        ::waitpid(saver, nullptr, 0);
        ASSERT_TRUE(temp && parts) << "the save was never caught with both";
        ASSERT_FALSE(leftovers(dir).empty());
        const LoadedWorkbook whole = readWorkbookFileAsStored(dir / "book.xlsx");
        ASSERT_TRUE(whole.book) << whole.error;
        // Kept: another workbook's leftover, and one of a process that runs.
        const std::string others[] = {".other.xlsx.tmp" + std::to_string(saver) + "_0",
                                      ".book.xlsx.tmp" + std::to_string(::getppid()) + "_0"};
        for (const std::string& name : others)
            dir.write(name, "x");
        c.act(dir / "book.xlsx");
        EXPECT_EQ(leftovers(dir), (std::vector<std::string>{others[1]}));
        EXPECT_TRUE(fs::exists(dir / others[0]));
    }
}

// A save that the system refuses says the reason the system gave: a file
// larger than this process may write (as a full disk, played by a limit on
// the size of the files it writes) and, where the tests do not run with
// every right, a folder that may not be written.
TEST(WorkbookFiles, AFailedSaveSaysTheReasonTheSystemGave) {
    zb::testing::TempFolder dir;
    Workbook book;
    ASSERT_TRUE(book.setText(0, 1, 1, "kept").ok());
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 512;  // smaller than the zipped file
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const Status tooLarge = writeWorkbookFile(book, dir / "book.xlsx");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedSignal);
    EXPECT_FALSE(tooLarge.ok());
    EXPECT_EQ(tooLarge.message(), "\"book.xlsx\": " + std::string(std::strerror(EFBIG)));
    EXPECT_EQ(dir.fileCount(), 0);

    if (::geteuid() == 0) return;  // every folder may be written
    fs::create_directory(dir / "read only");
    fs::permissions(dir / "read only", fs::perms::owner_read | fs::perms::owner_exec);
    const Status refused = writeWorkbookFile(book, dir / "read only" / "book.xlsx");
    fs::permissions(dir / "read only", fs::perms::owner_all);
    EXPECT_EQ(refused.message(), "\"book.xlsx\": " + std::string(std::strerror(EACCES)));
}

// Numbers, texts, formulas with every kind of result, formats and names on
// three sheets: a workbook whose cells can all be written row by row.
void fillRowByRow(Workbook& book) {
    ASSERT_TRUE(book.renameSheet(0, "Numbers").ok());
    const double numbers[] = {0.1 + 0.2,           1.0 / 3, 1e-310, 1.7976931348623157e308, -2.5, 0,
                              123456789012345678.0};
    int col = 1;
    for (const double number : numbers)
        ASSERT_TRUE(book.setNumber(0, 1, col++, number).ok());
    for (int row = 2; row <= 40; ++row)
        for (col = 1; col <= 30; ++col)
            ASSERT_TRUE(book.setNumber(0, row, col, std::sqrt(row * 30 + col)).ok());
    ASSERT_TRUE(book.applyFormat(0, CellRange{1, 1, 1, 7}, [](CellFormat& f) { f.bold = true; }).ok());
    ASSERT_TRUE(
        book.applyFormat(0, CellRange{2, 2, 40, 2}, [](CellFormat& f) { f.numberFormat = "0.000"; }).ok());
    Sheet& first = book.sheet(0);
    first.setColumnWidth(2, 14);
    first.setColumnHidden(5, true);
    first.frozenRows = 1;
    first.print.area = CellRange{1, 1, 40, 30};
    first.print.titleRows = std::pair{1, 1};
    first.print.rowBreaks = {20};
    first.print.columnBreaks = {10};
    first.protectedSheet = true;
    ASSERT_TRUE(book.insertSheets(1, 2).ok());
    ASSERT_TRUE(book.renameSheet(1, "Texts").ok());
    const std::string texts[] = {"  spaces either side  ", "a \"quoted\" <text> & more", "line\nnext",
                                 "tab\there", "caf\xc3\xa9 \xe2\x82\xac"};
    int row = 1;
    for (const std::string& text : texts)
        ASSERT_TRUE(book.setText(1, row++, 1, text).ok());
    ASSERT_TRUE(book.applyFormat(1, CellRange{1, 1, 2, 1}, [](CellFormat& f) { f.fill = 0xFFFF99; }).ok());
    ASSERT_TRUE(book.renameSheet(2, "Formulas").ok());
    ASSERT_TRUE(book.enterText(2, 1, 1, "=SUM(Numbers!A2:AD40)").ok());
    ASSERT_TRUE(book.enterText(2, 1, 2, "=Numbers!A1*3").ok());
    ASSERT_TRUE(book.enterText(2, 2, 1, "=IF(A1>0,\"up\",\"down\")").ok());
    ASSERT_TRUE(book.enterText(2, 2, 2, "=A1>B1").ok());
    ASSERT_TRUE(book.enterText(2, 3, 1, "=1/0").ok());
    ASSERT_TRUE(book.enterText(2, 3, 2, "#N/A").ok());
    ASSERT_TRUE(book.enterText(2, 4, 1, "TRUE").ok());
    ASSERT_TRUE(book.defineName("Firsts", "Numbers!$A$1:$G$1").ok());
    ASSERT_TRUE(book.enterText(2, 4, 2, "=SUM(Firsts)").ok());
    book.setActiveSheet(2);
    book.ViewScale = 120;
    book.recalc();
}

// Every cell of `a` is in `b` with the same formula, format and value, each
// number bit for bit.
void expectSameBits(const Workbook& a, const Workbook& b) {
    expectSameCells(a, b);
    for (int s = 0; s < a.NumSheets() && s < b.NumSheets(); ++s)
        a.sheet(s).forEachCell([&](int row, int col, const Cell& c) {
            const Value other = b.sheet(s).value(row, col);
            if (!c.value.isNumber() || !other.isNumber()) return;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(other.number),
                      std::bit_cast<std::uint64_t>(c.value.number))
                << a.sheet(s).name() << "!" << FormatRCNr(row, col, false);
        });
}

// A workbook whose cells can all be written row by row is written so (its
// texts in the cells, which only that way of writing does); one with a
// merged block, a link, a note, an array formula, a row's height or a hidden
// row, which are written out of the rows' order, or a text the file escapes,
// is written with every cell held until the end (its texts in the shared
// table). Either way it reads back whole.
TEST(WorkbookFiles, WrittenRowByRowOrNotTheWorkbookReadsBackWhole) {
    struct Case {
        const char* what;
        void (*add)(Workbook&);
        bool rowByRow;
    };
    const Case cases[] = {
        {"nothing out of order", [](Workbook&) {}, true},
        {"a merged block",
         [](Workbook& b) {
             b.sheet(1).mergedCells.push_back(CellRange{1, 3, 2, 4});
         },
         false},
        {"a link",
         [](Workbook& b) {
             b.sheet(1).hyperlinks.push_back({{3, 2}, "https://example.com/", ""});
         },
         false},
        {"a note",
         [](Workbook& b) {
             b.sheet(2).comments.push_back({{5, 1}, "checked", "me"});
         },
         false},
        {"an array formula",
         [](Workbook& b) {
             b.putFormula(2, 6, 1, "Numbers!A2:A3*2", Value::num(2 * std::sqrt(61)));
             b.putValue(2, 7, 1, Value::num(2 * std::sqrt(91)));
             b.markArrayFormula(2, CellRange{6, 1, 7, 1});
         },
         false},
        {"a row's height", [](Workbook& b) { b.sheet(0).setRowHeight(3, 30); }, false},
        {"a hidden row", [](Workbook& b) { b.sheet(0).setRowHidden(4, true); }, false},
        {"a text the file escapes",
         [](Workbook& b) { b.putValue(1, 6, 1, Value::str("line\r\nnext_x000D_")); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zb::testing::TempFolder dir;
        Workbook book;
        fillRowByRow(book);
        c.add(book);
        ASSERT_TRUE(writeWorkbookFile(book, dir / "book.xlsx").ok());
        EXPECT_EQ(dir.fileCount(), 1);  // nothing left aside
        const std::string file = dir.read("book.xlsx");
        const XlsxExtras extras = readXlsxExtras(file);
        ASSERT_EQ(extras.sheets.size(), 3u);
        EXPECT_EQ(extras.sheets[1].inlineTexts.size(), c.rowByRow ? 5u : 0u);
        const LoadedWorkbook stored = readWorkbookFileAsStored(dir / "book.xlsx");
        ASSERT_TRUE(stored.book) << stored.error;
        expectSameBits(book, *stored.book);
        const LoadedWorkbook loaded = readWorkbookFile(dir / "book.xlsx");
        ASSERT_TRUE(loaded.book) << loaded.error;
        expectSameBits(book, *loaded.book);
        ASSERT_EQ(loaded.book->names().size(), 1u);
        EXPECT_EQ(loaded.book->names()[0].refersTo, "Numbers!$A$1:$G$1");
        const Sheet& first = loaded.book->sheet(0);
        EXPECT_EQ(first.columnWidth(2), 14);
        EXPECT_TRUE(first.columnHidden(5));
        EXPECT_EQ(first.frozenRows, 1);
        EXPECT_EQ(first.print, book.sheet(0).print);
        EXPECT_TRUE(first.protectedSheet);
        EXPECT_EQ(loaded.book->activeSheetIndex(), 2);
        EXPECT_EQ(loaded.book->ViewScale, 120);
        EXPECT_EQ(loaded.book->sheet(1).mergedCells, book.sheet(1).mergedCells);
        EXPECT_EQ(loaded.book->sheet(1).hyperlinks, book.sheet(1).hyperlinks);
        EXPECT_EQ(loaded.book->sheet(2).comments, book.sheet(2).comments);
        EXPECT_EQ(loaded.book->sheet(0).rowHeight(3), book.sheet(0).rowHeight(3));
        EXPECT_EQ(loaded.book->sheet(0).rowHidden(4), book.sheet(0).rowHidden(4));
    }
}

// A sheet whose part is many times larger than the pieces its numbers are
// mended in as the part is copied: numbers of every significant digit (most
// need more digits than the library writes), with formulas of logical and
// error results among them, all come back bit for bit.
TEST(WorkbookFiles, ALargeSheetOfNumbersComesBackBitForBit) {
    zb::testing::TempFolder dir;
    Workbook book;
    for (int row = 1; row <= 300; ++row)
        for (int col = 1; col <= kSheetColumns; ++col)
            book.putValue(0, row, col, Value::num(std::sqrt((row - 1) * kSheetColumns + col)));
    for (int row = 7; row <= 300; row += 31) {
        book.putFormula(0, row, 100, "A1>B1", Value::logical(false));
        book.putFormula(0, row, 101, "1/0", Value::err(ErrorCode::Div0));
    }
    ASSERT_TRUE(writeWorkbookFile(book, dir / "large.xlsx").ok());
    const LoadedWorkbook loaded = readWorkbookFileAsStored(dir / "large.xlsx");
    ASSERT_TRUE(loaded.book) << loaded.error;
    expectSameBits(book, *loaded.book);
}

TEST(OdsFormulas, ReferencesAndSeparatorsBecomeTheA1Form) {
    const std::pair<const char*, const char*> cases[] = {
        {"of:=SUM([.A1:.B2];[.C3])", "SUM(A1:B2,C3)"},
        {"of:=[$Runs.A4]/2", "Runs!A4/2"},
        {"of:=['My data'.$B$1:.$B$3]", "'My data'!$B$1:$B$3"},
        {"of:=IF([.A1]>0;\"a;b\";\"[x]\")", "IF(A1>0,\"a;b\",\"[x]\")"},
        {"=1+2", "1+2"},
    };
    for (const auto& [ods, a1] : cases)
        EXPECT_EQ(odsFormulaToA1(ods), a1) << ods;
}

}  // namespace
}  // namespace workbook_file_cases
