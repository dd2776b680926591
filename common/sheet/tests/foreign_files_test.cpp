// Files from other writers at the edges of what a sheet holds: a .csv in a
// single-byte code page, .ods rows and cells marked as repeated, cells past
// the last column, texts longer than a cell holds and files that end inside
// a quoted field. What fits is read whole; what passes the sheet is refused
// with a message naming the sheet or the cell, before it is read cell by
// cell; a paste is held to the same bounds, and so is a save.
#include <gtest/gtest.h>
#include <zip.h>

#include <string>
#include <utility>
#include <vector>

#include "common/sheet/tests/sheet_printers.h"
#include "common/sheet/workbook_file.h"
#include "common/testing/temp_folder.h"

namespace foreign_files_cases {
namespace {

using namespace zb::sheet;
namespace fs = std::filesystem;

// An .ods file of one sheet "Data" whose table holds `rows`, as another
// writer zips one.
void writeOds(const fs::path& file, const std::string& rows) {
    const std::vector<std::pair<std::string, std::string>> parts = {
        {"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
        {"META-INF/manifest.xml",
         R"(<?xml version="1.0" encoding="UTF-8"?>)"
         R"(<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">)"
         R"(<manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>)"
         R"(<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>)"
         R"(</manifest:manifest>)"},
        {"content.xml",
         R"(<?xml version="1.0" encoding="UTF-8"?>)"
         R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
         R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" )"
         R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" )"
         R"(xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" office:version="1.2">)"
         R"(<office:body><office:spreadsheet><table:table table:name="Data">)" +
             rows + "</table:table></office:spreadsheet></office:body></office:document-content>"},
    };
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_TRUE(archive);
    for (const auto& [name, text] : parts) {
        zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
        ASSERT_GE(index, 0) << name;
        if (name == "mimetype")
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

std::string number(double value) {
    return R"(<table:table-cell office:value-type="float" office:value=")" + generalNumberText(value) +
           R"("><text:p>)" + generalNumberText(value) + "</text:p></table:table-cell>";
}

std::string plainCells(const Workbook& book, int row, int lastCol) {
    std::string out;
    for (int col = 1; col <= lastCol; ++col)
        out += (col > 1 ? "|" : "") + plainText(book.sheet(0).value(row, col));
    return out;
}

// Rows and cells marked as repeated are read as their repeats, values,
// formulas and empty cells alike; empty rows and cells that fill the sheet
// out to another writer's last row and column are no contents.
TEST(ForeignFiles, RepeatedOdsRowsAndCellsAreReadAsRepeats) {
    zb::testing::TempFolder dir;
    writeOds(
        dir / "repeats.ods",
        // Rows 1-5: 1, then 7 in B to D, then A times 2.
        R"(<table:table-row table:number-rows-repeated="5">)" + number(1) +
            R"(<table:table-cell office:value-type="float" office:value="7" table:number-columns-repeated="3"><text:p>7</text:p></table:table-cell>)"
            R"(<table:table-cell table:formula="of:=[.A1]*2" office:value-type="float" office:value="2"><text:p>2</text:p></table:table-cell>)"
            "</table:table-row>"
            // Rows 6-8 empty, row 9: 5 in C after two empty cells.
            R"(<table:table-row table:number-rows-repeated="3"><table:table-cell table:number-columns-repeated="4"/></table:table-row>)"
            R"(<table:table-row><table:table-cell table:number-columns-repeated="2"/>)" +
            number(5) +
            R"(<table:table-cell table:number-columns-repeated="16381"/></table:table-row>)"
            R"(<table:table-row table:number-rows-repeated="1048567"><table:table-cell table:number-columns-repeated="16384"/></table:table-row>)");
    const LoadedWorkbook loaded = readWorkbookFile(dir / "repeats.ods");
    ASSERT_TRUE(loaded.book) << loaded.error;
    const Workbook& book = *loaded.book;
    for (int row = 1; row <= 5; ++row) {
        EXPECT_EQ(plainCells(book, row, 6), "1|7|7|7|2|") << row;
        const CellView formula = book.sheet(0).cell(row, 5);
        ASSERT_TRUE(formula && formula->isFormula()) << row;
        EXPECT_EQ(formula->formula, "A1*2") << row;
    }
    for (int row = 6; row <= 8; ++row)
        EXPECT_EQ(plainCells(book, row, 6), "|||||") << row;
    EXPECT_EQ(plainCells(book, 9, 4), "||5|");
    EXPECT_FALSE(book.sheet(0).cell(10, 3));
}

// What passes the sheet is refused with the message of its rows or
// columns, however small the file: a row of contents repeated past row
// 16,384, a cell of contents repeated past column IV, an empty cell
// repeated two billion times.
TEST(ForeignFiles, RepeatsPastTheSheetAreRefused) {
    zb::testing::TempFolder dir;
    const std::string rowsPast = "rows past 16,384, the most a worksheet holds here (sheet \"Data\")";
    const std::string columnsPast =
        "cells past column IV (256), the most a worksheet holds here (sheet \"Data\")";
    const struct {
        std::string rows;
        std::string refusal;
    } cases[] = {
        {R"(<table:table-row table:number-rows-repeated="16385">)" + number(1) + "</table:table-row>",
         rowsPast},
        {R"(<table:table-row table:number-rows-repeated="16380"><table:table-cell/></table:table-row>)"
         R"(<table:table-row table:number-rows-repeated="5">)" +
             number(1) + "</table:table-row>",
         rowsPast},
        {R"(<table:table-row><table:table-cell table:number-columns-repeated="255"/>)"
         R"(<table:table-cell office:value-type="float" office:value="1" table:number-columns-repeated="2"/></table:table-row>)",
         columnsPast},
        {R"(<table:table-row><table:table-cell table:number-columns-repeated="2000000000"/></table:table-row>)",
         columnsPast},
        {R"(<table:table-row><table:table-cell table:number-columns-repeated="256"/>)" + number(1) +
             "</table:table-row>",
         columnsPast},
    };
    for (const auto& c : cases) {
        writeOds(dir / "past.ods", c.rows);
        const LoadedWorkbook loaded = readWorkbookFile(dir / "past.ods");
        EXPECT_FALSE(loaded.book) << c.rows;
        EXPECT_NE(loaded.error.find(c.refusal), std::string::npos) << c.rows << "\n" << loaded.error;
    }
}

// Cells past column IV are refused from every reader, naming the sheet
// (they were dropped unsaid from a .csv or .ods, and an .xlsx was refused
// as holding "not a cell address").
TEST(ForeignFiles, CellsPastTheLastColumnAreRefusedNamingTheSheet) {
    zb::testing::TempFolder dir;
    std::string wide;
    for (int col = 1; col <= 300; ++col)
        wide += (col > 1 ? "," : "") + std::to_string(col);
    dir.write("wide.csv", "a,b\n" + wide + "\n");
    std::string trailing(400, ',');  // empty fields past the last column are no contents
    dir.write("trailing.csv", "1,2" + trailing + "\n");
    writeOds(
        dir / "wide.ods", "<table:table-row>" + [] {
            std::string cells;
            for (int col = 1; col <= 257; ++col)
                cells += number(col);
            return cells;
        }() + "</table:table-row>");
    for (const char* name : {"wide.csv", "wide.ods"}) {
        const LoadedWorkbook loaded = readWorkbookFile(dir / name);
        EXPECT_FALSE(loaded.book) << name;
        EXPECT_NE(loaded.error.find("cells past column IV (256), the most a worksheet holds here (sheet \""),
                  std::string::npos)
            << name << ": " << loaded.error;
    }
    const LoadedWorkbook trailingRead = readWorkbookFile(dir / "trailing.csv");
    ASSERT_TRUE(trailingRead.book) << trailingRead.error;
    EXPECT_EQ(plainCells(*trailingRead.book, 1, 3), "1|2|");
}

// A text over 32,767 characters is refused where it enters, naming the
// cell: read from a .csv or an .ods, pasted, typed; and a save refuses one
// that came in otherwise, before it writes anything.
TEST(ForeignFiles, TextsLongerThanACellHoldsAreRefusedWhereTheyEnter) {
    zb::testing::TempFolder dir;
    const std::string longest(32767, 'x'), tooLong(32768, 'x');
    const std::string fault = "has 32768 characters, more than the 32,767 a cell holds";
    dir.write("long.csv", "a,b\nc," + tooLong + "\n");
    writeOds(dir / "long.ods", "<table:table-row>" + number(1) +
                                   R"(<table:table-cell office:value-type="string"><text:p>)" + tooLong +
                                   "</text:p></table:table-cell></table:table-row>");
    for (const auto& [name, cell] : {std::pair{"long.csv", "B2"}, std::pair{"long.ods", "B1"}}) {
        const LoadedWorkbook loaded = readWorkbookFile(dir / name);
        EXPECT_FALSE(loaded.book) << name;
        EXPECT_NE(loaded.error.find(std::string("!") + cell + " " + fault), std::string::npos)
            << name << ": " << loaded.error;
    }
    dir.write("longest.csv", longest + "\n");
    const LoadedWorkbook longestRead = readWorkbookFile(dir / "longest.csv");
    ASSERT_TRUE(longestRead.book) << longestRead.error;
    EXPECT_EQ(longestRead.book->sheet(0).value(1, 1).text, longest);

    Workbook book;
    const Status typed = book.enterText(0, 3, 2, tooLong);
    EXPECT_EQ(typed.message(), "The text of Sheet1!B3 " + fault + ".");
    const Status pasted = book.pasteText(0, {1, 1}, "a\tb\nc\t" + tooLong + "\td");
    EXPECT_EQ(pasted.message(), "The text of Sheet1!B2 " + fault + ".");
    EXPECT_FALSE(book.sheet(0).cell(1, 1)) << "a refused paste changes nothing";
    ASSERT_TRUE(book.enterText(0, 1, 1, longest).ok());

    // A value put in by a link or a formula's result is checked by the save.
    book.putValue(0, 4, 3, Value::str(tooLong));
    const Status saved = writeWorkbookFile(book, dir / "long.xlsx");
    EXPECT_EQ(saved.message(), "The text of Sheet1!C4 " + fault + ".");
    book.putValue(0, 4, 3, Value::str("caf\xE9"));
    EXPECT_EQ(writeWorkbookFile(book, dir / "long.xlsx").message(),
              "The text of Sheet1!C4 is not valid UTF-8.");
    EXPECT_FALSE(fs::exists(dir / "long.xlsx"));
}

// A .csv in Windows-1252 (or Latin-1) is read as such and says so once; a
// file in UTF-8 is read as it is and says nothing. (The second reader reads
// both back from the saved workbooks: tests/second_reader/check_texts.py.)
TEST(ForeignFiles, ACsvNotInUtf8IsReadAsWindows1252) {
    zb::testing::TempFolder dir;
    dir.write("latin1.csv", "Name,Price\ncaf\xE9,3\n\x80 5,\x93quoted\x94\n");
    dir.write("utf8.csv", "Name,Price\ncaf\xC3\xA9,3\n\xE2\x82\xAC 5,\xE2\x80\x9Cquoted\xE2\x80\x9D\n");
    for (const char* name : {"latin1.csv", "utf8.csv"}) {
        const LoadedWorkbook loaded = readWorkbookFile(dir / name);
        ASSERT_TRUE(loaded.book) << loaded.error;
        EXPECT_EQ(plainCells(*loaded.book, 2, 2), "caf\xC3\xA9|3") << name;
        EXPECT_EQ(plainCells(*loaded.book, 3, 2), "\xE2\x82\xAC 5|\xE2\x80\x9Cquoted\xE2\x80\x9D") << name;
        EXPECT_EQ(loaded.notice.empty(), std::string(name) == "utf8.csv") << name << ": " << loaded.notice;
    }
}

// A .csv whose byte-order mark says UTF-8, or UTF-16 in either byte order
// (the "Unicode" text other spreadsheet programs write), is read in that
// encoding: letters beyond Latin-1 and a pair of UTF-16 halves whole,
// numbers as numbers, and the mark itself nowhere; nothing is said.
TEST(ForeignFiles, ACsvIsReadInTheEncodingItsByteOrderMarkSays) {
    const std::u16string text = u"Name,Price\r\ncaf\u00E9,3\r\n\u65E5\u672C,1.5\r\n\U0001F600,x\r\n";
    const auto utf16 = [&](bool bigEndian) {
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (const char16_t unit : text) {
            const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
            bytes += bigEndian ? std::string{high, low} : std::string{low, high};
        }
        return bytes;
    };
    const std::string utf8 =
        "Name,Price\r\ncaf\xC3\xA9,3\r\n\xE6\x97\xA5\xE6\x9C\xAC,1.5\r\n\xF0\x9F\x98\x80,x\r\n";
    zb::testing::TempFolder dir;
    for (const auto& [name, bytes] :
         {std::pair{"utf16le.csv", utf16(false)}, std::pair{"utf16be.csv", utf16(true)},
          std::pair{"utf8bom.csv", "\xEF\xBB\xBF" + utf8}}) {
        dir.write(name, bytes);
        const LoadedWorkbook loaded = readWorkbookFile(dir / name);
        ASSERT_TRUE(loaded.book) << name << ": " << loaded.error;
        EXPECT_EQ(plainCells(*loaded.book, 1, 2), "Name|Price") << name;
        EXPECT_EQ(plainCells(*loaded.book, 2, 2), "caf\xC3\xA9|3") << name;
        EXPECT_EQ(plainCells(*loaded.book, 3, 2), "\xE6\x97\xA5\xE6\x9C\xAC|1.5") << name;
        EXPECT_EQ(plainCells(*loaded.book, 4, 2), "\xF0\x9F\x98\x80|x") << name;
        EXPECT_TRUE(loaded.book->sheet(0).value(3, 2).isNumber()) << name;
        EXPECT_EQ(loaded.notice, "") << name;
    }
}

// A .csv that ends inside a quoted field ends that field there; nothing is
// added to it.
TEST(ForeignFiles, ACsvEndingInsideQuotesEndsItsLastField) {
    zb::testing::TempFolder dir;
    const struct {
        const char* text;
        const char* row1;
    } cases[] = {
        {"a,\"open", "a|open|"},
        {"a,\"open \"\"quoted\"\" end", "a|open \"quoted\" end|"},
        {"\"closed\",b\n", "closed|b|"},
    };
    for (const auto& c : cases) {
        dir.write("open.csv", c.text);
        const LoadedWorkbook loaded = readWorkbookFile(dir / "open.csv");
        ASSERT_TRUE(loaded.book) << c.text << ": " << loaded.error;
        EXPECT_EQ(plainCells(*loaded.book, 1, 3), c.row1) << c.text;
        EXPECT_EQ(loaded.book->sheet(0).value(1, 2).text.find('\0'), std::string::npos) << c.text;
    }
}

// A clipboard of megabytes of tabs is refused as passing the sheet, and
// nothing is pasted; what fits is pasted whole.
TEST(ForeignFiles, APastePassingTheSheetIsRefused) {
    Workbook book;
    const std::string tabs(20 * 1024 * 1024, '\t');
    EXPECT_EQ(book.pasteText(0, {1, 1}, "1\t" + tabs).message(), "The paste area lies outside the sheet.");
    std::string lines;
    for (int row = 1; row <= kSheetRows; ++row)
        lines += "1\n";
    EXPECT_EQ(book.pasteText(0, {2, 1}, lines).message(), "The paste area lies outside the sheet.");
    EXPECT_FALSE(book.sheet(0).cell(2, 1));
    ASSERT_TRUE(book.pasteText(0, {1, kSheetColumns - 1}, "1\t2\n3").ok());
    EXPECT_EQ(plainText(book.sheet(0).value(1, kSheetColumns)), "2");
    EXPECT_EQ(plainText(book.sheet(0).value(2, kSheetColumns - 1)), "3");
}

}  // namespace
}  // namespace foreign_files_cases
