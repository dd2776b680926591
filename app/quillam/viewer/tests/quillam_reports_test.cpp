// The Quillam viewer's printed reports: the bet report's two formats and its
// columns, every one printed, the summary's title and rows, the viewer report's
// configuration, its results table without hidden columns and its per-count
// table, and the screen print's corner.
#include "app/quillam/viewer/quillam_reports.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/report/report_kinds.h"
#include "common/report/report_layout.h"

namespace zb::quillam {
namespace quillam_reports_cases {

using report::ReportDocument;

grid::GridDescription numberedGrid(int rows, int cols) {
    grid::GridDescription g(rows, cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            g.setText(r, c, std::to_string(r) + "." + std::to_string(c));
    return g;
}

const report::TableItem& onlyTable(const ReportDocument& doc) {
    const report::TableItem* found = nullptr;
    for (const auto& item : doc.items())
        if (const auto* t = std::get_if<report::TableItem>(&item)) found = t;
    if (!found) throw std::runtime_error("no table");
    return *found;
}

bool hasParagraph(const ReportDocument& doc, const std::string& text) {
    for (const auto& item : doc.items())
        if (const auto* p = std::get_if<report::ParagraphItem>(&item); p && p->text == text) return true;
    return false;
}

TEST(QuillamBetReport, TwentyFourColumnsTakeFormatAFortyTwoFormatBAndEveryColumnIsPrinted) {
    struct Case {
        int gridColumns;
        double firstWidth;
    } cases[] = {{24, 510}, {42, 400}, {30, 510}};
    for (const Case& c : cases) {
        ReportDocument doc("Quillam bet report");
        doc.setUpPage();
        PrintQuillamBetReport(doc, {" Batch 7 ", "ZbData", "today", "Six", "S17 DAS"},
                              numberedGrid(3, c.gridColumns));
        doc.end();
        ASSERT_TRUE(doc.printable()) << c.gridColumns;
        const auto& table = onlyTable(doc);
        ASSERT_EQ(table.table.cols(), c.gridColumns);
        EXPECT_EQ(table.table.columns()[0].width, c.firstWidth);
        EXPECT_EQ(table.font.size, 6);
        // Every grid column in its place, the third- and second-last too.
        for (int col = 0; col < c.gridColumns; ++col)
            EXPECT_EQ(table.table.cell(2, col + 1).text, "1." + std::to_string(col)) << c.gridColumns;
        EXPECT_EQ(doc.header(), "|Quillam It! Bet Report Batch 7");
        EXPECT_EQ(doc.orientation(), report::Orientation::Landscape);
        EXPECT_TRUE(hasParagraph(doc, "Six Deck S17 DAS"));
    }
    EXPECT_STREQ(betReportFormat(42), betReportFormat(42));
    EXPECT_STRNE(betReportFormat(24), betReportFormat(42));
}

TEST(QuillamSummary, SeventeenColumnsFromRowZeroAndTheLogo) {
    ReportDocument doc("Quillam summary report");
    doc.setUpPage();
    PrintQuillamSummary(doc, {"", "ZbData", "today", "Six", "Optimal Win Rate"}, numberedGrid(2, 17));
    doc.end();
    const auto& table = onlyTable(doc).table;
    EXPECT_EQ(table.rows(), 2);
    EXPECT_EQ(table.cols(), 17);
    EXPECT_EQ(table.cell(1, 1).text, "0.0");
    EXPECT_EQ(table.cell(2, 17).text, "1.16");
    EXPECT_TRUE(hasParagraph(doc, "Six Deck Optimal Win Rate"));
    EXPECT_EQ(doc.header(), "|Quillam It! Summary ");  // an empty archive name
    EXPECT_EQ(doc.footer(), "Orvanta Simulator ZbData V6.0|");
    EXPECT_EQ(std::get<report::LogoItem>(doc.items().back()).rule, report::LogoRule::Always);
}

// The rows of differences from the first penetration repeat the labels of
// the row above them; the print shades them, as the window sets them apart.
TEST(QuillamSummary, DifferenceRowsAreShaded) {
    grid::GridDescription g(11, 17);
    g.setText(0, 2, "S17 DAS");
    g.setText(1, 2, "Value");
    const char* spreads[] = {"1-8", "1-12", "1-16"};
    for (int s = 0; s < 3; ++s) {
        g.setText(2 + s, 0, "4.5");  // the first penetration: values only
        g.setText(2 + s, 1, spreads[s]);
        for (const int row : {5 + 2 * s, 6 + 2 * s}) {  // the next: values, then differences
            g.setText(row, 0, "5.0");
            g.setText(row, 1, spreads[s]);
        }
    }
    for (int r = 2; r < 11; ++r)
        g.setText(r, 2, std::to_string(r));
    ReportDocument doc("Quillam summary report");
    doc.setUpPage();
    PrintQuillamSummary(doc, {"", "ZbData", "today", "Six", "Optimal Win Rate"}, g);
    doc.end();
    ASSERT_TRUE(doc.printable());
    const auto& table = onlyTable(doc).table;
    ASSERT_EQ(table.rows(), 11);
    EXPECT_EQ(table.border, report::kBorderAll);
    const std::vector<int> differenceRows{6, 8, 10};  // grid rows, as the window whitens them
    for (int r = 0; r < 11; ++r) {
        const bool shaded =
            std::find(differenceRows.begin(), differenceRows.end(), r) != differenceRows.end();
        for (int c = 1; c <= 17; ++c)
            EXPECT_EQ(table.cell(r + 1, c).back != report::kNoColour, shaded)
                << "row " << r << ", column " << c;
        EXPECT_EQ(table.cell(r + 1, 3).text, r >= 2 ? std::to_string(r) : g.text(r, 2)) << r;
    }
}

TEST(QuillamViewerReport, ConfigurationRowsFollowTheCalculator) {
    QuillamViewerSettings s;
    s.ruleSet = "H17 DAS";
    s.decks = "Six";
    s.rounds = "100";
    s.penetration = "75";
    s.kelly = "0.5";
    s.handsPerHour = "100";
    s.spread = "12";
    s.backCount = "2";
    s.bankroll = "10000";
    EXPECT_EQ(quillamConfigurationText(s),
              "<2000|>1900;Rules|H17 DAS;Decks|Six;Penetration|75%;Set Kelly|0.5;Hands/Hour|100;Spread|12;"
              "Hands|1;Bankroll|10000;");
    s.roundsChosen = true;  // but disabled: still the penetration
    EXPECT_NE(quillamConfigurationText(s).find("Penetration|75%;"), std::string::npos);
    s.roundsEnabled = true;
    s.backCounting = true;
    s.twoHands = true;
    EXPECT_EQ(quillamConfigurationText(s),
              "<2000|>1900;Rules|H17 DAS;Decks|Six;Rounds|100;Set Kelly|0.5;Hands/Hour|100;Spread|12;"
              "Backcounting|2;Hands|2;Bankroll|10000;");
}

TEST(QuillamViewerReport, HiddenColumnsAreLeftOutAndSpanningHeadingsPrintedOnce) {
    grid::GridDescription g(3, 4);
    const char* top[] = {"", "Results", "Std Dev", "Results"};
    const char* second[] = {"", "EV", "Std Dev", "Win/Rnd"};
    for (int c = 0; c < 4; ++c) {
        g.setText(0, c, top[c]);
        g.setText(1, c, second[c]);
        g.setText(2, c, "v" + std::to_string(c));
    }
    g.setColWidth(3, 0);  // hidden by the column chooser
    EXPECT_EQ(quillamResultsText(g),
              "^900|^900|^900|^900|^900|^900|^900|^900|^900|^900|^900|^900;"
              " |Results| ;|EV|Std Dev;v0|v1|v2;");
    // A group heading over several columns (a merged heading row gives each
    // of its cells the heading) stands once, over the first of them.
    const char* grouped[] = {"", "Results", "Results", "Results"};
    for (int c = 0; c < 4; ++c)
        g.setText(0, c, grouped[c]);
    g.setColWidth(3, 900);
    g.setText(1, 2, "SD");
    EXPECT_EQ(quillamResultsText(g),
              "^900|^900|^900|^900|^900|^900|^900|^900|^900|^900|^900|^900;"
              " |Results| | ;|EV|SD|Win/Rnd;v0|v1|v2|v3;");
    // Every column hidden: the format alone.
    for (int c = 0; c < 4; ++c)
        g.setColWidth(c, 0);
    EXPECT_EQ(quillamResultsText(g), "^900|^900|^900|^900|^900|^900|^900|^900|^900|^900|^900|^900;");
}

TEST(QuillamViewerReport, PerCountRowsFromRowOneClosedByTheSideGrid) {
    grid::GridDescription results = numberedGrid(3, 2);
    grid::GridDescription perCount = numberedGrid(3, 2);
    grid::GridDescription side = numberedGrid(3, 1);
    QuillamViewerReport report;
    report.settings.caption = "ZbQm - Batch 7";
    report.results = &results;
    report.perCount = &perCount;
    report.perCountSide = &side;
    report.rules = {{false, "Insurance"}};
    ReportDocument doc("Quillam viewer report");
    doc.setUpPage();
    PrintQuillamReport(doc, report);
    doc.end();
    ASSERT_TRUE(doc.printable());
    EXPECT_EQ(doc.header(), "|ZbQm - Batch 7");
    EXPECT_EQ(doc.footer(), "Orvanta Simulator ZbQm V6.0|");
    const auto& perCountTable = onlyTable(doc).table;
    ASSERT_EQ(perCountTable.rows(), 2);
    EXPECT_EQ(perCountTable.cell(1, 1).text, "1.0");
    EXPECT_EQ(perCountTable.cell(1, 3).text, "1.0");  // the side grid's row 1
    EXPECT_TRUE(hasParagraph(doc, "Rules"));
    EXPECT_TRUE(hasParagraph(doc, "Results"));
}

TEST(QuillamScreenPrint, TheCaptureStandsInTheCornerOfTheMargins) {
    ReportDocument doc("Quillam screen print", report::PageSize{12240, 15840});
    doc.setUpPage();
    report::ReportPicture capture{600, 400, {1}};
    PrintQuillamScreen(doc, "ZbQm", capture, 15);
    doc.end();
    // Landscape 15840 x 12240: left 15840 - 770 - 9000 - 100, top 12240 - 770 - 6000 - 100.
    int pictures = 0;
    for (const auto& item : doc.items()) {
        if (const auto* p = std::get_if<report::PictureItem>(&item)) {
            EXPECT_EQ(p->rect, (report::TwipRect{5970, 5370, 14970, 11370}));
            ++pictures;
        }
    }
    EXPECT_EQ(pictures, 1);
    EXPECT_EQ(doc.orientation(), report::Orientation::Landscape);
}

// A capture larger than the space inside the margins (the viewer at 1024 x
// 768 is 15360 x 11520 twips) is scaled down to it, keeping its proportions
// and its corner, so that it stays clear of the header's caption.
TEST(QuillamScreenPrint, ALargeCaptureKeepsClearOfTheHeader) {
    ReportDocument doc("Quillam screen print", report::PageSize{12240, 15840});
    doc.setUpPage();
    report::ReportPicture capture{1024, 768, {1}};
    PrintQuillamScreen(doc, "ZbQm", capture, 15);
    doc.end();
    const report::PictureItem* picture = nullptr;
    for (const auto& item : doc.items())
        if (const auto* p = std::get_if<report::PictureItem>(&item)) picture = p;
    ASSERT_NE(picture, nullptr);
    const report::TwipRect& r = picture->rect;
    EXPECT_GE(r.top, report::kTopMargin);
    EXPECT_GE(r.left, report::kLeftMargin);
    EXPECT_EQ(r.right, doc.pageWidth() - doc.rightMargin() - 100);
    EXPECT_EQ(r.bottom, doc.pageHeight() - doc.bottomMargin() - 100);
    EXPECT_NEAR(static_cast<double>(r.right - r.left) / (r.bottom - r.top), 1024.0 / 768.0, 0.01);
}

}  // namespace quillam_reports_cases
}  // namespace zb::quillam
