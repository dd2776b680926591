// The report dialog's list and seat boxes, and the plan of an export; see
// report_export.h.
#include "app/results/logic/report_export.h"

#include <algorithm>

namespace zb::results {

namespace {

// Turns the report dialog's choices into an ordered list of export steps, each holding a table
// number, a seat and the trimmed line text. The dialog's rows are listed first, less the withheld
// tools, and its seat boxes are captioned and shown by simulator type. A ticked line is later
// resolved to its table by looking up its "band: name" text among the tool bands. The plan holds
// either a refusal message or the steps, and no state is kept between calls.
constexpr int kFirstExportedTable = -2;
constexpr int kLastExportedTable = 220;
constexpr int kMultiTrackingSimulator = 1;
constexpr int kRodoZoziredSimulator = 4;
constexpr const char* kSideBetTool = "Side Bet Probabilities";

std::string trimmedBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// An address with an empty band matches the tool in whichever band it stands; its key may be the
// tool's name or its caption.
bool withheldTool(const std::vector<ToolAddress>& withheld, const std::string& band, const ToolEntry& tool) {
    return std::any_of(withheld.begin(), withheld.end(), [&](const ToolAddress& t) {
        return (t.band.empty() || t.band == band) && (t.key == tool.name || t.key == tool.caption);
    });
}

}  // namespace

std::vector<ReportRow> reportListRows(const std::vector<ToolAddress>& withheld) {
    std::vector<ReportRow> rows;
    for (ReportRow& row : reportListRows()) {
        if (row.table > 0) {
            const auto colon = row.caption.find(": ");
            std::string band = row.caption.substr(0, colon);
            // Captions say "Misc" where the tool bands are looked up as "Streaks"; without the
            // swap these rows would not find their tool and could not be withheld.
            if (band == "Misc") band = "Streaks";
            const std::string name = row.caption.substr(colon + 2);
            const ToolEntry* tool = nullptr;
            if (const ToolBand* b = findBand(band))
                for (const ToolEntry& t : b->tools)
                    if (t.caption == name || t.name == name) tool = &t;
            if (tool && withheldTool(withheld, band, *tool)) continue;
        }
        // The cap counts kept rows only, so a withheld row takes up no flag cell.
        if (static_cast<int>(rows.size()) == kReportFlagCells) break;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Seats count from 0 but are shown from 1: seat 1 reads "Seat #2" or "Player #2".
std::string seatBoxCaption(int seat, bool byPlayer) {
    if (seat == kTotalsSeat) return "Totals Report";
    return std::string(byPlayer ? "Player" : "Seat") + " #" + std::to_string(seat + 1);
}

std::string seatHeading(int seat, bool byPlayer) {
    return seat == kTotalsSeat ? std::string(kTableTotalsHeading) : seatBoxCaption(seat, byPlayer);
}

// Counts players by handing out seats until all are taken. With 5 seats and hands 2, 0, 3 the
// total taken goes 2, 3, 6, giving 3 players; a zero entry counts as one seat.
int playersOfRun(int seats, const std::array<std::int16_t, 7>& seatHands) {
    seats = std::clamp(seats, 1, 7);
    int players = 0;
    for (int taken = 0; taken < seats && players < 7; ++players)
        taken += std::max<int>(1, seatHands[static_cast<std::size_t>(players)]);
    return players;
}

bool keepsEverySeat(int simulatorType) {
    return simulatorType == kMultiTrackingSimulator || simulatorType == kRodoZoziredSimulator;
}

// The first seat and the totals are shown for every simulator; the others need one that keeps
// every seat and an index below inRun.
SeatBoxes reportSeatBoxes(int simulatorType, bool byPlayer, int inRun) {
    SeatBoxes boxes;
    const bool severalSeats = keepsEverySeat(simulatorType);
    for (int seat = 0; seat < 8; ++seat) {
        const auto s = static_cast<std::size_t>(seat);
        boxes.captions[s] = seatBoxCaption(seat, byPlayer);
        if (seat == 0)
            boxes.visible[s] = true;
        else if (seat == kTotalsSeat)
            boxes.visible[s] = true;
        else
            boxes.visible[s] = severalSeats && seat < inRun;
    }
    boxes.frameTitle = std::string(byPlayer ? "Player" : "Seat") + "s Reported";
    return boxes;
}

// Gives 0, the summary's number, also for a line without a colon or without a matching tool.
int tableOfReportLine(const std::string& line) {
    std::string text = trimmedBlanks(line);
    if (text == "Summary") return 0;
    if (text.rfind("Misc:", 0) == 0) text.replace(0, 5, "Streaks:");
    const auto colon = text.find(':');
    if (colon == std::string::npos) return 0;
    const std::string band = text.substr(0, colon);
    // Skips the colon and its blank. A line ending in the colon gives an empty name, since substr
    // would throw past the end.
    const std::string name = colon + 2 <= text.size() ? text.substr(colon + 2) : std::string();
    if (const ToolBand* b = findBand(band))
        for (const ToolEntry& t : b->tools)
            if ((t.caption == name || t.name == name) && t.kind == ToolKind::Button && t.name != "Reverse")
                return t.tag;
    // The side-bet tool joins the "Won/Lost" band when the window first shows.
    if (band == "Won/Lost" && name == kSideBetTool) return kSideBetProbabilitiesTable;
    return 0;
}

ExportPlan planExport(const ExportChoice& choice) {
    ExportPlan plan;
    // 2. At least one seat box shown and ticked.
    std::vector<int> seats;
    for (int s = 0; s < 8; ++s)
        if (choice.seatVisible[static_cast<std::size_t>(s)] &&
            choice.seatChecked[static_cast<std::size_t>(s)])
            seats.push_back(s);
    if (seats.empty()) {
        plan.refusal = kNoSeatsMessage;
        return plan;
    }
    // 3. At least one report.
    const auto selected = [&](std::size_t line) {
        // A selection shorter than the list leaves the remaining lines unticked.
        return line < choice.lines.size() && line < choice.selection.size() && choice.selection[line] == 'Y';
    };
    bool anyReport = false;
    for (std::size_t i = 0; i < choice.lines.size(); ++i)
        anyReport = anyReport || selected(i);
    if (!anyReport) {
        plan.refusal = kNoReportsMessage;
        return plan;
    }

    // One flag per table, not per seat, shifted so that table -2 uses cell 0 and table 220 uses
    // cell 222.
    std::array<bool, kLastExportedTable - kFirstExportedTable + 1> exported{};
    const auto send = [&](int table, int seat, const std::string& entry) {
        if (table < kFirstExportedTable || table > kLastExportedTable) return;
        bool& sent = exported[static_cast<std::size_t>(table - kFirstExportedTable)];
        // The summary once, and once more for the totals; 16 and 17 once.
        if (sent && ((table == 0 && seat != kTotalsSeat) || table == kExcursionsTable ||
                     table == kStreaksAndBonusesTable))
            return;
        sent = true;
        plan.steps.push_back({table, seat, trimmedBlanks(entry)});
    };
    // 12. The configuration, for the seat on display.
    if (selected(0)) send(-1, choice.seatOnDisplay, choice.lines[0]);
    // 13. The tables, by report type or by seat.
    std::vector<std::size_t> entries;
    for (std::size_t i = 1; i < choice.lines.size(); ++i)
        if (selected(i)) entries.push_back(i);
    // For lines A and B and seats 0 and 1, this order gives A0, A1, B0, B1; the other branch gives
    // A0, B0, A1, B1.
    if (choice.byReportType) {
        for (std::size_t i : entries)
            for (int seat : seats)
                send(tableOfReportLine(choice.lines[i]), seat, choice.lines[i]);
    } else {
        for (int seat : seats)
            for (std::size_t i : entries)
                send(tableOfReportLine(choice.lines[i]), seat, choice.lines[i]);
    }
    return plan;
}

}  // namespace zb::results
