// What the calculators window decides, without the window: its six rows
// (captions, visibility, places, texts), the selected calculator, the
// layout of each calculator, the tool-bar rules, the loading of inputs from
// a seat's results or from the Quillam viewer, and the nine charts, whose
// data it builds by running the calculators again and again on its own
// boxes. The window shows the state and hands clicks here; what needs the
// window (a message, the focus, the event loop, the chart window, closing)
// goes through CalculatorsHost.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "app/context/chart_request.h"
#include "app/tools/logic/risk_calculator.h"

namespace zb::tools {

class CalculatorsHost {
public:
    virtual ~CalculatorsHost() = default;
    virtual void showMessage(const std::string& text) = 0;
    virtual void focusBox(int box) = 0;
    // The progress bar of a chart in the making changed.
    virtual void progressChanged() = 0;
    // Shows the chart window modally on the request.
    virtual void showChart(const ChartRequest& request) = 0;
    virtual void closeWindow() = 0;
    virtual void openHelp(int topic) = 0;
};

// Places and sizes in twips, as the window lays its rows out.
inline constexpr int kAnswerRowTop = 3735;
inline constexpr std::array<int, 5> kInputRowTops{1860, 2160, 2460, 2760, 3060};

struct CalculatorsState {
    CalculatorBoxes boxes{"1400", "1000", "2.15", "27.79", "50000", "95%"};
    std::array<std::string, 6> captions{" End Result in units/Goal:", " Bankroll:", " Win rate per 100 hands:",
                                        " Std. Dev. per 100 hands:", " Hands:",
                                        " Probability of this result or better:"};
    std::array<bool, 6> rowVisible{true, true, true, true, true, true};
    std::array<int, 6> rowTops{1860, 2160, 2460, 2760, 3060, 3735};
    int answerRow = 5;  // its box takes the window's colour
    int goalBoxLeft = 5325;
    int goalBoxWidth = 1000;
    bool chartButtonVisible = false;
    bool progressVisible = false;
    double progress = 0;
    bool guidanceVisible = true;
    std::string guidance;
    std::string banner = "     Risk of Ruin/Bankroll/Estimated Results Calculator";
    std::string checkedTool;  // the checked calculator item, "" none

    std::string calcKind;
    int calcNumber = 0;
    std::array<std::string, 6> savedInputs;
    std::string chartStyle;   // the name of the last tool used
    float resultChartZ = 0;
    std::string resultChartText;
    float rangeChartBase = 0;

    // The chart request the window hands to the chart window.
    ChartRequest request;
};

// The twelve calculators and the nine charts, by tool name, with their
// captions; the tool bar builds its menus from these.
struct CalculatorTool {
    const char* name;
    const char* caption;
};
const std::array<CalculatorTool, 12>& calculatorTools();
const std::array<CalculatorTool, 9>& chartTools();
bool isChartTool(const std::string& name);

// The window's texts at load: the guidance panel, and after Ctrl+B.
std::string loadGuidanceText();
std::string ctrlBGuidanceText();

// Load: the design state of the controls (the kept selection, numbers and
// saved inputs stay).
void loadCalculators(CalculatorsState& state);

// Activation: remembers the boxes and empties the percent box unless the
// range calculator is selected.
void activateCalculators(CalculatorsState& state, CalculatorsHost& host);

// Runs the selected calculator (the Calculate button) or calculator
// `number`, and shows what it wrote. True when it wrote an answer the
// charts may read.
bool runCalculator(CalculatorsState& state, int number, CalculatorsHost& host);

// A click on tool `name` of the tool bar (the chart mark is the name's
// membership in chartTools()).
void clickTool(CalculatorsState& state, const std::string& name, const std::string& caption,
               CalculatorsHost& host);
// The Chart button.
void clickChartButton(CalculatorsState& state, CalculatorsHost& host);

// The layout and chart step behind every tool.
void doBar(CalculatorsState& state, const std::string& name, const std::string& caption, CalculatorsHost& host);

// The x range of a chart from the two values its range calculator found
// (for a target of 99.5 %, or 90 % for "Hands/Risk", and for 1 %).
std::pair<double, double> chartXRange(const std::string& chart, double low, double high);

// ---------------------------------------------------------------- loading
// A seat's figures from the current results.
struct SeatFigures {
    double totalRounds = 0;       // R
    double handsPlayed = 0;       // H
    double roundsSatOut = 0;      // O
    double resultTenths = 0;      // W
    double squaresHundredths = 0; // Q
};
// Win rate and deviation per 100 hands into boxes 2 and 3. With
// `perHandPlayed` both are per 100 hands the seat played; otherwise the
// rounds it sat out count as rounds without a result. A seat without rounds
// or hands leaves the boxes.
void loadFromSeat(CalculatorBoxes& boxes, const SeatFigures& seat, bool perHandPlayed);

// What the Quillam viewer shows.
struct ViewerFigures {
    std::string bankrollText;   // "Bankroll ($)"
    double minimumBet = 0;      // "Minimum Bet ($)"
    bool valuesInUnits = false;
    std::string winPerHour;     // the "Optimal" row's summary cells, maybe with "$"
    std::string sdPerHour;
    double roundsPerHour = 0;
    std::string customWinPerHour;  // the "Custom" row's
    std::string customSdPerHour;
};
// The viewer's entry: bankroll (in units or dollars), goal twice it, and the
// win rate and deviation per 100 hands; a step that cannot be done leaves its
// box.
void loadViewerEntry(CalculatorBoxes& boxes, const ViewerFigures& viewer);
// "from Optimal", "from Custom": the win rate and deviation only.
void loadViewerRow(CalculatorBoxes& boxes, const std::string& winPerHour, const std::string& sdPerHour,
                   double roundsPerHour);

}  // namespace zb::tools
