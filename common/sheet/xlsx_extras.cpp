// The parts of an .xlsx file that liborcus does not pass on; see xlsx_extras.h.
#include "common/sheet/xlsx_extras.h"

#include <zip.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <orcus/measurement.hpp>
#include <orcus/sax_ns_parser.hpp>
#include <orcus/sax_parser.hpp>
#include <orcus/xml_namespace.hpp>
#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>
#include <string>
#include <system_error>
#include <unordered_map>

#include "common/sheet/cell_address.h"
#include "common/sheet/ods_number_styles.h"
#include "common/sheet/xlsx_text.h"

namespace zb::sheet {
namespace {

// Calls `onElement` with each element's name and attributes (without their
// namespaces), and `onEnd` with each closing element's name.
class ElementHandler : public orcus::sax_handler {
public:
    // An element's attributes, a few, looked through in turn (a name met
    // again takes the later value); their storage serves element after
    // element, so that reading a sheet's cells allocates nothing for them.
    class Attributes {
    public:
        void set(std::string_view name, std::string_view value) {
            for (std::size_t i = 0; i < count_; ++i)
                if (entries_[i].first == name) {
                    entries_[i].second.assign(value);
                    return;
                }
            if (count_ == entries_.size()) entries_.emplace_back();
            entries_[count_].first.assign(name);
            entries_[count_].second.assign(value);
            ++count_;
        }
        void clear() { count_ = 0; }
        // The value of the attribute of that name; null when there is none.
        const std::string* find(std::string_view name) const {
            for (std::size_t i = 0; i < count_; ++i)
                if (entries_[i].first == name) return &entries_[i].second;
            return nullptr;
        }

    private:
        std::vector<std::pair<std::string, std::string>> entries_;
        std::size_t count_ = 0;
    };
    ElementHandler(std::function<void(std::string_view, const Attributes&)> onElement,
                   std::function<void(std::string_view)> onEnd,
                   std::function<void(std::string_view)> onText = nullptr)
        : onElement_(std::move(onElement)), onEnd_(std::move(onEnd)), onText_(std::move(onText)) {}

    void attribute(const orcus::sax::parser_attribute& attr) { attributes_.set(attr.name, attr.value); }
    void start_element(const orcus::sax::parser_element& elem) {
        onElement_(elem.name, attributes_);
        attributes_.clear();
    }
    void end_element(const orcus::sax::parser_element& elem) {
        attributes_.clear();
        onEnd_(elem.name);
    }
    void characters(std::string_view text, bool) {
        if (onText_) onText_(text);
    }

private:
    std::function<void(std::string_view, const Attributes&)> onElement_;
    std::function<void(std::string_view)> onEnd_;
    std::function<void(std::string_view)> onText_;
    Attributes attributes_;
};

// Parses a text whose terminating zero the parser may look at: it looks at
// the character after an element cut short at the end of the text
// ("<font/", "<a b='1'"), and a string holds one past its text.
void parseXmlText(
    const std::string& text,
    std::function<void(std::string_view, const ElementHandler::Attributes&)> onElement,
    std::function<void(std::string_view)> onEnd = [](std::string_view) {},
    std::function<void(std::string_view)> onText = nullptr) {
    ElementHandler handler(std::move(onElement), std::move(onEnd), std::move(onText));
    orcus::sax_parser<ElementHandler> parser(text.c_str(), text.size(), handler);
    parser.parse();
}

// Parses a text held elsewhere, in a string of its own.
void parseXml(
    std::string_view xml, std::function<void(std::string_view, const ElementHandler::Attributes&)> onElement,
    std::function<void(std::string_view)> onEnd = [](std::string_view) {},
    std::function<void(std::string_view)> onText = nullptr) {
    parseXmlText(std::string(xml), std::move(onElement), std::move(onEnd), std::move(onText));
}

// A part of a zipped file held in memory, unpacked into a string of its
// own (so that a sheet's part is held once while it is parsed); nothing
// when the file holds no such part (`exists` false then) or it cannot be
// unpacked.
std::optional<std::string> unpackedPart(std::string_view file, const std::string& name, bool& exists) {
    exists = true;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(file.data(), file.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive) {
        if (source) zip_source_free(source);
        return std::nullopt;
    }
    std::optional<std::string> text;
    zip_stat_t stat;
    zip_stat_init(&stat);
    exists = zip_stat(archive, name.c_str(), 0, &stat) == 0;
    if (exists && (stat.valid & ZIP_STAT_SIZE)) {
        if (zip_file_t* part = zip_fopen(archive, name.c_str(), 0)) {
            std::string read(static_cast<std::size_t>(stat.size), '\0');
            if (zip_fread(part, read.data(), stat.size) == static_cast<zip_int64_t>(stat.size))
                text = std::move(read);
            zip_fclose(part);
        }
    }
    zip_close(archive);  // read only: closing writes nothing
    return text;
}

std::string attribute(const ElementHandler::Attributes& attributes, std::string_view name) {
    const std::string* found = attributes.find(name);
    return found ? *found : std::string();
}

bool isTrue(const std::string& value) {
    return value == "1" || value == "true";
}

int number(const std::string& text) {
    int value = -1;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A row number past the last row a sheet holds here.
bool pastLastRow(const std::string& digits) {
    long long row = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), row);
    return error == std::errc::result_out_of_range || (error == std::errc() && row > kSheetRows);
}

// Column letters past the last column a sheet holds here ("IW").
bool pastLastColumn(std::string_view letters) {
    if (letters.empty() || letters.size() > 3) return false;
    int col = 0;
    for (char c : letters) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
        col = col * 26 + (std::toupper(static_cast<unsigned char>(c)) - 'A' + 1);
    }
    return col > kSheetColumns;
}

// A decimal number written with a point, correctly rounded (the nearest
// double, down to the smallest subnormal); nothing when the text is not
// one or lies beyond the largest finite number.
std::optional<double> decimal(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A cell's number as decimal() reads it, and one past what a number holds
// as the file means it: nearer 0 than the smallest number is 0 (with its
// sign), beyond the largest an infinity (1e999, -1.5e400).
std::optional<double> cellNumber(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || end != text.data() + text.size()) return std::nullopt;
    if (error == std::errc()) return value;
    if (error != std::errc::result_out_of_range) return std::nullopt;
    const bool negative = text.front() == '-';
    const std::size_t exponent = text.find_first_of("eE");
    const bool tiny =
        exponent != std::string_view::npos && exponent + 1 < text.size() && text[exponent + 1] == '-';
    if (tiny) return negative ? -0.0 : 0.0;
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::string_view textOf(const std::vector<unsigned char>& xml) {
    return {reinterpret_cast<const char*>(xml.data()), xml.size()};
}

void readStyles(const orcus::zip_archive& zip, XlsxExtras& extras) {
    std::vector<unsigned char> xml;
    if (!zip.read_file_entry("xl/styles.xml", xml)) return;
    readXlsxStyles(textOf(xml), extras);
}

// The sheets' names and parts in the workbook's order, through the
// workbook's relationships.
std::vector<std::pair<std::string, std::string>> sheetParts(const orcus::zip_archive& zip,
                                                            std::set<std::string>* hiddenSheets = nullptr) {
    std::vector<unsigned char> xml;
    std::vector<std::pair<std::string, std::string>> ids;  // name, relationship
    if (!zip.read_file_entry("xl/workbook.xml", xml)) return {};
    parseXml(textOf(xml), [&](std::string_view name, const ElementHandler::Attributes& a) {
        if (name != "sheet") return;
        ids.emplace_back(attribute(a, "name"), attribute(a, "id"));
        const std::string state = attribute(a, "state");
        if (hiddenSheets && (state == "hidden" || state == "veryHidden"))
            hiddenSheets->insert(ids.back().first);
    });
    std::map<std::string, std::string> targets;
    if (!zip.read_file_entry("xl/_rels/workbook.xml.rels", xml)) return {};
    parseXml(textOf(xml), [&](std::string_view name, const ElementHandler::Attributes& a) {
        if (name == "Relationship") targets[attribute(a, "Id")] = attribute(a, "Target");
    });
    std::vector<std::pair<std::string, std::string>> parts;
    for (const auto& [sheetName, id] : ids) {
        std::string target = targets[id];
        if (!target.empty() && target.front() == '/')
            target.erase(target.begin());
        else
            target = "xl/" + target;
        parts.emplace_back(sheetName, target);
    }
    return parts;
}

// A sheet's part without its cells: what we look for lies before the
// <sheetData> element (the views) or after it (protection, page breaks), so
// the cells, nearly all of the part, are not parsed a second time.
std::string withoutCells(const std::string& xml) {
    const std::string_view text(xml);
    std::size_t start = std::string_view::npos;
    for (std::size_t at = text.find("sheetData"); at != std::string_view::npos;
         at = text.find("sheetData", at + 1)) {
        // The element's opening, with or without a namespace prefix.
        std::size_t open = at;
        while (open > 0 && text[open - 1] != '<' && text[open - 1] != '/' && text[open - 1] != ' ' &&
               text[open - 1] != '>')
            --open;
        if (open > 0 && text[open - 1] == '<') {
            start = open - 1;
            break;
        }
    }
    if (start == std::string_view::npos) return xml;
    const std::size_t selfClosed = text.find('>', start);
    if (selfClosed == std::string_view::npos) return xml;
    std::size_t end = std::string_view::npos;
    if (text[selfClosed - 1] == '/') {
        end = selfClosed + 1;
    } else {
        const std::string closing =
            "</" + std::string(text.substr(start + 1, text.find_first_of(" >", start) - start - 1)) + ">";
        const std::size_t close = text.find(closing, selfClosed);
        if (close == std::string_view::npos) return xml;
        end = close + closing.size();
    }
    std::string out(xml, 0, start);
    out.append(xml, end);
    return out;
}

// Whether the cell import reads a constant's text as `value` itself, so
// that the cell needs no correction: the import converts the text as
// orcus::to_double does (a sheet of numbers of every digit has most of them
// so, whose corrections need not be held while the sheet is read). A
// formula's result, and a number the import cannot hold (an infinity), are
// always corrected.
bool readRightByImport(std::string_view text, double value, bool formula) {
    return !formula && std::isfinite(value) &&
           std::bit_cast<std::uint64_t>(orcus::to_double(text)) == std::bit_cast<std::uint64_t>(value);
}

// What the cell import leaves out of a sheet's cells: texts written inline,
// <c r="A1" t="inlineStr"><is><t>..</t> (or runs of <r><t>..</t></r>)</is></c>,
// with the file's escapes undone; the logical and error results of
// formulas, <c r="A1" t="b"><f>..</f><v>1</v></c>; error constants,
// <c r="A1" t="e"><v>#N/A</v></c>; and numbers as written,
// <c r="A1"><v>0.1</v></c> (t="n" or no type).
void readCellsLeftOut(const std::string& xml, XlsxExtras::SheetExtras& sheet) {
    std::optional<CellPos> cell;  // a cell of those being read
    char type = 0;                // 's' inline text, 'b' or 'e' a formula's result
    bool hasFormula = false, inText = false;
    int inReading = 0;  // within a phonetic reading (<rPh>), no part of the text
    std::string text;
    parseXmlText(
        xml,
        [&](std::string_view name, const ElementHandler::Attributes& a) {
            if (name == "rPh") ++inReading;
            // A text written inline in runs of their own font.
            if (name == "rPr" && !inReading) sheet.notWritten.insert(kRichText);
            if (name == "row" && pastLastRow(attribute(a, "r"))) sheet.rowsPastLast = true;
            if (name == "row" && isTrue(attribute(a, "hidden"))) {
                const int row = number(attribute(a, "r"));
                if (row >= 1 && row <= kSheetRows) sheet.hiddenRows.push_back(row);
            }
            if (name == "c") {
                const std::string address = attribute(a, "r");
                const std::size_t digits = address.find_first_of("0123456789");
                if (digits != std::string::npos && pastLastRow(address.substr(digits)))
                    sheet.rowsPastLast = true;
                if (digits != std::string::npos &&
                    pastLastColumn(std::string_view(address).substr(0, digits)))
                    sheet.columnsPastLast = true;
                cell.reset();
                hasFormula = false;
                text.clear();
                const std::string t = attribute(a, "t");
                type = t == "inlineStr"        ? 's'
                       : t == "b"              ? 'b'
                       : t == "e"              ? 'e'
                       : t == "d"              ? 'd'
                       : t.empty() || t == "n" ? 'n'
                                               : 0;
                if (type) cell = parseCellAddress(address);
            } else if (cell && name == "f") {
                hasFormula = true;
            } else if (cell && ((type == 's' && name == "t" && !inReading) || (type != 's' && name == "v"))) {
                inText = true;
            }
        },
        [&](std::string_view name) {
            if (name == "rPh") --inReading;
            if (name == "t" || name == "v") inText = false;
            if (name != "c" || !cell) return;
            if (type == 'n') {
                if (const auto value = cellNumber(trimmed(text));
                    value && !readRightByImport(text, *value, hasFormula))
                    sheet.numbers.emplace_back(cell->row, cell->col, *value);
            } else if (type == 's')
                sheet.inlineTexts.emplace_back(cell->row, cell->col, decodeXlsxText(text));
            else if (type == 'd' && !hasFormula)
                sheet.isoDates.emplace_back(cell->row, cell->col, std::string(trimmed(text)));
            else if (hasFormula)
                sheet.formulaResults.emplace_back(cell->row, cell->col, type, text);
            else if (type == 'e')
                sheet.errorValues.emplace_back(cell->row, cell->col, text);
            cell.reset();
        },
        [&](std::string_view chars) {
            if (inText) text.append(chars);
        });
}

// A relationship's target as a part's name in the package: `target` is
// taken from the folder of `from` ("xl/worksheets/sheet1.xml") unless it
// starts at the root ("/xl/comments1.xml").
std::string partNamed(const std::string& from, const std::string& target) {
    std::vector<std::string> steps;
    std::string_view rest = target;
    if (!rest.empty() && rest.front() == '/') {
        rest.remove_prefix(1);
    } else {
        std::string_view folder(from);
        folder = folder.substr(0, folder.rfind('/') == std::string_view::npos ? 0 : folder.rfind('/'));
        for (std::size_t at = 0; at < folder.size();) {
            const std::size_t slash = std::min(folder.find('/', at), folder.size());
            steps.emplace_back(folder.substr(at, slash - at));
            at = slash + 1;
        }
    }
    for (std::size_t at = 0; at <= rest.size();) {
        const std::size_t slash = std::min(rest.find('/', at), rest.size());
        const std::string_view step = rest.substr(at, slash - at);
        if (step == "..") {
            if (!steps.empty()) steps.pop_back();
        } else if (!step.empty() && step != ".") {
            steps.emplace_back(step);
        }
        at = slash + 1;
    }
    std::string name;
    for (const std::string& step : steps)
        name += (name.empty() ? "" : "/") + step;
    return name;
}

// A sheet's relationships: by id, the type's last word ("comments",
// "hyperlink") and the target as written.
std::map<std::string, std::pair<std::string, std::string>, std::less<>> sheetRelationships(
    const orcus::zip_archive& zip, const std::string& part) {
    std::map<std::string, std::pair<std::string, std::string>, std::less<>> out;
    const std::size_t slash = part.rfind('/');
    const std::string rels = slash == std::string::npos
                                 ? "_rels/" + part + ".rels"
                                 : part.substr(0, slash) + "/_rels/" + part.substr(slash + 1) + ".rels";
    std::vector<unsigned char> xml;
    if (!zip.read_file_entry(rels, xml)) return out;
    parseXml(textOf(xml), [&](std::string_view name, const ElementHandler::Attributes& a) {
        if (name != "Relationship") return;
        const std::string type = attribute(a, "Type");
        out[attribute(a, "Id")] = {type.substr(type.rfind('/') + 1), attribute(a, "Target")};
    });
    return out;
}

// The notes of a comments part: <comments><authors><author>..</author>
// </authors><commentList><comment ref="A1" authorId="0"><text>, the text
// in <t> or in runs of <r><t>..</t></r> (phonetic runs, <rPh>, left out).
void readComments(std::string_view xml, XlsxExtras::SheetExtras& sheet) {
    std::vector<std::string> authors;
    std::optional<CellPos> cell;
    std::size_t author = 0;
    bool inAuthor = false, inText = false, inPhonetic = false;
    std::string text;
    parseXml(
        xml,
        [&](std::string_view name, const ElementHandler::Attributes& a) {
            if (name == "author") {
                inAuthor = true;
                authors.emplace_back();
            } else if (name == "comment") {
                cell = parseCellAddress(attribute(a, "ref"));
                const int id = number(attribute(a, "authorId"));
                author = id < 0 ? authors.size() : static_cast<std::size_t>(id);
                text.clear();
            } else if (name == "rPh") {
                inPhonetic = true;
            } else if (name == "t" && cell && !inPhonetic) {
                inText = true;
            }
        },
        [&](std::string_view name) {
            if (name == "author") {
                inAuthor = false;
                if (!authors.empty()) authors.back() = decodeXlsxText(authors.back());
            }
            if (name == "t") inText = false;
            if (name == "rPh") inPhonetic = false;
            if (name == "comment" && cell) {
                sheet.comments.emplace_back(cell->row, cell->col, decodeXlsxText(text),
                                            author < authors.size() ? authors[author] : std::string());
                cell.reset();
            }
        },
        [&](std::string_view chars) {
            if (inAuthor && !authors.empty()) authors.back().append(chars);
            if (inText) text.append(chars);
        });
}

// A reference of a chart's series ("Data!$A$2:$A$9", "'My data'!$B$1") as a
// block of `sheetName`; nothing when it names another sheet or no block.
std::optional<CellRange> seriesBlock(std::string_view reference, const std::string& sheetName) {
    const std::size_t bang = reference.rfind('!');
    if (bang == std::string_view::npos) return std::nullopt;
    std::string sheet(reference.substr(0, bang));
    if (sheet.size() >= 2 && sheet.front() == '\'' && sheet.back() == '\'') {
        std::string unquoted;
        for (std::size_t i = 1; i + 1 < sheet.size(); ++i) {
            if (sheet[i] == '\'' && sheet[i + 1] == '\'') ++i;
            unquoted.push_back(sheet[i]);
        }
        sheet = unquoted;
    }
    if (sheet != sheetName) return std::nullopt;
    const std::string_view block = reference.substr(bang + 1);
    const std::size_t colon = block.find(':');
    const auto first = parseCellAddress(block.substr(0, colon));
    const auto last = colon == std::string_view::npos ? first : parseCellAddress(block.substr(colon + 1));
    if (!first || !last) return std::nullopt;
    return CellRange{first->row, first->col, last->row, last->col}.normalised();
}

// The charts of a drawing part: each anchor's box, and the block of cells
// its chart's series read (every <c:f> of the chart's part).
void readCharts(const orcus::zip_archive& zip, const std::string& drawing, const std::string& sheetName,
                XlsxExtras::SheetExtras& sheet) {
    std::vector<unsigned char> xml;
    if (!zip.read_file_entry(drawing, xml)) return;
    const auto relationships = sheetRelationships(zip, drawing);
    std::optional<XlsxExtras::SheetExtras::Chart> chart;
    std::string corner, field, text;  // "from" or "to"; "col", "colOff", "row" or "rowOff"
    const auto chartCells = [&](const std::string& id) -> std::optional<CellRange> {
        const auto target = relationships.find(id);
        std::vector<unsigned char> part;
        if (target == relationships.end() || target->second.first != "chart" ||
            !zip.read_file_entry(partNamed(drawing, target->second.second), part))
            return std::nullopt;
        std::optional<CellRange> cells;
        bool readable = true, inReference = false;
        std::string reference;
        parseXml(
            textOf(part),
            [&](std::string_view name, const ElementHandler::Attributes&) {
                if (name == "f") {
                    inReference = true;
                    reference.clear();
                }
            },
            [&](std::string_view name) {
                if (name != "f") return;
                inReference = false;
                const auto block = seriesBlock(trimmed(reference), sheetName);
                if (!block)
                    readable = false;
                else if (!cells)
                    cells = block;
                else
                    cells = CellRange{std::min(cells->row1, block->row1), std::min(cells->col1, block->col1),
                                      std::max(cells->row2, block->row2), std::max(cells->col2, block->col2)};
            },
            [&](std::string_view chars) {
                if (inReference) reference.append(chars);
            });
        return readable ? cells : std::nullopt;
    };
    parseXml(
        textOf(xml),
        [&](std::string_view name, const ElementHandler::Attributes& a) {
            if (name == "twoCellAnchor") {
                chart = XlsxExtras::SheetExtras::Chart{};
            } else if (chart && (name == "from" || name == "to")) {
                corner = std::string(name);
            } else if (chart && !corner.empty() &&
                       (name == "col" || name == "colOff" || name == "row" || name == "rowOff")) {
                field = std::string(name);
                text.clear();
            } else if (chart && name == "chart") {
                chart->cells = chartCells(attribute(a, "id"));
                if (chart->cells) sheet.charts.push_back(*chart);
            }
        },
        [&](std::string_view name) {
            if (name == "twoCellAnchor") {
                chart.reset();  // its box precedes its chart, which took it
            } else if (name == "from" || name == "to") {
                corner.clear();
            } else if (chart && !field.empty() && name == field) {
                const double value = decimal(trimmed(text)).value_or(0);
                const bool from = corner == "from";
                if (field == "col") (from ? chart->fromCol : chart->toCol) = static_cast<int>(value);
                if (field == "row") (from ? chart->fromRow : chart->toRow) = static_cast<int>(value);
                if (field == "colOff") (from ? chart->fromColOffset : chart->toColOffset) = value;
                if (field == "rowOff") (from ? chart->fromRowOffset : chart->toRowOffset) = value;
                field.clear();
            }
        },
        [&](std::string_view chars) {
            if (!field.empty()) text.append(chars);
        });
}

// The number of charts the file says this program wrote.
std::optional<int> ownCharts(const orcus::zip_archive& zip) {
    std::vector<unsigned char> xml;
    if (!zip.read_file_entry("docProps/custom.xml", xml)) return std::nullopt;
    bool inProperty = false;
    std::string value;
    parseXml(
        textOf(xml),
        [&](std::string_view name, const ElementHandler::Attributes& a) {
            if (name == "property") inProperty = attribute(a, "name") == "ZbSpread charts";
        },
        [&](std::string_view name) {
            if (name == "property") inProperty = false;
        },
        [&](std::string_view chars) {
            if (inProperty) value.append(chars);
        });
    const int count = number(std::string(trimmed(value)));
    return count > 0 ? std::optional(count) : std::nullopt;
}

// The workbook's date system: <workbookPr date1904="1"/> (or "true").
bool date1904(const orcus::zip_archive& zip) {
    std::vector<unsigned char> xml;
    if (!zip.read_file_entry("xl/workbook.xml", xml)) return false;
    bool on = false;
    parseXml(textOf(xml), [&](std::string_view name, const ElementHandler::Attributes& a) {
        if (name == "workbookPr") on = isTrue(attribute(a, "date1904"));
    });
    return on;
}

// The shared strings part: <sst><si><t>..</t></si> or runs of
// <r><t>..</t></r>, a phonetic reading (<rPh><t>..</t></rPh>) no part of
// the text.
std::optional<std::vector<std::string>> sharedStrings(const orcus::zip_archive& zip, bool& richText) {
    std::vector<unsigned char> xml;
    if (!zip.read_file_entry("xl/_rels/workbook.xml.rels", xml)) return std::nullopt;
    std::string target;
    parseXml(textOf(xml), [&](std::string_view name, const ElementHandler::Attributes& a) {
        const std::string type = attribute(a, "Type");
        if (name == "Relationship" && type.size() >= 14 &&
            type.compare(type.size() - 14, 14, "/sharedStrings") == 0)
            target = attribute(a, "Target");
    });
    if (target.empty() || !zip.read_file_entry(partNamed("xl/workbook.xml", target), xml))
        return std::nullopt;
    std::vector<std::string> strings;
    std::string text;
    bool inText = false;
    int inReading = 0;
    parseXml(
        textOf(xml),
        [&](std::string_view name, const ElementHandler::Attributes&) {
            if (name == "si") text.clear();
            if (name == "rPr" && !inReading) richText = true;
            if (name == "rPh") ++inReading;
            if (name == "t" && !inReading) inText = true;
        },
        [&](std::string_view name) {
            if (name == "t") inText = false;
            if (name == "rPh") --inReading;
            if (name == "si") strings.push_back(decodeXlsxText(text));
        },
        [&](std::string_view chars) {
            if (inText) text.append(chars);
        });
    return strings;
}

XlsxExtras::SheetExtras readSheet(std::string_view file, const orcus::zip_archive& zip,
                                  const std::string& part, const std::string& sheetName) {
    XlsxExtras::SheetExtras sheet;
    sheet.part = part;
    bool exists = true;
    std::optional<std::string> full = unpackedPart(file, part, exists);
    if (!full) {
        sheet.partMissing = !exists;
        return sheet;
    }
    readCellsLeftOut(*full, sheet);
    const auto relationships = sheetRelationships(zip, part);
    for (const auto& [id, relationship] : relationships) {
        std::vector<unsigned char> comments;
        if (relationship.first == "comments" &&
            zip.read_file_entry(partNamed(part, relationship.second), comments)) {
            try {
                readComments(textOf(comments), sheet);
            } catch (const std::exception&) {
                // The notes read before the fault stay.
            }
        }
        if (relationship.first == "drawing") {
            try {
                readCharts(zip, partNamed(part, relationship.second), sheetName, sheet);
            } catch (const std::exception&) {
                // The charts read before the fault stay.
            }
        }
    }
    std::string xml = withoutCells(*full);
    full.reset();        // the cells read, the part is let go before the rest is parsed
    std::string breaks;  // "rowBreaks" or "colBreaks" while reading one
    parseXmlText(
        xml,
        [&](std::string_view name, const ElementHandler::Attributes& a) {
            if (name == "hyperlink") {
                // <hyperlink ref="A1" r:id=".." location=".." tooltip=".."/>:
                // the address is the relationship's target, a place within
                // the workbook the location (after "#" when both are given).
                std::string ref = attribute(a, "ref");
                ref = ref.substr(0, ref.find(':'));
                const auto cell = parseCellAddress(ref);
                const auto target = relationships.find(attribute(a, "id"));
                std::string url = target == relationships.end() || target->second.first != "hyperlink"
                                      ? std::string()
                                      : target->second.second;
                const std::string location = attribute(a, "location");
                if (!location.empty()) url = url.empty() ? "internal:" + location : url + "#" + location;
                if (cell && !url.empty())
                    sheet.hyperlinks.emplace_back(cell->row, cell->col, url,
                                                  decodeXlsxText(attribute(a, "tooltip")));
            } else if (name == "sheetProtection") {
                sheet.protectedSheet = isTrue(attribute(a, "sheet"));
            } else if (name == "sheetFormatPr") {
                if (const auto height = decimal(attribute(a, "defaultRowHeight")); height && *height >= 0)
                    sheet.defaultRowHeight = height;
                if (const auto width = decimal(attribute(a, "defaultColWidth")); width && *width >= 0)
                    sheet.defaultColumnWidth = width;
            } else if (name == "conditionalFormatting") {
                sheet.notWritten.insert("conditional formats");
            } else if (name == "dataValidation") {
                sheet.notWritten.insert("data validations");
            } else if (name == "tablePart") {
                sheet.notWritten.insert("tables");
            } else if (name == "autoFilter") {
                sheet.notWritten.insert("autofilters");
            } else if (name == "sparklineGroup") {
                sheet.notWritten.insert(kSparklines);
            } else if (name == "col") {
                if (isTrue(attribute(a, "hidden"))) {
                    const int first = number(attribute(a, "min")), last = number(attribute(a, "max"));
                    if (first >= 1 && first <= last)
                        sheet.hiddenColumns.emplace_back(first, std::min(last, kSheetColumns));
                }
                // Columns reaching the last column (256 here, more in files
                // of programs with wider sheets) give every column without a
                // width of its own.
                const auto width = decimal(attribute(a, "width"));
                if (width && *width >= 0 && number(attribute(a, "max")) >= kSheetColumns &&
                    number(attribute(a, "min")) >= 1 && !isTrue(attribute(a, "hidden")))
                    sheet.defaultColumnWidth = width;
            } else if (name == "sheetView") {
                sheet.zoom = std::max(0, number(attribute(a, "zoomScale")));
                const std::string grid = attribute(a, "showGridLines");
                sheet.gridlines = grid != "0" && grid != "false";
            } else if (name == "rowBreaks" || name == "colBreaks") {
                breaks = std::string(name);
            } else if (name == "brk" && !breaks.empty()) {
                // A break after row (column) id: the next page starts at id + 1.
                const int id = number(attribute(a, "id"));
                if (id < 1) return;
                if (breaks == "rowBreaks")
                    sheet.rowBreaks.insert(id + 1);
                else
                    sheet.columnBreaks.insert(id + 1);
            }
        },
        [&](std::string_view name) {
            if (name == "rowBreaks" || name == "colBreaks") breaks.clear();
        });
    return sheet;
}

// A part of a zipped file held in memory; nothing when the file holds no
// such part or cannot be read.
std::optional<std::string> zipPart(std::string_view file, const char* name) {
    try {
        orcus::zip_archive_stream_blob stream(reinterpret_cast<const unsigned char*>(file.data()),
                                              file.size());
        orcus::zip_archive zip(&stream);
        zip.load();
        std::vector<unsigned char> part;
        if (!zip.read_file_entry(name, part)) return std::nullopt;
        return std::string(part.begin(), part.end());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The zipped file held in memory with its part `part` replaced by `text`;
// the file as it is when it cannot be rewritten.
std::string withPartReplaced(std::string file, const char* part, const std::string& fixed) {
    // The archive rewritten in memory with the one part replaced.
    zip_error_t error;
    zip_error_init(&error);
    // libzip takes a copy of its own (it frees the buffer it is handed once
    // the archive is rewritten).
    void* copy = std::malloc(file.size());
    if (!copy) return file;
    std::memcpy(copy, file.data(), file.size());
    zip_source_t* source = zip_source_buffer_create(copy, file.size(), 1, &error);
    if (!source) {
        std::free(copy);
        zip_error_fini(&error);
        return file;
    }
    // A source libzip cannot open an archive from stays ours (and frees the
    // copy with it); one it opens is the archive's, and is kept a second
    // time to read the rewritten file back after the archive is closed. An
    // archive whose parts' headers disagree with its directory is left as it
    // is: libzip could not copy its parts into the rewritten file.
    zip_t* archive = zip_open_from_source(source, ZIP_CHECKCONS, &error);
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(source);
        return file;
    }
    zip_source_keep(source);
    const zip_int64_t index = zip_name_locate(archive, part, 0);
    zip_source_t* replacement =
        index < 0 ? nullptr : zip_source_buffer(archive, fixed.data(), fixed.size(), 0);
    // The replacement is the archive's once it replaces the part: a close
    // that fails (a damaged part cannot be copied) leaves it to the discard.
    const bool replaced =
        replacement && zip_file_replace(archive, static_cast<zip_uint64_t>(index), replacement, 0) >= 0;
    if (!replaced || zip_close(archive) < 0) {
        if (replacement && !replaced) zip_source_free(replacement);
        zip_discard(archive);
        zip_source_free(source);
        return file;
    }
    std::string rewritten;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(source, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) && zip_source_open(source) == 0) {
        rewritten.resize(static_cast<std::size_t>(stat.size));
        const zip_int64_t read = zip_source_read(source, rewritten.data(), stat.size);
        zip_source_close(source);
        if (read != static_cast<zip_int64_t>(stat.size)) rewritten.clear();
    }
    zip_source_free(source);
    return rewritten.empty() ? file : rewritten;
}

}  // namespace

// Fonts with <u> (any value but "none"), and cell formats (<cellXfs><xf>)
// with <alignment horizontal="centerContinuous">.
void readXlsxStyles(std::string_view xml, XlsxExtras& extras) {
    std::string list;  // the list being read: "fonts" or "cellXfs"
    long fonts = -1, formats = -1;
    parseXml(
        xml,
        [&](std::string_view name, const ElementHandler::Attributes& a) {
            if (name == "fonts" || name == "cellXfs")
                list = std::string(name);
            else if (name == "font" && list == "fonts")
                ++fonts;
            else if (name == "xf" && list == "cellXfs")
                ++formats;
            else if (name == "u" && list == "fonts" && fonts >= 0 && attribute(a, "val") != "none")
                extras.underlinedFonts.insert(static_cast<std::size_t>(fonts));
            else if (name == "alignment" && list == "cellXfs" && formats >= 0 &&
                     attribute(a, "horizontal") == "centerContinuous")
                extras.acrossFormats.insert(static_cast<std::size_t>(formats));
        },
        [&](std::string_view name) {
            if (name == "fonts" || name == "cellXfs") list.clear();
        });
}

std::string withRelativeTargets(std::string file) {
    constexpr const char* kRelationships = "xl/_rels/workbook.xml.rels";
    const std::optional<std::string> read = zipPart(file, kRelationships);
    if (!read) return file;
    const std::string& relationships = *read;
    // "/xl/worksheets/sheet1.xml" is "worksheets/sheet1.xml" from the
    // workbook's folder; a target elsewhere in the package climbs out of it.
    std::string fixed;
    bool changed = false;
    constexpr std::string_view kTarget = "Target=\"/";
    for (std::size_t at = 0; at < relationships.size();) {
        const std::size_t found = relationships.find(kTarget, at);
        if (found == std::string::npos) {
            fixed.append(relationships, at);
            break;
        }
        fixed.append(relationships, at, found - at);
        fixed += "Target=\"";
        at = found + kTarget.size();
        if (relationships.compare(at, 3, "xl/") == 0)
            at += 3;
        else
            fixed += "../";
        changed = true;
    }
    if (!changed) return file;
    return withPartReplaced(std::move(file), kRelationships, fixed);
}

bool asPlainWorkbook(std::string& file) {
    constexpr const char* kTypes = "[Content_Types].xml";
    constexpr std::string_view kMacroEnabled = "application/vnd.ms-excel.sheet.macroEnabled.main+xml";
    std::optional<std::string> types = zipPart(file, kTypes);
    if (!types) return false;
    const std::size_t at = types->find(kMacroEnabled);
    if (at == std::string::npos) return false;
    types->replace(at, kMacroEnabled.size(),
                   "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
    file = withPartReplaced(std::move(file), kTypes, *types);
    return true;
}

std::string withCoveredCellsAsCells(std::string file) {
    const std::optional<std::string> read = zipPart(file, "content.xml");
    if (!read) return file;
    const std::string& content = *read;
    constexpr std::string_view kCovered = "table:covered-table-cell", kCell = "table:table-cell";
    if (content.find(kCovered) == std::string::npos) return file;
    std::string fixed;
    fixed.reserve(content.size());
    for (std::size_t at = 0; at < content.size();) {
        const std::size_t found = content.find(kCovered, at);
        if (found == std::string::npos) {
            fixed.append(content, at);
            break;
        }
        fixed.append(content, at, found - at);
        // Only as an element's name: "<table:covered-table-cell", "</table:covered-table-cell>".
        const bool name = found > 0 && (content[found - 1] == '<' || content[found - 1] == '/');
        fixed += name ? kCell : kCovered;
        at = found + kCovered.size();
    }
    return withPartReplaced(std::move(file), "content.xml", fixed);
}

namespace {

// The content part of an .ods file; false when the file holds none that
// can be read.
bool readOdsContent(std::string_view file, std::vector<unsigned char>& xml) {
    try {
        orcus::zip_archive_stream_blob stream(reinterpret_cast<const unsigned char*>(file.data()),
                                              file.size());
        orcus::zip_archive zip(&stream);
        zip.load();
        return zip.read_file_entry("content.xml", xml);
    } catch (const std::exception&) {
        return false;
    }
}

// An ISO 8601 duration as OpenDocument writes a time ("PT12H30M00S",
// "-P1DT2H"), in days; nothing for any other text.
std::optional<double> durationDays(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() != 'P') return std::nullopt;
    text.remove_prefix(1);
    double seconds = 0;
    bool inTime = false, any = false;
    while (!text.empty()) {
        if (text.front() == 'T') {
            inTime = true;
            text.remove_prefix(1);
            continue;
        }
        double amount = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
        if (error != std::errc() || end == text.data() + text.size()) return std::nullopt;
        const char unit = *end;
        text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
        any = true;
        if (unit == 'D' && !inTime)
            seconds += amount * 86400;
        else if (unit == 'H' && inTime)
            seconds += amount * 3600;
        else if (unit == 'M' && inTime)
            seconds += amount * 60;
        else if (unit == 'S' && inTime)
            seconds += amount;
        else
            return std::nullopt;
    }
    if (!any) return std::nullopt;
    return (negative ? -seconds : seconds) / 86400;
}

// One pass over the content part finding its repeats (readOdsContentExtras).
// The elements a pass over a part is in, innermost last, with a count of
// each name, so that asking whether it is within one costs the same however
// deep the part nests.
class OpenElements {
public:
    void push(std::string_view name) {
        names_.emplace_back(name);
        ++counts_[names_.back()];
    }
    void pop() {
        if (names_.empty()) return;
        if (const auto found = counts_.find(names_.back()); found != counts_.end() && --found->second == 0)
            counts_.erase(found);
        names_.pop_back();
    }
    bool empty() const { return names_.empty(); }
    const std::string& back() const { return names_.back(); }
    bool within(std::string_view name) const { return counts_.find(std::string(name)) != counts_.end(); }

private:
    std::vector<std::string> names_;
    std::unordered_map<std::string, int> counts_;
};

class OdsRepeatsPass {
public:
    explicit OdsRepeatsPass(OdsRepeats& repeats) : repeats(repeats) {}

    void element(std::string_view name, const ElementHandler::Attributes& a) {
        const bool inSpreadsheet = !open.empty() && open.back() == "spreadsheet";
        open.push(name);
        if (name == "style" && attribute(a, "family") == "table") {
            tableStyle = attribute(a, "name");
        } else if (name == "table-properties" && !tableStyle.empty() && attribute(a, "display") == "false") {
            hiddenStyles.insert(tableStyle);
        } else if (name == "table" && inSpreadsheet) {
            ++sheet;
            sheetName = attribute(a, "name");
            row = 0;
            column = 0;
            if (const std::string ranges = attribute(a, "print-ranges"); !ranges.empty())
                repeats.printRanges.emplace_back(sheet, ranges);
            if (hiddenStyles.count(attribute(a, "style-name")) != 0) repeats.hiddenSheets = true;
        } else if (name == "table-column" && sheet >= 0) {
            const long long columns = count(a, "number-columns-repeated");
            if (hidden(attribute(a, "visibility")) && column < kSheetColumns)
                repeats.hiddenColumns.emplace_back(
                    sheet, static_cast<int>(column) + 1,
                    static_cast<int>(std::min<long long>(column + columns, kSheetColumns)));
            column = std::min(column + columns, std::numeric_limits<long long>::max() / 2);
        } else if (name == "table-row" && sheet >= 0) {
            col = 0;
            rowCount = count(a, "number-rows-repeated");
            rowHolds = false;
            if (hidden(attribute(a, "visibility")) && row < kSheetRows)
                repeats.hiddenRows.emplace_back(
                    sheet, static_cast<int>(row) + 1,
                    static_cast<int>(std::min<long long>(row + rowCount, kSheetRows)));
        } else if (name == "annotation" && sheet >= 0) {
            repeats.notes = true;
        } else if (name == "a" && sheet >= 0) {
            repeats.links = true;
        } else if (name == "span" && sheet >= 0 && within("table-cell") && !within("annotation") &&
                   !within("frame")) {
            repeats.notWritten.insert(kRichText);
        } else if (name == "frame" && sheet >= 0) {
            frameHolds.reset();
        } else if (name == "object" && within("frame")) {
            frameHolds = "charts";
        } else if (name == "image" && within("frame") && !frameHolds) {
            frameHolds = "pictures";
        } else if (name == "conditional-format" || (name == "map" && within("style"))) {
            repeats.notWritten.insert("conditional formats");
        } else if (name == "content-validation") {
            repeats.notWritten.insert("data validations");
        } else if (name == "database-range") {
            if (attribute(a, "display-filter-buttons") == "true")
                repeats.notWritten.insert("autofilters");
            else if (!attribute(a, "name").starts_with("__Anonymous"))
                repeats.notWritten.insert("database ranges");
        } else if (name == "sparkline-group") {
            repeats.notWritten.insert(kSparklines);
        } else if ((name == "table-cell" || name == "covered-table-cell") && sheet >= 0) {
            const long long cells = count(a, "number-columns-repeated");
            const long long across = count(a, "number-columns-spanned"),
                            down = count(a, "number-rows-spanned");
            if (name == "table-cell" && (across > 1 || down > 1) && row < kSheetRows &&
                col < kSheetColumns) {
                const int top = static_cast<int>(row) + 1, left = static_cast<int>(col) + 1;
                repeats.merged.emplace_back(
                    sheet,
                    CellRange{top, left,
                              static_cast<int>(std::min<long long>(row + down, kSheetRows)),
                              static_cast<int>(std::min<long long>(col + across, kSheetColumns))});
            }
            const bool holds =
                !attribute(a, "value-type").empty() || !attribute(a, "formula").empty();
            if ((holds && col + cells > kSheetColumns) || col + cells > kWidestWritten)
                if (!repeats.columnsPastLast) repeats.columnsPastLast = sheetName;
            rowHolds = rowHolds || holds;
            col = std::min(col + cells, std::numeric_limits<long long>::max() / 2);
        }
    }
    void end(std::string_view name) {
        open.pop();
        if (name == "style") tableStyle.clear();
        if (name == "frame" && frameHolds) repeats.notWritten.insert(*frameHolds);
        if (name != "table-row" || sheet < 0) return;
        if (rowHolds && row + rowCount > kSheetRows) {
            if (!repeats.rowsPastLast) repeats.rowsPastLast = sheetName;
        } else if (rowHolds && rowCount > 1) {
            repeats.rows.push_back({sheet, static_cast<int>(row) + 1, static_cast<int>(rowCount)});
        }
        row = std::min(row + rowCount, std::numeric_limits<long long>::max() / 2);
    }

private:
    // Writers fill a row out to their own last column with empty cells; the
    // widest sheet of any writer has 16,384 columns.
    static constexpr long long kWidestWritten = 16384;
    static long long count(const ElementHandler::Attributes& a, std::string_view name) {
        long long value = 1;
        const std::string text = attribute(a, name);
        const auto [last, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc::result_out_of_range) return std::numeric_limits<long long>::max() / 4;
        return error == std::errc() && value > 1 ? value : 1LL;
    }

    // Rows and columns a user does not see: hidden, or hidden by a filter.
    static bool hidden(const std::string& visibility) {
        return visibility == "collapse" || visibility == "filter";
    }
    bool within(std::string_view element) const { return open.within(element); }

    OdsRepeats& repeats;
    OpenElements open;  // the elements we are in
    int sheet = -1;
    std::string sheetName;
    std::string tableStyle;                 // the table style being read
    std::set<std::string> hiddenStyles;     // the table styles that hide their tables
    std::optional<std::string> frameHolds;  // what the frame being read draws
    long long column = 0;                   // from 0: the next column of table:table-column
    long long row = 0, col = 0;             // from 0: the next row, the next cell
    long long rowCount = 1;
    bool rowHolds = false;
};

// One pass over the content part finding the cells the import leaves out
// (readOdsContentExtras).
class OdsCellsPass {
public:
    explicit OdsCellsPass(OdsCells& cells) : cells(cells) {}

    void element(std::string_view name, const ElementHandler::Attributes& a) {
        const bool inSpreadsheet = !open.empty() && open.back() == "spreadsheet";
        open.push(name);
        if (name == "table" && inSpreadsheet) {
            ++sheet;
            row = 0;
            columnStyles.clear();
        } else if (name == "table-column" && sheet >= 0) {
            const long long columns = std::min<long long>(count(a, "number-columns-repeated"), kSheetColumns);
            for (long long k = 0;
                 k < columns && columnStyles.size() < static_cast<std::size_t>(kSheetColumns); ++k)
                columnStyles.push_back(attribute(a, "default-cell-style-name"));
        } else if (name == "table-row" && sheet >= 0 && !inCell) {
            col = 0;
            rowCount = count(a, "number-rows-repeated");
            rowStyle = attribute(a, "default-cell-style-name");
        } else if ((name == "table-cell" || name == "covered-table-cell") && sheet >= 0 && !inCell) {
            inCell = true;
            cellRepeats = count(a, "number-columns-repeated");
            // The style that gives a cell holding something its number
            // format: its own, else its row's, else its column's.
            // An empty cell of a style of its own, likewise.
            const bool blank = attribute(a, "value-type").empty();
            if (row < kSheetRows && col < kSheetColumns && (!blank || !attribute(a, "style-name").empty())) {
                std::string style = attribute(a, "style-name");
                if (style.empty()) style = rowStyle;
                if (style.empty() && col < static_cast<long long>(columnStyles.size()))
                    style = columnStyles[static_cast<std::size_t>(col)];
                if (!style.empty())
                    cells.styled.push_back(
                        {sheet, static_cast<int>(row) + 1, static_cast<int>(col) + 1,
                         static_cast<int>(std::min<long long>(cellRepeats, kSheetColumns - col)), style,
                         blank});
            }
            cell = {};
            cell.sheet = sheet;
            cell.row = static_cast<int>(std::min<long long>(row, kSheetRows)) + 1;
            cell.col = static_cast<int>(std::min<long long>(col, kSheetColumns)) + 1;
            cell.formula = !attribute(a, "formula").empty();
            paragraphs = 0;
            textMarked = false;
            text.clear();
            stringValue.reset();
            if (const std::string* whole = a.find("string-value")) stringValue = *whole;
            const std::string type = attribute(a, "value-type");
            const auto number = decimal(trimmed(attribute(a, "value")));
            if ((type == "percentage" || type == "currency") && number) {
                cell.type = type == "percentage" ? 'p' : 'c';
                cell.value = Value::num(*number);
            } else if (type == "float" && number && cell.formula) {
                cell.type = 0;  // the cell import reads it
            } else if (type == "time") {
                if (const auto days = durationDays(attribute(a, "time-value"))) {
                    cell.type = 't';
                    cell.value = Value::num(*days);
                }
            } else if (type == "boolean") {
                cell.type = 'b';
                cell.value = Value::logical(isTrue(attribute(a, "boolean-value")));
            } else if (type == "date") {
                cell.type = 'd';
                cell.value = Value::str(attribute(a, "date-value"));
            } else if (type == "string" || type == "error") {
                cell.type = type == "error" ? 'e' : 's';
            }
            const long long arrayCols = count(a, "number-matrix-columns-spanned");
            const long long arrayRows = count(a, "number-matrix-rows-spanned");
            if (cell.formula && !attribute(a, "number-matrix-columns-spanned").empty() &&
                row + arrayRows <= kSheetRows && col + arrayCols <= kSheetColumns)
                cells.arrayFormulas.push_back(
                    {sheet, CellRange{cell.row, cell.col, static_cast<int>(row + arrayRows),
                                      static_cast<int>(col + arrayCols)}});
        } else if (inCell && name == "annotation") {
            ++inAnnotation;
        } else if (inCell && !inAnnotation && (name == "p" || name == "h")) {
            if (paragraphs++ > 0) text.push_back('\n');
            ++inParagraph;
        } else if (inCell && !inAnnotation && inParagraph) {
            if (name == "s") {
                text.append(static_cast<std::size_t>(std::min<long long>(count(a, "c"), 32767)), ' ');
                textMarked = true;
            } else if (name == "tab") {
                text.push_back('\t');
                textMarked = true;
            } else if (name == "line-break") {
                text.push_back('\n');
                textMarked = true;
            }
        }
    }
    void end(std::string_view name) {
        open.pop();
        if (inCell && name == "annotation") {
            --inAnnotation;
        } else if (inCell && !inAnnotation && (name == "p" || name == "h")) {
            --inParagraph;
        } else if (inCell && (name == "table-cell" || name == "covered-table-cell") &&
                   !open.within("table-cell") && !open.within("covered-table-cell")) {
            inCell = false;
            // A text the cell import reads as it is (one paragraph,
            // no elements for spaces) is left to it.
            if (cell.type == 's' && stringValue)
                cell.value = Value::str(*stringValue);
            else if (cell.type == 's' && (cell.formula || paragraphs > 1 || textMarked))
                cell.value = Value::str(text);
            else if (cell.type == 'e' && cell.formula && errorFromText(text))
                cell.value = Value::err(*errorFromText(text));
            else if (cell.type == 's' || cell.type == 'e')
                cell.type = 0;
            if (cell.type != 0 && row < kSheetRows)
                for (long long k = 0; k < cellRepeats && col + k < kSheetColumns; ++k) {
                    cells.values.push_back(cell);
                    cells.values.back().col = static_cast<int>(col + k) + 1;
                }
            col = std::min(col + cellRepeats, std::numeric_limits<long long>::max() / 2);
        } else if (name == "table-row" && sheet >= 0 && !inCell) {
            row = std::min(row + rowCount, std::numeric_limits<long long>::max() / 2);
        }
    }
    void characters(std::string_view chars) {
        if (inCell && inParagraph && !inAnnotation) text.append(chars);
    }

private:
    static long long count(const ElementHandler::Attributes& a, std::string_view name) {
        long long value = 1;
        const std::string text = attribute(a, name);
        const auto [last, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc() && value > 1 ? value : 1LL;
    }

    OdsCells& cells;
    OpenElements open;  // the elements we are in
    int sheet = -1;
    std::vector<std::string> columnStyles;  // the columns' default cell styles, from column A
    std::string rowStyle;                   // the row's default cell style
    long long row = 0, col = 0;  // from 0: the row being read, the next cell
    long long rowCount = 1;
    // The cell being read: its place, how often it repeats, its value as far
    // as the attributes give it, and its text.
    OdsCells::Typed cell;
    long long cellRepeats = 1;
    bool inCell = false;
    int paragraphs = 0, inParagraph = 0, inAnnotation = 0;
    bool textMarked = false;  // spaces, tabs or line breaks written as elements
    std::string text;
    std::optional<std::string> stringValue;  // the text whole, where the cell gives it so
};

}  // namespace

OdsContentExtras readOdsContentExtras(std::string_view file) {
    OdsContentExtras extras;
    std::vector<unsigned char> xml;
    if (!readOdsContent(file, xml)) return extras;
    OdsRepeatsPass repeats(extras.repeats);
    OdsCellsPass cells(extras.cells);
    OdsNumberStyles& numberStyles = extras.numberStyles;
    const auto styleAttribute = [](const ElementHandler::Attributes& a) {
        return [&a](std::string_view name) { return attribute(a, name); };
    };
    // The styles part's number and cell styles first; the content part's
    // own follow with its cells.
    try {
        if (const std::optional<std::string> styles = zipPart(file, "styles.xml"))
            parseXml(
                *styles,
                [&](std::string_view name, const ElementHandler::Attributes& a) {
                    numberStyles.element(name, styleAttribute(a));
                },
                [&](std::string_view name) { numberStyles.end(name); },
                [&](std::string_view chars) { numberStyles.characters(chars); });
    } catch (const std::exception&) {
        // The styles read before the fault stay.
    }
    // The part parsed where it lies, once for both, with the zero the parser
    // may look at past its end.
    const std::size_t size = xml.size();
    xml.push_back(0);
    ElementHandler handler(
        [&](std::string_view name, const ElementHandler::Attributes& a) {
            if (name == "calculation-settings")
                extras.caseSensitive = attribute(a, "case-sensitive") != "false";
            repeats.element(name, a);
            cells.element(name, a);
            numberStyles.element(name, styleAttribute(a));
        },
        [&](std::string_view name) {
            repeats.end(name);
            cells.end(name);
            numberStyles.end(name);
        },
        [&](std::string_view chars) {
            cells.characters(chars);
            numberStyles.characters(chars);
        });
    try {
        orcus::sax_parser<ElementHandler> parser(reinterpret_cast<const char*>(xml.data()), size, handler);
        parser.parse();
    } catch (const std::exception&) {
        // What was read before the fault stays.
    }
    return extras;
}

std::optional<RefusedPart> firstMalformedPart(std::string_view file) {
    try {
        orcus::zip_archive_stream_blob stream(reinterpret_cast<const unsigned char*>(file.data()),
                                              file.size());
        orcus::zip_archive zip(&stream);
        zip.load();
        for (std::size_t i = 0; i < zip.get_file_entry_count(); ++i) {
            const std::string name(zip.get_file_entry_name(i));
            const bool xml = name.ends_with(".xml") || name.ends_with(".rels");
            std::vector<unsigned char> part;
            if (!xml || !zip.read_file_entry(name, part)) continue;
            // The parser that checks each closing element against its
            // opening, as the workbook's readers parse.
            const std::string text(textOf(part));
            orcus::xmlns_repository namespaces;
            orcus::xmlns_context context = namespaces.create_context();
            orcus::sax_ns_handler handler;
            try {
                orcus::sax_ns_parser<orcus::sax_ns_handler> parser(text.c_str(), text.size(), context,
                                                                   handler);
                parser.parse();
            } catch (const orcus::parse_error&) {
                return RefusedPart{name, text.find("<!ENTITY") != std::string::npos};
            }
        }
    } catch (const std::exception&) {
        // A zip that cannot be read names no part.
    }
    return std::nullopt;
}

XlsxExtras readXlsxExtras(std::string_view file) {
    XlsxExtras extras;
    try {
        orcus::zip_archive_stream_blob stream(reinterpret_cast<const unsigned char*>(file.data()),
                                              file.size());
        orcus::zip_archive zip(&stream);
        zip.load();
        readStyles(zip, extras);
        std::set<std::string> hidden;
        for (const auto& [name, part] : sheetParts(zip, &hidden)) {
            extras.sheets.push_back(readSheet(file, zip, part, name));
            extras.sheets.back().name = name;
            extras.sheets.back().hidden = hidden.count(name) != 0;
        }
        extras.ownCharts = ownCharts(zip);
        extras.sharedStrings = sharedStrings(zip, extras.richText);
        extras.date1904 = date1904(zip);
    } catch (const std::exception&) {
        // A part that cannot be read leaves out what it held.
    }
    return extras;
}

}  // namespace zb::sheet
