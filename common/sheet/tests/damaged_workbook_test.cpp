// Damaged workbooks from other writers: each is refused with a reason (or
// read as far as it reads), never a crash, a freed block freed twice or a
// copy left behind (the sanitizer build checks both), nor gigabytes taken
// for a part whose size the file's directory misstates.
#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/sheet/workbook_file.h"
#include "common/sheet/xlsx_extras.h"
#include "common/testing/temp_folder.h"

namespace damaged_workbook_cases {
namespace {

using namespace zb::sheet;
namespace fs = std::filesystem;

fs::path damaged(const std::string& name) {
    return fs::path(ZB_TOOLS_FIXTURES) / "damaged" / name;
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A workbook whose zip libzip can open but not copy (one byte of a part's
// name damaged in the directory) and one whose directory libzip refuses
// (its count of parts is wrong): the rewrite of their relationships gives
// the file back unchanged, and the reader says why it refuses them.
TEST(DamagedWorkbook, AZipLibzipCannotRewriteIsGivenBackUnchanged) {
    for (const char* name : {"one-byte-damaged.xlsx", "zip-libzip-refuses.xlsx"}) {
        const std::string file = bytesOf(damaged(name));
        ASSERT_FALSE(file.empty()) << name;
        EXPECT_EQ(withRelativeTargets(file), file) << name;
        const LoadedWorkbook loaded = readWorkbookFile(damaged(name));
        EXPECT_FALSE(loaded.book) << name;
        EXPECT_NE(loaded.error.find("damaged"), std::string::npos) << name << ": " << loaded.error;
    }
}

// A 1 KB file whose directory claims a part of 4 GB is refused by that
// claim before any part is unpacked, whatever its name says it is.
TEST(DamagedWorkbook, AnImpossiblePartSizeIsRefusedUnderEitherName) {
    zb::testing::TempFolder dir;
    const std::string file = bytesOf(damaged("declares-4GB.ods"));
    ASSERT_EQ(file.size(), 1031u);
    for (const char* name : {"declares-4GB.ods", "declares-4GB.xlsx"}) {
        dir.write(name, file);
        const LoadedWorkbook loaded = readWorkbookFile(dir / name);
        EXPECT_FALSE(loaded.book) << name;
        EXPECT_NE(loaded.error.find("its part \"mimetype\" claims 4294967040 bytes"), std::string::npos)
            << name << ": " << loaded.error;
    }
}

// openpyxl's workbook of two sheets S1 and S2 (fixtures/saved_elsewhere)
// copied to `to` with one part replaced by `text`, or left out without one.
void withPart(const fs::path& to, const char* part, const std::optional<std::string>& text) {
    fs::copy_file(fs::path(ZB_TOOLS_FIXTURES) / "saved_elsewhere" / "sheet_names.xlsx", to,
                  fs::copy_options::overwrite_existing);
    int error = 0;
    zip_t* archive = zip_open(to.c_str(), 0, &error);
    ASSERT_TRUE(archive);
    const zip_int64_t index = zip_name_locate(archive, part, 0);
    ASSERT_GE(index, 0) << part;
    if (text) {
        zip_source_t* source = zip_source_buffer(archive, text->data(), text->size(), 0);
        ASSERT_GE(zip_file_replace(archive, static_cast<zip_uint64_t>(index), source, 0), 0);
    } else {
        ASSERT_EQ(zip_delete(archive, static_cast<zip_uint64_t>(index)), 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

std::string sheetPart(const std::string& data) {
    return R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" +
           data + "</sheetData></worksheet>";
}

// What another program may write that a sheet cannot hold or the file does
// not say whole: numbers past the largest a number holds, cells of a shared
// formula without the cell that writes it, a block past the sheet, a sheet
// without its part, a cell's address that names no cell, XML that is not
// well-formed, declares entities or is not laid out as the format lays it
// out. Each is read as the file holds it, or refused in
// words naming what is wrong.
TEST(DamagedWorkbook, WhatASheetCannotHoldIsReadAsTheFileHoldsItOrNamed) {
    zb::testing::TempFolder dir;
    const struct {
        const char* part;
        std::optional<std::string> text;
        std::string refusal;                                     // empty: read
        std::vector<std::pair<CellPos, std::string>> cellsOfS1;  // the text each shows
        std::string notice;
    } cases[] = {
        // Numbers: past the largest #NUM!, nearer 0 than the smallest 0.
        {"xl/worksheets/sheet1.xml",
         sheetPart(R"(<row r="1"><c r="A1"><v>1e999</v></c><c r="B1"><v>1.5e400</v></c>)"
                   R"(<c r="C1"><v>-1e999</v></c><c r="D1"><v>1e-999</v></c><c r="E1"><v>2.5</v></c></row>)"),
         "",
         {{{1, 1}, "#NUM!"}, {{1, 2}, "#NUM!"}, {{1, 3}, "#NUM!"}, {{1, 4}, "0"}, {{1, 5}, "2.5"}},
         ""},
        // A shared formula whose first cell is missing: its cells keep their values.
        {"xl/worksheets/sheet1.xml",
         sheetPart(R"(<row r="1"><c r="A1"><v>1</v></c></row>)"
                   R"(<row r="2"><c r="A2"><v>2</v></c><c r="B2"><f t="shared" si="0"/><v>4</v></c></row>)"
                   R"(<row r="3"><c r="A3"><v>3</v></c><c r="B3"><f t="shared" si="0"/><v>6</v></c></row>)"),
         "",
         {{{2, 2}, "4"}, {{3, 2}, "6"}},
         "The file holds cells of a shared formula without the cell that writes the formula ('S1'!B2 and "
         "others like it): they are read as the values stored with them."},
        // A merged block over the whole of a larger sheet ends at this one's edge.
        {"xl/worksheets/sheet1.xml",
         R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
         R"(<row r="1"><c r="A1"><v>7</v></c></row></sheetData>)"
         R"(<mergeCells count="1"><mergeCell ref="A1:XFD1048576"/></mergeCells></worksheet>)",
         "",
         {{{1, 1}, "7"}},
         ""},
        {"xl/worksheets/sheet2.xml",
         std::nullopt,
         "the file is damaged: it holds no part \"xl/worksheets/sheet2.xml\" for its sheet \"S2\"",
         {},
         ""},
        {"xl/worksheets/sheet1.xml",
         sheetPart(R"(<row r="1"><c r="A1"><v>1</c></row>)"),
         "the file is damaged: its part \"xl/worksheets/sheet1.xml\" is not well-formed XML",
         {},
         ""},
        {"xl/styles.xml",
         "<styleSheet><fonts></styleSheet>",
         "the file is damaged: its part \"xl/styles.xml\" is not well-formed XML",
         {},
         ""},
        // A cell's address in row 0, or no address at all.
        {"xl/worksheets/sheet1.xml",
         sheetPart(R"(<row r="1"><c r="B0"><v>1</v></c></row>)"),
         "the file is damaged: the cell address \"B0\" names row 0, and rows are numbered from 1",
         {},
         ""},
        {"xl/worksheets/sheet1.xml",
         sheetPart(R"(<row r="1"><c r="1B"><v>1</v></c></row>)"),
         "the file is damaged: \"1B\" is no cell address (a column's letters and a row's number, as \"B2\")",
         {},
         ""},
        // Well-formed XML that declares an entity, which the parser does not read.
        {"xl/worksheets/sheet1.xml",
         R"(<?xml version="1.0"?><!DOCTYPE worksheet [<!ENTITY n "5">]>)" +
             sheetPart(R"(<row r="1"><c r="A1"><v>&n;</v></c></row>)"),
         "the file declares XML entities (<!ENTITY>) in its part \"xl/worksheets/sheet1.xml\", which this "
         "program does not read: a declared entity can stand for text of any length, and spreadsheet "
         "programs write none",
         {},
         ""},
        {"xl/worksheets/sheet1.xml",
         sheetPart(R"(<row r="1"><row r="2"/></row>)"),
         "the file is damaged: the part of its sheet \"S1\" is not laid out as the format lays it out (an "
         "element inside a <row> that belongs inside a <sheetData>)",
         {},
         ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        const fs::path file = dir / ("case" + std::to_string(++n) + ".xlsx");
        withPart(file, c.part, c.text);
        const LoadedWorkbook loaded = readWorkbookFile(file);
        EXPECT_EQ(loaded.error, c.refusal) << n;
        EXPECT_EQ(loaded.notice, c.notice) << n;
        if (!loaded.book) continue;
        for (const auto& [cell, text] : c.cellsOfS1)
            EXPECT_EQ(loaded.book->cellText(0, cell.row, cell.col), text)
                << n << " R" << cell.row << "C" << cell.col;
        if (n == 3) {
            EXPECT_EQ(loaded.book->sheet(0).mergedCells, (std::vector<CellRange>{{1, 1, 16384, 256}}));
        }
        // What was read is saved and read back the same.
        ASSERT_TRUE(writeWorkbookFile(*loaded.book, dir / "saved.xlsx").ok()) << n;
        const LoadedWorkbook back = readWorkbookFile(dir / "saved.xlsx");
        ASSERT_TRUE(back.book) << n << ": " << back.error;
        for (const auto& [cell, text] : c.cellsOfS1)
            EXPECT_EQ(back.book->cellText(0, cell.row, cell.col), text) << n << " saved";
    }
}

// A zip written part by part, each deflated as it is made (a part of a
// gigabyte takes a few megabytes and no gigabyte of memory): (name, the
// part's text in pieces, handed one by one to `piece` until it says none
// is left).
void writeDeflatedZip(const fs::path& file,
                      const std::vector<std::pair<std::string, std::function<bool(std::string&)>>>& parts) {
    std::ofstream out(file, std::ios::binary);
    const auto put = [&](std::uint64_t value, int bytes) {
        for (int b = 0; b < bytes; ++b)
            out.put(static_cast<char>((value >> (8 * b)) & 0xFF));
    };
    struct Entry {
        std::string name;
        std::uint32_t crc = 0;
        std::uint64_t packed = 0, size = 0, offset = 0;
    };
    std::vector<Entry> entries;
    for (const auto& [name, piece] : parts) {
        Entry e{name, 0, 0, 0, static_cast<std::uint64_t>(out.tellp())};
        const auto header = [&](std::uint32_t signature) {
            put(signature, 4);
            put(20, 2);  // version needed
            put(0, 2);   // flags
            put(Z_DEFLATED, 2);
            put(0, 4);  // time and date
            put(e.crc, 4);
            put(e.packed, 4);
            put(e.size, 4);
            put(e.name.size(), 2);
            put(0, 2);  // extra field
        };
        header(0x04034b50);
        out << name;
        z_stream z{};
        ASSERT_EQ(deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
        std::string text, packed(1 << 20, '\0');
        bool more = true;
        while (more) {
            text.clear();
            more = piece(text);
            e.crc = static_cast<std::uint32_t>(
                crc32(e.crc, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
            e.size += text.size();
            z.next_in = reinterpret_cast<Bytef*>(text.data());
            z.avail_in = static_cast<uInt>(text.size());
            do {
                z.next_out = reinterpret_cast<Bytef*>(packed.data());
                z.avail_out = static_cast<uInt>(packed.size());
                deflate(&z, more ? Z_NO_FLUSH : Z_FINISH);
                const std::size_t made = packed.size() - z.avail_out;
                out.write(packed.data(), static_cast<std::streamsize>(made));
                e.packed += made;
            } while (z.avail_out == 0);
        }
        deflateEnd(&z);
        // The sizes and check sum, now known, written into the part's header.
        const auto end = out.tellp();
        out.seekp(static_cast<std::streamoff>(e.offset + 14));
        put(e.crc, 4);
        put(e.packed, 4);
        put(e.size, 4);
        out.seekp(end);
        entries.push_back(e);
    }
    const std::uint64_t directory = static_cast<std::uint64_t>(out.tellp());
    for (const Entry& e : entries) {
        put(0x02014b50, 4);
        put(20, 2);
        put(20, 2);
        put(0, 2);
        put(Z_DEFLATED, 2);
        put(0, 4);
        put(e.crc, 4);
        put(e.packed, 4);
        put(e.size, 4);
        put(e.name.size(), 2);
        put(0, 2);  // extra field
        put(0, 2);  // comment
        put(0, 2);  // disk
        put(0, 2);  // internal attributes
        put(0, 4);  // external attributes
        put(e.offset, 4);
        out << e.name;
    }
    const std::uint64_t directoryEnd = static_cast<std::uint64_t>(out.tellp());
    put(0x06054b50, 4);
    put(0, 4);  // disks
    put(entries.size(), 2);
    put(entries.size(), 2);
    put(directoryEnd - directory, 4);
    put(directory, 4);
    put(0, 2);  // comment
}

// A whole workbook whose sheet part unpacks to more than a gigabyte (the
// cells padded with blanks; a few megabytes packed) is refused as too
// large, not taken for a damaged file.
TEST(DamagedWorkbook, AValidPartPastTheLargestIsRefusedAsTooLarge) {
    zb::testing::TempFolder dir;
    const auto whole = [](std::string text) {
        return [text](std::string& piece) {
            piece = text;
            return false;
        };
    };
    constexpr std::uint64_t kBlanks = (std::uint64_t{1} << 30) + 1;
    const std::string cells =
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
        R"(<row r="1"><c r="A1"><v>1</v></c></row></sheetData>)";
    const std::string end = "</worksheet>";
    std::uint64_t blanks = 0;
    bool started = false;
    const auto sheet = [&](std::string& piece) {
        if (!started) {
            piece = cells;
            started = true;
            return true;
        }
        if (blanks < kBlanks) {
            const std::uint64_t now = std::min<std::uint64_t>(kBlanks - blanks, 1 << 20);
            piece.assign(static_cast<std::size_t>(now), ' ');
            blanks += now;
            return true;
        }
        piece = end;
        return false;
    };
    writeDeflatedZip(
        dir / "large.xlsx",
        {{"[Content_Types].xml",
          whole(
              R"(<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
              R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
              R"(<Default Extension="xml" ContentType="application/xml"/>)"
              R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
              R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
              R"(</Types>)")},
         {"_rels/.rels",
          whole(
              R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
              R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
              R"(</Relationships>)")},
         {"xl/workbook.xml",
          whole(
              R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
              R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
              R"(<sheets><sheet name="Data" sheetId="1" r:id="rId1"/></sheets></workbook>)")},
         {"xl/_rels/workbook.xml.rels",
          whole(
              R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
              R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
              R"(</Relationships>)")},
         {"xl/worksheets/sheet1.xml", sheet}});
    ASSERT_LT(fs::file_size(dir / "large.xlsx"), 20u << 20);
    const LoadedWorkbook loaded = readWorkbookFile(dir / "large.xlsx");
    EXPECT_FALSE(loaded.book);
    EXPECT_EQ(loaded.error, "the file is too large: its part \"xl/worksheets/sheet1.xml\" unpacks to " +
                                std::to_string(cells.size() + kBlanks + end.size()) +
                                " bytes, more than the 1 GiB (1073741824 bytes) a part may have here");
}

// An .ods file of a few hundred bytes whose number style asks for more
// digits than any number shows (which would have the style's code written
// out digit by digit, gigabytes of it) is refused at once in words naming
// the style; a style of an ordinary count of digits is read.
TEST(DamagedWorkbook, ANumberStyleOfBillionsOfDigitsIsRefused) {
    zb::testing::TempFolder dir;
    const auto whole = [](std::string text) {
        return [text](std::string& piece) {
            piece = text;
            return false;
        };
    };
    const auto ods = [&](const fs::path& file, const std::string& number) {
        const std::string content =
            R"(<?xml version="1.0" encoding="UTF-8"?><office:document-content )"
            R"(xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
            R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" )"
            R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" )"
            R"(xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" )"
            R"(xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0" office:version="1.2">)"
            R"(<office:automatic-styles><number:number-style style:name="N1">)" +
            number +
            R"(</number:number-style><style:style style:name="ce1" style:family="table-cell" )"
            R"(style:data-style-name="N1"/></office:automatic-styles><office:body><office:spreadsheet>)"
            R"(<table:table table:name="S"><table:table-row><table:table-cell table:style-name="ce1" )"
            R"(office:value-type="float" office:value="1.5"><text:p>1.5</text:p></table:table-cell>)"
            R"(</table:table-row></table:table></office:spreadsheet></office:body></office:document-content>)";
        writeDeflatedZip(file, {{"mimetype", whole("application/vnd.oasis.opendocument.spreadsheet")},
                                {"content.xml", whole(content)}});
    };
    const struct {
        const char* number;
        std::string refusal;  // empty: read
    } cases[] = {
        {R"(<number:number number:decimal-places="2000000000" number:min-integer-digits="1"/>)",
         "the file is damaged: its number style \"N1\" asks for 2000000000 digits (number:decimal-places), "
         "more than the 1000 a style may show here"},
        {R"(<number:number number:decimal-places="2" number:min-integer-digits="1000000000"/>)",
         "the file is damaged: its number style \"N1\" asks for 1000000000 digits "
         "(number:min-integer-digits), "
         "more than the 1000 a style may show here"},
        {R"(<number:scientific-number number:decimal-places="2" number:min-exponent-digits="99999999999999999999"/>)",
         "the file is damaged: its number style \"N1\" asks for 99999999999999999999 digits "
         "(number:min-exponent-digits), more than the 1000 a style may show here"},
        {R"(<number:number number:decimal-places="3" number:min-integer-digits="1"/>)", ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        const fs::path file = dir / ("style" + std::to_string(++n) + ".ods");
        ods(file, c.number);
        ASSERT_LT(fs::file_size(file), 2000u);
        const LoadedWorkbook loaded = readWorkbookFile(file);
        EXPECT_EQ(loaded.error, c.refusal) << n;
        if (c.refusal.empty()) {
            ASSERT_TRUE(loaded.book) << n;
            EXPECT_EQ(loaded.book->cellText(0, 1, 1), "1.500") << n;
        }
    }
}

}  // namespace
}  // namespace damaged_workbook_cases
