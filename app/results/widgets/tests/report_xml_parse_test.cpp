// The XML of an export read back by an XML parser, for a table of cases:
// the summary first or not, the table totals, tables of 3, 10 and 20
// columns, and names holding "&" and "<". Every case must parse, with one
// table per title and every row of a table as wide as its visible columns.
#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include "app/results/logic/html_report.h"
#include "app/results/logic/report_conversions.h"

namespace {

using namespace zb;
using namespace zb::results;

// Builds two heading rows and one data row. Columns 0 and 1 both read "Both" in row 0, which is
// what makes the export merge them, so cols must be at least 2. With cols = 3 the rows are "Both,
// Both, H2", "1, 2, 3" and "<row & label>, -1.5%, -2.5%"; the label puts markup characters inside
// a cell as well as in a title.
grid::GridDescription tableOf(int cols) {
    grid::GridDescription g(3, cols);
    for (int c = 0; c < cols; ++c) {
        g.setText(0, c, c < 2 ? "Both" : "H" + std::to_string(c));  // two merged headings
        g.setText(1, c, std::to_string(c + 1));
        g.setText(2, c, c == 0 ? "<row & label>" : "-" + std::to_string(c) + ".5%");
    }
    return g;
}

// colsPerRow is one flat list over all tables in document order, so a caller has to work out where
// a table's rows begin.
struct Parsed {
    QStringList tables;
    std::vector<int> colsPerRow;
    QString error;
};

// atEnd() also turns true once the reader meets malformed XML, so the loop ends on bad input too.
// The error is therefore read after the loop, and whatever was gathered before it stays in the
// result.
Parsed parse(const std::string& xml) {
    Parsed p;
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    int cols = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("table"))
            p.tables << reader.attributes().value("name").toString();
        // The count restarts at each opening row and is stored at its closing tag, so a row
        // without cells is recorded as 0.
        if (reader.isStartElement() && reader.name() == QLatin1String("row")) cols = 0;
        if (reader.isStartElement() && reader.name() == QLatin1String("col")) ++cols;
        if (reader.isEndElement() && reader.name() == QLatin1String("row")) p.colsPerRow.push_back(cols);
    }
    if (reader.hasError()) p.error = reader.errorString();
    return p;
}

TEST(ReportXml, ParsesForEveryShape) {
    grid::GridDescription seats(3, 4), strategies(2, 3);
    seats.setText(0, 0, "Seat");
    seats.setText(2, 1, "-3.5%");
    HtmlMode xml;
    xml.xml = true;
    const auto summary = [&](const std::string& prefix) {
        HtmlTableInputs in;
        in.table = 0;
        in.title = prefix + "Summary Chart";
        in.summary = &seats;
        in.strategies = &strategies;
        in.runTotals = {"1", "2", "3", "4"};
        return htmlTablePiece(in, xml);
    };
    // With both flags set the summary is written before and after the tables, so "totals seat"
    // expects 3 + 2 + 3 = 8 table names.
    struct Case {
        const char* what;
        bool summaryFirst;
        bool summaryForTotals;
        std::vector<int> widths;
        const char* name;
    } cases[] = {
        {"summary first", true, false, {3}, "Won & Lost"},
        {"summary last", false, false, {10}, "a < b"},
        {"totals seat", true, true, {20, 3}, "\"quoted\""},
        {"tables only", false, false, {3, 10, 20}, "plain"},
    };
    for (const Case& c : cases) {
        std::string body;
        QStringList expected;
        if (c.summaryFirst) {
            body += summary("");
            expected << "Summary"
                     << "Strategies"
                     << "Totals";
        }
        // All grids are built before the next loop takes their addresses, because a growing vector
        // would move them.
        std::vector<grid::GridDescription> grids;
        for (int width : c.widths)
            grids.push_back(tableOf(width));
        for (const grid::GridDescription& g : grids) {
            HtmlTableInputs in;
            in.table = 7;
            in.title = c.name;
            in.seatPrefix = c.summaryForTotals ? "Totals Report: " : "Seat #1: ";
            in.grid = &g;
            body += htmlTablePiece(in, xml);
            // The expected name is unescaped, as the reader turns entities back into characters:
            // "Seat #1: Won & Lost".
            expected << QString::fromStdString(in.seatPrefix + c.name);
        }
        if (!c.summaryFirst || c.summaryForTotals) {
            body += summary("");
            expected << "Summary"
                     << "Strategies"
                     << "Totals";
        }
        const std::string text =
            convertToXml(std::string(kXmlDeclaration) + xmlPageHeading("Set & up", "now") + body + kXmlEnd);
        const Parsed p = parse(text);
        EXPECT_TRUE(p.error.isEmpty()) << c.what << ": " << p.error.toStdString() << "\n" << text;
        EXPECT_EQ(p.tables, expected) << c.what;
        // Each table: its heading row (the first two headings merged), then two rows.
        std::size_t row = c.summaryFirst ? 3 + 2 + 4 : 0;
        // A leading summary takes 9 rows: three of seats, two of strategies and four run totals.
        // For widths 20 and 3 the tables then start at rows 9 and 12.
        for (int width : c.widths) {
            ASSERT_LT(row + 2, p.colsPerRow.size()) << c.what;
            EXPECT_EQ(p.colsPerRow[row], width - 1) << c.what << " width " << width;
            EXPECT_EQ(p.colsPerRow[row + 1], width) << c.what;
            EXPECT_EQ(p.colsPerRow[row + 2], width) << c.what;
            row += 3;
        }
    }
}

}  // namespace
