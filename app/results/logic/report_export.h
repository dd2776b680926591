// What the results window's report dialog decides, without a window: the
// lines of its report list, its seat boxes, and the plan of an export (the
// checks before it, then every report in the order the dialog's sort choice
// asks, each for its seat).
//
// The plan never touches the window: the window walks its steps, shows each
// table for its seat, and hands the grids of that drawing to the writer of
// the destination (the printed report, the HTML body, the word-processor
// document).
//
// Once-only tables: within one export the summary goes out for the first
// seat and once more for the table totals, the bankroll excursions (16) and
// the streaks and bonuses (17) once, every other table once per seat.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/results/logic/results_toolbar.h"

namespace zb::results {

// --- the report dialog

// The report list: "Configuration", "Summary", then the table tools the
// window offers, without those in `withheld` (the tools the run leaves
// unavailable), at most kReportFlagCells lines.
std::vector<ReportRow> reportListRows(const std::vector<ToolAddress>& withheld);

// The seat boxes: captions "Seat #n" or "Player #n" and "Totals Report", the
// frame's title, and which boxes show (box 1 and the totals box always;
// boxes 2 to 7 only for the Multi-Tracking and Rodo Zozired simulators, and
// only for the seats or players the run has: `inRun`, 1 to 7).
struct SeatBoxes {
    std::array<std::string, 8> captions;
    std::array<bool, 8> visible{};
    std::string frameTitle;
};
SeatBoxes reportSeatBoxes(int simulatorType, bool byPlayer, int inRun);

// Whether the simulator keeps the figures of every seat (Multi-Tracking and
// Rodo Zozired); the others keep one seat's.
bool keepsEverySeat(int simulatorType);

// The players of a run: the seats in play (`seats`, 1 to 7) taken by the
// players in order, each as many as its hands (`seatHands`, at least one).
int playersOfRun(int seats, const std::array<std::int16_t, 7>& seatHands);

// The caption of seat box `seat` (0..7).
std::string seatBoxCaption(int seat, bool byPlayer);

// The name a table exported or printed for seat box `seat` (0..7) carries
// before its title: the seat's or player's caption, and for the totals box
// kTableTotalsHeading, as the printed report names it.
inline constexpr const char* kTableTotalsHeading = "Table Totals";
std::string seatHeading(int seat, bool byPlayer);

// --- the export

// The destinations of the print bar.
enum class ExportTarget { Printer, Html, Xml, ForumPost, WordDocument };

inline constexpr int kTotalsSeat = 7;
inline constexpr int kExcursionsTable = 16;
inline constexpr int kStreaksAndBonusesTable = 17;

struct ExportChoice {
    std::vector<std::string> lines;     // the report list, in order
    std::span<const char> selection;    // "Y" per selected line, by position
    std::array<bool, 8> seatChecked{};  // seat boxes ticked
    std::array<bool, 8> seatVisible{};  // seat boxes shown
    bool byReportType = false;          // "Report Type": reports outer, seats inner
    int seatOnDisplay = 0;              // the seat the configuration goes out for
};

// One report: the table (-1 the configuration, 0 the summary) for a seat
// (0..6, or kTotalsSeat), and the list line it came from.
struct ExportStep {
    int table = 0;
    int seat = 0;
    std::string entry;
    bool operator==(const ExportStep&) const = default;
};

struct ExportPlan {
    std::string refusal;  // a message when nothing may go out
    std::vector<ExportStep> steps;
};

inline constexpr const char* kNoSeatsMessage = "You have not selected any seats";
inline constexpr const char* kNoReportsMessage = "You have not selected any reports";

ExportPlan planExport(const ExportChoice& choice);

// The table a report line stands for: "Summary" 0; otherwise the text is
// split at its first colon into a band ("Misc" read as "Streaks") and the
// tool's name after ": ", and the number is that tool's table; 0 for a line
// without a colon or a tool the band does not have.
int tableOfReportLine(const std::string& line);

}  // namespace zb::results
