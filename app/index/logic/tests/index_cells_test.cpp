// An index cell: colours, list texts and legend lines by result value, the
// count window of its report, the slots a report fills from the engine's
// tables, and the record's title.
#include "app/index/logic/index_cells.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace zb;
using namespace zb::index;

// Fills a cell with the caption and the four legends of its kind; any kind not listed, such as the
// 7 used below, becomes insurance. The legends' order matters to the view: for kind 3, value
// -31498 takes the fourth one and puts the number in place of "Value", giving "Split < 2".
IndexCell cellOf(int kind, long value) {
    IndexCell c;
    c.kind = kind;
    c.value = value;
    switch (kind) {
        case 1:
            c.caption = "ZbIndex Results: Hard Double Down";
            c.legends = {"Double Down", "No Double Down", "DD >= Value", ""};
            break;
        case 3:
            c.caption = "ZbIndex Results: Splitting Pairs";
            c.legends = {"Split", "No Split", "Split >= Value", "Split < Value"};
            break;
        case 6:
            c.caption = "ZbIndex Results: Hard Hit/Stand Table";
            c.legends = {"Hit", "Stand", "Hit < Value", ""};
            break;
        default:
            c.caption = "ZbIndex Results: Insurance";
            c.legends = {"Insure", "Pass", "Insure >= Value", ""};
            break;
    }
    return c;
}

// Engine tables with a weight per bucket, results 1 and 2 proportional to it.
struct Tables {
    // Keyed by bucket, which is 40 + count + the initial count adjustment: count 3 is bucket 43,
    // or 45 with an adjustment of 2. A bucket not in the map weighs 0.
    std::map<int, double> weight;
    double first = 0.1, second = 0.05;  // per unit of weight
    // The returned functions hold a pointer to this object rather than a copy of the map, so the
    // Tables must outlive every use of the result. Weights set after the call are still seen.
    ReportTables get(int irc = 0) const {
        ReportTables t;
        t.ircAdjust = irc;
        t.weight = [this](int b) {
            EXPECT_GE(b, 0);
            EXPECT_LE(b, kLastBucket);  // never read outside the tables
            auto it = weight.find(b);
            return it == weight.end() ? 0.0 : it->second;
        };
        // Dividing a result by the weight of the same bucket gives back the constant, 0.1 here,
        // whatever the weight, so expected values need not depend on it. The range check sits in
        // the weight function alone.
        t.first = [this](int b) { return first * t_weight(b); };
        t.second = [this](int b) { return second * t_weight(b); };
        return t;
    }
    double t_weight(int b) const {
        auto it = weight.find(b);
        return it == weight.end() ? 0.0 : it->second;
    }
};

TEST(IndexCellView, ColoursTextsAndLegendsByValue) {
    struct Case {
        int kind;
        long value;
        bool decimal;
        CellColour colour;
        const char* listText;
        const char* legend;
    };
    // With the decimal flag the value is in tenths: 35 reads 3.5. The list text keeps a trailing
    // zero ("3.0" for 30) while the legend drops it ("3"), hence two expected texts per case.
    const std::vector<Case> cases = {
        {1, 3, false, CellColour::Cyan, "DD >= 3", "DD >= 3"},
        {1, kTopEdge, false, CellColour::Red, "No Double Down", "No Double Down"},
        {1, kBottomEdge, false, CellColour::Green, "Double Down", "Double Down"},
        {6, kTopEdge, false, CellColour::Green, "Hit", "Hit"},
        {6, kBottomEdge, false, CellColour::Red, "Stand", "Stand"},
        {3, -31498, false, CellColour::Blue, "Split < 2", "Split < 2"},
        {7, 35, true, CellColour::Cyan, "Insure >= 3.5", "Insure >= 3.5"},
        {7, 30, true, CellColour::Cyan, "Insure >= 3.0", "Insure >= 3"},
        {7, 3, false, CellColour::Cyan, "Insure >= 3", "Insure >= 3"},
        // A search that ran off the top of its range: not insured, and said so.
        {7, kTopEdge, false, CellColour::Red, "above +37", "above +37"},
        {7, kBottomEdge, false, CellColour::Red, "Pass", "Pass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        IndexCell cell = cellOf(c.kind, c.value);
        cell.decimalInsurance = c.decimal;
        const CellView v = viewOfCell(cell);
        EXPECT_EQ(v.colour, c.colour);
        EXPECT_EQ(v.listText, c.listText);
        EXPECT_EQ(v.legendLine, c.legend);
    }
    // Colours are packed with blue in the high byte and red in the low one: 16711680 is 0xFF0000,
    // pure blue, and 16776960 is 0xFFFF00, blue plus green.
    EXPECT_EQ(rgbOf(CellColour::Blue), 16711680u);
    EXPECT_EQ(rgbOf(CellColour::Cyan), 16776960u);
}

// A row whose strategy counts tens 0 takes insurance by its advantage alone:
// positive, the top edge, "Insure" in green; otherwise the bottom edge,
// "Pass" in red. Neither is a search that ran off its range.
TEST(IndexCellView, AnInsuranceRowWithTensUncountedIsInsuredByItsAdvantage) {
    const struct {
        long value;
        CellColour colour;
        const char* text;
    } cases[] = {{kTopEdge, CellColour::Green, "Insure"}, {kBottomEdge, CellColour::Red, "Pass"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        IndexCell cell = cellOf(7, c.value);
        // This flag alone changes the meaning of the top edge: the same kind and value without it
        // give "above +37" in red.
        cell.tensUncounted = true;
        const CellView v = viewOfCell(cell);
        EXPECT_EQ(v.colour, c.colour);
        EXPECT_EQ(v.listText, c.text);
        EXPECT_EQ(v.legendLine, c.text);
    }
}

// An insurance search whose data ends below the top of its range: counts up
// to +18 weighed (more than 20,000 evaluations each) and losing, +19 too
// thin to weigh. Its cell and report title say "above +18", red; a cell
// that is not such a search keeps its value.
TEST(IndexCellView, AnInsuranceSearchThatRanOffItsDataSaysWhereItEnded) {
    Tables thin;
    // Buckets 50 to 58 are counts 10 to 18, so the last count heavy enough to weigh is 18; bucket
    // 59 is count 19, and its 15,000 falls short of the 20,000 needed.
    for (int b = 50; b <= 58; ++b)
        thin.weight[b] = 50'000;
    thin.weight[59] = 15'000;
    thin.first = -0.05;
    IndexCell top = cellOf(7, kTopEdge);
    top.cards = {10, 9, 0, 0, 0};
    top.dealer = 1;
    // The end of the data is coded in the value itself as 31963 + count: 31963 + 18 = 31981. With
    // an adjustment of 2, bucket 58 is count 16, which gives 31979.
    EXPECT_EQ(valueOnItsData(top, thin.get()), 31981);
    EXPECT_EQ(valueOnItsData(top, thin.get(2)), 31979) << "the engine's +18 is the player's +16";
    IndexCell tenths = top;
    tenths.decimalInsurance = true;
    IndexCell uncounted = top;
    uncounted.tensUncounted = true;
    // Each of these misses one condition for the replacement: an index that was found, another
    // kind, an index in tenths, and a row decided by its advantage alone.
    for (const IndexCell& kept : {cellOf(7, 19), cellOf(6, kTopEdge), tenths, uncounted})
        EXPECT_EQ(valueOnItsData(kept, thin.get()), kept.value) << kept.kind << " " << kept.value;

    // The value has to be replaced before the view is made, because viewOfCell gets only the cell
    // and cannot look at the tables; the report title then takes its text from that view.
    top.value = valueOnItsData(top, thin.get());
    const CellView view = viewOfCell(top);
    EXPECT_EQ(view.colour, CellColour::Red);
    EXPECT_EQ(view.listText, "above +18");
    const IndexReportRecord r = reportOfCell(top, view, thin.get());
    EXPECT_EQ(r.Title.substr(0, 33), "Insurance - 10,9 vs. A: above +18");
}

TEST(IndexCellReport, TitleLabelsAndOffsetsOfTheRecord) {
    IndexCell cell = cellOf(1, 3);
    cell.cards = {10, 6, 0, 0, 0};
    cell.dealer = 5;
    Tables t;
    const IndexReportRecord r = reportOfCell(cell, viewOfCell(cell), t.get());
    EXPECT_EQ(r.Title.substr(0, 38), "Hard Double Down - 10,6 vs. 5: DD >= 3");
    // The title text is 38 characters long, so its last one is at 37 and only padding blanks may
    // follow.
    EXPECT_EQ(r.Title.find_last_not_of(' '), 37u);
    EXPECT_EQ(r.FirstLabel.substr(0, 11), "Double Down");
    EXPECT_EQ(r.EndMark, " ");
    const Bytes image = r.toBytes();
    // Asserted rather than expected, since the lines below index into the image and must not run
    // on a shorter one.
    ASSERT_EQ(image.size(), 404u);
    EXPECT_EQ(image[79], ' ');
    // The labels sit at fixed offsets, the first at 80 and the second at 95, which leaves 15 bytes
    // for the first. Moving either would change the layout of the stored record.
    EXPECT_EQ(std::string(image.begin() + 80, image.begin() + 91), "Double Down");
    EXPECT_EQ(std::string(image.begin() + 95, image.begin() + 109), "No Double Down");

    IndexCell stand = cellOf(6, 14);
    stand.cards = {1, 7, 0, 0, 0};
    stand.dealer = 1;
    const IndexReportRecord s = reportOfCell(stand, viewOfCell(stand), t.get());
    EXPECT_EQ(s.FirstLabel.substr(0, 5), "Stand");  // hit/stand reports standing first
    EXPECT_EQ(s.SecondLabel.substr(0, 3), "Hit");
    EXPECT_EQ(s.Title.substr(0, 40), "Hard Hit/Stand Table - A,7 vs. A: Hit < ");
}

TEST(IndexCellReport, CountWindowsAndWeights) {
    struct Case {
        const char* what;
        int kind;
        long value;
        bool full, decimal, tensUncounted;
        std::vector<int> heavyBuckets;  // buckets with more than 30,000 weight
        std::vector<int> counts;        // the slots expected, in order
    };
    std::vector<int> all;
    for (int b = 0; b <= 170; ++b) all.push_back(b);
    // A window reaches 1 count either side of the index, or 10 in a full report, so index 3 gives
    // -7 to 13. Bucket 51 in the edge case is count 11, heavy but just outside -10 to 10. Decimal
    // counts use no offset of 40: count 160 is bucket 160. A window starting below 0 is shifted
    // whole, so 5 gives 0 to 20 and not 0 to 15.
    const std::vector<Case> cases = {
        {"index 3: counts 2 to 4", 1, 3, false, false, false, all, {2, 3, 4}},
        {"a light count leaves no slot", 1, 3, false, false, false, {42, 44}, {2, 4}},
        {"full report: 9 more each side", 1, 3, true, false, false, all,
         {-7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {"an edge without full report: nothing", 1, kTopEdge, false, false, false, all, {}},
        {"an edge without full report: nothing", 1, kBottomEdge, false, false, false, all, {}},
        {"an edge with full report: -10 to 10", 6, kTopEdge, true, false, false, {30, 40, 50, 51}, {-10, 0, 10}},
        {"reversed pairs: around 2", 3, -31498, false, false, false, all, {1, 2, 3}},
        {"near the top: held to 38", 1, 38 - 1, false, false, false, all, {36, 37, 38}},
        {"tens uncounted: count 0 only", 1, 3, true, false, true, all, {0}},
        {"decimal: moved up to start at 0", 7, 5, true, true, false, all,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
        {"decimal: never past bucket 160", 7, 159, false, true, false, all, {158, 159, 160}},
        {"decimal: past bucket 160 nothing", 7, 170, false, true, false, all, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IndexCell cell = cellOf(c.kind, c.value);
        cell.fullReport = c.full;
        cell.decimalInsurance = c.decimal;
        cell.tensUncounted = c.tensUncounted;
        Tables t;
        // One above the limit of 30,000, so each listed bucket just earns a slot.
        for (int b : c.heavyBuckets) t.weight[b] = 30001;
        t.weight[1000] = 0;
        const IndexReportRecord r = reportOfCell(cell, viewOfCell(cell), t.get());
        std::vector<int> counts;
        for (auto v : r.CountValues)
            if (v != IndexReportRecord::kEmptySlot) counts.push_back(v);
        EXPECT_EQ(counts, c.counts);
        // The record carries the full-report flag of the cell even where the window shrinks to a
        // single count.
        EXPECT_EQ(r.fullReport(), c.full);
    }
}

TEST(IndexCellReport, WeightExactlyThirtyThousandIsTooLight) {
    IndexCell cell = cellOf(1, 3);
    Tables t;
    // The limit is strict and compared without rounding: 30000 is left out, 30000.5 is kept. Slots
    // are filled without gaps, so count 3 moves into slot 0.
    t.weight = {{42, 30000}, {43, 30000.5}, {44, 60000}};
    const IndexReportRecord r = reportOfCell(cell, viewOfCell(cell), t.get());
    EXPECT_EQ(r.CountValues[0], 3);
    EXPECT_EQ(r.CountValues[1], 4);
    EXPECT_EQ(r.CountValues[2], IndexReportRecord::kEmptySlot);
}

TEST(IndexCellReport, ScalesAndTheInsuranceDifference) {
    // At bucket 43 (count 3): R1 = 0.1 x R3, R2 = 0.05 x R3.
    struct Case {
        int kind;
        float first, second, difference;
    };
    // Each result is divided by the weight and multiplied by the scale of the kind: for kind 1,
    // 0.1 x 2 = 0.2 and 0.05 x 2 = 0.1. The difference is first minus second, except for
    // insurance, where the second counts twice.
    const std::vector<Case> cases = {
        {1, 0.2f, 0.1f, 0.1f},      // scale 2
        {6, 0.02f, 0.01f, 0.01f},   // scale 0.2
        {7, 0.1f, 0.05f, 0.0f},     // scale 1; R1/R3 - 2 R2/R3 = 0.1 - 0.1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        IndexCell cell = cellOf(c.kind, 3);
        Tables t;
        t.weight[43] = 40000;
        const IndexReportRecord r = reportOfCell(cell, viewOfCell(cell), t.get());
        ASSERT_EQ(r.CountValues[0], 3);
        EXPECT_FLOAT_EQ(r.FirstResults[0], c.first);
        EXPECT_FLOAT_EQ(r.SecondResults[0], c.second);
        // An absolute tolerance is needed because the insurance difference is expected to be 0,
        // where a comparison relative to the size of the value allows almost no rounding error.
        EXPECT_NEAR(r.Differences[0], c.difference, 1e-7);
    }
    // The adjustment moves the buckets, not the counts reported.
    IndexCell cell = cellOf(1, 3);
    // Only bucket 45 has weight, so a lookup that ignored the adjustment would read bucket 43 and
    // fill no slot.
    Tables t;
    t.weight[45] = 40000;  // count 3 with IRCAdjust 2
    const IndexReportRecord r = reportOfCell(cell, viewOfCell(cell), t.get(2));
    EXPECT_EQ(r.CountValues[0], 3);
    EXPECT_EQ(r.CountValues[1], IndexReportRecord::kEmptySlot);
}

TEST(IndexCellReport, DecimalTitlesBeginWithDec) {
    IndexCell cell = cellOf(7, 35);
    cell.decimalInsurance = true;
    cell.cards = {10, 6, 0, 0, 0};
    cell.dealer = 1;
    Tables t;
    // The tables are empty here, so no count earns a slot; the title and the tenths flag must come
    // from the cell and its view alone.
    const IndexReportRecord r = reportOfCell(cell, viewOfCell(cell), t.get());
    EXPECT_EQ(r.Title.substr(0, 42), "Decimal Insurance - 10,6 vs. A: Insure >= ");
    EXPECT_TRUE(r.countsInTenths());
}

}  // namespace
