// One computed index cell; see index_cells.h.
#include "app/index/logic/index_cells.h"

#include <algorithm>
#include <cstdio>

namespace zb::index {

namespace {

// Turns a computed index value into what the list shows and into the report record kept for it.
// viewOfCell picks the colour, the texts and the window of counts; reportOfCell then walks that
// window through the engine's tables, so it needs the view made from the same cell. valueOnItsData
// can first refine an insurance value that ended at the top edge. Insurance differs throughout: it
// may count in tenths, and its buckets and differences are worked out in their own way.
constexpr int kInsurance = 7;
constexpr int kHardHitStand = 6;
constexpr long kCountLimit = 38;

std::string replaceValue(std::string caption, const std::string& value) {
    // Only the first "Value" is replaced; a caption without it comes back unchanged.
    const auto at = caption.find("Value");
    if (at != std::string::npos) caption.replace(at, 5, value);
    return caption;
}

std::string oneDecimal(long v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v) / 10.0);
    return text;
}

}  // namespace

std::string cardText(int card) {
    if (card == 1) return "A";
    return std::to_string(card);
}

std::string cardsText(const std::array<int, 5>& cards) {
    std::string text = cards[0] != 0 ? cardText(cards[0]) : "";
    for (std::size_t k = 1; k < cards.size(); ++k)
        if (cards[k] != 0) text += "," + cardText(cards[k]);
    return text;
}

std::string tenthsText(long v) {
    if (v % 10 == 0) return std::to_string(v / 10);
    std::string text = oneDecimal(v);
    return text;
}

CellView viewOfCell(const IndexCell& cell) {
    CellView view;
    const long v = cell.value;
    view.decimal = cell.kind == kInsurance && cell.decimalInsurance;
    const indexcell::Shade shade = indexcell::shadeOf(cell.kind, v);
    view.colour = shade.colour;
    // With tens counted 0 the row's insurance does not hang on the count: its
    // top edge is the positive advantage's "Insure", not a search that ran
    // off its range.
    const bool insuredByAdvantage = cell.tensUncounted && indexcell::insuranceAboveTheRange(cell.kind, v);
    if (insuredByAdvantage) view.colour = CellColour::Green;
    view.low = shade.low;
    view.high = shade.high;
    // Widened before the limits below are applied, so that a full report is held to them as well.
    if (cell.fullReport) indexcell::widenForFullReport(v, view.low, view.high);
    if (view.decimal) {
        if (view.low < 0) {
            // The window is moved up to start at 0 and keeps its width: -5 to 15 becomes 0 to 20.
            view.high -= view.low;
            view.low = 0;
        }
    } else {
        view.low = std::max(view.low, -kCountLimit);
        view.high = std::min(view.high, kCountLimit);
    }
    const std::string count = view.decimal ? tenthsText(v) : std::to_string(v);
    switch (view.colour) {
        case CellColour::Red:
            view.legendLine = view.listText =
                indexcell::insuranceAboveTheRange(cell.kind, v) && !insuredByAdvantage
                    ? indexcell::aboveTheRangeText(v)
                    : cell.legends.red;
            break;
        case CellColour::Green: view.legendLine = view.listText = cell.legends.green; break;
        case CellColour::Cyan:
            view.legendLine = replaceValue(cell.legends.cyan, count);
            // The list always shows one decimal while the legend drops a zero: a value of 30 reads
            // "3.0" in the list and "3" in the legend.
            view.listText = replaceValue(cell.legends.cyan, view.decimal ? oneDecimal(v) : count);
            break;
        case CellColour::Blue:
            // Brings a reversed index back to its count: -31497 + 31500 gives 3.
            view.legendLine = view.listText = replaceValue(cell.legends.blue, std::to_string(v + kReversedOffset));
            break;
    }
    return view;
}

long valueOnItsData(const IndexCell& cell, const ReportTables& tables) {
    if (cell.kind != kInsurance || cell.decimalInsurance || cell.tensUncounted || cell.value != kTopEdge)
        return cell.value;
    return indexcell::aboveTheDataValue(
        indexcell::highestCountWithoutACrossing(tables.first, tables.weight, tables.ircAdjust));
}

IndexReportRecord reportOfCell(const IndexCell& cell, const CellView& view, const ReportTables& tables) {
    IndexReportRecord r;
    // For kinds 4 to 6 the red legend names the first decision, so the labels change places.
    const bool swap = cell.kind >= 4 && cell.kind <= 6;
    r.FirstLabel = swap ? cell.legends.red : cell.legends.green;
    r.SecondLabel = swap ? cell.legends.green : cell.legends.red;
    constexpr std::size_t kCaptionHead = 17;
    std::string title = cell.caption.size() > kCaptionHead ? cell.caption.substr(kCaptionHead) : std::string();
    title += " - " + cardsText(cell.cards) + " vs. " + cardText(cell.dealer) + ": " + view.legendLine;
    if (view.decimal) title = "Decimal " + title;
    r.Title = title.substr(0, 79);
    r.EndMark = cell.fullReport ? "^" : " ";
    // Slots that the loop does not reach keep the empty mark.
    r.CountValues.fill(IndexReportRecord::kEmptySlot);
    const double scale = cell.kind == kHardHitStand ? 0.2 : cell.kind == kInsurance ? 1.0 : 2.0;
    long low = view.low, high = view.high;
    // With tens uncounted the report looks at count 0 alone.
    if (cell.tensUncounted) low = high = 0;
    std::size_t k = 0;
    for (long c = low; c <= high && k < IndexReportRecord::kSlots; ++c) {
        const long d = tables.ircAdjust + c;
        // Whole counts lie 40 buckets up so that negative ones fit: count 3 with an adjustment of
        // -4 gives d = -1 and bucket 39. Tenths use d as it is.
        const long b = view.decimal ? d : d + 40;
        if (b < 0 || b > kLastBucket) continue;  // outside the engine's tables: nothing to report
        const int bucket = static_cast<int>(b);
        const double r3 = tables.weight(bucket);
        // Too little weight leaves no slot, which also keeps the divisions below away from zero.
        if (!(r3 > kLeastWeight)) continue;
        const double r1 = tables.first(bucket);
        const double r2 = tables.second(bucket);
        // k moves on only for a kept count, so the filled slots have no gaps between them.
        r.CountValues[k] = static_cast<std::int16_t>(view.decimal ? d : c);
        r.FirstResults[k] = static_cast<float>(scale * r1 / r3);
        r.SecondResults[k] = static_cast<float>(scale * r2 / r3);
        // Insurance takes twice the second average from the first: averages of 1.0 and 0.4 give
        // 0.2.
        r.Differences[k] = cell.kind == kInsurance ? static_cast<float>(r1 / r3 - 2 * r2 / r3)
                                                   : static_cast<float>(scale * r1 / r3 - scale * r2 / r3);
        ++k;
    }
    return r;
}

}  // namespace zb::index
