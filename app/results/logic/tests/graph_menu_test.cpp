// The graphs window's menu: a sound description, every chart entry a chart
// the builder or the redraw knows (but "Bet Size"), and the click rule.
#include "app/results/logic/graph_menu.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/results/logic/graph_builders.h"

namespace graph_menu_cases {
namespace {

using namespace zb::results;

// Walks the bands and takes each tool whose command is Chart, then looks its name up by exact
// spelling in the builder's catalogue and in the redrawn list. An entry whose name is in neither
// list fails, since nothing could draw it.
TEST(GraphMenu, EveryChartEntryNamesAChart) {
    const auto& set = graphWindowBands();
    EXPECT_TRUE(zb::bands::bandFaults(set).empty());
    const auto catalogue = resultsChartCatalogue();
    const auto redrawn = redrawnCharts();
    int charts = 0;
    for (const auto& band : set)
        for (const auto& tool : band.tools) {
            if (tool.commandAs<GraphCommand>() != GraphCommand::Chart) continue;
            // The command stored in the tool must agree with the one worked out from its name.
            // This comes before the bands are sorted out below, so chart entries of "GBar" and
            // "Charts" are held to it too.
            EXPECT_EQ(graphCommandOf(tool.name), GraphCommand::Chart) << tool.name;
            if (band.name == "GBar" || band.name == "Charts") continue;
            ++charts;
            const bool known = std::find(catalogue.begin(), catalogue.end(), tool.name) != catalogue.end() ||
                               std::find(redrawn.begin(), redrawn.end(), tool.name) != redrawn.end();
            // "Bet Size" passes without being in either list. Any other new chart entry has to be
            // added to the catalogue or to the redrawn list as well as to the menu.
            EXPECT_TRUE(known || tool.name == "Bet Size") << tool.name;
        }
    // The lookups cannot notice an entry that has gone missing, so the count pins it. By the
    // breakdown in the message, 35 come from the catalogue, and 35 + 5 + 1 = 41.
    EXPECT_EQ(charts, 41)
        << "the catalogue less \"Units Bet\" and \"Summary Chart\", the five redrawn charts, \"Bet Size\"";
}

// The name is the key that findTool looks up, the caption is the text on the menu, and the two may
// differ in spelling. Correcting one to match the other breaks either the lookup or the expected
// caption.
TEST(GraphMenu, CaptionsKeepTheirSpellingAndNamesTheirs) {
    const auto& set = graphWindowBands();
    const struct {
        const char* band;
        const char* name;
        const char* caption;
    } cases[] = {{"Cumulative", "True Count Cumulative", "True Count Cummulative"},
                 {"Charts", "Cumulative Charts", "Cummulative Charts"},
                 {"Percent", "Running CountPercentages", "Running Count Percentages"},
                 {"MP", "MP Hand Depth", "MP Hand Depth Advantage"},
                 {"Hands", "Hand Types W/L/T", "Hand Types (Hands)"},
                 {"File", "printsetup", "Print Setup..."}};
    for (const auto& c : cases) {
        const auto* band = zb::bands::findBand(set, c.band);
        // An ASSERT, because the next step dereferences the pointer; an EXPECT would carry on with
        // null.
        ASSERT_NE(band, nullptr) << c.band;
        const auto* tool = zb::bands::findTool(*band, c.name);
        ASSERT_NE(tool, nullptr) << c.name;
        EXPECT_EQ(tool->caption, c.caption);
    }
    EXPECT_FALSE(zb::bands::findBand(set, "GBar")->visible) << "the window opens with its menu bar";
}

TEST(GraphMenu, GroupsOnlyOpenTheirPopups) {
    for (const char* name : {"Bet Charts", "Streaks", "Won/Lost Charts", "Dealt Hands"})
        EXPECT_EQ(graphCommandOf(name), GraphCommand::OpensMenu) << name;
    EXPECT_EQ(graphCommandOf("Three-D"), GraphCommand::ThreeD);
    // A name that misses the exact match comes back as Chart, so Chart alone does not prove that a
    // chart exists. That is why the first case also searches the two lists.
    EXPECT_EQ(graphCommandOf("three-D"), GraphCommand::Chart) << "compared exactly";
    EXPECT_EQ(graphCommandOf("Bet Size"), GraphCommand::Chart);
}

}  // namespace
}  // namespace graph_menu_cases

// The print page and look.
#include "app/results/logic/graph_print.h"
#include "common/report/report_kinds.h"

namespace graph_print_cases {
namespace {

using namespace zb::results;

// The smaller of the two scales wins and the other direction is centred. Inside the margins 14000
// x 10000 is left: 1600 x 1000 scales by 8.75 to 14000 x 8750, and the spare 1250 puts 625 above
// it, so the top is 1625. The square becomes 10000 wide with 2000 spare on each side. A picture of
// no width gets the default rectangle instead of a division by zero.
TEST(GraphPrint, ThePictureFillsTheMarginsWithItsShapeKept) {
    const struct {
        int w, h, pageW, pageH, margin;
        zb::report::TwipRect place;
    } cases[] = {
        {1600, 1000, 16000, 12000, 1000, {1000, 1625, 15000, 10375}},  // wide: the width fills
        {1000, 1000, 16000, 12000, 1000, {3000, 1000, 13000, 11000}},  // square: the height fills
        {0, 100, 16000, 12000, 1000, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(graphPlace(c.w, c.h, c.pageW, c.pageH, c.margin), c.place) << c.w << "x" << c.h;
}

TEST(GraphPrint, ThePrintLookIsBlackOnWhiteWithFourBlanksMore) {
    zb::chart::ChartDescription chart;
    chart.title = "       Summary";
    // Switched on first, so that the check below shows PreparePrintLook turning it off and not
    // merely a default.
    chart.look.gradient = true;
    chart.look.titlePicture = "/data/title5.bmp";
    const zb::chart::ChartDescription printed = PreparePrintLook(chart);
    EXPECT_EQ(printed.title, "           Summary");
    EXPECT_EQ(printed.look.titleFill, (zb::chart::Rgb{255, 255, 255}));
    EXPECT_TRUE(printed.look.thickTitleFrame);
    EXPECT_EQ(printed.look.titlePicture, "");
    EXPECT_FALSE(printed.look.gradient);
    EXPECT_EQ(printed.look.titleText, (zb::chart::Rgb{0, 0, 0}));
    EXPECT_EQ(printed.look.backdrop, (zb::chart::Rgb{255, 255, 255}));
    EXPECT_EQ(zb::report::reportKindName(zb::report::kGraphPrint), "graph");
}

// A surface printed as its 3-D graph is coloured by its heights and names
// its series along its floor: the printed page lists no coloured series.
// Printed flat, or as 3-D lines, the series keep their legend.
TEST(GraphPrint, APrintedSurfaceHasNoLegendOfColours) {
    zb::chart::ChartDescription surface;
    surface.kind = zb::chart::ChartKind::Surface;
    surface.legend = true;
    surface.view = zb::chart::View3D{100, 48};
    for (const char* card : {"A", "2", "3"})
        surface.series.push_back(zb::chart::Series(card));
    surface.addRow("5", {0.1, 0.2, 0.3});
    surface.addRow("6", {0.2, 0.1, -0.1});
    EXPECT_TRUE(graphPageTextsOf(PreparePrintLook(surface), true).legend.empty());
    EXPECT_EQ(graphPageTextsOf(PreparePrintLook(surface), false).legend.size(), 3u);
    // The copy differs in its kind alone, which shows that the legend goes when both the surface
    // kind and the 3-D flag are present, not for either by itself.
    zb::chart::ChartDescription lines = surface;
    lines.kind = zb::chart::ChartKind::Line;
    EXPECT_EQ(graphPageTextsOf(PreparePrintLook(lines), true).legend.size(), 3u);
}

}  // namespace
}  // namespace graph_print_cases

// Every chart of the menu draws for a seat, for all seats and for the
// multi-hand players.
#include "app/results/logic/graph_seats.h"
#include "common/results/results_steps.h"

namespace graph_menu_views_cases {
namespace {

using namespace zb::results;

TEST(GraphMenuViews, EveryMenuChartDrawsInEveryView) {
    zb::ResultsBlock run;
    for (int s = 0; s < 7; ++s) {
        run.single(zb::step::HandsWonByRunningCount, 70, s) = 10;
        run.single(zb::step::HandsLostByRunningCount, 70, s) = 10;
        run.single(zb::step::BetByDepth, 0, s) = 100;
        run.single(zb::step::HandStreaks, 0, s) = 3;
    }
    zb::SimSetupRecord sim;
    zb::SeatSetupRecord seats;
    GraphSeats views(run, 7, {3, 1, 1, 1, 1, 1, 1}, sim.SeatUnitSize, 2);
    // One GraphSeats serves the three views in turn, so each is entered from the one before: seat
    // 3, then the table's sum, then the players' totals.
    for (const int request : {2, kAllSeatsView, kMultiHandView}) {
        views.SelectSeat(request);
        for (const auto& band : graphWindowBands())
            for (const auto& tool : band.tools) {
                if (tool.commandAs<GraphCommand>() != GraphCommand::Chart) continue;
                // Fresh for each chart, so nothing that drawing one chart might leave in the
                // options can reach the next.
                GraphOptions options;
                GraphInputs in{views.shown(),
                               sim,
                               seats,
                               tool.name,
                               chartGroupOf(tool.name),
                               views.CurPlayer(),
                               views.SeatListSeat(),
                               views.multiHandTotalsOn(),
                               options};
                const zb::chart::ChartDescription chart = RedrawGraph(in, options);
                EXPECT_TRUE(chartBuilt(tool.name)) << tool.name;
                EXPECT_GT(chart.columns(), 0) << tool.name << " in view " << request;
                // Titles may be padded with leading blanks, so a title counts as present when it
                // holds something other than a blank.
                EXPECT_NE(chart.title.find_first_not_of(' '), std::string::npos) << tool.name;
            }
    }
}

}  // namespace
}  // namespace graph_menu_views_cases
