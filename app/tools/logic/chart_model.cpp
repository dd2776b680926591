// The chart of the chart window as plain data; see chart_model.h.
#include "app/tools/logic/chart_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <variant>

namespace zb::tools {

namespace {

std::string generalText(double value, int digits, const fmt::FormatLocale& locale) {
    if (!std::isfinite(value)) return {};
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    std::string text = buffer;
    // A negative zero prints with its sign, which a label should not show.
    if (text == "-0") text = "0";
    if (const auto e = text.find('e'); e != std::string::npos) {
        // "1e+20" as "1E+20", the general format's form.
        text[e] = 'E';
    }
    if (const auto point = text.find('.'); point != std::string::npos) text.replace(point, 1, locale.decimalPoint);
    return text;
}

// ------------------------------------------------------------ a small JSON
// Only what a chart file holds: objects, arrays, strings, numbers, true,
// false and null.
struct Json;
using JsonObject = std::map<std::string, Json>;
using JsonArray = std::vector<Json>;
// One value of a parsed file. Arrays and objects are held by shared pointer because Json is still
// incomplete inside its own variant, so copying a Json shares its children instead of duplicating
// them.
struct Json {
    std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<JsonArray>, std::shared_ptr<JsonObject>> v;
    // Gives null both for a missing key and for a value that is not an object, so callers need one
    // test for the two cases. The pointer lives no longer than the object it points into.
    const Json* at(const std::string& key) const {
        if (auto* o = std::get_if<std::shared_ptr<JsonObject>>(&v)) {
            auto it = (*o)->find(key);
            if (it != (*o)->end()) return &it->second;
        }
        return nullptr;
    }
    const JsonArray* array() const {
        auto* a = std::get_if<std::shared_ptr<JsonArray>>(&v);
        return a ? a->get() : nullptr;
    }
};

// A recursive-descent reader with one cursor, i_, which the private methods move forward as they
// consume text. A failure comes back as nullopt and the cursor is not rewound, so a failed read
// ends the whole document. The text is held by reference and must outlive the reader.
class JsonReader {
public:
    explicit JsonReader(const std::string& text) : s_(text) {}
    std::optional<Json> document() {
        auto value = parse(0);
        blanks();
        // The value has to be the whole text apart from blanks: "{} x" is refused because the
        // cursor stops before the x.
        if (!value || i_ != s_.size()) return std::nullopt;
        return value;
    }

private:
    void blanks() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t')) ++i_;
    }
    // Skips blanks before looking, so the grammar in parse needs no blank handling around
    // brackets, colons and commas. The character is consumed on a match alone.
    bool take(char c) {
        blanks();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    // Matches a prefix, so "truex" passes here as true. The leftover x then fails at the next
    // comma, bracket or end-of-text test.
    bool word(const char* w) {
        const std::string_view sv(w);
        if (s_.compare(i_, sv.size(), sv) != 0) return false;
        i_ += sv.size();
        return true;
    }
    // Returns the text with its escapes resolved. A missing opening quote, an unknown escape or a
    // text that ends before the closing quote gives nullopt.
    std::optional<std::string> string() {
        if (!take('"')) return std::nullopt;
        std::string out;
        while (i_ < s_.size()) {
            char c = s_[i_++];
            if (c == '"') return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i_ >= s_.size()) return std::nullopt;
            char e = s_[i_++];
            switch (e) {
                case '"': case '\\': case '/': out += e; break;
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'u': {
                    if (i_ + 4 > s_.size()) return std::nullopt;
                    unsigned code = static_cast<unsigned>(std::strtoul(s_.substr(i_, 4).c_str(), nullptr, 16));
                    i_ += 4;
                    // Stores the code as UTF-8 in one, two or three bytes: 41 (hex) stays one
                    // byte, E9 becomes C3 A9, and 20AC becomes E2 82 AC.
                    if (code < 0x80) {
                        out += static_cast<char>(code);
                    } else if (code < 0x800) {
                        out += static_cast<char>(0xC0 | (code >> 6));
                        out += static_cast<char>(0x80 | (code & 0x3F));
                    } else {
                        out += static_cast<char>(0xE0 | (code >> 12));
                        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                        out += static_cast<char>(0x80 | (code & 0x3F));
                    }
                    break;
                }
                default: return std::nullopt;
            }
        }
        return std::nullopt;
    }
    std::optional<Json> parse(int depth) {
        // Bounds the recursion, so a deeply nested file fails instead of exhausting the stack. A
        // chart file needs little of this: a cell sits at depth 4, below the document, rows, row
        // and values.
        if (depth > 32) return std::nullopt;
        blanks();
        if (i_ >= s_.size()) return std::nullopt;
        const char c = s_[i_];
        if (c == '{') {
            ++i_;
            auto object = std::make_shared<JsonObject>();
            // The empty object is handled first because the loop below expects at least one key.
            // The same loop refuses a trailing comma, since string() then finds no opening quote.
            if (take('}')) return Json{object};
            do {
                auto key = string();
                if (!key || !take(':')) return std::nullopt;
                // A key that occurs twice keeps its last value, as the assignment below overwrites
                // the earlier one.
                auto value = parse(depth + 1);
                if (!value) return std::nullopt;
                (*object)[*key] = std::move(*value);
            } while (take(','));
            if (!take('}')) return std::nullopt;
            return Json{object};
        }
        if (c == '[') {
            ++i_;
            auto array = std::make_shared<JsonArray>();
            // As with objects, the empty array is taken before the loop. In "[1,]" the value after
            // the comma fails to parse, so the array is refused.
            if (take(']')) return Json{array};
            do {
                auto value = parse(depth + 1);
                if (!value) return std::nullopt;
                array->push_back(std::move(*value));
            } while (take(','));
            if (!take(']')) return std::nullopt;
            return Json{array};
        }
        if (c == '"') {
            auto text = string();
            if (!text) return std::nullopt;
            return Json{std::move(*text)};
        }
        if (word("true")) return Json{true};
        if (word("false")) return Json{false};
        if (word("null")) return Json{nullptr};
        const char* begin = s_.c_str() + i_;
        char* end = nullptr;
        // Whatever was not recognised above is tried as a number. The string's terminating null
        // stops strtod at the end of the text, and an unmoved end pointer means there was no
        // number.
        const double number = std::strtod(begin, &end);
        if (end == begin) return std::nullopt;
        i_ += static_cast<std::size_t>(end - begin);
        return Json{number};
    }
    const std::string& s_;
    std::size_t i_ = 0;
};

std::string quoted(const std::string& text) {
    std::string out = "\"";
    // The loop variable must be unsigned. Where char is signed, UTF-8 bytes from 0x80 up would be
    // negative, fall below 0x20 and be escaped as control characters.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}
// Seventeen significant digits bring a finite double back exactly when it is read again. The
// chart's locale plays no part here, unlike in generalText, so a file does not depend on the
// decimal sign of the chart that wrote it.
std::string number(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}
// axisFrom requires each key written here, so a change to one has to be made in the other.
std::string axisJson(const ChartAxis& a) {
    return "{\"title\": " + quoted(a.title) + ", \"titleVisible\": " + (a.titleVisible ? "true" : "false") +
           ", \"hidden\": " + (a.hidden ? "true" : "false") + ", \"ticks\": " + (a.ticks ? "true" : "false") +
           ", \"labelEvery\": " + std::to_string(a.labelEvery) + ", \"labelFormat\": " + quoted(a.labelFormat) + "}";
}

// As in textAt and flagAt below, an absent key and a value of the wrong kind both give nullopt,
// and the caller cannot tell them apart.
std::optional<double> numberAt(const Json& j, const char* key) {
    const Json* v = j.at(key);
    if (!v) return std::nullopt;
    if (auto* d = std::get_if<double>(&v->v)) return *d;
    return std::nullopt;
}
std::optional<std::string> textAt(const Json& j, const char* key) {
    const Json* v = j.at(key);
    if (!v) return std::nullopt;
    if (auto* s = std::get_if<std::string>(&v->v)) return *s;
    return std::nullopt;
}
std::optional<bool> flagAt(const Json& j, const char* key) {
    const Json* v = j.at(key);
    if (!v) return std::nullopt;
    if (auto* b = std::get_if<bool>(&v->v)) return *b;
    return std::nullopt;
}
// Guards the casts to int in the callers. A missing value fails, NaN fails the comparisons,
// infinity falls outside the bounds, and 2.5 fails the floor test.
bool wholeIn(std::optional<double> v, double lo, double hi) {
    return v && *v >= lo && *v <= hi && std::floor(*v) == *v;
}
// All or nothing: one missing or unsuitable entry rejects the axis, so no half-filled axis with
// default values gets into a chart.
std::optional<ChartAxis> axisFrom(const Json* j) {
    if (!j) return std::nullopt;
    ChartAxis a;
    auto title = textAt(*j, "title");
    auto titleVisible = flagAt(*j, "titleVisible");
    auto hidden = flagAt(*j, "hidden");
    auto ticks = flagAt(*j, "ticks");
    auto every = numberAt(*j, "labelEvery");
    auto format = textAt(*j, "labelFormat");
    if (!title || !titleVisible || !hidden || !ticks || !wholeIn(every, 0, 1e6) || !format) return std::nullopt;
    a.title = *title;
    a.titleVisible = *titleVisible;
    a.hidden = *hidden;
    a.ticks = *ticks;
    a.labelEvery = static_cast<int>(*every);
    a.labelFormat = *format;
    return a;
}

// The most rows and columns a chart file may ask for.
constexpr int kMostRows = 100'000;
// Also the highest column number that a seriesColours pair in a file may name.
constexpr int kMostColumns = 64;

}  // namespace

// Rows that remain keep their label and cells, and added rows start empty. Giving each row
// columns_ cells is what lets the other methods index cells after checking the column against
// columns_ alone. A negative count becomes 0.
void ChartModel::setRowCount(int rows) {
    rows = std::max(0, rows);
    rows_.resize(static_cast<std::size_t>(rows));
    for (auto& r : rows_) r.cells.resize(static_cast<std::size_t>(columns_));
}

// Keeps columnLabels_ and the cells of each row at the same width. Narrowing drops the cells
// beyond it, and widening again brings them back empty.
void ChartModel::setColumnCount(int columns) {
    columns_ = std::max(0, columns);
    columnLabels_.resize(static_cast<std::size_t>(columns_));
    for (auto& r : rows_) r.cells.resize(static_cast<std::size_t>(columns_));
}

// Writes to the current cell, with row and column counted from 1. Outside the grid the call does
// nothing. The text is read with the chart's locale, so it should come from singleText or
// doubleText, or use the same decimal sign.
void ChartModel::setData(const std::string& text) {
    if (!inside()) return;
    rows_[row_ - 1].cells[column_ - 1] = fmt::readShownNumber(text, locale_);
}

// Needs a valid current row but no valid column, so a row can be labelled before a column is
// chosen.
void ChartModel::setRowLabel(const std::string& text) {
    if (row_ >= 1 && row_ <= rowCount()) rows_[row_ - 1].label = text;
}

// Needs no rows, so a chart without points can still carry its series names.
void ChartModel::setColumnLabel(const std::string& text) {
    if (column_ >= 1 && column_ <= columns_) columnLabels_[column_ - 1] = text;
}

// An empty result means either a position outside the grid or a cell without a number.
std::optional<double> ChartModel::value(int row, int column) const {
    if (row < 1 || row > rowCount() || column < 1 || column > columns_) return std::nullopt;
    return rows_[row - 1].cells[column - 1];
}

std::string ChartModel::rowLabel(int row) const {
    return row >= 1 && row <= rowCount() ? rows_[row - 1].label : std::string();
}

std::string ChartModel::columnLabel(int column) const {
    return column >= 1 && column <= columns_ ? columnLabels_[column - 1] : std::string();
}

namespace {
// Returns one part more than there are separators: "a", two tabs and "b" give "a", an empty part
// and "b". Even an empty text gives one part, so element 0 of the result exists.
std::vector<std::string> splitOn(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type from = 0;
    while (true) {
        const auto at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}
// The carriage return goes too, because splitting at the newline leaves it on the last cell of a
// line that ended in both.
std::string trimCell(std::string cell) {
    while (!cell.empty() && (cell.back() == '\r' || cell.back() == ' ')) cell.pop_back();
    const auto first = cell.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : cell.substr(first);
}
}  // namespace

// Reads tab-separated lines: the first holds the column labels after an ignored corner cell, and
// later lines hold a row label and its values. The shape is checked before the grid is touched, so
// a refused text leaves the chart as it was.
bool ChartModel::pasteTable(const std::string& text) {
    auto lines = splitOn(text, '\n');
    while (!lines.empty() && trimCell(lines.back()).empty()) lines.pop_back();
    // The header and at least one row are required. Blank lines at the end are gone by now, but
    // one between two rows still counts as a row.
    if (lines.size() < 2) return false;
    const auto header = splitOn(lines.front(), '\t');
    if (header.size() < 2) return false;
    const int columns = static_cast<int>(header.size()) - 1;
    setColumnCount(columns);
    setRowCount(static_cast<int>(lines.size()) - 1);
    for (int c = 1; c <= columns; ++c) columnLabels_[c - 1] = trimCell(header[c]);
    for (int r = 1; r < static_cast<int>(lines.size()); ++r) {
        const auto cells = splitOn(lines[r], '\t');
        rows_[r - 1].label = trimCell(cells[0]);
        // Goes by the header's width: a short line is filled up with empty cells, and cells beyond
        // the header are ignored. Each cell is assigned, so no value of the previous grid
        // survives.
        for (int c = 1; c <= columns; ++c) {
            rows_[r - 1].cells[c - 1] =
                c < static_cast<int>(cells.size()) ? fmt::readShownNumber(trimCell(cells[c]), locale_) : std::nullopt;
        }
    }
    // The pasted rows bring their own labels, while an empty custom chart may have had its label
    // count set to 0 by applyDefaultLook.
    rowLabelCount = 1;
    return true;
}

// Seven digits hide the noise of widening a float: 0.1f is 0.100000001490116 as a double but gives
// "0.1" here.
std::string ChartModel::singleText(float value) const { return generalText(value, 7, locale_); }
std::string ChartModel::doubleText(double value) const { return generalText(value, 15, locale_); }

// Compares what the chart shows. The current row and column and the locale are left out, so two
// charts filled in a different order can be equal. A field added to the model has to be added here
// as well.
bool ChartModel::operator==(const ChartModel& o) const {
    // The sizes must agree before the loop, which indexes both charts with the same row number.
    if (rowCount() != o.rowCount() || columns_ != o.columns_ || columnLabels_ != o.columnLabels_) return false;
    for (int r = 0; r < rowCount(); ++r) {
        if (rows_[r].label != o.rows_[r].label || rows_[r].cells != o.rows_[r].cells) return false;
    }
    return rowLabelCount == o.rowLabelCount && columnLabelCount == o.columnLabelCount && type == o.type &&
           title == o.title && footnote == o.footnote && xAxis == o.xAxis && yAxis == o.yAxis &&
           legend == o.legend && legendBelow == o.legendBelow && plotProportion == o.plotProportion &&
           elevation == o.elevation && rotation == o.rotation && wallWidth == o.wallWidth &&
           baseHeight == o.baseHeight && flat == o.flat && seriesColours == o.seriesColours;
}

// Writes the form that fromJson reads back, and the two must keep the same keys and kinds of
// value. The locale is not written; fromJson takes it from its caller.
std::string ChartModel::toJson() const {
    std::string out = "{\n  \"chart\": \"ZbChart\",\n  \"version\": 1,\n";
    out += "  \"type\": " + std::to_string(type) + ",\n";
    out += "  \"title\": " + quoted(title) + ",\n";
    out += "  \"footnote\": " + quoted(footnote) + ",\n";
    out += "  \"xAxis\": " + axisJson(xAxis) + ",\n";
    out += "  \"yAxis\": " + axisJson(yAxis) + ",\n";
    out += std::string("  \"legend\": ") + (legend ? "true" : "false") + ",\n";
    out += std::string("  \"legendBelow\": ") + (legendBelow ? "true" : "false") + ",\n";
    out += "  \"plotProportion\": " + number(plotProportion) + ",\n";
    out += "  \"elevation\": " + std::to_string(elevation) + ",\n";
    out += "  \"rotation\": " + std::to_string(rotation) + ",\n";
    out += "  \"wallWidth\": " + std::to_string(wallWidth) + ",\n";
    out += "  \"baseHeight\": " + std::to_string(baseHeight) + ",\n";
    out += std::string("  \"flat\": ") + (flat ? "true" : "false") + ",\n";
    out += "  \"rowLabelCount\": " + std::to_string(rowLabelCount) + ",\n";
    out += "  \"columnLabelCount\": " + std::to_string(columnLabelCount) + ",\n";
    out += "  \"seriesColours\": [";
    bool first = true;
    // A colour is stored as a pair of decimal numbers, column first: 0xFF8000 for column 4 becomes
    // [4, 16744448].
    for (const auto& [column, colour] : seriesColours) {
        out += (first ? "" : ", ") + std::string("[") + std::to_string(column) + ", " + std::to_string(colour) + "]";
        first = false;
    }
    out += "],\n  \"columns\": [";
    for (int c = 0; c < columns_; ++c) out += (c ? ", " : "") + quoted(columnLabels_[c]);
    out += "],\n  \"rows\": [";
    for (int r = 0; r < rowCount(); ++r) {
        out += (r ? ",\n    " : "\n    ") + std::string("{\"label\": ") + quoted(rows_[r].label) + ", \"values\": [";
        for (int c = 0; c < columns_; ++c) {
            const auto& cell = rows_[r].cells[c];
            // An empty cell is written as null, which keeps it distinct from a zero when the file
            // is read.
            out += (c ? ", " : "") + (cell ? number(*cell) : std::string("null"));
        }
        out += "]}";
    }
    out += "]\n}\n";
    return out;
}

// Builds a separate model and returns it only when the whole file fits, so a caller does not get a
// partly read chart. The entries are fetched first, checked together and then copied.
std::optional<ChartModel> ChartModel::fromJson(const std::string& text, fmt::FormatLocale locale) {
    auto doc = JsonReader(text).document();
    if (!doc || textAt(*doc, "chart") != std::optional<std::string>("ZbChart")) return std::nullopt;
    if (numberAt(*doc, "version") != std::optional<double>(1.0)) return std::nullopt;
    ChartModel m(std::move(locale));
    auto type = numberAt(*doc, "type");
    auto title = textAt(*doc, "title");
    auto footnote = textAt(*doc, "footnote");
    auto xAxis = axisFrom(doc->at("xAxis"));
    auto yAxis = axisFrom(doc->at("yAxis"));
    auto legend = flagAt(*doc, "legend");
    auto legendBelow = flagAt(*doc, "legendBelow");
    auto proportion = numberAt(*doc, "plotProportion");
    auto elevation = numberAt(*doc, "elevation");
    auto rotation = numberAt(*doc, "rotation");
    auto flat = flagAt(*doc, "flat");
    auto wallWidth = numberAt(*doc, "wallWidth");
    auto baseHeight = numberAt(*doc, "baseHeight");
    auto rowLabels = numberAt(*doc, "rowLabelCount");
    auto columnLabels = numberAt(*doc, "columnLabelCount");
    // These pointers lead into doc, which therefore has to stay alive until the loops below are
    // done.
    const JsonArray* colours = doc->at("seriesColours") ? doc->at("seriesColours")->array() : nullptr;
    const JsonArray* columns = doc->at("columns") ? doc->at("columns")->array() : nullptr;
    const JsonArray* rows = doc->at("rows") ? doc->at("rows")->array() : nullptr;
    // The optionals and pointers are dereferenced without further tests below, so an entry added
    // to the file needs its check here. The wall width and base height may be absent, but if they
    // are numbers they must be in range.
    if (!wholeIn(type, 0, 100) || !title || !footnote || !xAxis || !yAxis || !legend || !legendBelow ||
        !proportion || !std::isfinite(*proportion) || !wholeIn(elevation, -360, 360) ||
        !wholeIn(rotation, -360, 360) || !flat || !wholeIn(rowLabels, 0, 10) ||
        !wholeIn(columnLabels, 0, 10) || !colours || !columns || !rows || columns->size() > kMostColumns ||
        rows->size() > kMostRows || (wallWidth && !wholeIn(wallWidth, 0, 100)) ||
        (baseHeight && !wholeIn(baseHeight, 0, 100))) {
        return std::nullopt;
    }
    m.type = static_cast<int>(*type);
    m.title = *title;
    m.footnote = *footnote;
    m.xAxis = *xAxis;
    m.yAxis = *yAxis;
    m.legend = *legend;
    m.legendBelow = *legendBelow;
    m.plotProportion = *proportion;
    m.elevation = static_cast<int>(*elevation);
    m.rotation = static_cast<int>(*rotation);
    m.flat = *flat;
    // Stands in for a wall width or base height the file lacks, with the same values
    // applyDefaultLook uses: 0 for a flat chart, 6 otherwise.
    const int lookDepth = m.flat ? 0 : 6;
    m.wallWidth = wallWidth ? static_cast<int>(*wallWidth) : lookDepth;
    m.baseHeight = baseHeight ? static_cast<int>(*baseHeight) : lookDepth;
    m.rowLabelCount = static_cast<int>(*rowLabels);
    m.columnLabelCount = static_cast<int>(*columnLabels);
    for (const Json& pair : *colours) {
        const JsonArray* p = pair.array();
        if (!p || p->size() != 2) return std::nullopt;
        auto* column = std::get_if<double>(&(*p)[0].v);
        auto* colour = std::get_if<double>(&(*p)[1].v);
        // The column is checked against the limit, not against the file's own columns. The colour
        // has to fit in 24 bits. A second pair for the same column replaces the first.
        if (!column || !colour || !wholeIn(*column, 1, kMostColumns) || !wholeIn(*colour, 0, 0xFFFFFF)) {
            return std::nullopt;
        }
        m.seriesColours[static_cast<int>(*column)] = static_cast<std::uint32_t>(*colour);
    }
    // Sizes columnLabels_ for the loop below, and the width set here is what setRowCount later
    // gives the cells of each row.
    m.setColumnCount(static_cast<int>(columns->size()));
    for (std::size_t c = 0; c < columns->size(); ++c) {
        auto* label = std::get_if<std::string>(&(*columns)[c].v);
        if (!label) return std::nullopt;
        m.columnLabels_[c] = *label;
    }
    m.setRowCount(static_cast<int>(rows->size()));
    for (std::size_t r = 0; r < rows->size(); ++r) {
        const Json& row = (*rows)[r];
        auto label = textAt(row, "label");
        const JsonArray* values = row.at("values") ? row.at("values")->array() : nullptr;
        // A row must have exactly as many values as there are columns, which keeps the index into
        // cells within bounds. A row that is not an object fails here too, as it yields no label.
        if (!label || !values || values->size() != columns->size()) return std::nullopt;
        m.rows_[r].label = *label;
        for (std::size_t c = 0; c < values->size(); ++c) {
            const auto& cell = (*values)[c].v;
            // A number fills the cell, and null leaves it empty as setRowCount made it. Another
            // kind of value rejects the file.
            if (auto* d = std::get_if<double>(&cell)) {
                m.rows_[r].cells[c] = *d;
            } else if (!std::holds_alternative<std::nullptr_t>(cell)) {
                return std::nullopt;
            }
        }
    }
    return m;
}

}  // namespace zb::tools
