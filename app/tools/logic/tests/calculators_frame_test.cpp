// The calculators window's decisions without the window: tool-bar rules,
// layouts, saved inputs, loading from a seat and from the viewer, and the
// charts built by running the calculators over a range of one input.
#include "app/tools/logic/calculators_frame.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace zb::tools;
using zb::ChartRequest;

// Works the calculators on a plain CalculatorsState, with this recording host in place of the
// window, and compares the state's fields and the recorded calls with worked figures. The fixture
// loads and activates the state, then sends tool clicks through clickTool, so a test follows the
// path of a real click: selection, layout, calculation, chart request. Rows and boxes share one
// index, 0 goal, 1 bankroll, 2 win rate, 3 deviation, 4 hands, 5 percent. The chart range and
// loading tests need no selection and call their functions directly.
struct RecordingHost : CalculatorsHost {
    std::vector<std::string> messages;
    std::vector<int> focus;
    std::vector<ChartRequest> charts;
    bool closed = false;
    int helpTopic = 0;
    double lastProgress = -1;
    const CalculatorsState* state = nullptr;
    void showMessage(const std::string& text) override { messages.push_back(text); }
    void focusBox(int box) override { focus.push_back(box); }
    void progressChanged() override {
        // The call carries no figure, so it is read from the state while the chart is still
        // running; just the last one is kept, and -1 means that none came.
        if (state) lastProgress = state->progress;
    }
    void showChart(const ChartRequest& request) override { charts.push_back(request); }
    void closeWindow() override { closed = true; }
    void openHelp(int topic) override { helpTopic = topic; }
};

struct Calculators : ::testing::Test {
    CalculatorsState st;
    RecordingHost host;
    // Tests also call this inside their loops to begin each case from freshly loaded inputs. The
    // host gets its state pointer before the activation, so a progress call would already find it.
    void SetUp() override {
        loadCalculators(st);
        host.state = &st;
        activateCalculators(st, host);
    }
    // clickTool wants the caption as well as the name, so it is looked up in both tool lists; a
    // name found in neither serves as its own caption.
    void click(const std::string& name) {
        std::string caption = name;
        for (const auto& t : calculatorTools())
            if (name == t.name) caption = t.caption;
        for (const auto& t : chartTools())
            if (name == t.name) caption = t.caption;
        clickTool(st, name, caption, host);
    }
};

TEST_F(Calculators, ToolClickRules) {
    struct Case {
        const char* selected;  // "" none
        const char* tool;
        const char* message;   // "" none
        bool chart;
    };
    const Case cases[] = {
        {"", "Goal/Risk", "To use the Risk-based charts, you must first enter the top GOAL calculator.", false},
        {"Actual", "Hands/Risk", "To use the Risk-based charts, you must first enter the top GOAL calculator.", false},
        {"Risk", "Goal/Risk", "", true},
        {"Actual", "Range Chart",
         "To use the Range Results Chart, you must first enter the Range calculator under Results.", false},
        {"Range", "Actual Results Chart",
         "To use the Actual Results Chart, you must first enter the Actual calculator.", false},
        {"Actual", "Actual Results Chart", "", true},
        {"Range", "Range Chart", "", true},
    };
    for (const auto& c : cases) {
        // SetUp comes before the new host, so whatever the activation reported is dropped with the
        // old one. The fresh host has a null state and must be given it again.
        SetUp();
        host = RecordingHost{};
        host.state = &st;
        if (*c.selected) click(c.selected);
        // The percent is filled in after the selection, because selecting a calculator empties its
        // answer box, and for "Actual" that is box 5. For "Range" box 5 is an input the chart
        // needs.
        st.boxes[5] = "95%";
        if (std::string(c.selected) == "Actual") st.boxes[1] = "-500";
        click(c.tool);
        // The first message counts, and no message at all compares as the empty text of the table.
        EXPECT_EQ(host.messages.empty() ? "" : host.messages.front(), std::string(c.message)) << c.tool;
        EXPECT_EQ(host.charts.size(), c.chart ? 1u : 0u) << c.selected << " " << c.tool;
        // A chart never changes the selection.
        EXPECT_EQ(st.calcKind, c.selected) << c.tool;
        EXPECT_EQ(st.checkedTool, c.selected);
    }
}

TEST_F(Calculators, MenuHeadersHelpAndLoadingLeaveTheSelection) {
    click("N1");
    for (const char* tool : {"Help", "Load", "Risk2", "Charts", "from Custom", "Player 2"}) {
        click(tool);
        EXPECT_EQ(st.calcKind, "N1") << tool;
        EXPECT_EQ(st.checkedTool, "N1") << tool;
    }
    // The topic still stands after the five clicks that followed "Help", so none of them opened
    // another page.
    EXPECT_EQ(host.helpTopic, 91);
    click("Exit");
    EXPECT_TRUE(host.closed);
}

// The cases run one after the other on the same state, so each layout must also bring back what
// the one before it hid: "Simple" hides rows 0 and 4, and "N1" after it has to show both again.
TEST_F(Calculators, LayoutsHideRowsByTheNewSelection) {
    struct Case {
        const char* tool;
        int number;
        int answerRow;
        std::array<bool, 6> visible;
        const char* answerCaption;
        const char* banner;
    };
    const Case cases[] = {
        {"Simple", 9, 5, {false, true, true, true, false, true}, " Risk of Ruin:",
         "     Risk of Ruin Given No Goal and No Time Constraint (Simple Risk of Ruin)"},
        {"N1", 0, 5, {true, true, true, true, true, true}, " Risk of Ruin",
         "     Risk of Ruin Given a Goal and Time Constraint (Double-Barrier)"},
        {"Trip Risk", 8, 5, {false, true, true, true, true, true}, " Risk of Trip Ruin",
         "     Risk of Ruin Given No Goal but a Time Constraint (Trip Ruin)"},
        {"Invert N2", 1, 1, {true, true, true, true, false, true}, " Probability of reaching Goal:",
         "     Required Bankroll Given Goal and No Time Constraint"},
        {"Range", 13, 0, {true, false, true, true, true, true}, " Confidence Probability:",
         "     Range of probable results"},
        {"Actual", 12, 5, {false, true, true, true, true, true}, " Probability of this result or better:",
         "     Probabilty of your actual results"},
        {"Hands", 2, 4, {true, true, true, true, true, true}, " Probability of reaching Goal:",
         "     Hands Required Given Probability of Reaching Goal"},
    };
    click("N1");  // the previous selection shows every row
    for (const auto& c : cases) {
        click(c.tool);
        EXPECT_EQ(st.calcNumber, c.number) << c.tool;
        EXPECT_EQ(st.answerRow, c.answerRow) << c.tool;
        EXPECT_EQ(st.rowVisible, c.visible) << c.tool;
        // Row 5 carries the caption compared here even where the answer lies elsewhere: "Invert
        // N2" answers in row 1 and takes the probability in row 5 as an input.
        EXPECT_EQ(st.captions[5], c.answerCaption) << c.tool;
        EXPECT_EQ(st.banner, c.banner) << c.tool;
        EXPECT_EQ(st.rowTops[c.answerRow], kAnswerRowTop) << c.tool;
        EXPECT_EQ(st.boxes[c.answerRow], "") << c.tool;
        EXPECT_EQ(st.checkedTool, c.tool);
        EXPECT_FALSE(st.guidanceVisible);
    }
    // After "Range" the goal box has its own place again.
    click("Range");
    // "Range" hides row 1 and widens the goal box to 1720; the next selection has to undo both.
    EXPECT_EQ(st.goalBoxWidth, 1720);
    click("Risk");
    EXPECT_EQ(st.goalBoxLeft, 5325);
    EXPECT_EQ(st.goalBoxWidth, 1000);
    EXPECT_TRUE(st.rowVisible[1]);
}

// Goal answers in box 0, so selecting it puts the 1400 aside and empties the box; selecting Risk,
// where the goal is an input again, puts it back.
TEST_F(Calculators, AnswerRowsGiveBackTheirInputs) {
    click("Goal");
    EXPECT_EQ(st.boxes[0], "");
    click("Risk");
    EXPECT_EQ(st.boxes[0], "1400");
    // Twice in a row without calculating: the empty answer is what is saved.
    click("Goal");
    click("Goal");
    click("Risk");
    // The first Goal click saved "1400", the second saved the emptied box over it, so there is
    // nothing left to give back.
    EXPECT_EQ(st.boxes[0], "");
}

// SetUp has already activated once, hence the empty box beside the saved "95%". Under "Range" box
// 5 holds the confidence the user typed and must survive; under "Risk" it holds an old answer,
// which goes.
TEST_F(Calculators, ActivationKeepsThePercentOnlyForTheRange) {
    EXPECT_EQ(st.boxes[5], "");
    EXPECT_EQ(st.savedInputs[5], "95%");
    click("Range");
    st.boxes[5] = "90";
    activateCalculators(st, host);
    EXPECT_EQ(st.boxes[5], "90");
    click("Risk");
    st.boxes[5] = "12%";
    activateCalculators(st, host);
    EXPECT_EQ(st.boxes[5], "");
}

TEST_F(Calculators, CalculateWritesTheAnswerAndShowsFailures) {
    click("Risk");
    EXPECT_TRUE(runCalculator(st, st.calcNumber, host));
    EXPECT_EQ(st.boxes[5], "94.29%");
    click("Actual");
    st.boxes[1] = "-500";
    runCalculator(st, st.calcNumber, host);
    // The result of -500 lies below the expected 1075, so the run itself changes the caption from
    // "better" to "worse".
    EXPECT_EQ(st.captions[5], " Probability of this result or worse:");
    // A text that is no number stops the run: it returns false, names the box in its message and
    // puts the focus on that box, 3.
    st.boxes[3] = "wide";
    EXPECT_FALSE(runCalculator(st, st.calcNumber, host));
    EXPECT_EQ(host.messages.back(), "Non-numeric character in Std. Dev.");
    EXPECT_EQ(host.focus.back(), 3);
}

// The two found values arrive in either order, the larger first for hands and bankroll, the
// smaller first for goals, and the range must come out low to high. Rounding widens a goal range
// to hundreds, 1234 to 5678 giving 1200 to 5700, while a bankroll range starts at 100 and ends on
// the next hundred, 1234 giving 1300.
TEST(CalculatorCharts, XRanges) {
    struct Case {
        const char* chart;
        double found99, found1;
        double low, high;
    };
    const Case cases[] = {
        {"Hands/Risk", 23456, 1234, 1000, 23000},  // (23,456 + 99) / 1000, not rounded up
        {"Hands/Risk", 7000, 1234, 1234, 7000},    // at most 8,000: only exchanged
        {"Bankroll/Risk", 1500, 200, 100, 1500},
        {"Bankroll/Risk", 1234, 200, 100, 1300},
        {"Bankroll/Risk", 750, 200, 100, 750},     // 800 or less: not raised
        {"Win Rate/Risk", 3.8, 1.9, 0.2, 3.8},     // from a nineteenth of the rate for 99.5 %
        {"Goal/Risk", 1234, 5678, 1200, 5700},
        {"Goal/Risk", 480, 5678, 480, 5678},       // 500 or less: as found
        {"Goal/Bankroll/Risk", 1234, 5678, 1200, 5700},
    };
    for (const auto& c : cases) {
        const auto [low, high] = chartXRange(c.chart, c.found99, c.found1);
        EXPECT_DOUBLE_EQ(low, c.low) << c.chart << " " << c.found99;
        EXPECT_DOUBLE_EQ(high, c.high) << c.chart << " " << c.found99;
    }
}

TEST_F(Calculators, RiskChartsRunTheCalculatorPerPoint) {
    struct Case {
        const char* chart;
        int points;
        double progress;
        const char* yTitle;
    };
    // Progress ends at five per point: 19 points give 95 and 20 give 100.
    const Case cases[] = {{"Goal/Risk", 19, 95, "Probability of reaching Goal"},
                          {"Bankroll/Risk", 20, 100, "Probability of reaching Goal"},
                          {"Goal/Hands", 19, 95, "Hands"},
                          {"Bankroll/Hands", 20, 100, "Hands"}};
    for (const auto& c : cases) {
        SetUp();
        host = RecordingHost{};
        host.state = &st;
        click("Risk");
        // Typed after the click, since selecting Risk empties box 5; the charts of hands take this
        // probability as their input.
        st.boxes[5] = "95";
        click(c.chart);
        ASSERT_EQ(host.charts.size(), 1u) << c.chart << (host.messages.empty() ? "" : host.messages.front());
        const auto& rq = host.charts[0];
        EXPECT_TRUE(rq.riskChart && rq.calculatorChart);
        EXPECT_EQ(rq.riskRowCount, c.points) << c.chart;
        EXPECT_EQ(rq.style, c.chart);
        EXPECT_EQ(rq.yTitle, c.yTitle);
        EXPECT_DOUBLE_EQ(host.lastProgress, c.progress) << c.chart;
        // The x values climb; a larger goal is harder to reach, a larger bankroll easier.
        for (int p = 1; p < c.points; ++p) {
            EXPECT_GT(rq.xValues[p], rq.xValues[p - 1]) << c.chart << " " << p;
            if (std::string(c.chart) == "Goal/Risk") {
                // Equal neighbours are allowed here, unlike for the x values: near certainty two
                // chances can round to the same float.
                EXPECT_LE(rq.value(p, 0), rq.value(p - 1, 0));
            }
            if (std::string(c.chart) == "Bankroll/Risk") {
                EXPECT_GE(rq.value(p, 0), rq.value(p - 1, 0));
            }
        }
        EXPECT_FALSE(st.request.riskChart);  // flags down once the chart has closed
        EXPECT_EQ(st.calcKind, "Risk");
    }
}

TEST_F(Calculators, BankrollRiskStartsAt100AndPassesTheWorkedExample) {
    click("Risk");
    click("Bankroll/Risk");
    ASSERT_EQ(host.charts.size(), 1u);
    const auto& rq = host.charts[0];
    EXPECT_EQ(rq.xValues[0], 100);
    // The goal of 1400 within 50,000 hands: with a bankroll of 1000 the
    // chance is 94.29 %, so the curve passes it between its neighbours.
    for (int p = 1; p < 20; ++p) {
        if (rq.xValues[p - 1] <= 1000 && rq.xValues[p] >= 1000) {
            // Chart values are fractions, so the 94.29% of the answer box is 0.9429 here.
            EXPECT_LE(rq.value(p - 1, 0), 0.9429f);
            EXPECT_GE(rq.value(p, 0), 0.9429f);
        }
    }
}

TEST_F(Calculators, TenCurvesFromTheGoalDownToAQuarter) {
    click("Risk");
    click("Goal/Bankroll/Risk");
    ASSERT_EQ(host.charts.size(), 1u);
    const auto& rq = host.charts[0];
    // The goal travels with the request as the base from which the chart window works out the
    // bankroll that names each curve.
    EXPECT_EQ(rq.rangeChartBase, 1400);
    EXPECT_EQ(rq.riskTitle, "Goal/Bankroll/Probability");
    EXPECT_DOUBLE_EQ(host.lastProgress, 99.5);
    EXPECT_EQ(st.boxes[1], "350");  // the bankroll of the last series: a quarter of the goal
    // At every goal a smaller bankroll reaches it less often.
    for (int p = 0; p < 19; ++p)
        for (int s = 1; s < 10; ++s) EXPECT_LE(rq.value(p, s), rq.value(p, s - 1)) << p << " " << s;
}

TEST_F(Calculators, ACalculatorWritingNothingEndsTheChart) {
    click("Risk");
    // Zero is a valid number, so it passes the check for non-numeric text and fails in the
    // calculation instead.
    st.boxes[3] = "0";  // no deviation: every calculation fails
    click("Goal/Risk");
    EXPECT_TRUE(host.charts.empty());
    EXPECT_EQ(host.messages.back(), kNumbersOutOfRange);
    EXPECT_TRUE(st.progressVisible);  // until the next tool
    // The deviation is still 0, so a chart of the other kind must end without a request too.
    click("Goal/Hands");
    EXPECT_TRUE(host.charts.empty());
}

TEST_F(Calculators, ResultChartsCarryTheMarker) {
    click("Actual");
    st.boxes[1] = "-500";
    clickChartButton(st, host);
    ASSERT_EQ(host.charts.size(), 1u);
    EXPECT_EQ(host.charts[0].xTitle, "Actual");
    // The mean is 2.15 x 50,000 / 100 = 1075 and the deviation 27.79 x sqrt(500) = 621.4, so -500
    // lies (-500 - 1075) / 621.4 = -2.53 deviations from the mean.
    EXPECT_NEAR(host.charts[0].resultZ, -2.53, 0.01);
    EXPECT_TRUE(host.charts[0].calculatorChart);
    EXPECT_FALSE(st.rowVisible[0]);

    click("Range");
    st.boxes[5] = "95";
    clickChartButton(st, host);
    ASSERT_EQ(host.charts.size(), 2u);
    EXPECT_EQ(host.charts[1].xTitle, "Range Chart");
    // 95 percent reaches 1.96 deviations to each side: 1075 - 1218 = -143 and 1075 + 1218 = 2293.
    // The "Std. Dev" of the text is this 1.96, not the 621.4.
    EXPECT_EQ(host.charts[1].resultText, "Win/Loss Range: -143 to 2293, Mean: 1075, Std. Dev: 1.96");
    EXPECT_FALSE(host.charts[1].calculatorChart);

    click("Risk");
    clickChartButton(st, host);  // nothing but "Actual" and "Range" have a chart button
    EXPECT_EQ(host.charts.size(), 2u);
}

// The goal becomes twice the bankroll that ends up in box 1. In units the bankroll is divided by
// the minimum bet, 10000 / 25 = 400. Win rate and deviation are brought to 100 rounds: at 400
// rounds $30 becomes 30 / 4 = 7.50 and $300 becomes 300 / sqrt(4) = 150. A text that is no number
// leaves its box as it was.
TEST(CalculatorLoading, ViewerEntry) {
    struct Case {
        bool units;
        const char* bankroll;
        double minimumBet;
        const char* win;
        const char* sd;
        double rounds;
        std::array<const char*, 4> boxes;  // goal, bankroll, win rate, deviation
    };
    const Case cases[] = {
        {true, "10000", 25, "$30.00", "$300.00", 100, {"800", "400", "30.00", "300.00"}},
        {false, "10000.5", 25, "$30.00", "$300.00", 400, {"20000", "10000", "7.50", "150.00"}},
        {true, "10000", 0, "30", "300", 0, {"2000", "1000", "30", "300"}},   // no divisors: boxes as copied or kept
        {false, "lots", 25, "n/a", "300", 100, {"2000", "1000", "2.15", "300.00"}},
    };
    for (const auto& c : cases) {
        CalculatorBoxes boxes{"1400", "1000", "2.15", "27.79", "50000", "95%"};
        loadViewerEntry(boxes, {c.bankroll, c.minimumBet, c.units, c.win, c.sd, c.rounds, "", ""});
        for (int i = 0; i < 4; ++i) EXPECT_EQ(boxes[i], c.boxes[i]) << c.bankroll << " box " << i;
        EXPECT_EQ(boxes[4], "50000");
    }
    CalculatorBoxes boxes{"1400", "1000", "2.15", "27.79", "50000", "95%"};
    // A row brings no bankroll, so goal and bankroll stay; at 400 rounds 45 / 4 = 11.25 and 400 /
    // 2 = 200.
    loadViewerRow(boxes, "$45.00", "$400.00", 400);
    EXPECT_EQ(boxes[0], "1400");
    EXPECT_EQ(boxes[1], "1000");
    EXPECT_EQ(boxes[2], "11.25");
    EXPECT_EQ(boxes[3], "200.00");
}

TEST(CalculatorLoading, FromASeat) {
    // 10,000 rounds, 8,000 of them played, 9,000 hands (splits), a result of
    // +150 units (1,500 tenths), squares summing to 1.3 x hands (hundredths).
    const SeatFigures seat{10000, 9000, 2000, 1500, 9000 * 1.3 * 100};
    struct Case {
        bool handsPlayed;
        const char* winRate;
        const char* sd;
    };
    // The flag chooses between figures per 100 hands and per 100 rounds. The 80 is the percentage
    // of rounds played, 8,000 of 10,000, so the second variance is also 1.3 x 80 = 104.
    const Case cases[] = {
        {true, "1.6667", "11.402"},      // 150 / 9,000 x 100; sqrt(1.3 x 100)
        {false, "1.5", "10.198"},        // 150 / 10,000 x 100; sqrt(11,700 / (9,000 / 80)) = sqrt(104)
    };
    for (const auto& c : cases) {
        CalculatorBoxes boxes{"1400", "1000", "2.15", "27.79", "50000", ""};
        loadFromSeat(boxes, seat, c.handsPlayed);
        // The box holds more digits than the table, so six characters are compared.
        EXPECT_EQ(boxes[2], c.winRate) << c.handsPlayed;
        EXPECT_EQ(boxes[3].substr(0, 6), c.sd) << c.handsPlayed;
        EXPECT_EQ(boxes[0], "1400");
    }
    CalculatorBoxes boxes{"1400", "1000", "2.15", "27.79", "50000", ""};
    // With no rounds there is nothing to divide by, and the boxes must keep their former values.
    loadFromSeat(boxes, SeatFigures{}, true);  // no rounds
    EXPECT_EQ(boxes[2], "2.15");
    EXPECT_EQ(boxes[3], "27.79");
}

}  // namespace
