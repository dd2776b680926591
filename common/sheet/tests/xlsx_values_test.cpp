// The values an .xlsx file carries: every number comes back bit for bit
// (read correctly rounded, written in its shortest exact form), a formula
// without a result is saved as its formula alone, never as NaN or infinity,
// and errors travel as error cells, formulas of an error alone staying
// formulas; a file whose parts claim more than it holds is refused. Files
// written by scripts are made here from their parts.
#include <gtest/gtest.h>
#include <zip.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/sheet/tests/sheet_printers.h"
#include "common/sheet/workbook_file.h"
#include "common/testing/temp_folder.h"

namespace xlsx_values_cases {
namespace {

using namespace zb::sheet;
namespace fs = std::filesystem;

// An .xlsx file of one sheet "Data" whose <sheetData> holds `cells`, as a
// script writes one.
void writeScriptXlsx(const fs::path& file, const std::string& cells, const std::string& afterCells = "",
                     const std::vector<std::pair<std::string, std::string>>& moreParts = {}) {
    std::vector<std::pair<std::string, std::string>> parts = {
        {"[Content_Types].xml",
         R"(<?xml version="1.0" encoding="UTF-8"?>)"
         R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
         R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
         R"(<Default Extension="xml" ContentType="application/xml"/>)"
         R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
         R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
         R"(</Types>)"},
        {"_rels/.rels",
         R"(<?xml version="1.0" encoding="UTF-8"?>)"
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
         R"(</Relationships>)"},
        {"xl/workbook.xml",
         R"(<?xml version="1.0" encoding="UTF-8"?>)"
         R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
         R"(<sheets><sheet name="Data" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<?xml version="1.0" encoding="UTF-8"?>)"
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
         R"(</Relationships>)"},
        {"xl/worksheets/sheet1.xml",
         R"(<?xml version="1.0" encoding="UTF-8"?>)"
         R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheetData>)" +
             cells + "</sheetData>" + afterCells + "</worksheet>"},
    };
    parts.insert(parts.end(), moreParts.begin(), moreParts.end());
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, text] : parts) {
        zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE), 0) << name;
    }
    ASSERT_EQ(zip_close(archive), 0);
}

// The first sheet's part of a written .xlsx file.
std::string sheetPart(const fs::path& file) {
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
    if (!archive) return {};
    std::string xml;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive, "xl/worksheets/sheet1.xml", 0, &stat) == 0) {
        xml.resize(static_cast<std::size_t>(stat.size));
        zip_file_t* entry = zip_fopen(archive, "xl/worksheets/sheet1.xml", 0);
        if (entry) {
            zip_fread(entry, xml.data(), stat.size);
            zip_fclose(entry);
        }
    }
    zip_discard(archive);
    return xml;
}

// A cell's element in a sheet part ("<c r="B2" ...>...</c>").
std::string cellElement(const std::string& xml, const std::string& address) {
    const std::size_t at = xml.find("<c r=\"" + address + "\"");
    if (at == std::string::npos) return {};
    const std::size_t tagEnd = xml.find('>', at);
    if (xml[tagEnd - 1] == '/') return xml.substr(at, tagEnd + 1 - at);
    return xml.substr(at, xml.find("</c>", at) + 4 - at);
}

std::uint64_t bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

// The doubles every round trip must keep: boundaries, the largest and
// smallest finite, subnormals, and random numbers of every size (of them,
// [1, 2) the range where a reader a unit off shows it most).
std::vector<double> numbersToKeep() {
    std::vector<double> out = {0.1,
                               0.2 + 0.1,
                               1.0 / 3,
                               2.0 / 3,
                               1e15 + 0.3,
                               123456789012345678.0,
                               9007199254740993.0,
                               -0.0,
                               std::numeric_limits<double>::max(),
                               -std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::denorm_min(),
                               -std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::min() / 3,
                               1e-300,
                               1e-310,
                               std::nextafter(1.0, 2.0),
                               std::nextafter(2.0, 1.0),
                               std::nextafter(1e-294, 0.0)};
    std::mt19937_64 random(20261216);
    std::uniform_real_distribution<double> unit(1.0, 2.0);
    for (int i = 0; i < 400; ++i)
        out.push_back(unit(random));
    for (int i = 0; i < 200; ++i) {
        // Any finite bit pattern: every exponent, subnormals included.
        double value = std::bit_cast<double>(random());
        if (std::isfinite(value)) out.push_back(value);
    }
    return out;
}

TEST(XlsxValues, EveryNumberComesBackBitForBit) {
    zb::testing::TempFolder dir;
    const std::vector<double> numbers = numbersToKeep();
    Workbook book;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        ASSERT_TRUE(book.setNumber(0, static_cast<int>(i) + 1, 1, numbers[i]).ok());
    // Formulas whose results are those numbers, stored with them.
    ASSERT_TRUE(book.enterText(0, 1, 2, "=0.1+0.2").ok());
    ASSERT_TRUE(book.enterText(0, 2, 2, "=1/3").ok());
    book.recalc();
    ASSERT_TRUE(writeWorkbookFile(book, dir / "numbers.xlsx").ok());
    const LoadedWorkbook back = readWorkbookFile(dir / "numbers.xlsx");
    ASSERT_TRUE(back.book) << back.error;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const Value value = back.book->cellValue(0, static_cast<int>(i) + 1, 1);
        EXPECT_EQ(bits(value.number), bits(numbers[i])) << "row " << i + 1 << ": " << numbers[i];
    }
    EXPECT_EQ(bits(back.book->cellValue(0, 1, 2).number), bits(0.1 + 0.2));
    EXPECT_EQ(bits(back.book->cellValue(0, 2, 2).number), bits(1.0 / 3));
    // Written in the shortest form that reads back the same.
    const std::string xml = sheetPart(dir / "numbers.xlsx");
    EXPECT_NE(cellElement(xml, "A2").find("<v>0.30000000000000004</v>"), std::string::npos)
        << xml.substr(0, 400);
}

// A number as another writer writes it, read correctly rounded.
TEST(XlsxValues, NumbersOfAnotherWriterAreReadCorrectlyRounded) {
    const std::pair<const char*, double> cases[] = {
        {"1.7976931348623157E+308", std::numeric_limits<double>::max()},
        {"2.2250738585072014e-308", std::numeric_limits<double>::min()},
        {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        {"1e-300", 1e-300},
        {"1.0000000000000002", std::nextafter(1.0, 2.0)},
        {"1.9999999999999998", std::nextafter(2.0, 1.0)},
        {"1.2345678901234567", 1.2345678901234567},
        {" 42 ", 42},
    };
    zb::testing::TempFolder dir;
    std::string cells;
    int row = 1;
    for (const auto& [text, number] : cases) {
        const std::string at = "A" + std::to_string(row++);
        cells += "<row r=\"" + at.substr(1) + "\"><c r=\"" + at + "\"><v>" + text + "</v></c></row>";
    }
    writeScriptXlsx(dir / "script.xlsx", cells);
    const LoadedWorkbook loaded = readWorkbookFile(dir / "script.xlsx");
    ASSERT_TRUE(loaded.book) << loaded.error;
    row = 1;
    for (const auto& [text, number] : cases) {
        const Value value = loaded.book->cellValue(0, row++, 1);
        EXPECT_TRUE(value.isNumber()) << text;
        EXPECT_EQ(bits(value.number), bits(number)) << text;
    }
}

// Formulas a script stored without results: an unknown function shows what
// it is (#NAME?), not a result from the file; a save writes the formula
// without a value that is no number ("NAN", "INF") and reads back whole.
TEST(XlsxValues, FormulasWithoutResultsAreSavedAsFormulasAlone) {
    zb::testing::TempFolder dir;
    writeScriptXlsx(dir / "script.xlsx", R"(<row r="1"><c r="A1"><f>NOSUCHFUNCTION(1)</f><v></v></c>)"
                                         R"(<c r="B1"><f>NOSUCHFUNCTION(2)</f></c>)"
                                         R"(<c r="C1"><f>NOSUCHFUNCTION(3)</f><v>7</v></c>)"
                                         R"(<c r="D1"><f>1+1</f></c>)"
                                         R"(<c r="E1"><v>1.7976931348623157E+308</v></c></row>)");
    const LoadedWorkbook loaded = readWorkbookFile(dir / "script.xlsx");
    ASSERT_TRUE(loaded.book) << loaded.error;
    const Sheet& sheet = loaded.book->sheet(0);
    for (const char* address : {"A1", "B1"}) {
        const CellPos at = *parseCellAddress(address);
        const CellView cell = sheet.cell(at.row, at.col);
        ASSERT_NE(cell, nullptr) << address;
        EXPECT_EQ(plainText(cell->value), "#NAME?") << address;
        EXPECT_FALSE(cell->resultKept) << address;
        EXPECT_TRUE(cell->isFormula()) << address;
    }
    // A result the file does store is kept, as ever.
    EXPECT_TRUE(sheet.cell(1, 3)->resultKept);
    EXPECT_EQ(plainText(sheet.cell(1, 3)->value), "7");
    EXPECT_EQ(plainText(sheet.cell(1, 4)->value), "2");

    ASSERT_TRUE(writeWorkbookFile(*loaded.book, dir / "saved.xlsx").ok());
    const std::string xml = sheetPart(dir / "saved.xlsx");
    for (const char* notANumber : {"NAN", "INF", "nan", "inf"})
        EXPECT_EQ(xml.find(std::string("<v>") + notANumber), std::string::npos) << xml;
    EXPECT_NE(cellElement(xml, "E1").find("<v>1.7976931348623157e+308</v>"), std::string::npos)
        << cellElement(xml, "E1");
    const LoadedWorkbook back = readWorkbookFile(dir / "saved.xlsx");
    ASSERT_TRUE(back.book) << back.error;
    EXPECT_EQ(back.book->sheet(0).cell(1, 1)->formula, "NOSUCHFUNCTION(1)");
    EXPECT_EQ(plainText(back.book->sheet(0).cell(1, 1)->value), "#NAME?");
    EXPECT_EQ(plainText(back.book->sheet(0).cell(1, 3)->value), "7");
}

// A number that is no finite number never reaches the file: a formula's is
// left out (the formula alone is written), a constant's is the error #NUM!.
TEST(XlsxValues, NoValueButAFiniteNumberIsWritten) {
    zb::testing::TempFolder dir;
    Workbook book;
    book.putFormula(0, 1, 1, "1+1", Value::num(std::nan("")));
    book.putValue(0, 2, 1, Value::num(std::numeric_limits<double>::infinity()));
    ASSERT_TRUE(writeWorkbookFile(book, dir / "book.xlsx").ok());
    const std::string xml = sheetPart(dir / "book.xlsx");
    EXPECT_EQ(cellElement(xml, "A1").find("<v>"), std::string::npos) << cellElement(xml, "A1");
    EXPECT_NE(cellElement(xml, "A1").find("<f>1+1</f>"), std::string::npos) << cellElement(xml, "A1");
    EXPECT_NE(cellElement(xml, "A2").find("t=\"e\""), std::string::npos) << cellElement(xml, "A2");
    EXPECT_NE(cellElement(xml, "A2").find("<v>#NUM!</v>"), std::string::npos) << cellElement(xml, "A2");
}

// Errors are error cells (t="e"), results of formulas and constants alike,
// and come back as errors; a formula of an error alone stays a formula.
TEST(XlsxValues, ErrorsTravelAsErrorCells) {
    struct Case {
        const char* entry;
        const char* formula;  // as read back; empty for a constant
        const char* shown;
    };
    const Case cases[] = {
        {"=1/0", "1/0", "#DIV/0!"},         {"=#REF!", "#REF!", "#REF!"},
        {"=#N/A", "#N/A", "#N/A"},          {"#N/A", "", "#N/A"},
        {"=SQRT(-1)", "SQRT(-1)", "#NUM!"}, {"=\"#DIV/0!\"", "\"#DIV/0!\"", "#DIV/0!"},
    };
    zb::testing::TempFolder dir;
    Workbook book;
    int row = 1;
    for (const Case& c : cases)
        ASSERT_TRUE(book.enterText(0, row++, 1, c.entry).ok()) << c.entry;
    book.recalc();
    ASSERT_TRUE(writeWorkbookFile(book, dir / "errors.xlsx").ok());
    const std::string xml = sheetPart(dir / "errors.xlsx");
    const LoadedWorkbook back = readWorkbookFile(dir / "errors.xlsx");
    ASSERT_TRUE(back.book) << back.error;
    row = 1;
    for (const Case& c : cases) {
        const std::string element = cellElement(xml, "A" + std::to_string(row));
        const bool textResult = std::string(c.entry).find('"') != std::string::npos;
        EXPECT_EQ(element.find("t=\"e\"") != std::string::npos, !textResult) << element;
        const CellView cell = back.book->sheet(0).cell(row++, 1);
        ASSERT_NE(cell, nullptr) << c.entry;
        EXPECT_EQ(cell->formula, c.formula) << c.entry;
        EXPECT_EQ(plainText(cell->value), c.shown) << c.entry;
        EXPECT_EQ(cell->value.isError(), !textResult) << c.entry;
    }
}

// A file of a few kilobytes whose zip directory claims gigabytes for one
// part is refused with a reason before anything is unpacked (the claim is
// made in both of the zip's headers, each part in turn).
TEST(XlsxValues, APartClaimingMoreThanTheFileHoldsIsRefused) {
    zb::testing::TempFolder dir;
    writeScriptXlsx(dir / "honest.xlsx", R"(<row r="1"><c r="A1"><v>1</v></c></row>)");
    const std::string honest = dir.read("honest.xlsx");
    ASSERT_TRUE(readWorkbookFile(dir / "honest.xlsx").book);
    const auto claim = [](std::string& zip, std::size_t at) {
        constexpr std::uint32_t kClaimed = 0xF0000000u;  // 3.75 GiB
        for (int b = 0; b < 4; ++b)
            zip[at + static_cast<std::size_t>(b)] = static_cast<char>((kClaimed >> (8 * b)) & 0xFF);
    };
    int parts = 0;
    for (const char* name : {"[Content_Types].xml", "xl/workbook.xml", "xl/worksheets/sheet1.xml"}) {
        std::string zip = honest;
        const std::string local = std::string("PK\x03\x04", 4), central = std::string("PK\x01\x02", 4);
        for (std::size_t at = zip.find(local); at != std::string::npos; at = zip.find(local, at + 4))
            if (zip.compare(at + 30, std::strlen(name), name) == 0) claim(zip, at + 22);
        for (std::size_t at = zip.find(central); at != std::string::npos; at = zip.find(central, at + 4))
            if (zip.compare(at + 46, std::strlen(name), name) == 0) claim(zip, at + 24);
        ASSERT_NE(zip, honest) << name;
        dir.write("claims.xlsx", zip);
        const LoadedWorkbook loaded = readWorkbookFile(dir / "claims.xlsx");
        EXPECT_FALSE(loaded.book) << name;
        EXPECT_NE(loaded.error.find(std::string("\"") + name + "\" claims 4026531840 bytes"),
                  std::string::npos)
            << loaded.error;
        ++parts;
    }
    EXPECT_EQ(parts, 3);
}

// Merged blocks come back, follow rows inserted above them, and a block a
// deletion would cut is dropped; the file's own merges are read.
TEST(XlsxValues, MergedCellsComeBackAndFollowMovedCells) {
    zb::testing::TempFolder dir;
    writeScriptXlsx(dir / "script.xlsx", R"(<row r="1"><c r="A1"><v>1</v></c></row>)",
                    R"(<mergeCells count="2"><mergeCell ref="A1:B2"/><mergeCell ref="D5:D9"/></mergeCells>)");
    LoadedWorkbook loaded = readWorkbookFile(dir / "script.xlsx");
    ASSERT_TRUE(loaded.book) << loaded.error;
    EXPECT_EQ(loaded.book->sheet(0).mergedCells, (std::vector<CellRange>{{1, 1, 2, 2}, {5, 4, 9, 4}}));
    EXPECT_TRUE(loaded.book->partsNotWritten.empty());
    Workbook& book = *loaded.book;
    ASSERT_TRUE(book.insertCells(0, CellRange{1, 1, 1, kSheetColumns}, ShiftKind::Rows).ok());
    ASSERT_TRUE(book.deleteCells(0, CellRange{8, 1, 8, kSheetColumns}, ShiftKind::Rows).ok());
    EXPECT_EQ(book.sheet(0).mergedCells, (std::vector<CellRange>{{2, 1, 3, 2}}));
    ASSERT_TRUE(writeWorkbookFile(book, dir / "saved.xlsx").ok());
    const LoadedWorkbook back = readWorkbookFile(dir / "saved.xlsx");
    ASSERT_TRUE(back.book) << back.error;
    EXPECT_EQ(back.book->sheet(0).mergedCells, (std::vector<CellRange>{{2, 1, 3, 2}}));
    EXPECT_EQ(plainText(back.book->sheet(0).value(2, 1)), "1");
}

// Cells' notes and links come back with their cells: a note's text from its
// runs, with its author; a link to an address, with its tip, and one to a
// place in the workbook. They follow rows inserted above them, go with a
// deleted row, are written back, and are no part a save would drop.
TEST(XlsxValues, CommentsAndHyperlinksComeBackWithTheirCells) {
    zb::testing::TempFolder dir;
    const std::string relationships =
        R"(<?xml version="1.0" encoding="UTF-8"?>)"
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/comments" Target="../comments1.xml"/>)"
        R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink" Target="https://example.com/figures?a=1" TargetMode="External"/>)"
        R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink" Target="mailto:desk@example.com" TargetMode="External"/>)"
        R"(</Relationships>)";
    const std::string comments =
        R"(<?xml version="1.0" encoding="UTF-8"?>)"
        R"(<comments xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
        R"(<authors><author>Ann</author><author>Bob</author></authors><commentList>)"
        R"(<comment ref="A1" authorId="1"><text><r><rPr><b/></rPr><t>Bob:</t></r>)"
        R"(<r><t xml:space="preserve"> look &amp; see</t></r></text></comment>)"
        R"(<comment ref="D7" authorId="0"><text><t>gone</t></text></comment>)"
        R"(</commentList></comments>)";
    writeScriptXlsx(dir / "script.xlsx", R"(<row r="1"><c r="A1"><v>1</v></c></row>)",
                    R"(<hyperlinks><hyperlink ref="A1" r:id="rId2" tooltip="Go"/>)"
                    R"(<hyperlink ref="B3" location="'Data'!A1"/><hyperlink ref="C5:C6" r:id="rId3"/>)"
                    R"(</hyperlinks>)",
                    {{"xl/worksheets/_rels/sheet1.xml.rels", relationships}, {"xl/comments1.xml", comments}});
    LoadedWorkbook loaded = readWorkbookFile(dir / "script.xlsx");
    ASSERT_TRUE(loaded.book) << loaded.error;
    EXPECT_EQ(loaded.book->sheet(0).comments,
              (std::vector<CellComment>{{{1, 1}, "Bob: look & see", "Bob"}, {{7, 4}, "gone", "Ann"}}));
    EXPECT_TRUE(loaded.book->partsNotWritten.empty());
    Workbook& book = *loaded.book;
    ASSERT_TRUE(book.insertCells(0, CellRange{1, 1, 1, kSheetColumns}, ShiftKind::Rows).ok());
    ASSERT_TRUE(book.deleteCells(0, CellRange{8, 1, 8, kSheetColumns}, ShiftKind::Rows).ok());
    const std::vector<CellComment> notes{{{2, 1}, "Bob: look & see", "Bob"}};
    const std::vector<CellLink> links{{{2, 1}, "https://example.com/figures?a=1", "Go"},
                                      {{4, 2}, "internal:'Data'!A1", ""},
                                      {{6, 3}, "mailto:desk@example.com", ""}};
    EXPECT_EQ(book.sheet(0).comments, notes);
    EXPECT_EQ(book.sheet(0).hyperlinks, links);
    ASSERT_TRUE(writeWorkbookFile(book, dir / "saved.xlsx").ok());
    const LoadedWorkbook back = readWorkbookFile(dir / "saved.xlsx");
    ASSERT_TRUE(back.book) << back.error;
    EXPECT_EQ(back.book->sheet(0).comments, notes);
    EXPECT_EQ(back.book->sheet(0).hyperlinks, links);
    EXPECT_EQ(plainText(back.book->sheet(0).value(2, 1)), "1");
    EXPECT_EQ(back.book->sheet(0).cellCount(), 1u);
}

// A sheet holds 16,384 rows here: a workbook with a row past them is refused
// whole, in words that name the sheet, never read cut short.
TEST(XlsxValues, RowsPastTheLastAreRefusedNamingTheSheet) {
    struct Case {
        const char* file;
        int lastRow;
        bool read;
    };
    const Case cases[] = {
        {"rows.xlsx", 16384, true}, {"rows.xlsx", 16385, false}, {"rows.xlsx", 1048576, false},
        {"rows.csv", 16384, true},  {"rows.csv", 16385, false},
    };
    zb::testing::TempFolder dir;
    for (const Case& c : cases) {
        const std::string last = std::to_string(c.lastRow);
        if (std::string(c.file).ends_with(".xlsx")) {
            writeScriptXlsx(dir / c.file, R"(<row r="1"><c r="A1"><v>1</v></c></row><row r=")" + last +
                                              R"("><c r="B)" + last + R"("><v>2</v></c></row>)");
        } else {
            std::string lines;
            for (int row = 1; row <= c.lastRow; ++row)
                lines += std::to_string(row) + "\n";
            dir.write(c.file, lines);
        }
        const LoadedWorkbook loaded = readWorkbookFile(dir / c.file);
        EXPECT_EQ(static_cast<bool>(loaded.book), c.read) << c.file << " " << last << ": " << loaded.error;
        if (c.read) continue;
        EXPECT_EQ(loaded.error.rfind(
                      "the workbook has rows past 16,384, the most a worksheet holds here (sheet \"", 0),
                  0u)
            << loaded.error;
        if (std::string(c.file).ends_with(".xlsx")) {
            EXPECT_NE(loaded.error.find("(sheet \"Data\")"), std::string::npos) << loaded.error;
        }
    }
}

// Columns likewise: a cell in column IW or past it (written by a program of
// wider sheets) refuses the workbook, naming the sheet; column IV is read.
TEST(XlsxValues, ColumnsPastTheLastAreRefusedNamingTheSheet) {
    zb::testing::TempFolder dir;
    for (const auto& [address, read] :
         {std::pair{"IV1", true}, std::pair{"IW1", false}, std::pair{"XFD9", false}}) {
        writeScriptXlsx(dir / "wide.xlsx", std::string(R"(<row r="1"><c r="A1"><v>1</v></c><c r=")") +
                                               address + R"("><v>2</v></c></row>)");
        const LoadedWorkbook loaded = readWorkbookFile(dir / "wide.xlsx");
        EXPECT_EQ(static_cast<bool>(loaded.book), read) << address << ": " << loaded.error;
        if (read) {
            EXPECT_EQ(loaded.book->sheet(0).value(1, kSheetColumns), Value::num(2));
            continue;
        }
        EXPECT_EQ(
            loaded.error,
            "the workbook has cells past column IV (256), the most a worksheet holds here (sheet \"Data\")");
    }
}

}  // namespace
}  // namespace xlsx_values_cases
