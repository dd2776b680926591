// The viewer's exports; see viewer_export.h.
#include "app/quillam/viewer/viewer_export.h"

#include <charconv>
#include <limits>

#include "common/records/file_io.h"

namespace zb::quillam {

namespace {

const std::string kHalfSign = "\u00bd";

// A whole number filling the whole text (a sign allowed); false otherwise or
// outside 16 bits.
bool wholeNumber(const std::string& text, std::int16_t& value) {
    std::string t = text;
    while (!t.empty() && t.front() == ' ')
        t.erase(t.begin());
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    if (!t.empty() && t.front() == '+') t.erase(t.begin());
    if (t.empty()) return false;
    long v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc{} || end != t.data() + t.size()) return false;
    if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
        return false;
    value = static_cast<std::int16_t>(v);
    return true;
}

std::string withoutAll(std::string text, const std::string& piece) {
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece))
        text.erase(at, piece.size());
    return text;
}

std::string quoted(const std::string& cell) {
    std::string out = "\"";
    for (char c : cell) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

// A cell's text without the blanks a coloured cell pads it with.
std::string unpadded(const std::string& cell) {
    const std::size_t first = cell.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return cell.substr(first, cell.find_last_not_of(' ') - first + 1);
}

bool plainNumber(const std::string& text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

// A percentage as the grids show it ("36.41%"): its number, written without
// the sign so that a spreadsheet takes it as a number; the column's heading
// says that its figures are percentages.
bool percentage(const std::string& cell) {
    const std::string bare = unpadded(cell);
    return bare.size() > 1 && bare.back() == '%' && plainNumber(bare.substr(0, bare.size() - 1));
}

// A cell as a field of the CSV file: a number bare, without the blanks a
// coloured cell pads it with (a spreadsheet reads " 1.162 " as text); a
// percentage as its number; any other text quoted.
std::string csvField(const std::string& cell) {
    const std::string bare = unpadded(cell);
    if (plainNumber(bare)) return bare;
    if (percentage(bare)) return bare.substr(0, bare.size() - 1);
    return quoted(cell);
}

// The grids' headings take two rows; the lower one of a column of
// percentages says so.
constexpr int kHeadingRows = 2;

}  // namespace

bool exportLowCount(const std::string& label, std::int16_t& value) {
    std::string t = withoutAll(withoutAll(label, "<"), "=");
    const bool half = t.find(kHalfSign) != std::string::npos;
    if (!half) return wholeNumber(t, value);
    t = withoutAll(t, kHalfSign);
    const bool negative = !t.empty() && t.front() == '-';
    if (negative) t.erase(t.begin());
    std::int16_t whole = 0;
    if (!t.empty() && !wholeNumber(t, whole)) return false;
    if (whole < 0) return false;
    const int halves = 2 * whole + 1;
    if (halves > std::numeric_limits<std::int16_t>::max()) return false;
    value = static_cast<std::int16_t>(negative ? -halves : halves);
    return true;
}

ExportBet exportBetOfText(const std::string& text) {
    ExportBet out;
    std::string t = text;
    for (char n = '2'; n <= '7'; ++n) {
        const std::string prefix{n, 'x'};
        if (t.compare(0, 2, prefix) != 0) continue;
        t = withoutAll(t, prefix);
        out.hands = static_cast<std::int16_t>(n - '0');
    }
    std::int16_t bet = 0;
    if (wholeNumber(t, bet)) out.bet = bet;
    return out;
}

QmExportRecord buildExportRecord(const grid::GridDescription& GA, const grid::GridDescription& GCB,
                                 bool halfTicked, bool halfVisible, std::int16_t previousLowCount) {
    QmExportRecord r;
    r.ExportLowCount = previousLowCount;
    if (GA.rows() > 2) exportLowCount(GA.text(2, 0), r.ExportLowCount);
    r.ExportHalfCounts = halfTicked && halfVisible ? -1 : 0;
    r.ExportLastRow = static_cast<std::int16_t>(GCB.rows() - 1);
    const int last = std::min(GCB.rows() - 1, static_cast<int>(QmExportRecord::kRows) - 1);
    for (int row = 2; row <= last; ++row) {
        const ExportBet bet = exportBetOfText(GCB.text(row, 0));
        r.ExportHands[static_cast<std::size_t>(row)] = bet.hands;
        r.ExportBets[static_cast<std::size_t>(row)] = bet.bet;
    }
    return r;
}

std::string resultsCsv(const grid::GridDescription& GA, const grid::GridDescription& GCB,
                       const grid::GridDescription& GB) {
    const auto cell = [](const grid::GridDescription& g, int row, int col) -> std::string {
        return row < g.rows() && col < g.cols() ? g.text(row, col) : std::string();
    };
    const auto percentColumn = [&](const grid::GridDescription& g, int col) {
        for (int row = kHeadingRows; row < g.rows(); ++row)
            if (percentage(cell(g, row, col))) return true;
        return false;
    };
    const auto field = [&](const grid::GridDescription& g, int row, int col) {
        std::string text = cell(g, row, col);
        if (row == kHeadingRows - 1 && percentColumn(g, col))
            text = unpadded(text).empty() ? "(%)" : unpadded(text) + " (%)";
        return csvField(text);
    };
    std::string out;
    const int countRows = GA.rows();
    for (int row = 0; row < countRows; ++row) {
        for (int col = 0; col < 7; ++col)
            out += field(GA, row, col) + ",";
        out += field(GCB, row, 0) + "\r\n";
    }
    const int resultRows = GB.rows();
    for (int row = 0; row < resultRows; ++row) {
        for (int col = 0; col < 16; ++col)
            out += (col ? "," : "") + field(GB, row, col);
        out += "\r\n";
    }
    return out;
}

std::string writeTextFile(const std::filesystem::path& file, const std::string& text) {
    try {
        writeFileAtomic(file, Bytes(text.begin(), text.end()));
        return {};
    } catch (const FileError& e) {
        return std::string("Could not write ") + e.what();
    } catch (const std::exception& e) {
        return "Could not write \"" + file.filename().string() + "\": " + e.what();
    }
}

}  // namespace zb::quillam
