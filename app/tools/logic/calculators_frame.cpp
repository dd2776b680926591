// What the calculators window decides, without the window; see calculators_frame.h.
#include "app/tools/logic/calculators_frame.h"

#include <algorithm>
#include <cmath>

#include "common/format/number_format.h"

namespace zb::tools {

namespace {

// Turns tool names into window state, calculator runs and chart data. A click passes the checks of
// clickTool, then doBar resets the shared look and either lays out a calculator, closes the window
// or builds a chart. The six boxes are both input and output: runCalculator hands them to the
// calculation and takes them back, and the charts work by writing a box, running, and reading the
// answer from another box. calcKind holds the selected calculator and must survive a chart,
// because the charts depend on it. Boxes emptied for an answer are refilled from savedInputs when
// the layout changes.
const char* const kProbabilityOfGoal = " Probability of reaching Goal:";
constexpr int kCalculatorsHelpTopic = 91;

// One calculator's layout.
struct Layout {
    const char* name;
    // Not unique: Risk, N3, N1 and N2 share 0, and Bankroll and Invert N2 share 1, so the number
    // has to travel with calcKind to tell them apart.
    int number;
    int answerRow;
    int focus;  // -1 none
    // Caption shows the tool's caption, RiskOfRuin puts "Risk of Ruin " before it, and Empty shows
    // no words.
    enum Banner { Caption, RiskOfRuin, Empty } banner;
};
constexpr Layout kLayouts[] = {
    {"Risk", 0, 5, 0, Layout::Caption},          {"N3", 0, 5, 0, Layout::Caption},
    {"N1", 0, 5, 0, Layout::RiskOfRuin},         {"N2", 0, 5, 0, Layout::RiskOfRuin},
    {"Simple", 9, 5, 1, Layout::RiskOfRuin},     {"Trip Risk", 8, 5, -1, Layout::RiskOfRuin},
    {"Actual", 12, 5, 1, Layout::Caption},       {"Bankroll", 1, 1, 0, Layout::Caption},
    {"Invert N2", 1, 1, 0, Layout::Caption},     {"Trip Bank", 6, 1, 1, Layout::Empty},
    {"Hands", 2, 4, 0, Layout::Caption},         {"Goal", 3, 0, 1, Layout::Caption},
    {"Range", 13, 0, 2, Layout::Caption},        {"Win Rate", 4, 2, 0, Layout::Empty},
    {"Std Dev", 5, 3, 0, Layout::Empty},
};

// One chart's settings.
struct ChartPlan {
    const char* name;
    // The box that receives each x value. Where a range calculator is set, this is also the row
    // that calculator answers in, so chartStep can read the range ends from it.
    int xRow;
    int rangeCalculator;  // -1: the range comes from a box
    int points;
    const char* xTitle;
    const char* yTitle;
    const char* riskTitle;  // nullptr: the tool's name
};
// Only the charts drawn from repeated calculator runs are here; "Actual Results Chart" and "Range
// Chart" are handled by name in doBar.
constexpr ChartPlan kCharts[] = {
    {"Goal/Risk", 0, calc::Goal, 19, "Goal", "Probability of reaching Goal", "Goal/Probability of reaching Goal"},
    {"Win Rate/Risk", 2, calc::WinRate, 19, "Win Rate", "Probability of reaching Goal",
     "Win Rate/Probability of reaching Goal"},
    {"Bankroll/Risk", 1, calc::Bankroll, 20, "Bankroll", "Probability of reaching Goal",
     "Bankroll/Probability of reaching Goal"},
    {"Hands/Risk", 4, calc::Hands, 19, "Hands", "Probability of reaching Goal", "Hands/Probability of reaching Goal"},
    {"Goal/Hands", 0, -1, 19, "Goal", "Hands", nullptr},
    {"Bankroll/Hands", 1, -1, 20, "Bankroll", "Hands", nullptr},
    {"Goal/Bankroll/Risk", 0, calc::Goal, 19, "Goal", "Probability of reaching Goal", "Goal/Bankroll/Probability"},
};

const ChartPlan* chartPlan(const std::string& name) {
    for (const auto& c : kCharts)
        if (name == c.name) return &c;
    return nullptr;
}
// The result points into the constant table and stays valid; nullptr means the name is not a
// calculator, which doBar uses to move on to its other branches.
const Layout* layoutOf(const std::string& name) {
    for (const auto& l : kLayouts)
        if (name == l.name) return &l;
    return nullptr;
}

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}
std::string withoutDollars(std::string text) {
    std::erase(text, '$');
    return text;
}

bool nonSelecting(const std::string& name) {
    for (const char* n : {"Help", "Load", "Load2", "Risk2", "Goal2", "Results2", "Actual2", "Bankroll2", "Hands2",
                          "Charts"})
        if (name == n) return true;
    return false;
}

// The layout step: rows, saved inputs, the selection, the banner.
void layoutStep(CalculatorsState& st, const std::string& name, int answerRow, const std::string& banner) {
    st.answerRow = answerRow;
    // The order matters: the box about to become the answer is saved first, then empty boxes are
    // refilled, and only then is the answer box cleared. For example, if activation emptied box 5
    // after saving "95%", choosing Bankroll saves box 1, brings "95%" back into box 5 and empties
    // box 1.
    st.savedInputs[answerRow] = st.boxes[answerRow];
    for (int i = 0; i < 6; ++i)
        if (st.boxes[i].empty()) st.boxes[i] = st.savedInputs[i];
    st.boxes[answerRow].clear();
    st.calcKind = name;
    st.guidanceVisible = false;
    // These four work without a time constraint, so the hands row is hidden for them. Charts do
    // not pass through here and keep the row as the last calculator left it.
    const bool noHands = name == "N2" || name == "N3" || name == "Simple" || name == "Invert N2";
    st.rowVisible[4] = !noHands;
    st.rowVisible[0] = !(name == "Simple" || name == "Actual");
    st.banner = "     " + banner;
}

// The answer row drops to the bottom and the other five close up in their usual order. With answer
// row 1, rows 0, 2, 3, 4 and 5 get tops 1860 to 3060 and row 1 gets 3735. The answer row must be 0
// to 5, or the sixth step would read past the five input places.
void placeRows(CalculatorsState& st, int answerRow) {
    int next = 0;
    for (int i = 0; i < 6; ++i) st.rowTops[i] = i == answerRow ? kAnswerRowTop : kInputRowTops[next++];
}

void showChartNow(CalculatorsState& st, CalculatorsHost& host, bool calculatorFlag) {
    // The flags are raised only around the modal call. The request outlives this chart, so flags
    // left set would carry over into later use of it.
    st.request.riskChart = true;
    st.request.calculatorChart = calculatorFlag;
    host.showChart(st.request);
    st.request.calculatorChart = false;
    st.progressVisible = false;
    st.request.riskChart = false;
}

void setProgress(CalculatorsState& st, CalculatorsHost& host, double value) {
    st.progress = value;
    host.progressChanged();
}

std::optional<double> boxNumber(const CalculatorsState& st, int box) { return fmt::readShownNumber(st.boxes[box]); }

// The point loop of series s; false when a calculation wrote nothing.
bool pointLoop(CalculatorsState& st, const ChartPlan& plan, int n, int s, double low, double high,
               CalculatorsHost& host) {
    // A plan without a range calculator plots hands, read from box 4; the others plot the
    // probability, read from box 5.
    const bool hands = plan.rangeCalculator == -1;
    const bool winRate = std::string(plan.name) == "Win Rate/Risk";
    const bool tenCurves = std::string(plan.name) == "Goal/Bankroll/Risk";
    for (int i = 0; i < n; ++i) {
        // Spreads n points evenly with both ends included: 600 to 1500 in 19 points gives steps of
        // 50. A single point takes the low end, which avoids dividing by zero.
        double x = n > 1 ? low + (high - low) / (n - 1) * i : low;
        // Win rates keep two decimals, other x values become whole numbers. The same rounded value
        // goes into the box and the request, so each plotted x is the one that was calculated.
        x = winRate ? std::trunc(x * 100) / 100 : std::trunc(x);
        st.boxes[plan.xRow] = plainNumberText(x);
        if (!runCalculator(st, hands ? calc::Hands : calc::Probability, host)) return false;
        st.request.xValues[i] = static_cast<float>(x);
        float y = 0;
        if (hands) {
            y = static_cast<float>(boxNumber(st, 4).value_or(0));
        } else {
            std::string text = st.boxes[5];
            // The last character is dropped whatever it is, so the answer has to end in its
            // percent sign: "95%" becomes 95 and is plotted as 0.95. Text that cannot be read is
            // plotted as 0.
            if (!text.empty()) text.pop_back();
            y = static_cast<float>(fmt::readShownNumber(text).value_or(0) / 100);
        }
        st.request.value(i, s) = y;
        // Ten curves share one bar: each takes 10, with 0.5 per point, so the last of 19 points on
        // curve 9 reaches 99.5. A single curve moves 5 per point, ending at 95 for 19 points or
        // 100 for 20.
        setProgress(st, host, tenCurves ? 0.5 * (i + 1) + 10 * s : 5.0 * (i + 1));
    }
    return true;
}

// The chart step of the seven charts that run the calculators: the x range
// and the points of series 0. False when it ended early.
bool chartStep(CalculatorsState& st, const ChartPlan& plan, int n, double& low, double& high,
               CalculatorsHost& host) {
    st.request.riskRowCount = n;
    st.progress = 0;
    st.progressVisible = true;
    host.progressChanged();
    const std::string name = plan.name;
    if (plan.rangeCalculator == -1) {
        // The range of one quantity comes from the other: goals are spread around the bankroll in
        // box 1, bankrolls below the goal in box 0.
        const int from = name == "Goal/Hands" ? 1 : 0;
        const auto base = boxNumber(st, from);
        if (!base) {
            host.showMessage(from == 1 ? "Non-numeric character in Bankroll" : "Non-numeric character in Goal");
            host.focusBox(from);
            return false;
        }
        const float b = static_cast<float>(*base);
        // A bankroll of 1000 gives goals from 1050 to 1950, all above the bankroll; a goal of 1400
        // gives bankrolls from 700 up to 1400.
        low = name == "Goal/Hands" ? 1.05 * b : 0.5 * b;
        high = name == "Goal/Hands" ? 1.95 * b : b;
    } else {
        // Runs the range calculator backwards from a high and then a low target probability. Each
        // answer lands in the x row, so the first must be read before the second run overwrites
        // it.
        st.boxes[5] = plainNumberText(name == "Hands/Risk" ? 90 : 99.5);
        if (!runCalculator(st, plan.rangeCalculator, host)) return false;
        const double found99 = boxNumber(st, plan.xRow).value_or(0);
        st.boxes[5] = plainNumberText(1);
        if (!runCalculator(st, plan.rangeCalculator, host)) return false;
        const double found1 = boxNumber(st, plan.xRow).value_or(0);
        std::tie(low, high) = chartXRange(name, found99, found1);
    }
    // From here on the x row and the answer box are overwritten point by point, so the boxes end
    // up holding the last point and not what the user typed.
    return pointLoop(st, plan, n, 0, low, high, host);
}

}  // namespace

const std::array<CalculatorTool, 12>& calculatorTools() {
    // Each name must also have a row in kLayouts; without one, a click would only reset the shared
    // look and lay out nothing.
    static const std::array<CalculatorTool, 12> tools{{
        {"Simple", "Given No Goal and No Time Constraint (Simple Risk of Ruin)"},
        {"Trip Risk", "Given No Goal but a Time Constraint (Trip Ruin)"},
        {"N1", "Given a Goal and Time Constraint (Double-Barrier)"},
        {"N2", "Given a Goal and No Time Constraint (Double-Barrier)"},
        {"Risk", "Probability of Reaching Goal Given a Time Constraint"},
        {"N3", "Probability of Reaching Goal Given No Time Constraint"},
        {"Range", "Range of probable results"},
        {"Goal", "Given Time and Prob. of Reaching Goal without Ruin"},
        {"Actual", "Probabilty of your actual results"},
        {"Bankroll", "Required Bankroll Given Goal and Time Constraint"},
        {"Invert N2", "Required Bankroll Given Goal and No Time Constraint"},
        {"Hands", "Hands Required Given Probability of Reaching Goal"},
    }};
    return tools;
}

const std::array<CalculatorTool, 9>& chartTools() {
    // The slash in a name has a meaning: clickTool lets names that contain one through only while
    // "Risk" is selected. The last two have none and get checks of their own.
    static const std::array<CalculatorTool, 9> tools{{
        {"Goal/Risk", "Goal/Probability of reaching Goal"},
        {"Win Rate/Risk", "Win Rate/Probability of reaching Goal"},
        {"Bankroll/Risk", "Bankroll/Probability of reaching Goal"},
        {"Hands/Risk", "Hands/Probability of reaching Goal"},
        {"Goal/Hands", "Goal/Hands"},
        {"Bankroll/Hands", "Bankroll/Hands"},
        {"Goal/Bankroll/Risk", "Goal/Bankroll/Probability"},
        {"Actual Results Chart", "Actual Results Chart"},
        {"Range Chart", "Range of Results"},
    }};
    return tools;
}

bool isChartTool(const std::string& name) {
    for (const auto& t : chartTools())
        if (name == t.name) return true;
    return false;
}

std::string loadGuidanceText() {
    return "Twelve calculators and nine charts are offered on this screen. Using the tool bar, you can load data "
           "from the simulator and create charts. If you enter from a ZbQm table, the values will be defaulted to "
           "values from the currently displayed table. See Help for more info on the calculations. Click on one of "
           "the down arrows on the tool bar to begin.";
}

std::string ctrlBGuidanceText() {
    return "Eleven calculators are offered on this screen. Using the tool bar, you can load data from the "
           "simulator and create charts. If you enter from a ZbQm table, the values will be defaulted to values "
           "from the currently displayed table. See Help for more info on the calculations. Click on one of the "
           "down arrows on the tool bar to begin.";
}

void loadCalculators(CalculatorsState& st) {
    // Starts from the default state and copies over what must survive, so a field newly added to
    // the state is reset at every load unless it is also copied here.
    CalculatorsState fresh;
    fresh.calcKind = st.calcKind;
    fresh.calcNumber = st.calcNumber;
    fresh.savedInputs = st.savedInputs;
    fresh.chartStyle = st.chartStyle;
    fresh.rangeChartBase = st.rangeChartBase;
    fresh.request = st.request;
    st = std::move(fresh);
    st.request.compareArchives = {-1, -1, -1, -1, -1};
    st.boxes[5] = "95%";
    st.guidance = loadGuidanceText();
}

void activateCalculators(CalculatorsState& st, CalculatorsHost& host) {
    // Saved before box 5 is emptied, so its text can return when a calculator with another answer
    // row is chosen. Text of only spaces and tabs is saved as empty.
    for (int i = 0; i < 6; ++i) st.savedInputs[i] = trim(st.boxes[i]);
    if (st.calcKind != "Range") st.boxes[5].clear();
    host.focusBox(0);
}

bool runCalculator(CalculatorsState& st, int number, CalculatorsHost& host) {
    const auto out = RunCalculator({number, st.calcKind, st.chartStyle, st.boxes});
    // The boxes are replaced even when no answer was reached. State is updated before the host is
    // called, so a message or focus change already sees the new boxes; a caption or chart result
    // that was not returned keeps its old value.
    st.boxes = out.boxes;
    if (out.answerCaption) st.captions[5] = *out.answerCaption;
    if (out.resultChartZ) st.resultChartZ = *out.resultChartZ;
    if (out.resultChartText) st.resultChartText = *out.resultChartText;
    if (!out.message.empty()) host.showMessage(out.message);
    if (out.focusBox >= 0) host.focusBox(out.focusBox);
    // The charts stop at the first false, so a failing point shows its message once and not for
    // every remaining point.
    return out.ready;
}

void clickTool(CalculatorsState& st, const std::string& name, const std::string& caption, CalculatorsHost& host) {
    if (name == "Help") {
        host.openHelp(kCalculatorsHelpTopic);
        return;
    }
    if (name == "from Optimal" || name == "from Custom" || name.compare(0, 6, "Player") == 0) return;
    if (name.find('/') != std::string::npos && st.calcKind != "Risk") {
        host.showMessage("To use the Risk-based charts, you must first enter the top GOAL calculator.");
        return;
    }
    if (name == "Actual Results Chart" && st.calcKind != "Actual") {
        host.showMessage("To use the Actual Results Chart, you must first enter the Actual calculator.");
        return;
    }
    if (name == "Range Chart" && st.calcKind != "Range") {
        host.showMessage("To use the Range Results Chart, you must first enter the Range calculator under Results.");
        return;
    }
    if (nonSelecting(name)) return;
    const bool chart = isChartTool(name);
    // A chart leaves both the checked item and calcKind alone, so another chart can follow without
    // choosing the calculator again. A name that is neither chart nor calculator, such as "Exit",
    // clears the check.
    if (!chart) st.checkedTool = layoutOf(name) ? name : std::string();
    doBar(st, name, caption, host);
    if (!chart) st.calcKind = name;
}

// Calls doBar directly, because testing calcKind here already gives what clickTool would require;
// with any other calculator selected nothing happens.
void clickChartButton(CalculatorsState& st, CalculatorsHost& host) {
    if (st.calcKind == "Actual") {
        doBar(st, "Actual Results Chart", "Actual Results Chart", host);
    } else if (st.calcKind == "Range") {
        doBar(st, "Range Chart", "Range Chart", host);
    }
}

// Takes the value found for the high probability first. For bankroll, hands and win rate that is
// the larger one, hence the swaps; a goal gets smaller as its probability rises, so the goal
// charts keep the order.
std::pair<double, double> chartXRange(const std::string& chart, double low, double high) {
    if (chart == "Bankroll/Risk") {
        std::swap(low, high);
        low = 100;
        // Rounds whole numbers up to the next hundred: 2340 becomes 2439 / 100, cut to 24, so
        // 2400; 2300 stays 2300. Ends up to 800 are left exact.
        if (high > 800) high = std::trunc((high + 99) / 100) * 100;
    } else if (chart == "Hands/Risk") {
        std::swap(low, high);
        if (high > 8000) {
            low = std::trunc(low / 1000) * 1000;
            high = std::trunc((high + 99) / 1000) * 1000;
        }
    } else if (chart == "Win Rate/Risk") {
        std::swap(low, high);
        // With 19 points this makes the step equal to the low end, so the points are multiples of
        // it: a high of 1.9 starts at 0.1 and rises by 0.1.
        low = high / 19;
    } else if (chart == "Goal/Risk" || chart == "Goal/Bankroll/Risk") {
        // Large goals widen outward to full hundreds, so 640 to 2310 becomes 600 to 2400; a low
        // end of 500 or less leaves both as found.
        if (low > 500) {
            low = std::trunc(low / 100) * 100;
            high = std::trunc((high + 99) / 100) * 100;
        }
    }
    return {low, high};
}

void doBar(CalculatorsState& st, const std::string& name, const std::string& caption, CalculatorsHost& host) {
    // What every tool resets.
    st.chartStyle = name;
    // chartStyle is also passed to every calculator run, so during a chart it names the chart
    // while calcKind still names the calculator.
    st.request.style = name;
    st.request.riskTitle = name;
    st.chartButtonVisible = false;
    st.progressVisible = false;
    st.goalBoxLeft = 5325;
    st.goalBoxWidth = 1000;
    st.rowVisible[0] = st.rowVisible[1] = true;
    st.captions[1] = " Bankroll:";
    st.captions[0] = " End Result/Goal:";

    if (const Layout* layout = layoutOf(name)) {
        if (name == "Risk" || name == "N3" || name == "Bankroll" || name == "Invert N2" || name == "Trip Bank" ||
            name == "Hands" || name == "Goal" || name == "Win Rate" || name == "Std Dev") {
            st.captions[5] = kProbabilityOfGoal;
        } else if (name == "N1" || name == "N2") {
            st.captions[5] = " Risk of Ruin";
        } else if (name == "Simple") {
            st.captions[5] = " Risk of Ruin:";
        } else if (name == "Actual") {
            st.chartButtonVisible = true;
            st.rowVisible[0] = false;
            st.captions[1] = " Amount won/lost:";
            st.captions[5] = " Probability of this result or better:";
        } else if (name == "Range") {
            st.chartButtonVisible = true;
            // The box grows to the left to hold a range, keeping its right edge: 4605 + 1720 and
            // 5325 + 1000 both give 6325.
            st.goalBoxLeft = 4605;
            st.goalBoxWidth = 1720;
            st.rowVisible[1] = false;
            st.captions[5] = " Confidence Probability:";
            st.captions[0] = " Probable Results Range:";
        }
        st.calcNumber = layout->number;
        placeRows(st, layout->answerRow);
        const std::string banner = layout->banner == Layout::Caption      ? caption
                                   : layout->banner == Layout::RiskOfRuin ? "Risk of Ruin " + caption
                                                                          : std::string();
        layoutStep(st, name, layout->answerRow, banner);
        if (name == "Trip Risk") {
            // Has to follow layoutStep, which sets the visibility of row 0 again and would show
            // the goal row for this tool.
            st.rowVisible[0] = false;
            st.captions[5] = " Risk of Trip Ruin";
        }
        if (layout->focus >= 0) host.focusBox(layout->focus);
        return;
    }
    if (name == "Exit") {
        host.closeWindow();
        return;
    }
    if (name == "Actual Results Chart" || name == "Range Chart") {
        st.request.xTitle = "Goal";
        st.request.yTitle = "Risk";
        // The reset at the top has undone the calculator's button, rows, box size and captions, so
        // they are set again here to keep its layout on screen.
        st.chartButtonVisible = true;
        if (name == "Actual Results Chart") {
            st.rowVisible[0] = false;
        } else {
            st.rowVisible[1] = false;
            st.goalBoxLeft = 4605;
            st.goalBoxWidth = 1720;
        }
        if (st.calcKind == "Actual") {
            st.captions[1] = " Amount won/lost:";
            st.request.xTitle = "Actual";
            // Runs the calculator again so that the chart follows the boxes as they are now, not
            // an earlier answer; without an answer no chart is shown.
            if (runCalculator(st, calc::Actual, host)) {
                st.request.resultZ = st.resultChartZ;
                st.request.resultText = st.resultChartText;
                showChartNow(st, host, true);
            }
        } else if (st.calcKind == "Range") {
            st.captions[5] = " Confidence Probability:";
            st.captions[0] = " Probable Results Range:";
            st.request.xTitle = "Range Chart";
            if (runCalculator(st, calc::Range, host)) {
                st.request.resultZ = st.resultChartZ;
                st.request.resultText = st.resultChartText;
                showChartNow(st, host, false);
            }
        }
        return;
    }
    const ChartPlan* plan = chartPlan(name);
    // An unknown name ends here with only the shared reset done.
    if (!plan) return;
    st.request.xTitle = plan->xTitle;
    st.request.yTitle = plan->yTitle;
    st.request.riskTitle = plan->riskTitle ? plan->riskTitle : name;
    double low = 0, high = 0;
    if (name != "Goal/Bankroll/Risk") {
        if (chartStep(st, *plan, plan->points, low, high, host)) showChartNow(st, host, true);
        return;
    }
    // Ten curves: the bankroll from the goal down to a quarter of it.
    if (auto goal = boxNumber(st, 0)) st.rangeChartBase = static_cast<float>(*goal);
    // The goal must be taken before chartStep, which overwrites box 0 with x values. If it cannot
    // be read, the base of an earlier chart is used.
    st.request.rangeChartBase = st.rangeChartBase;
    const double base = st.rangeChartBase;
    st.boxes[1] = plainNumberText(base);
    // Draws curve 0 and fills in low and high; the nine curves below reuse both, so all ten share
    // the same x values.
    if (!chartStep(st, *plan, plan->points, low, high, host)) return;
    for (int s = 1; s <= 9; ++s) {
        st.request.riskRowCount = plan->points;
        // With a goal of 1200 the bankrolls fall by 100 per curve, from 1200 down to 300.
        st.boxes[1] = plainNumberText(base - base * s / 12);
        if (!pointLoop(st, *plan, plan->points, s, low, high, host)) return;
    }
    showChartNow(st, host, true);
}

// ---------------------------------------------------------------- loading

void loadFromSeat(CalculatorBoxes& boxes, const SeatFigures& seat, bool perHandPlayed) {
    const double r = seat.totalRounds;
    const double h = seat.handsPlayed;
    const double played = r - seat.roundsSatOut;
    // Written this way round so that a NaN is turned away as well as zero or less.
    if (!(r > 0)) return;
    if (h != 0) {
        if (perHandPlayed) {
            boxes[3] = fmt::formatNumber(std::sqrt(seat.squaresHundredths / 100 / (h / 100)), "0.###");
        } else if (played != 0) {
            // Dividing the hands by the share of rounds played spreads them over all rounds. With
            // 10000 rounds, 2000 sat out, 8000 hands and squares of 9000000, the deviation is the
            // root of 90000 / 100, so 30; per hand played it is the root of 90000 / 80, about
            // 33.5.
            const double f = played / r;
            boxes[3] = fmt::formatNumber(std::sqrt(seat.squaresHundredths / 100 / (h / (f * 100))), "###0.####");
        }
    }
    // The result in units per 100 hands played, or per 100 rounds dealt.
    if (perHandPlayed) {
        if (h != 0) boxes[2] = fmt::formatNumber(seat.resultTenths / 10 / h * 100, "0.####");
    } else if (played != 0) {
        // The played rounds cancel out, leaving the result per 100 rounds dealt: 2000 tenths over
        // 10000 rounds give 2, while over 8000 hands played they give 2.5.
        boxes[2] = fmt::formatNumber(seat.resultTenths / 100 / played * (played / r) * 1000, "0.####");
    }
}

void loadViewerRow(CalculatorBoxes& boxes, const std::string& winPerHour, const std::string& sdPerHour,
                   double roundsPerHour) {
    const auto win = fmt::readShownNumber(withoutDollars(winPerHour));
    const auto sd = fmt::readShownNumber(withoutDollars(sdPerHour));
    if (win) boxes[2] = withoutDollars(winPerHour);
    if (sd) boxes[3] = withoutDollars(sdPerHour);
    if (roundsPerHour == 0) return;
    if (win) boxes[2] = fmt::formatNumber(*win / roundsPerHour * 100, "####.00");
    // A win grows in proportion to the rounds, a deviation with their square root. At 25 rounds
    // per hour a win of 20 becomes 80 but a deviation of 100 becomes 200. The sign test keeps a
    // negative rate out of the root.
    if (sd && 100 / roundsPerHour >= 0) boxes[3] = fmt::formatNumber(*sd * std::pow(100 / roundsPerHour, 0.5), "####.00");
}

void loadViewerEntry(CalculatorBoxes& boxes, const ViewerFigures& v) {
    if (const auto bankroll = fmt::readShownNumber(v.bankrollText)) {
        if (v.valuesInUnits) {
            // A bankroll of 10000 at a minimum bet of 25 becomes 400 units; a minimum of zero
            // leaves the box as it was.
            if (v.minimumBet != 0) boxes[1] = plainNumberText(*bankroll / v.minimumBet);
        } else if (std::fabs(*bankroll) < 2147483647.0) {
            boxes[1] = std::to_string(fmt::roundHalfEven(*bankroll));
        }
    }
    // Reads box 1 back rather than using the viewer's figure, so the goal is twice the bankroll
    // actually shown, even when the step above left an earlier value there.
    if (const auto bankroll = fmt::readShownNumber(boxes[1])) boxes[0] = plainNumberText(2 * *bankroll);
    boxes[0] = withoutDollars(boxes[0]);
    loadViewerRow(boxes, v.winPerHour, v.sdPerHour, v.roundsPerHour);
}

}  // namespace zb::tools
