// The report dialog's list and seat boxes, and the plan of an export: the
// checks, both orders over seats and entries, and the once-only tables.
#include "app/results/logic/report_export.h"

#include <gtest/gtest.h>

#include "app/results/logic/results_report.h"

namespace zb::results {
namespace report_export_cases {

std::vector<std::string> lines() {
    return {"Configuration", "Summary", "Won/Lost: Hand Types Won/Lost", "Misc: Bankroll Excursions",
            "Won/Lost: Side Bet Probabilities"};
}

int table(const std::string& line) {
    return tableOfReportLine(line);
}

TEST(ReportList, LinesAndTheirTables) {
    const std::vector<ReportRow> rows = reportListRows(std::vector<ToolAddress>{});
    ASSERT_GE(rows.size(), 3u);
    EXPECT_LE(rows.size(), static_cast<std::size_t>(kReportFlagCells));
    EXPECT_EQ(rows[0].caption, "Configuration");
    EXPECT_EQ(rows[1].caption, "Summary");
    for (const ReportRow& row : rows) {
        EXPECT_EQ(row.caption.find("Reverse"), std::string::npos) << row.caption;
        EXPECT_NE(row.caption.rfind("Streaks:", 0), 0u) << row.caption;  // the band reads "Misc: "
        if (row.table > 0) {
            EXPECT_EQ(table(row.caption), row.table) << row.caption;
        }
    }
}

TEST(ReportList, ToolsTheRunWithholdsHaveNoLine) {
    const std::vector<ReportRow> all = reportListRows(std::vector<ToolAddress>{});
    const ReportRow& second = all[2];
    const auto colon = second.caption.find(": ");
    const std::string name = second.caption.substr(colon + 2);
    std::string band = second.caption.substr(0, colon);
    if (band == "Misc") band = "Streaks";
    const std::vector<ReportRow> fewer = reportListRows({{band, name}});
    ASSERT_EQ(fewer.size(), all.size() - 1);
    EXPECT_EQ(fewer[2].caption, all[3].caption);  // the lines after it move up one place
}

TEST(ReportList, LineToTable) {
    struct Case {
        const char* line;
        int table;
    } cases[] = {
        {"Summary", 0},
        {"  Summary  ", 0},
        {"No colon here", 0},
        {"Misc: Bankroll Excursions", kExcursionsTable},
        {"Won/Lost: Side Bet Probabilities", kSideBetProbabilitiesTable},
        {"Won/Lost: no such tool", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table(c.line), c.table) << c.line;
}

TEST(ReportSeatBoxesTest, CaptionsAndVisibility) {
    struct Case {
        int simulatorType;
        bool byPlayer;
        int inRun;
        std::array<bool, 8> visible;
        const char* second;
        const char* frame;
    } cases[] = {
        // The totals box is always offered (shown only while its cell was
        // "Y", it could never be ticked).
        {0, false, 1, {true, false, false, false, false, false, false, true}, "Seat #2", "Seats Reported"},
        {1, true, 7, {true, true, true, true, true, true, true, true}, "Player #2", "Players Reported"},
        {4, false, 7, {true, true, true, true, true, true, true, true}, "Seat #2", "Seats Reported"},
        {2, false, 1, {true, false, false, false, false, false, false, true}, "Seat #2", "Seats Reported"},
        // A run of two seats offers seats 1 and 2 only, and its one player of
        // two hands player 1 only.
        {1, false, 2, {true, true, false, false, false, false, false, true}, "Seat #2", "Seats Reported"},
        {1, true, 1, {true, false, false, false, false, false, false, true}, "Player #2", "Players Reported"},
    };
    for (const Case& c : cases) {
        const SeatBoxes boxes = reportSeatBoxes(c.simulatorType, c.byPlayer, c.inRun);
        EXPECT_EQ(boxes.visible, c.visible) << c.simulatorType << ", " << c.inRun << " in the run";
        EXPECT_EQ(boxes.captions[1], c.second);
        EXPECT_EQ(boxes.captions[7], "Totals Report");
        EXPECT_EQ(boxes.frameTitle, c.frame);
    }
}

// An exported table of the totals box carries the name the printed report
// gives it, not the box's caption.
TEST(ReportSeatBoxesTest, TheTotalsAreNamedAsThePrintedReportNamesThem) {
    EXPECT_EQ(seatHeading(7, false), "Table Totals");
    EXPECT_EQ(seatHeading(7, true), "Table Totals");
    EXPECT_EQ(seatHeading(2, false), "Seat #3");
    EXPECT_EQ(seatHeading(2, true), "Player #3");
    zb::results::ReportSeatChoice totals;
    totals.totalsMarked = true;
    EXPECT_EQ(zb::results::resultsTitlePrefix(totals, 12), seatHeading(7, false) + ": ");
}

// The players of a run take its seats in order, each as many as its hands.
TEST(ReportSeatBoxesTest, PlayersOfARunFromItsSeatsAndHands) {
    struct Case {
        int seats;
        std::array<std::int16_t, 7> hands;
        int players;
    } cases[] = {
        {2, {1, 1, 1, 1, 1, 1, 1}, 2}, {2, {2, 1, 1, 1, 1, 1, 1}, 1}, {7, {3, 1, 1, 1, 1, 1, 1}, 5},
        {7, {0, 0, 0, 0, 0, 0, 0}, 7}, {4, {1, 3, 1, 1, 1, 1, 1}, 2}, {1, {1, 1, 1, 1, 1, 1, 1}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(playersOfRun(c.seats, c.hands), c.players) << c.seats;
}

struct PlanFixture {
    std::vector<std::string> list = lines();
    std::string selection = "NNNNN";
    ExportChoice choice() const {
        ExportChoice c;
        c.lines = list;
        c.selection = std::span<const char>(selection.data(), selection.size());
        c.seatVisible = {true, true, true, false, false, false, false, true};
        return c;
    }
};

std::vector<std::pair<int, int>> tableAndSeat(const ExportPlan& plan) {
    std::vector<std::pair<int, int>> out;
    for (const ExportStep& s : plan.steps)
        out.emplace_back(s.table, s.seat);
    return out;
}

TEST(ExportPlanTest, RefusalsChangeNothing) {
    PlanFixture f;
    ExportChoice c = f.choice();
    f.selection = "YNNNN";
    c = f.choice();
    c.seatChecked[3] = true;  // ticked, but the box is hidden
    ExportPlan plan = planExport(c);
    EXPECT_EQ(plan.refusal, kNoSeatsMessage);
    EXPECT_TRUE(plan.steps.empty());

    f.selection = "NNNNN";
    c = f.choice();
    c.seatChecked[0] = true;
    plan = planExport(c);
    EXPECT_EQ(plan.refusal, kNoReportsMessage);
    EXPECT_TRUE(plan.steps.empty());
}

TEST(ExportPlanTest, ConfigurationAloneGoesOutOnceForTheSeatShown) {
    PlanFixture f;
    f.selection = "YNNNN";
    ExportChoice c = f.choice();
    c.seatChecked = {true, true, true, false, false, false, false, false};
    c.seatOnDisplay = 2;
    const ExportPlan plan = planExport(c);
    EXPECT_EQ(plan.refusal, "");
    ASSERT_EQ(plan.steps.size(), 1u);
    EXPECT_EQ(plan.steps[0], (ExportStep{-1, 2, "Configuration"}));
}

TEST(ExportPlanTest, BothOrdersWithTheOnceOnlyTables) {
    // Seats 1, 2 and the totals; the summary, table 1 (Won/Lost by Count),
    // the bankroll excursions (16, once) and the side-bet table.
    PlanFixture f;
    f.selection = "YYYYY";
    const int wonLost = table(f.list[2]);
    ASSERT_GT(wonLost, 0);
    struct Case {
        bool byReportType;
        std::vector<std::pair<int, int>> expected;
    } cases[] = {
        {true,
         {{-1, 0},
          {0, 0},
          {0, 7},  // the summary for the first seat, and for the totals
          {wonLost, 0},
          {wonLost, 1},
          {wonLost, 7},
          {16, 0},
          {220, 0},
          {220, 1},
          {220, 7}}},
        {false,
         {{-1, 0},
          {0, 0},
          {wonLost, 0},
          {16, 0},
          {220, 0},
          {wonLost, 1},
          {220, 1},
          {0, 7},
          {wonLost, 7},
          {220, 7}}},
    };
    for (const Case& k : cases) {
        ExportChoice c = f.choice();
        c.seatChecked = {true, true, false, true, false, false, false, true};  // seat 4 hidden
        c.byReportType = k.byReportType;
        EXPECT_EQ(tableAndSeat(planExport(c)), k.expected) << k.byReportType;
    }
}

}  // namespace report_export_cases
}  // namespace zb::results
