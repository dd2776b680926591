// Workbooks drawn at random from a seed, each built through the edits a user
// makes (typed entries, formats, sheet names, sizes, merges, notes, links,
// names, panes, print areas), saved as .xlsx, and described beside the file
// (<n>.tsv) for a second reader to compare with what it reads. The draws aim
// at where two things meet: a sheet name that needs quoting in a formula
// that reads it, a text that looks like a number, a formula or the file's
// own escapes, a number at the edge of what a file can hold, a format code
// beside the value it shows, a note or a link with the markup's characters.
//
// Each saved file is then read back here and must describe itself exactly as
// the workbook that was saved; a difference is printed and the status is 1.
//
// Usage: sweep_workbooks <seed> <count> <folder>
//        sweep_workbooks --describe <file> (the description of any file)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/sheet/workbook.h"
#include "common/sheet/workbook_file.h"

namespace {

using namespace zb::sheet;

std::string hex(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out.empty() ? "-" : out;
}

std::string exactNumber(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%a", v);
    return buffer;
}

std::string valueText(const Value& v) {
    switch (v.kind) {
        case Value::Kind::Empty:
            return "0\t-";
        case Value::Kind::Number:
            return "n\t" + exactNumber(v.number);
        case Value::Kind::Text:
            return "s\t" + hex(v.text);
        case Value::Kind::Logical:
            return std::string("b\t") + (v.number != 0 ? "1" : "0");
        case Value::Kind::Error:
            return "e\t" + std::string(errorText(v.error));
    }
    return "?\t-";
}

std::string blockText(const CellRange& r, const char* between = "\t") {
    return std::to_string(r.row1) + between + std::to_string(r.col1) + between + std::to_string(r.row2) +
           between + std::to_string(r.col2);
}

// What the workbook holds that a file keeps, one line a thing, in an order of
// its own (sheets, then cells row by row), so that two descriptions compare
// line by line.
std::string describe(const Workbook& book) {
    std::ostringstream out;
    for (int s = 0; s < book.NumSheets(); ++s) {
        const Sheet& sheet = book.sheet(s);
        const auto& titleRows = sheet.print.titleRows;
        const auto& titleColumns = sheet.print.titleColumns;
        out << "sheet\t" << s << "\t" << hex(sheet.name()) << "\t" << sheet.frozenRows << "\t"
            << sheet.frozenColumns << "\t" << (sheet.print.area ? blockText(*sheet.print.area, ",") : "-")
            << "\t"
            << (titleRows ? std::to_string(titleRows->first) + ":" + std::to_string(titleRows->second) : "-")
            << "\t"
            << (titleColumns ? columnLetters(titleColumns->first) + ":" + columnLetters(titleColumns->second)
                             : "-")
            << "\n";
        sheet.forEachCell([&](int row, int col, const Cell& cell) {
            const CellFormat& f = book.formats().at(cell.format);
            out << "cell\t" << s << "\t" << row << "\t" << col << "\t" << valueText(cell.value) << "\t"
                << (cell.isFormula() ? hex(cell.formula) : "-") << "\t" << hex(f.numberFormat) << "\t"
                << f.bold << f.italic << f.underline << "\t" << static_cast<int>(f.hAlign) << "\t"
                << (f.fill ? std::to_string(*f.fill) : "-") << "\n";
        });
        // Widths as the file keeps them, in whole pixels of a font whose
        // digits are 7 wide, with the margins (under a character, 12 a
        // character).
        for (const auto& [col, width] : sheet.columnWidths())
            out << "width\t" << s << "\t" << col << "\t"
                << (width < 1 ? std::lround(width * 12) : std::lround(width * 7) + 5) << "\n";
        // A row of no height is a hidden one to the file, and one of the
        // sheet's default height has none of its own.
        std::set<int> hiddenRows = sheet.hiddenRows();
        for (const auto& [row, height] : sheet.rowHeights()) {
            if (height == 0) hiddenRows.insert(row);
            if (height != 0 && height != sheet.defaultRowHeight())
                out << "height\t" << s << "\t" << row << "\t" << std::lround(height * 100) << "\n";
        }
        for (int col : sheet.hiddenColumns())
            out << "hiddencol\t" << s << "\t" << col << "\n";
        for (int row : hiddenRows)
            out << "hiddenrow\t" << s << "\t" << row << "\n";
        for (const CellRange& merged : sheet.mergedCells)
            out << "merge\t" << s << "\t" << blockText(merged) << "\n";
        for (const CellComment& note : sheet.comments)
            out << "comment\t" << s << "\t" << note.cell.row << "\t" << note.cell.col << "\t"
                << hex(note.author) << "\t" << hex(note.text) << "\n";
        // A control character in a link's address is written by its code
        // after "%", the same address.
        for (const CellLink& link : sheet.hyperlinks) {
            std::string url;
            for (const char ch : link.url) {
                char code[4];
                std::snprintf(code, sizeof code, "%%%02X", static_cast<unsigned char>(ch));
                url += static_cast<unsigned char>(ch) < 0x20 ? std::string(code) : std::string(1, ch);
            }
            out << "link\t" << s << "\t" << link.cell.row << "\t" << link.cell.col << "\t" << hex(url) << "\t"
                << hex(link.tooltip) << "\n";
        }
    }
    for (const DefinedName& name : book.names())
        out << "name\t" << hex(name.name) << "\t" << hex(name.refersTo) << "\t" << name.sheet << "\n";
    for (const DefinedName& name : book.sheetNames())
        out << "name\t" << hex(name.name) << "\t" << hex(name.refersTo) << "\t" << name.sheet << "\n";
    return out.str();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

class Draw {
public:
    explicit Draw(std::uint64_t seed) : rng_(seed) {}
    int upTo(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    int between(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    template <class T, std::size_t N>
    const T& pick(const T (&pool)[N]) {
        return pool[upTo(static_cast<int>(N))];
    }
    std::mt19937_64& rng() { return rng_; }

private:
    std::mt19937_64 rng_;
};

const char* const kSheetNames[] = {"Data",
                                   "My Sheet",
                                   "It's",
                                   "2024",
                                   "A1",
                                   "R1C1",
                                   "TRUE",
                                   "Caf\xc3\xa9",
                                   "a&b<c>",
                                   "x-y",
                                   "Sheet 1",
                                   "\xe6\x97\xa5\xe6\x9c\xac",
                                   "''quoted''",
                                   "Sum(1)",
                                   "#REF",
                                   "Space end ",
                                   "1,2",
                                   "a.b",
                                   "ThirtyOneCharactersLongNameHere",
                                   "Tab\there"};

// Texts set as they are, without being read as an entry.
const char* const kTexts[] = {"plain",
                              "  spaces either side  ",
                              "a \"quoted\" <text> & more",
                              "line\nnext",
                              "cr\r\nlf",
                              "tab\there",
                              "_x0041_",
                              "_x005F_x0041_",
                              "_X0041_",
                              "ctrl\x01\x02\x1f end",
                              "=SUM(A1:A2)",
                              "'apostrophe",
                              "007",
                              "1e5",
                              "TRUE",
                              "#N/A",
                              "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
                              "e\xcc\x81 combining",
                              "]]>",
                              "&amp;",
                              "</t>",
                              "",
                              " "};

// Entries typed into a cell, read as the cell reads a typing.
const char* const kEntries[] = {"12",
                                "-0",
                                "1e308",
                                "-1.7976931348623157E+308",
                                "4.9E-324",
                                "12%",
                                "-3.5%",
                                "$1,234.50",
                                "(5)",
                                "3/4/2021",
                                "13:45",
                                "1:02:03",
                                "TRUE",
                                "false",
                                "#DIV/0!",
                                "#N/A",
                                "'0012",
                                "1,234",
                                "9007199254740993",
                                "0.1",
                                "1/3",
                                "2 1/2",
                                "1E+5",
                                "-",
                                ".5",
                                "=1/3",
                                "=PI()",
                                "=\"a\"\"b\"",
                                "=\"caf\xc3\xa9\"&\"\xf0\x9f\x98\x80\"",
                                "=1/0",
                                "=NA()",
                                "=TRUE",
                                "=2^1024",
                                "=ROUND(2.5,0)",
                                "=-0"};

const char* const kFormats[] = {"0",
                                "0.00",
                                "#,##0",
                                "#,##0.00",
                                "0%",
                                "0.00%",
                                "0.00E+00",
                                "# ?/?",
                                "m/d/yyyy",
                                "d-mmm-yy",
                                "h:mm AM/PM",
                                "[h]:mm:ss",
                                "@",
                                "\"<\"@\">\"",
                                "0.0\" units\"",
                                "[Red]0.00;[Blue]-0.00;\"zero\"",
                                "[>=1000]#,##0,\"K\";0",
                                "#,##0.00_);(#,##0.00)",
                                "\"&amp;\"0",
                                "[$-409]mmmm d, yyyy",
                                "0.000\\ \\x",
                                "yyyy-mm-dd hh:mm:ss.000",
                                "\"caf\xc3\xa9 \xe2\x82\xac\"#,##0"};

const char* const kAuthors[] = {"", "Ann", "O'Brien & <Co>", "caf\xc3\xa9", "ctrl\x01"};
const char* const kUrls[] = {"https://example.com/a?b=1&c=2", "mailto:someone@example.com",
                             "https://example.com/caf%C3%A9#part", "https://example.com/a%20b",
                             "https://example.com/a\x01z"};

double drawnNumber(Draw& d) {
    switch (d.upTo(8)) {
        case 0:
            return d.between(-1000000, 1000000);
        case 1:
            return std::uniform_real_distribution<double>(-1e6, 1e6)(d.rng());
        case 2:
            return std::ldexp(std::uniform_real_distribution<double>(0.5, 1)(d.rng()),
                              d.between(-1074, 1023));
        case 3: {
            const double edges[] = {0.0,
                                    -0.0,
                                    std::numeric_limits<double>::max(),
                                    -std::numeric_limits<double>::max(),
                                    std::numeric_limits<double>::min(),
                                    std::numeric_limits<double>::denorm_min(),
                                    9007199254740993.0,
                                    0.1,
                                    1.0 / 3,
                                    2958465.99999999,
                                    1e15 + 0.3,
                                    123456789012345678.0};
            return d.pick(edges);
        }
        default:
            return std::round(std::uniform_real_distribution<double>(-1e4, 1e4)(d.rng()) * 1000) / 1000;
    }
}

std::string address(int row, int col) {
    std::string letters;
    for (int c = col; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters + std::to_string(row);
}

// A sheet's name as a formula writes it: quoted, its apostrophes doubled.
std::string quotedSheet(const std::string& name) {
    std::string out = "'";
    for (char c : name) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

std::string drawnFormula(Draw& d, const Workbook& book) {
    const int other = d.upTo(book.NumSheets());
    const std::string sheet = quotedSheet(book.sheet(other).name()) + "!";
    const std::string a = address(d.between(1, 12), d.between(1, 6));
    const std::string b = address(d.between(1, 12), d.between(1, 6));
    switch (d.upTo(8)) {
        case 0:
            return "=" + sheet + a;
        case 1:
            return "=SUM(" + sheet + "A1:F12)";
        case 2:
            return "=" + sheet + a + "&\" \"\"x\"\" \"&" + b;
        case 3:
            return "=IF(ISNUMBER(" + a + ")," + a + "*2,\"<none>\")";
        case 4:
            return "=COUNTIF(" + sheet + "A1:F12,\">0\")";
        case 5:
            return "=Total*2";
        case 6:
            return "=IFERROR(1/" + sheet + a + ",\"caf\xc3\xa9\")";
        default:
            return "=ROUND(" + a + "," + std::to_string(d.between(-2, 4)) + ")";
    }
}

// Edits the draws make that the workbook refuses (a sheet's name already
// taken) are part of the draw: the workbook stays as it was.
void attempt(const Status&) {}

Workbook drawnWorkbook(Draw& d) {
    Workbook book;
    const int sheets = d.between(1, 4);
    if (sheets > 1) attempt(book.insertSheets(1, sheets - 1));
    for (int s = 0; s < sheets; ++s)
        if (d.chance(0.8))
            attempt(book.renameSheet(s, d.pick(kSheetNames)));  // a name already taken is refused
    attempt(book.defineName("Total", quotedSheet(book.sheet(0).name()) + "!$A$1"));
    for (int s = 0; s < sheets; ++s) {
        Sheet& sheet = book.sheet(s);
        const int cells = d.between(5, 40);
        for (int k = 0; k < cells; ++k) {
            const int row = d.between(1, 12), col = d.between(1, 6);
            switch (d.upTo(5)) {
                case 0:
                    attempt(book.setText(s, row, col, d.pick(kTexts)));
                    break;
                case 1:
                    attempt(book.enterText(s, row, col, d.pick(kEntries)));
                    break;
                case 2:
                    attempt(book.setNumber(s, row, col, drawnNumber(d)));
                    break;
                case 3:
                    attempt(book.enterText(s, row, col, drawnFormula(d, book)));
                    break;
                default: {
                    const std::string code = d.pick(kFormats);
                    const bool bold = d.chance(0.3), italic = d.chance(0.2), underline = d.chance(0.1);
                    const bool fill = d.chance(0.2);
                    const auto colour = static_cast<std::uint32_t>(d.upTo(0x1000000));
                    const int r2 = std::min(12, row + d.upTo(3)), c2 = std::min(6, col + d.upTo(2));
                    attempt(book.applyFormat(s, CellRange{row, col, r2, c2}, [&](CellFormat& f) {
                        f.numberFormat = code;
                        f.bold = bold;
                        f.italic = italic;
                        f.underline = underline;
                        if (fill) f.fill = colour;
                    }));
                    attempt(book.setNumber(s, row, col, drawnNumber(d)));
                }
            }
        }
        if (d.chance(0.5)) sheet.setColumnWidth(d.between(1, 6), d.between(0, 2000) / 20.0);
        if (d.chance(0.5)) sheet.setRowHeight(d.between(1, 12), d.between(0, 409 * 4) / 4.0);
        if (d.chance(0.3)) sheet.setColumnHidden(d.between(1, 6), true);
        if (d.chance(0.3)) sheet.setRowHidden(d.between(1, 12), true);
        if (d.chance(0.4)) {
            const int row = d.between(13, 20), col = d.between(1, 5);
            sheet.mergedCells.push_back(CellRange{row, col, row + d.upTo(2), col + 1});
        }
        if (d.chance(0.4))
            sheet.comments.push_back(
                {CellPos{d.between(1, 12), d.between(1, 6)}, d.pick(kTexts), d.pick(kAuthors)});
        if (d.chance(0.4))
            sheet.hyperlinks.push_back(
                {CellPos{d.between(22, 25), d.between(1, 6)}, d.pick(kUrls), d.pick(kTexts)});
        if (d.chance(0.3)) {
            sheet.frozenRows = d.upTo(3);
            sheet.frozenColumns = d.upTo(3);
        }
        if (d.chance(0.3)) sheet.print.area = CellRange{1, 1, d.between(1, 12), d.between(1, 6)};
        if (d.chance(0.2)) sheet.print.titleRows = std::pair{1, d.between(1, 3)};
        if (d.chance(0.2)) sheet.print.titleColumns = std::pair{1, d.between(1, 2)};
        if (d.chance(0.3)) attempt(book.defineName("Local", quotedSheet(sheet.name()) + "!$B$2:$C$3", s));
    }
    book.recalc();
    return book;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--describe") {
        // The description of a file another program saved, read here.
        const LoadedWorkbook loaded = readWorkbookFile(argv[2]);
        if (!loaded.book) {
            std::cerr << loaded.error << "\n";
            return 1;
        }
        std::cout << describe(*loaded.book);
        return 0;
    }
    if (argc != 4) {
        std::cerr << "usage: sweep_workbooks <seed> <count> <folder> | --describe <file>\n";
        return 2;
    }
    const std::uint64_t seed = std::stoull(argv[1]);
    const int count = std::stoi(argv[2]);
    const std::filesystem::path folder = argv[3];
    int failures = 0;
    for (int n = 0; n < count; ++n) {
        Draw d(seed * 1000003 + static_cast<std::uint64_t>(n));
        const Workbook book = drawnWorkbook(d);
        const std::filesystem::path file = folder / (std::to_string(n) + ".xlsx");
        const std::string described = describe(book);
        std::ofstream(folder / (std::to_string(n) + ".tsv"), std::ios::binary) << described;
        const Status saved = writeWorkbookFile(book, file);
        if (!saved.ok()) {
            std::cout << "workbook " << n << ": not saved: " << saved.message() << "\n";
            ++failures;
            continue;
        }
        const LoadedWorkbook loaded = readWorkbookFile(file);
        if (!loaded.book) {
            std::cout << "workbook " << n << ": not read back: " << loaded.error << "\n";
            ++failures;
            continue;
        }
        const std::string again = describe(*loaded.book);
        if (again != described) {
            ++failures;
            const std::vector<std::string> a = lines(described), b = lines(again);
            int shown = 0;
            for (const std::string& line : a)
                if (std::find(b.begin(), b.end(), line) == b.end() && shown++ < 8)
                    std::cout << "workbook " << n << ": saved but not read: " << line << "\n";
            for (const std::string& line : b)
                if (std::find(a.begin(), a.end(), line) == a.end() && shown++ < 16)
                    std::cout << "workbook " << n << ": read but not saved: " << line << "\n";
        }
    }
    std::cout << count << " workbooks, " << failures << " not read back as saved\n";
    return failures == 0 ? 0 : 1;
}
