// The printed hand log: the listing's visible columns, its merged event rows
// and its caption.
#include "app/results/logic/hand_log_report.h"

#include <gtest/gtest.h>

namespace zb::results {
namespace hand_log_report_cases {

// Builds a small listing by hand, converts it with printedListing to check cells, spans and
// shading, then prints the same listing into a ReportDocument and searches its items for the
// caption.
TEST(HandLogReport, PrintsTheVisibleColumnsAndMergedEventRows) {
    grid::GridDescription listing(3, 4);
    listing.setFixedRows(1);
    listing.setText(0, 0, "Hand");
    listing.setText(0, 1, "Seat");
    listing.setText(0, 2, "Result");
    listing.setColWidth(3, 0);  // a column the log does not use
    listing.setText(1, 0, "1");
    listing.setText(1, 2, "+$10");
    listing.setText(1, 3, "hidden");
    listing.setMergingOn(true);
    listing.setMergeRow(2, true);
    // The hidden fourth column gets the text too, so the merged run reaches past the last printed
    // column.
    for (int c = 0; c < 4; ++c)
        listing.setText(2, c, "Shuffle");
    const report::ReportTable t = printedListing(listing);
    ASSERT_EQ(t.cols(), 3);
    // Report cells count from 1 and listing cells from 0: listing (0, 2) is read back as (1, 3).
    EXPECT_EQ(t.cell(1, 3).text, "Result");
    EXPECT_EQ(t.cell(2, 3).text, "+$10");
    EXPECT_EQ(t.cell(3, 1).text, "Shuffle");
    // Four equal cells less the zero-width one leave a span of 3.
    EXPECT_EQ(t.cell(3, 1).span, 3);
    EXPECT_EQ(t.cell(1, 1).back, report::kSilver);

    report::ReportDocument doc("hand log report");
    doc.setUpPage();
    PrintHandLogReport(doc, {"Current Log  (hands 1 through 240)", "ZbData", "today"}, listing);
    doc.end();
    ASSERT_TRUE(doc.printable());
    // The caption may be any paragraph among the items, so its position is not tested.
    bool titled = false;
    for (const auto& item : doc.items())
        if (const auto* p = std::get_if<report::ParagraphItem>(&item))
            titled = titled || p->text == "Current Log  (hands 1 through 240)";
    EXPECT_TRUE(titled);
    EXPECT_EQ(doc.orientation(), report::Orientation::Landscape);
}

}  // namespace hand_log_report_cases
}  // namespace zb::results
