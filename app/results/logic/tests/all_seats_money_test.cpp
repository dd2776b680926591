// "All" at a table whose three seats bet $10, $25 and $5 a unit: the table's
// money is the seats' own money added, each seat's in its own unit, and its
// advantages are the money won over the money bet; the same figures in the
// window's summary, in the totals row of the true-count table, in the printed
// report and in the HTML export that are made from them.
//
// The run, worked by hand (100 rounds an hour, 1,000 rounds: 10 hours):
//   seat  unit  bet (units)  won (units)  initial bets (units)  action $/h  win $/h
//   1     $10   1,000        -20          900                   1,000.00    -20.00
//   2     $25     400        +10          360                   1,000.00    +25.00
//   3      $5   2,000        -50         1,800                  1,000.00    -25.00
//   All: action $3,000.00 an hour, win -$20.00 an hour; won -$200 over $30,000
//   bet is -0.667 %, over $27,000 of initial bets -0.741 %; in seat 1's $10
//   units the table won -20 units.
// Summed as units at seat 1's $10 the table would read $3,400.00, -$60.00,
// -1.765 % and -1.875 %.
//
// Where "All" shows a units figure, it says that the units are seat 1's, and
// every report and export of the table says it under the table in the same
// words. The tables whose counts are classed by each seat's own units (the
// excursions by depth, the hours by units won or lost) are not added between
// these seats, and say so.
#include <gtest/gtest.h>

#include <string>

#include "app/results/logic/graph_builders.h"
#include "app/results/logic/graph_seats.h"
#include "app/results/logic/html_report.h"
#include "app/results/logic/report_conversions.h"
#include "app/results/logic/results_report.h"
#include "app/results/logic/seat_summary_table.h"
#include "app/results/logic/word_report.h"
#include "common/report/report_document.h"
#include "results_fixture.h"

namespace all_seats_money_cases {
namespace {

namespace step = zb::results::step;
namespace col = zb::results::summary_column;
using zb::grid::GridDescription;
using zbtest::HandMadeRun;
using zbtest::threeSeatsOfDifferentUnits;

TEST(AllSeatsMoney, EachSeatsCellsAreItsOwnDollars) {
    HandMadeRun run = threeSeatsOfDifferentUnits();
    const auto view = run.draw(0);
    ASSERT_TRUE(view.summary);
    const GridDescription& s = *view.summary;
    const char* rates[3][2] = {{"$1,000.00", "-$20.00"}, {"$1,000.00", "$25.00"}, {"$1,000.00", "-$25.00"}};
    for (int seat = 0; seat < 3; ++seat) {
        EXPECT_EQ(s.text(seat + 2, col::kAction), rates[seat][0]) << "seat " << seat + 1;
        EXPECT_EQ(s.text(seat + 2, col::kWinRate), rates[seat][1]) << "seat " << seat + 1;
    }
}

TEST(AllSeatsMoney, AllIsTheSeatsDollarsAddedInTheSummaryAndTheCountTable) {
    HandMadeRun run = threeSeatsOfDifferentUnits();
    run.window.allSeatsView = true;
    const auto view = run.draw(0);
    ASSERT_TRUE(view.summary);
    const GridDescription& s = *view.summary;
    EXPECT_EQ(s.text(2, col::kSeat), "All");
    EXPECT_EQ(s.text(2, col::kAction), "$3,000.00");
    EXPECT_EQ(s.text(2, col::kWinRate), "-$20.00");
    EXPECT_EQ(s.text(2, col::kTba), "-0.667");
    EXPECT_EQ(s.text(2, col::kIba), "-0.741");
    EXPECT_EQ(s.text(2, col::kUnits), "-20") << "seat 1's units";
    const std::string tip = zb::results::seatOneUnitsTip(10);
    EXPECT_NE(tip.find("$10"), std::string::npos);
    EXPECT_EQ(s.cell(2, col::kUnits).tip, tip);
    EXPECT_EQ(s.cell(2, col::kAction).tip, "") << "dollars need no word";

    const GridDescription g = run.draw(12).grid;
    ASSERT_EQ(g.text(2, 0), "TOT");
    ASSERT_EQ(g.text(1, 6), "Action");
    EXPECT_EQ(g.text(2, 6), "$3,000.00");
    EXPECT_EQ(g.text(2, 7), "-$20.00");
    EXPECT_EQ(g.text(2, 8), "-0.667%");
    EXPECT_EQ(g.text(2, 9), "-0.741%");
    EXPECT_EQ(g.cell(2, 5).tip, tip) << "the table's units";
}

// "All" sat out what its seats sat out, and played the table's share of its
// seat-rounds, never one seat's: of 3 seats x 1,000 rounds, seat 1 sat out
// 917 (8.3 % played), seat 2 500 and seat 3 269: 1,686 seat-rounds sat out,
// 1,314 of 3,000 played, 43.8 %.
TEST(AllSeatsShare, AllShowsTheTablesSeatRoundsSatOutAndPlayed) {
    HandMadeRun run = threeSeatsOfDifferentUnits();
    const double satOut[3] = {917, 500, 269};
    for (int seat = 0; seat < 3; ++seat)
        run.single(step::kSeatHandsSkipped, seat) = satOut[seat];
    const GridDescription seats = *run.draw(0).summary;
    EXPECT_EQ(seats.text(2, col::kSkip), "917");
    EXPECT_EQ(seats.text(2, col::kShare), "8.3%");
    run.window.allSeatsView = true;
    const GridDescription all = *run.draw(0).summary;
    ASSERT_EQ(all.text(2, col::kSeat), "All");
    EXPECT_EQ(all.text(2, col::kSkip), "1,686");
    EXPECT_EQ(all.text(2, col::kShare), "43.8%");
}

TEST(AllSeatsMoney, SeatsOfOneUnitNeedNoWordOnTheirUnits) {
    HandMadeRun run = threeSeatsOfDifferentUnits();
    for (int s = 1; s <= 3; ++s)
        run.sim.SeatUnitSize[static_cast<std::size_t>(s)] = 10;
    run.window.allSeatsView = true;
    const auto view = run.draw(0);
    ASSERT_TRUE(view.summary);
    EXPECT_EQ(view.summary->text(2, col::kAction), "$3,400.00") << "3,400 units at $10";
    EXPECT_EQ(view.summary->cell(2, col::kUnits).tip, "");
}

TEST(AllSeatsMoney, ThePrintedReportAndTheExportCarryTheSameFigures) {
    HandMadeRun run = threeSeatsOfDifferentUnits();
    run.window.allSeatsView = true;
    const auto view = run.draw(0);
    ASSERT_TRUE(view.summary);
    const GridDescription strategies{8, 3};
    std::vector<std::string> titles(241);
    titles[0] = "Summary";

    zb::results::ResultsReportInputs in;
    in.tableTitles = titles;
    in.setupName = "Three Units";
    in.dateText = "Monday, 1 June 2026, 10:00:00";
    in.summary = &*view.summary;
    in.table = &view.grid;
    in.strategies = &strategies;
    in.seats.totalsMarked = true;
    in.currentTable = 0;
    in.shownTable = 0;
    zb::report::ReportDocument doc{"results report"};
    doc.setUpPage();
    zb::results::PrintResultsReport(doc, in);
    doc.end();
    std::string printed;
    for (const auto& item : doc.items())
        if (const auto* t = std::get_if<zb::report::TableItem>(&item))
            for (int r = 1; r <= t->table.rows(); ++r)
                for (int c = 1; c <= t->table.cols(); ++c)
                    printed += t->table.cell(r, c).text + "|";
    EXPECT_NE(printed.find("|$3,000.00|-$20.00|-20|"), std::string::npos) << printed;
    EXPECT_NE(printed.find("|-0.667|-0.741|"), std::string::npos) << printed;

    zb::results::HtmlTableInputs html;
    html.table = 0;
    html.title = "Summary";
    html.summary = &*view.summary;
    html.strategies = &strategies;
    const std::string exported = zb::results::htmlTablePiece(html, {});
    EXPECT_NE(exported.find(">$3,000.00<"), std::string::npos) << exported;
    EXPECT_NE(exported.find(">-$20.00<"), std::string::npos) << exported;
    EXPECT_NE(exported.find(">-0.667<"), std::string::npos) << exported;
}

// --- what "All" says of its units, in the window and in every output

const std::string kSeatOneUnits = zb::results::seatOneUnitsTip(10);

TEST(AllSeatsUnitsNote, TheViewSaysWhichUnitWhereItShowsUnits) {
    struct Case {
        const char* what;
        bool allSeats;
        bool oneUnit;
        int table;
        std::string note;
    };
    const Case cases[] = {
        {"All, summary", true, false, 0, kSeatOneUnits},
        {"All, true-count table", true, false, 12, kSeatOneUnits},
        {"All, seats of one unit", true, true, 0, ""},
        {"seat 2 alone", false, false, 0, ""},
        {"All, excursions", true, false, 16, zb::results::kExcursionsInOwnUnitsNote},
        {"All, units per hour", true, false, 24, zb::results::kHoursInOwnUnitsNote},
        {"All, hands in a row (no units)", true, false, 5, ""},
    };
    for (const Case& c : cases) {
        HandMadeRun run = threeSeatsOfDifferentUnits();
        if (c.oneUnit)
            for (int s = 1; s <= 3; ++s)
                run.sim.SeatUnitSize[static_cast<std::size_t>(s)] = 10;
        run.window.allSeatsView = c.allSeats;
        run.window.curPlayer = 1;
        EXPECT_EQ(run.draw(c.table).unitsNote, c.note) << c.what;
    }
    EXPECT_NE(kSeatOneUnits.find("units of seat 1, $10 each"), std::string::npos);
}

// The summary drawn as "All", with its note.
struct AllSeatsSummary {
    HandMadeRun run = threeSeatsOfDifferentUnits();
    zb::results::ResultsTableView view;
    GridDescription strategies{8, 3};
    zb::results::HtmlTableInputs html;

    AllSeatsSummary() {
        run.window.allSeatsView = true;
        view = run.draw(0);
        html.table = 0;
        html.title = "Summary";
        html.summary = &*view.summary;
        html.strategies = &strategies;
        html.note = view.unitsNote;
    }
};

TEST(AllSeatsUnitsNote, TheHtmlTheXmlAndTheForumPostSayItUnderTheTable) {
    AllSeatsSummary all;
    ASSERT_EQ(all.view.unitsNote, kSeatOneUnits);

    const std::string html = zb::results::htmlTablePiece(all.html, {});
    const auto note = html.find("<p>" + kSeatOneUnits + "</p>\r");
    ASSERT_NE(note, std::string::npos) << html;
    EXPECT_GT(note, html.rfind("</TABLE>")) << "under the tables";

    zb::results::HtmlMode xmlMode;
    xmlMode.xml = true;
    const std::string xml =
        zb::results::convertToXml(std::string(zb::results::kXmlDeclaration) +
                                  zb::results::htmlTablePiece(all.html, xmlMode) + zb::results::kXmlEnd);
    const auto xmlNote = xml.find("<note>" + kSeatOneUnits + "</note>");
    ASSERT_NE(xmlNote, std::string::npos) << xml;
    EXPECT_GT(xmlNote, xml.rfind("</table>")) << "after the last table, not inside it";
    EXPECT_LT(xmlNote, xml.find("</report>"));

    zb::results::HtmlMode postMode;
    postMode.forumPost = true;
    const std::optional<std::string> post =
        zb::results::makeForumPost(zb::results::htmlTablePiece(all.html, postMode));
    ASSERT_TRUE(post);
    EXPECT_NE(post->find("[/TABLE][/B]" + kSeatOneUnits), std::string::npos) << *post;
    // The next table's description starts a paragraph of its own.
    zb::results::HtmlTableInputs next = all.html;
    next.note.clear();
    next.description = "Here, results are grouped by True Count.";
    next.table = 1;
    const std::optional<std::string> two = zb::results::makeForumPost(
        zb::results::htmlTablePiece(all.html, postMode) + zb::results::htmlTablePiece(next, postMode));
    ASSERT_TRUE(two);
    EXPECT_NE(two->find(kSeatOneUnits + "\r\n\r\n"), std::string::npos) << *two;
    EXPECT_EQ(two->find(kSeatOneUnits + "Here"), std::string::npos) << *two;

    zb::results::HtmlTableInputs noNote = all.html;
    noNote.note.clear();
    EXPECT_EQ(zb::results::htmlTablePiece(noNote, {}).find("<p>All seats"), std::string::npos);
}

TEST(AllSeatsUnitsNote, TheDocumentAndThePrintedReportSayItUnderTheTable) {
    AllSeatsSummary all;
    const auto blocks = zb::results::wordTableBlocks(all.html, false);
    ASSERT_FALSE(blocks.empty());
    EXPECT_EQ(blocks.back(), zb::results::WordBlock(zb::results::WordHeading{kSeatOneUnits, 10, false}));

    std::vector<std::string> titles(241);
    titles[0] = "Summary";
    zb::results::ResultsReportInputs in;
    in.tableTitles = titles;
    in.setupName = "Three Units";
    in.summary = &*all.view.summary;
    in.strategies = &all.strategies;
    in.note = all.view.unitsNote;
    zb::report::ReportDocument doc{"results report"};
    doc.setUpPage();
    zb::results::PrintResultsReport(doc, in);
    doc.end();
    bool tableSeen = false, noteAfterTable = false;
    for (const auto& item : doc.items()) {
        if (std::holds_alternative<zb::report::TableItem>(item)) tableSeen = true;
        if (const auto* p = std::get_if<zb::report::ParagraphItem>(&item))
            if (p->text == kSeatOneUnits) noteAfterTable = tableSeen;
    }
    EXPECT_TRUE(noteAfterTable);
}

// The tables classed by units, and the streaks, worked by hand: excursions of
// up to 50 units 3, 5 and 7 for seats 1, 2 and 3; hours won by 2 units (half
// units 4, cell 3) 4, 6 and 8; winning streaks of one hand 20, 30 and 40 (of
// 1,000 hands each) and of one hour 4, 6 and 8 (of 10 hours each). At $10,
// $25 and $5 a unit the excursions and hours stay each seat's own; at one
// unit size they add up to 15 and 18. Streaks count hands and hours, in any
// unit: 90 of 3,000 hands, 3.0000 %; 18 of the three players' 30 hours,
// 60.000 % (not 180 % of the table's 10 hours).
TEST(AllSeatsUnitsNote, WhatAllAddsOfTheTablesByUnitsAndOfTheStreaks) {
    struct Case {
        const char* what;
        bool oneUnit;
        int table, row, col;
        const char* text;
    };
    const Case cases[] = {
        {"excursions, seat 1's row", false, 16, 2, 1, "3"},
        {"excursions, seat 2's row", false, 16, 3, 1, "5"},
        {"excursions, seat 3's row", false, 16, 4, 1, "7"},
        {"excursions at one unit, seat 1's row the sum", true, 16, 2, 1, "15"},
        {"hours won by 2 units", false, 24, 5, 1, ""},
        {"their share", false, 24, 5, 2, ""},
        {"hours won by 2 units at one unit", true, 24, 5, 1, "18"},
        {"their share at one unit", true, 24, 5, 2, "100.000%"},
        {"one-hand winning streaks", false, 5, 2, 1, "90"},
        {"their share", false, 5, 2, 5, "3.0000%"},
        {"one-hour winning streaks", false, 30, 2, 1, "18"},
        {"their share of the players' hours", false, 30, 2, 5, "60.000%"},
    };
    for (const Case& c : cases) {
        HandMadeRun run = threeSeatsOfDifferentUnits();
        for (int s = 0; s < 3; ++s) {
            if (c.oneUnit) run.sim.SeatUnitSize[static_cast<std::size_t>(s + 1)] = 10;
            run.single(step::kNegativeExcursions, 0, s) = 3 + 2 * s;
            run.block.longs(step::kHourlyResultCounts)[static_cast<std::size_t>(3 + 420 * s)] = 4 + 2 * s;
            run.single(step::kHandStreaks, 0, s) = 20 + 10 * s;
            run.single(step::kHourStreaks, 0, s) = 4 + 2 * s;
        }
        run.window.allSeatsView = true;
        const GridDescription g = run.draw(c.table).grid;
        EXPECT_EQ(g.text(c.row, c.col), c.text) << c.what;
        if (c.table == 24) {
            EXPECT_EQ(g.text(c.row, 0), "2") << "the row of 2 units";
        }
    }
}

// The graphs window's "All": the same totals, and the chart of units per hour
// says why it has nothing to draw.
TEST(AllSeatsUnitsNote, TheUnitsPerHourChartOfAllSaysWhyItIsEmpty) {
    for (const bool oneUnit : {false, true}) {
        HandMadeRun run = threeSeatsOfDifferentUnits();
        run.sim.MassiveData = 1;
        for (int s = 0; s < 3; ++s) {
            if (oneUnit) run.sim.SeatUnitSize[static_cast<std::size_t>(s + 1)] = 10;
            run.block.longs(step::kHourlyResultCounts)[static_cast<std::size_t>(3 + 420 * s)] = 4 + 2 * s;
            run.block.longs(step::kHourlyResultCounts)[static_cast<std::size_t>(213 + 420 * s)] = 1;
        }
        zb::results::GraphSeats seats(run.block, 3, {1, 1, 1, 1, 1, 1, 1}, run.sim.SeatUnitSize, 0);
        seats.SelectSeat(zb::results::kAllSeatsView);
        zb::results::GraphOptions options;
        zb::results::GraphInputs in{seats.shown(),     run.sim, run.seats, "Units per Hour", "",
                                    seats.CurPlayer(), {1},     false,     options};
        in.allSeats = true;
        const zb::chart::ChartDescription chart = zb::results::RedrawGraph(in, options);
        if (oneUnit) {
            ASSERT_EQ(chart.rows(), 1);
            EXPECT_EQ(chart.value(0, 1), 18.0) << "hours won by 2 units, summed";
            EXPECT_EQ(chart.note, "");
        } else {
            EXPECT_EQ(chart.rows(), 0);
            EXPECT_EQ(chart.note, zb::results::kHoursInOwnUnitsNote);
        }
    }
}

// The graphs window's "All" charts of amounts in units name the unit they are
// drawn in (seat 1's $10), as the tables' notes do; charts of dollars or
// percentages, a table whose seats bet one unit, and one seat need no word.
TEST(AllSeatsUnitsNote, TheWonLostChartsOfAllNameSeatOnesUnit) {
    struct Case {
        const char* chart;
        bool allSeats, oneUnit, inUnits;
    };
    const Case cases[] = {
        {"True Count Won/Lost", true, false, true}, {"Units Won/Lost", true, false, true},
        {"Hand Depth Won/Lost", true, false, true}, {"Running Count Won/Lost", true, false, true},
        {"True Count Won/Lost", true, true, false}, {"True Count Won/Lost", false, false, false},
        {"Win Rate", true, false, false},           {"MP True Count Advantage", true, false, false},
    };
    for (const Case& c : cases) {
        HandMadeRun run = threeSeatsOfDifferentUnits();
        if (c.oneUnit)
            for (int s = 1; s <= 3; ++s)
                run.sim.SeatUnitSize[static_cast<std::size_t>(s)] = 10;
        zb::results::GraphSeats seats(run.block, 3, {1, 1, 1, 1, 1, 1, 1}, run.sim.SeatUnitSize, 0);
        if (c.allSeats) seats.SelectSeat(zb::results::kAllSeatsView);
        zb::results::GraphOptions options;
        zb::results::GraphInputs in{seats.shown(),     run.sim, run.seats, c.chart, "",
                                    seats.CurPlayer(), {1},     false,     options};
        in.allSeats = c.allSeats;
        in.seatsBlock = &seats.run();
        const zb::chart::ChartDescription chart = zb::results::RedrawGraph(in, options);
        const std::string note = zb::results::allSeatsUnitsNote(10);
        EXPECT_EQ(note, ", in seat 1's units of $10");
        const bool named = chart.title.size() >= note.size() &&
                           chart.title.compare(chart.title.size() - note.size(), note.size(), note) == 0;
        EXPECT_EQ(named, c.inUnits) << c.chart << " " << c.allSeats << c.oneUnit << ": " << chart.title;
    }
}

// The graphs window's "All" in the side-by-side charts: every seat is drawn
// as itself and the table's total as a line of its own, "All". At true count
// 0 the seats won -20 units of 1,000 (-2 %), +10 of 400 (+2.5 %) and -50 of
// 2,000 (-2.5 %); the table, in seat 1's units of $10, -20 of 1,000 + 400 x
// 2.5 + 2,000 x 0.5 = 3,000 units (-0.667 %).
TEST(AllSeatsCharts, TheSideBySideChartsDrawAllAsALineOfItsOwn) {
    HandMadeRun run = threeSeatsOfDifferentUnits();
    zb::results::GraphSeats seats(run.block, 3, {1, 1, 1, 1, 1, 1, 1}, run.sim.SeatUnitSize, 0);
    seats.SelectSeat(zb::results::kAllSeatsView);
    ASSERT_TRUE(seats.allSeatsOn());
    for (const char* name : {"MP True Count Advantage", "MP Spread vs. Advantage"}) {
        zb::results::GraphOptions options;
        zb::results::GraphInputs in{seats.shown(), run.sim, run.seats,          name,    "",
                                    seats.CurPlayer(), seats.SeatListSeat(), false, options};
        in.allSeats = true;
        in.seatsBlock = &seats.run();
        const zb::chart::ChartDescription chart = zb::results::RedrawGraph(in, options);
        std::vector<std::string> named;
        for (const auto& series : chart.series)
            if (!series.name.empty()) named.push_back(series.name);
        EXPECT_EQ(named, (std::vector<std::string>{"Seat 1", "Seat 2", "Seat 3", "All"})) << name;
        if (chart.kind == zb::chart::ChartKind::Line) {
            // "All" is told apart from every seat: a colour of its own and a
            // wider line.
            const zb::chart::Rgb all = seriesColourOf(chart, 3);
            for (int s = 0; s < 3; ++s) {
                EXPECT_NE(seriesColourOf(chart, s), all) << "seat " << s + 1;
                EXPECT_GT(chart.series[3].penWidth, chart.series[static_cast<std::size_t>(s)].penWidth);
            }
        }
        ASSERT_EQ(chart.rows(), 1) << name;
        // The advantage of each line: the only point of a line, or the
        // second value of each bubble's three.
        const int stride = chart.kind == zb::chart::ChartKind::Bubble ? 3 : 1;
        const double advantages[4] = {-0.02, 0.025, -0.025, -20.0 / 3000};
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(chart.value(0, stride * k + (stride - 1) / 2).value_or(99), advantages[k], 1e-6) << name << ", " << k;
    }
}

}  // namespace
}  // namespace all_seats_money_cases
