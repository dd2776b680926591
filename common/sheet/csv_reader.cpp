// Reading comma-separated text: in UTF-8, UTF-16 (with or without a
// byte-order mark) or the single-byte code page such files come in, fields
// separated by commas or by semicolons.
#include <algorithm>
#include <optional>
#include <orcus/orcus_csv.hpp>
#include <string>
#include <string_view>

#include "common/sheet/cell_text.h"
#include "common/sheet/workbook_reading.h"

namespace zb::sheet::reading {
namespace {

// Whether comma-separated text ends inside a quoted field: a field that
// starts with a quote runs to the next quote that is not doubled.
bool endsInsideQuotes(std::string_view text) {
    bool quoted = false, fieldStart = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"') continue;
            if (i + 1 < text.size() && text[i + 1] == '"')
                ++i;
            else
                quoted = false;
        } else if (fieldStart && c == '"') {
            quoted = true;
            fieldStart = false;
        } else {
            fieldStart = c == ',' || c == '\n';
        }
    }
    return quoted;
}

// Whether comma-separated text separates its fields with semicolons, as
// files written where the comma is the decimal point do: the first line has
// a semicolon outside quotes, and the first lines hold no more commas than
// semicolons outside quotes.
bool separatedBySemicolons(std::string_view text) {
    constexpr int kLinesLooked = 20;
    int lines = 0;
    long semicolons = 0, commas = 0, firstLineSemicolons = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size() && lines < kLinesLooked; ++i) {
        const char c = text[i];
        if (c == '"')
            quoted = !quoted;  // a doubled quote inside a field toggles twice
        else if (quoted)
            continue;
        else if (c == ';')
            ++semicolons, firstLineSemicolons += lines == 0 ? 1 : 0;
        else if (c == ',')
            ++commas;
        else if (c == '\n')
            ++lines;
    }
    return firstLineSemicolons > 0 && semicolons >= commas;
}

// A field written with a decimal comma ("-12,5", "1.234,75"): the number in
// the form a field separated by commas takes ("-12.5", "1234.75"); nothing
// for any other field.
std::optional<std::string> decimalCommaNumber(std::string_view field) {
    std::string out;
    std::size_t i = 0;
    if (i < field.size() && (field[i] == '-' || field[i] == '+')) out.push_back(field[i++]);
    const std::size_t comma = field.find(',', i);
    if (comma == std::string_view::npos || comma == i || comma + 1 == field.size() ||
        field.find(',', comma + 1) != std::string_view::npos)
        return std::nullopt;
    const std::string_view whole = field.substr(i, comma - i), fraction = field.substr(comma + 1);
    const auto digits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(),
                           [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    };
    if (!digits(fraction)) return std::nullopt;
    // Thousands marked with points come in groups of three.
    for (std::size_t at = 0, group = 0; at <= whole.size(); at = group + 1) {
        group = std::min(whole.find('.', at), whole.size());
        const std::string_view part = whole.substr(at, group - at);
        if (part.empty() || !digits(part) || (at > 0 && part.size() != 3) ||
            (group < whole.size() && at == 0 && part.size() > 3))
            return std::nullopt;
        out.append(part);
    }
    return out + "." + std::string(fraction);
}

// Text whose fields are separated by semicolons, separated by commas
// instead: a field holding a comma (or a quote) is quoted, a number with a
// decimal comma is written with a point. `decimalCommas` tells whether any
// was.
std::string semicolonsToCommas(std::string_view text, bool& decimalCommas) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    std::size_t i = 0;
    while (i <= text.size()) {
        // One field: quoted, copied as it stands; else up to the next ";" or line end.
        if (i < text.size() && text[i] == '"') {
            std::size_t end = i + 1;
            while (end < text.size() &&
                   !(text[end] == '"' && (end + 1 >= text.size() || text[end + 1] != '"')))
                end += text[end] == '"' ? 2 : 1;
            end = std::min(end + 1, text.size());
            out.append(text.substr(i, end - i));
            i = end;
        } else {
            const std::size_t end = std::min(text.find_first_of(";\n", i), text.size());
            const std::string_view field = text.substr(i, end - i);
            if (const auto number = decimalCommaNumber(field)) {
                out += *number;
                decimalCommas = true;
            } else if (field.find_first_of(",\"") != std::string_view::npos) {
                out.push_back('"');
                for (char c : field) {
                    if (c == '"') out.push_back('"');
                    out.push_back(c);
                }
                out.push_back('"');
            } else {
                out.append(field);
            }
            i = end;
        }
        if (i >= text.size()) break;
        // What ends the field: a separator, a line end, or (after a quoted
        // field) whatever stands there, copied up to the next of those.
        if (text[i] == ';') {
            out.push_back(',');
            ++i;
        } else if (text[i] == '\n') {
            out.push_back('\n');
            ++i;
        } else {
            const std::size_t end = std::min(text.find_first_of(";\n", i), text.size());
            out.append(text.substr(i, end - i));
            i = end;
            if (i < text.size()) {
                out.push_back(text[i] == ';' ? ',' : '\n');
                ++i;
            }
        }
        if (i == text.size()) break;
    }
    return out;
}

// The order of the bytes of UTF-16 text written without a byte-order mark:
// in such text every character of the Latin alphabet, digit, comma and line
// end has a NUL as its second byte (little-endian) or its first
// (big-endian), which text of a single-byte code page or UTF-8 never holds.
// Of the first code units, at least a quarter have a NUL on one side, and
// the other side holds a tenth as many at most (a character past the basic
// plane may hold one). Nothing for any other text.
std::optional<bool> utf16WithoutMark(std::string_view data) {
    constexpr std::size_t kUnitsLooked = 4096;
    if (data.size() < 2 || data.size() % 2 != 0) return std::nullopt;
    const std::size_t units = std::min(data.size() / 2, kUnitsLooked);
    std::size_t firstNul = 0, secondNul = 0;
    for (std::size_t i = 0; i < units; ++i) {
        firstNul += data[2 * i] == '\0';
        secondNul += data[2 * i + 1] == '\0';
    }
    if (secondNul * 4 >= units && firstNul * 10 <= secondNul) return false;  // little-endian
    if (firstNul * 4 >= units && secondNul * 10 <= firstNul) return true;    // big-endian
    return std::nullopt;
}

}  // namespace

void readCsv(std::string data, Workbook& book, LoadedWorkbook& loaded) {
    // A byte-order mark says the encoding: UTF-8, or UTF-16 in either
    // order of its bytes. A file without one that is not UTF-8 is in the
    // single-byte code page of the programs that write such files; the
    // window says so once.
    if (data.starts_with("\xEF\xBB\xBF")) {
        data.erase(0, 3);
    } else if (data.starts_with("\xFF\xFE") || data.starts_with("\xFE\xFF")) {
        data = utf16ToUtf8(std::string_view(data).substr(2), data[0] == '\xFE');
    } else if (const auto bigEndian = utf16WithoutMark(data)) {
        data = utf16ToUtf8(data, *bigEndian);
    } else if (!isValidUtf8(data)) {
        data = windows1252ToUtf8(data);
        loaded.notice =
            "The file is not in UTF-8: its text was read as Windows-1252 (Western "
            "European), the code page such files come in.";
    }
    // The comma-separated reader stops at a quoted field that ends a
    // line with a carriage return; lines end with a line feed alone.
    std::string text;
    text.reserve(data.size() + 1);
    for (std::size_t i = 0; i < data.size(); ++i)
        if (!(data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n')) text.push_back(data[i]);
    // A file that ends inside a quoted field ends that field, as
    // spreadsheet programs read it (the reader would read on past its
    // end).
    if (endsInsideQuotes(text)) text.push_back('"');
    // Fields separated by semicolons, as files written where the
    // comma is the decimal point separate them, are read so.
    if (separatedBySemicolons(text)) {
        bool decimalCommas = false;
        text = semicolonsToCommas(text, decimalCommas);
        addNotice(loaded, decimalCommas ? "The file separates its fields with semicolons and writes "
                                          "numbers with a decimal comma: it was read so."
                                        : "The file separates its fields with semicolons: it was read so.");
    }
    Factory factory(book, ss::formula_grammar_t::xlsx, false);
    orcus::orcus_csv filter(&factory);
    filter.read_stream(text);
    loaded.fileType = kFileTypeCsv;
}

}  // namespace zb::sheet::reading
