// What the results window's Print hands to the printed results report: the
// report options and seat choice as the report reads them, and a table kept
// by value, so that a report drawn again after the window has moved on (the
// preview's Print, a new printer) still prints the table's own figures.
#include "app/results/logic/results_report_job.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <variant>

#include "common/report/report_kinds.h"

namespace zb::results {
namespace {

std::vector<std::string> titles() {
    // With 241 entries the valid table numbers run from 0 to 240. Only the titles used here are
    // filled in.
    std::vector<std::string> t(241);
    t[0] = "Summary";
    t[12] = "True Count Won/Lost";
    return t;
}

// Every cell text of the tables the document holds.
std::vector<std::string> tableTexts(const report::ReportDocument& doc) {
    // Report tables count rows and columns from 1, unlike the grids, which count from 0. Items of
    // the document that are not tables are skipped.
    std::vector<std::string> out;
    for (const report::ReportItem& item : doc.items())
        if (const auto* t = std::get_if<report::TableItem>(&item))
            for (int r = 1; r <= t->table.rows(); ++r)
                for (int c = 1; c <= t->table.cols(); ++c) out.push_back(t->table.cell(r, c).text);
    return out;
}

bool holds(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(PrintedResultsTable, TheReportOptionsAndSeatsAreReadAsTheWindowHoldsThem) {
    const auto names = titles();
    struct Case {
        std::int16_t orientation, font, descriptions, colours;
        report::Orientation wantOrientation;
        int wantSize;
    };
    // One case has every setting at zero, the other has each switched on. The font setting is a
    // flag and not a size: 0 gives 10 points and -1 gives 8.
    const Case cases[] = {
        {0, 0, 0, 0, report::Orientation::Portrait, 10},
        {1, -1, 1, 1, report::Orientation::Landscape, 8},
    };
    for (const Case& c : cases) {
        SettingsRecord settings;
        settings.PrintOrientation = c.orientation;
        settings.PrintFont = c.font;
        settings.PrintDescriptions = c.descriptions;
        settings.ColorReports = c.colours;
        SeatButtons seats;
        // Seat index 2 is the third seat, which the prefix "Seat #3: " checked below confirms.
        seats.click(2, 7);
        const PrintedResultsTable printed(12, names, settings, seats, "Six Deck", "today");
        const ResultsReportInputs& in = printed.inputs();
        EXPECT_EQ(in.orientation, c.wantOrientation);
        EXPECT_EQ(in.reportFontSize, c.wantSize);
        EXPECT_EQ(in.includeDescriptions, c.descriptions != 0);
        EXPECT_EQ(in.colourReports, c.colours != 0);
        EXPECT_EQ(resultsTitlePrefix(in.seats, 12), "Seat #3: ");
    }
}

TEST(PrintedResultsTable, AReportDrawnAgainLaterPrintsTheTableItWasGiven) {
    const auto names = titles();
    // Row 0 is the group header and row 1 the column headers, so the figures start in row 2. Both
    // data rows hold figures other than zero, since a row without any would be left out of the
    // print.
    grid::GridDescription table(4, 3);
    table.setText(1, 1, "Won");
    table.setText(1, 2, "Lost");
    table.setText(2, 0, "+1");
    table.setText(2, 1, "1,234");
    table.setText(2, 2, "987");
    table.setText(3, 0, "+2");
    table.setText(3, 1, "55");
    table.setText(3, 2, "0.25");
    SeatButtons seats;
    std::function<void(report::ReportDocument&)> draw;
    {
        PrintedResultsTable printed(12, names, SettingsRecord{}, seats, "Six Deck", "today");
        printed.setTable(table);
        // The lambda keeps a copy of the object, and the original is destroyed at the closing
        // brace. A copy that still pointed into the original, or at the window's grid instead of
        // holding its own, would fail the promise this test checks.
        draw = [kept = printed](report::ReportDocument& doc) { kept.draw(doc); };
    }  // the window's own object is gone
    // Drawing twice, each time into a new document, shows that a drawing does not use up or change
    // the table that was kept.
    for (int drawing = 0; drawing < 2; ++drawing) {
        report::ReportDocument doc(report::reportKindName(report::kResultsReport));
        doc.setUpPage();
        draw(doc);
        doc.end();
        // A failed document stops the test here with its own message, before the missing figures
        // could hide the cause.
        ASSERT_TRUE(doc.printable()) << doc.failure().value_or("");
        const auto texts = tableTexts(doc);
        for (const char* figure : {"1,234", "987", "55", "0.25"})
            EXPECT_TRUE(holds(texts, figure)) << figure;
        EXPECT_EQ(doc.header(), "|Six Deck");
    }
}

TEST(PrintedResultsTable, ATableThatWasNotDrawnFailsTheReport) {
    const auto names = titles();
    // setTable is not called, so there is no grid to print. The drawing has to mark the document
    // as failed instead of giving out a report without its table.
    const PrintedResultsTable printed(12, names, SettingsRecord{}, SeatButtons{}, "Six Deck", "today");
    report::ReportDocument doc(report::reportKindName(report::kResultsReport));
    doc.setUpPage();
    printed.draw(doc);
    doc.end();
    EXPECT_FALSE(doc.printable());
    // This has to be an ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(doc.failure());
    EXPECT_NE(doc.failure()->find("results report"), std::string::npos) << *doc.failure();
}

}  // namespace
}  // namespace zb::results
