// The printed strategy tables; see strategy_tables_report.h.
#include "app/strategy/logic/strategy_tables_report.h"

#include "app/strategy/logic/count_pages.h"
#include "app/strategy/logic/numeric_text.h"
#include "common/report/report_kinds.h"

namespace zb::strategy {

namespace {

// A table text starts with its column format, closed by a semicolon; the rows follow, with "|"
// between cells and ";" after each row. The eleven columns are the hand's label and the ten dealer
// cards.
constexpr const char* kDecisionFormat = "<800|^800|^800|^800|^800|^800|^800|^800|^800|^800|^800;";
// The empty first cell stands over the hand labels. The order, from 2 up to the ten (X) and then
// the ace, is the column order of the table cells.
constexpr const char* kDealerCardsRow = "|2|3|4|5|6|7|8|9|X|A;";
constexpr const char* kTenColumnFormat = "^800|^800|^800|^800|^800|^800|^800|^800|^800|^800;";
constexpr const char* kEightColumnFormat = "^800|^800|^800|^800|^800|^800|^800|^800;";
constexpr int kDealerCards = 10;

// The words for one table's plain cells by background colour; an empty word leaves the cell blank
// in print.
struct TableWords {
    const char* title;
    const char* red;
    const char* green;
};
// Indexed by tab, so the rows must keep the order of tableKindOfTab. In the surrender table red is
// the surrender colour and green means playing on, which prints nothing.
constexpr TableWords kTableWords[kPrintedDecisionTables] = {
    {"Hard Hit/Stand", "Stand", "Hit"},
    {"Soft Hit/Stand", "Stand", "Hit"},
    {"Hard Double Down", "", "Double"},
    {"Soft Double Down", "", "Double"},
    {"Split", "", "Split"},
    {"Surrender", "Surr.", ""},
};

// The counts page's grids: format and first printed column.
struct CountGridPrint {
    const char* format;
    int firstColumn;
};
// In the order of countsPageGrids. Each format must have as many columns as are printed: the first
// grid has 11 columns and starts at 1, which leaves ten; the others start at 0 with 8, 8 and 10
// columns.
constexpr CountGridPrint kCountGridPrints[4] = {
    {kTenColumnFormat, 1}, {kEightColumnFormat, 0}, {kEightColumnFormat, 0}, {kTenColumnFormat, 0}};

// Repeats the title in row 0 of every column from `firstTitleCol` on. The printing code reads it
// back from column 2, so the title must reach that column. The two fixed rows are the title and
// the column labels.
grid::GridDescription titledGrid(int rows, int cols, const std::string& title, int firstTitleCol) {
    grid::GridDescription g(rows, cols);
    g.setFixedRows(2);
    for (int c = firstTitleCol; c < cols; ++c)
        g.setText(0, c, title);
    return g;
}

void printDecisionTable(report::ReportDocument& doc, const TableView& view, int tab) {
    // 1-3. The title.
    doc.setFontSize(16);
    doc.setBold(true);
    doc.setTextAlign(report::kAlignBody);
    doc.paragraph("");
    doc.paragraph(decisionTableTitle(tab));
    doc.setFontSize(12);
    doc.setBold(true);
    doc.setTextAlign(report::kAlignBody);
    doc.paragraph("");
    // 4. The dealer's cards.
    doc.setFontSize(10);
    doc.setBold(true);
    // The dealer's cards go out as a table of their own, in bold, above the body table. They line
    // up with it because both use eleven columns of 800 with the same alignments.
    doc.tableText(std::string(kDecisionFormat) + kDealerCardsRow);
    // 5-7. The hands.
    doc.setFontSize(10);
    doc.setBold(false);
    doc.setTableBorder(report::kBorderAll);
    doc.table(decisionTable(view, tab));
    doc.paragraph("");
    // 8. The legend.
    for (const std::string& line : view.specialActions)
        doc.paragraph(line);
}

}  // namespace

std::string decisionTableTitle(int tab) {
    return tab >= 0 && tab < kPrintedDecisionTables ? kTableWords[tab].title : "";
}

std::string emptyCellWord(int tab, std::uint32_t colour) {
    // The range check comes first because `tab` indexes kTableWords directly. Colours other than
    // red and green have no word and give an empty text.
    if (tab < 0 || tab >= kPrintedDecisionTables) return {};
    if (colour == cell_colours::kRed) return kTableWords[tab].red;
    if (colour == cell_colours::kGreen) return kTableWords[tab].green;
    return {};
}

report::ReportTable decisionTable(const TableView& view, int tab) {
    // The table starts without rows and gets one for each labelled hand. Its columns count from 1:
    // column 1 is the label and columns 2 to 11 are the dealer's cards.
    report::ReportTable table(0, kDealerCards + 1);
    table.column(1) = {800, report::ColumnAlign::Left};
    for (int c = 2; c <= kDealerCards + 1; ++c)
        table.column(c) = {800, report::ColumnAlign::Centre};
    table.border = report::kBorderAll;
    // Both sizes bound the loop, so a view whose cells were not filled gives a table without rows.
    for (int h = 0; h < static_cast<int>(view.cells.size()) && h < static_cast<int>(view.rowLabels.size());
         ++h) {
        const std::string& label = view.rowLabels[static_cast<std::size_t>(h)];
        // Leaves out rows that stand for no hand, such as the gap before "8,8" in the late
        // surrender table. The printed row number therefore can be smaller than `h + 1`.
        if (label.empty()) continue;
        const int row = table.addRow();
        table.setText(row, 1, label);
        const auto& cells = view.cells[static_cast<std::size_t>(h)];
        // A view may have fewer than ten dealer columns; the cells to the right are then left
        // unset.
        for (int c = 0; c < kDealerCards && c < static_cast<int>(cells.size()); ++c) {
            const ShownCell& cell = cells[static_cast<std::size_t>(c)];
            // Dealer column 0 (the two) goes to table column 2. showCell has cleared the text of
            // cells without an index colour, so an empty text here means that the colour carries
            // the meaning and its word is printed.
            table.setText(row, c + 2, cell.text.empty() ? emptyCellWord(tab, cell.back) : cell.text);
        }
    }
    return table;
}

// Takes the record by value because fillStartingCounts changes it; the caller's record stays as it
// was.
std::array<grid::GridDescription, 4> countsPageGrids(PlayStrategyRecord s) {
    std::array<grid::GridDescription, 4> grids;
    // Card point values: row 2 red (or all) cards, row 3 black cards.
    const bool redBlack = s.SeparateRedBlack != 0;
    // The extra row for black cards exists only when red and black cards are valued separately.
    // The reference gives the grid in the array a shorter name, so the settings below go straight
    // into the result.
    grid::GridDescription& values = grids[0] = titledGrid(redBlack ? 4 : 3, 11, "Card Point Values", 1);
    values.setText(1, 1, "A");
    for (int i = 2; i <= 10; ++i)
        values.setText(1, i, std::to_string(i));
    if (redBlack) {
        values.setText(2, 0, "Red");
        values.setText(3, 0, "Black");
    }
    for (int i = 1; i <= 10; ++i) {
        // Card values are stored in tenths, so a stored 15 stands for 1.5. Index 1 is the ace and
        // index 10 the ten, the same as the grid column.
        values.setText(2, i,
                       singleText(static_cast<float>(s.CardValues[static_cast<std::size_t>(i)] / 10.0)));
        if (redBlack)
            values.setText(
                3, i, singleText(static_cast<float>(s.BlackCardValues[static_cast<std::size_t>(i)] / 10.0)));
    }
    // Starting counts by decks, from the older linear form once.
    fillStartingCounts(s);
    // StartingCounts is indexed from 0 for one deck, while InsuranceByDecks below is indexed from
    // 1.
    grid::GridDescription& starts = grids[1] = titledGrid(3, 8, "Starting Count by Decks", 0);
    grid::GridDescription& insuranceDecks = grids[2] = titledGrid(3, 8, "Insurance Decks Table", 0);
    for (int d = 0; d < 8; ++d) {
        starts.setText(1, d, std::to_string(d + 1));
        insuranceDecks.setText(1, d, std::to_string(d + 1));
        starts.setText(2, d, std::to_string(s.StartingCounts[static_cast<std::size_t>(d)]));
    }
    // The insurance decks table only while the rule uses it.
    const std::int16_t rule = s.InsuranceRule;
    if (rule != kRedSevenInsuranceRule && rule < kNeverInsureRule)
        for (int d = 0; d < 8; ++d)
            insuranceDecks.setText(2, d,
                                   std::to_string(static_cast<int>(roundHalfEven(
                                       s.InsuranceByDecks[static_cast<std::size_t>(d + 1)] / 10.0))));
    // The insurance hands table.
    grid::GridDescription& hands = grids[3] = titledGrid(3, 10, "Insurance Hands Table", 0);
    // The position is the index into InsuranceHandTable: entry 0 serves all hands below 13, entry
    // 8 a 20 and entry 9 a blackjack.
    const char* handLabels[10] = {"<13", "13", "14", "15", "16", "17", "18", "19", "20", "BJ"};
    for (int h = 0; h < 10; ++h) {
        hands.setText(1, h, handLabels[h]);
        hands.setText(2, h,
                      std::to_string(static_cast<int>(
                          roundHalfEven(s.InsuranceHandTable[static_cast<std::size_t>(h)] / 10.0))));
    }
    return grids;
}

StrategyTablesReport strategyTablesReportOf(const DecisionTables& tables, const PlayStrategyRecord& strategy,
                                            const DisplayInputs& window, std::string productWord,
                                            std::string dateText) {
    StrategyTablesReport report;
    report.strategyName = window.strategyName;
    report.productWord = std::move(productWord);
    report.dateText = std::move(dateText);
    for (int tab = 0; tab < kPrintedDecisionTables; ++tab) {
        // A fresh copy of the window's inputs for each tab, in which only the kind changes, so
        // each table is drawn with the window's other options and the window itself is not
        // touched.
        DisplayInputs in = window;
        in.kind = tableKindOfTab(tab);
        report.tables[static_cast<std::size_t>(tab)] = refreshTable(tables, strategy, in);
    }
    report.countGrids = countsPageGrids(strategy);
    return report;
}

void PrintStrategyTablesReport(report::ReportDocument& doc, const StrategyTablesReport& report,
                               bool toPrinter) {
    // 1-2. The opening; the header and footer keep the caller's size.
    report::Opening opening;
    opening.documentName = "Statistics";
    opening.headerCentre = report.strategyName;
    opening.footer = report::pagedFooter(report.productWord);
    opening.headerSize16 = false;
    // When the report cannot be opened nothing more is drawn, and the document is not ended here
    // either.
    if (!report::openReport(doc, opening)) return;
    // 3. Block start.
    report::blockStart(doc);
    // 4. The date line.
    doc.setTextAlign(report::kAlignDateLine);
    doc.setFontSize(12);
    doc.setBold(true);
    doc.paragraph("");
    doc.paragraph(report.dateText);
    // 5. The six decision tables.
    for (int tab = 0; tab < kPrintedDecisionTables; ++tab)
        printDecisionTable(doc, report.tables[static_cast<std::size_t>(tab)], tab);
    // 6. The counts page's grids.
    for (std::size_t i = 0; i < report.countGrids.size(); ++i) {
        const grid::GridDescription& g = report.countGrids[i];
        doc.setFontSize(16);
        doc.setBold(true);
        doc.setTextAlign(report::kAlignBody);
        doc.paragraph("");
        // Column 2 holds the title in all four grids, even in the first, whose column 0 has none.
        // The size check lets an unfilled grid print an empty title.
        doc.paragraph(g.rows() > 0 && g.cols() > 2 ? g.text(0, 2) : std::string());
        doc.setFontSize(12);
        doc.setBold(true);
        doc.setTextAlign(report::kAlignBody);
        doc.paragraph("");
        doc.setFontSize(10);
        doc.setBold(true);
        doc.setTableBorder(report::kBorderAll);
        std::string text = kCountGridPrints[i].format;
        // Starts at row 1 because row 0 is the title, already printed as a paragraph. The rows are
        // collected behind the format and go out in one tableText call.
        for (int r = 1; r < g.rows(); ++r) {
            // The last column closes the row with ";", the others are parted by "|". Starting at
            // the grid's first printed column keeps the cells in step with the format.
            for (int c = kCountGridPrints[i].firstColumn; c < g.cols(); ++c)
                text += g.text(r, c) + (c == g.cols() - 1 ? ";" : "|");
            doc.setFontSize(10);
            doc.setBold(false);
        }
        doc.tableText(text);
        doc.paragraph("");
    }
    // 7. On its way to the printer the report ends its own document.
    if (toPrinter) doc.end();
}

}  // namespace zb::strategy
