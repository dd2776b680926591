// How cells of a decision table are edited; see table_editing.h.
#include "app/strategy/logic/table_editing.h"

#include <algorithm>

#include "app/strategy/logic/numeric_text.h"

namespace zb::strategy {

namespace cc = cell_colours;

// Supplies the strategy-table window's menus and pens, and turns what is typed into a cell into
// the 16-bit code a table stores. A colour-key panel or a menu caption picks a pen. A typing pen
// hands its code to commitEntry, which adds it to a single index, while the other pens carry a
// finished code themselves. The functions share no changing state: the menus are built on the
// first call and the same set is returned after that, with the four pen tools left without
// captions.
const bands::BandSet& strategyTableBands() {
    static const bands::BandSet bands = [] {
        bands::Band special{"Special", "Special Conditions", bands::BandKind::Popup, {}};
        // The starred tools are captioned with the texts of their special plays.
        const std::pair<int, const char*> tools[] = {{1040, nullptr},
                                                     {1041, nullptr},
                                                     {1043, "Group I"},
                                                     {1044, "Group II"},
                                                     {1045, "Group III"},
                                                     {1046, "Group IV"},
                                                     {1047, "Group V"},
                                                     {kRunningCountTool, nullptr},
                                                     {kSuitedSplitTool, nullptr}};
        // A null caption means the text comes from specialPlayText, so these tools follow the
        // shared wording, while 1043 to 1047 carry short group names of their own.
        for (auto [id, caption] : tools) {
            bands::Tool tool = bands::button(TableTool::SpecialPlay, "Special" + std::to_string(id),
                                             caption ? std::string(caption) : specialPlayText(id));
            tool.tag = id;
            special.tools.push_back(tool);
        }
        bands::Band pop{"PopMenu", "", bands::BandKind::Popup, {}};
        for (int pen = 0; pen < 4; ++pen) {
            bands::Tool tool = bands::button(TableTool::Pen, "Pen" + std::to_string(pen), "");
            tool.tag = pen;
            pop.tools.push_back(tool);
        }
        pop.tools.push_back(bands::button(TableTool::RemoveEntry, "Remove Entry", "Remove Entry"));
        bands::Band charts{"Charts", "&Charts", bands::BandKind::Menu, {}};
        charts.tools = {bands::button(TableTool::NextCardCharts, "NextCardCharts", "&Next-Card Charts"),
                        bands::button(TableTool::HoleCardChart, "HoleCardChart", "&Hole-Card Chart")};
        return bands::BandSet{special, pop, charts};
    }();
    return bands;
}

namespace {

constexpr double kMostReverseIndex = 99;

// The tables where the green action is kNever (do not stand, do not surrender). In the others
// green is kAlways, so panelPen and defaultPen both ask here to stay in agreement.
bool groupA(int kind) { return kind == kHardStandKind || kind == kSoftStandKind || kind == kSurrenderKind; }

// One side of a two-index entry: a number held to 0..99 (after `shift`),
// to the nearest whole number.
std::optional<int> twoIndexPart(const std::string& text, int shift) {
    auto v = parseNumber(text);
    if (!v) return std::nullopt;
    // The shift moves a signed index into 0..99 so that it fits two decimal digits: with shift 50,
    // -3 becomes 47 and -80 is held at 0. Clamping before rounding is enough because both limits
    // are whole numbers.
    double x = *v + shift;
    x = std::clamp(x, 0.0, 99.0);
    return static_cast<int>(roundHalfEven(x));
}

}  // namespace

Pen panelPen(int kind, int panel) {
    const bool a = groupA(kind);
    switch (panel) {
        case 4: return {a ? kNever : kAlways, cc::kGreen};
        case 5: return {a ? kAlways : kNever, cc::kRed};
        case 6: return {0, cc::kCyan};
        default:
            // Panels other than 4 to 6 land here. Surrender and split tables get the reverse-index
            // pen; in the rest the same panel removes the entry.
            if (kind == kSurrenderKind || kind == kSplitKind) return {kReverseBase, cc::kBlue, true};
            return {kRemovedEntry, cc::kBlack};
    }
}

// Pens are found by the exact caption after trimming, so a caption changed in a menu must change
// here too. One that is not listed, such as "Group I", gives the typing pen with code 0.
Pen toolPen(int kind, const std::string& caption) {
    const std::string c = trimBlanks(caption);
    if (c == "Hit" || c == "Play") return {kNever, cc::kGreen};
    if (c == "Stand" || c == "Surrender") return {kAlways, cc::kRed};
    if (c == "Double Down" || c == "Split") return {kAlways, cc::kGreen};
    if (c == "No Double Down" || c == "No Split") return {kNever, cc::kRed};
    if (c == "Split < Value" || c == "Surrender < Value") return {kReverseBase, cc::kBlue, true};
    if (c == "Remove Entry") return {kRemovedEntry, cc::kBlack};
    (void)kind;
    return {0, cc::kCyan};
}

Pen defaultPen(int kind, bool multiParameter) {
    // Code 0 makes this a typing pen, so painting a cell opens the entry box at once.
    if (multiParameter) return {0, cc::kOrange};
    return {groupA(kind) ? kNever : kAlways, cc::kGreen};
}

EntryResult commitEntry(const std::string& typed, int kind, int editedTableSet, std::int16_t penCode) {
    EntryResult r;
    std::string text = trimBlanks(typed);
    if (text.empty()) text = "0";
    const std::size_t slash = text.find('/');
    const std::size_t bar = text.find('|');
    // 1. Two indexes for the first split and a split again.
    if (kind == kSplitKind && slash != std::string::npos) {
        // Refused before the halves are read: the two-index formula does not use penCode, so the
        // reverse meaning would be lost.
        if (penCode == kReverseBase) return {true, kReverseTwoIndexMessage, 0, {}};
        auto a = twoIndexPart(text.substr(0, slash), 0);
        auto b = twoIndexPart(text.substr(slash + 1), 0);
        if (!a || !b) return r;  // code 0, no text
        // Each half takes two digits: "12/5" gives 100 * 12 + 5 - 10000 = -8795. The text is
        // rebuilt from the held values, so "120/5" shows as "99/5".
        r.code = static_cast<std::int16_t>(100 * *a + *b - 10000);
        r.text = std::to_string(*a) + "/" + std::to_string(*b);
        return r;
    }
    // 2. Two indexes by the dealer's soft-17 rule (sets 4 and 5).
    if (kind == kSplitKind && (editedTableSet == 4 || editedTableSet == 5) && bar != std::string::npos) {
        if (penCode == kReverseBase) return {true, kReverseTwoIndexMessage, 0, {}};
        auto a = twoIndexPart(text.substr(0, bar), 50);
        auto b = twoIndexPart(text.substr(bar + 1), 50);
        if (!a || !b) return r;
        // "-3|4" becomes 47 and 54, giving 4754 - 20000 = -15246, and the text takes the 50 off
        // again. These codes run from -20000 to -10001, just below the lowest slash code of
        // -10000, so the two forms stay apart.
        r.code = static_cast<std::int16_t>(100 * *a + *b - 20000);
        r.text = std::to_string(*a - 50) + "|" + std::to_string(*b - 50);
        return r;
    }
    // 3. One index (or a special play that passes the clamp). A reverse
    //    index holds -99..99: beyond that its code would read as a plain index.
    double n = roundHalfEven(parseNumber(text).value_or(0));
    // Without the reverse pen 1010, 1040 and 1041 escape the clamp, while 450 is held at 300. With
    // it even 1040 is cut to 99.
    if (penCode == kReverseBase)
        n = std::clamp(n, -kMostReverseIndex, kMostReverseIndex);
    else if (n != 1010 && n != 1040 && n != 1041)
        n = std::clamp(n, -300.0, 300.0);
    r.text = std::to_string(static_cast<int>(n));
    // The pen code goes into the stored code only; the text keeps the bare number.
    r.code = static_cast<std::int16_t>(static_cast<int>(n) + penCode);
    return r;
}

std::int16_t runningCountCode(const std::string& text) {
    auto v = parseNumber(text);
    // Text that is not a number gives the same code as a count of 0.
    if (!v) return kRunningCountBase;
    return roundToInt16(std::clamp(*v, -99.0, 99.0) + kRunningCountBase);
}

std::int16_t specialPlayCode(int toolId) { return static_cast<std::int16_t>(toolId == 1049 ? -1049 : toolId); }

}  // namespace zb::strategy
