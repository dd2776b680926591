// The parameters view's tables and archived seats; see parameters_view.h.
#include "app/tools/logic/parameters_view.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "app/setup/logic/control_catalogue.h"
#include "common/archive/run_archive.h"
#include "common/records/file_io.h"
#include "common/report/rules_description.h"

namespace zb::tools {

namespace {

using setup::ControlId;
using setup::Ctl;
using setup::FormControls;

// A control the set-up pages lack reads as 0, so its check box counts as off and its number shows
// as "0" without a test at each call.
int valueOf(const FormControls& c, ControlId id) {
    return c.has(id) ? c.value(id) : 0;
}

bool checked(const FormControls& c, ControlId id) {
    return valueOf(c, id) != 0;
}

// Gives the text of the selected item, using the control's value as an index. The result is empty
// when the control is missing or the index is outside the list, such as -1 or 3 for three items;
// the test for a negative comes before the cast to an unsigned index.
std::string listText(const FormControls& c, ControlId id) {
    if (!c.has(id)) return {};
    const setup::ControlState& list = c.state(id);
    if (list.value < 0 || list.value >= static_cast<int>(list.items.size())) return {};
    return list.items[static_cast<std::size_t>(list.value)];
}

struct CheckRow {
    const char* label;
    ControlId id;
};

// The labels are also the sort keys of the rules table, so changing one moves its row. The array's
// size is written out: a count larger than the entries would leave null labels, which cannot
// become strings.
const std::array<CheckRow, 27> kCheckRows{{
    {"Massive Data", {Ctl::opte, 1}},
    {"Inference Data", {Ctl::opte, 0}},
    {"Cards dealt face down", {Ctl::optx, 7}},
    {"Dealer shows burn cards", {Ctl::optx, 8}},
    {"Bottom card dealt", {Ctl::opte, 174}},
    {"Remove seat effect", {Ctl::opte, 255}},
    {"Insurance", {Ctl::optx, 20}},
    {"Late Surrender ", {Ctl::optx, 2}},
    {"Burn card after each round", {Ctl::optx, 79}},
    {"Multiple draws after Ace split", {Ctl::optx, 13}},
    {"Split tens must be same value", {Ctl::optx, 52}},
    {"Dealer peeks on 10", {Ctl::optx, 17}},
    {"Dealer peeks on Ace", {Ctl::optx, 18}},
    {"Double down after split", {Ctl::optx, 0}},
    {"Soft DD counts as Hard Hand", {Ctl::optx, 1}},
    {"No Ace splits", {Ctl::optx, 4}},
    {"Resplit Aces", {Ctl::optx, 5}},
    {"Dealer hits soft 17", {Ctl::optx, 6}},
    {"No dealer hole card dealt", {Ctl::optx, 23}},
    {"Early Surrender vs. 10", {Ctl::optx, 34}},
    {"Double Down Rescue", {Ctl::optx, 200}},
    {"Multi-Card Surrender", {Ctl::optx, 201}},
    {"Early Surrender vs. Ace", {Ctl::optx, 202}},
    {"Insure Blackjack Only", {Ctl::optx, 203}},
    {"Discard Split", {Ctl::optx, 204}},
    {"Discard Double", {Ctl::optx, 205}},
    {"Redouble", {Ctl::optx, 206}},
}};

// Kept in step with the OptNH controls: entry i is the label of option i.
const std::array<const char*, 4> kNoHoleCardRows{"Blackjack Wins All", "Original Bets & Busted (OBBO)",
                                                 "Original Bets Only (OBO)", "Busted Bets + 1 (BB+1)"};

// The caption a check box of the set-up pages carries (the bonuses and the
// tie rules are listed by it).
std::string captionOf(ControlId id) {
    // The first design with this id supplies the caption. An id without a design gives an empty
    // text, so a bonus row would then read only " pays 30:10".
    for (const setup::ControlDesign& d : setup::setupPageControls())
        if (d.id == id) return report::captionText(d.caption);
    return {};
}

constexpr std::size_t kOlderBetRecordSize = 5007;

const std::array<const char*, 4> kRoundingCaptions{"Round", "Truncate", "Floor", "Stat. Round"};

}  // namespace

// Draws on two sources at once: the numbers and most switches come from the controls, while the
// bonuses, the payoffs, the rounding and the seat maximum come from the records. Both must
// therefore describe the same set-up, or the tables mix two games.
ParametersTables buildParametersTables(const FormControls& c, const SimSetupRecord& z,
                                       const SeatSetupRecord& s) {
    ParametersTables t;
    // Just the simulator types 1 and 4 offer more than one seat. A player count of 0 still gives
    // 1, so the maximum is at least one seat.
    t.seatMaximum = z.SimulatorType == 1 || z.SimulatorType == 4 ? std::max<int>(1, z.PlayersChar) : 1;

    // --- parameters
    t.G8 = grid::GridDescription(kParameterRows, 2);
    t.G8.setFixedRows(1);
    // Both header cells carry the same text and row 0 is marked for merging, so that they read as
    // one heading.
    t.G8.setText(0, 0, "Parameters");
    t.G8.setText(0, 1, "Parameters");
    t.G8.setMergingOn(true);
    t.G8.setMergeRow(0, true);
    t.G8.setColAlignment(0, grid::Alignment::LeftCentre);
    t.G8.setColAlignment(1, grid::Alignment::RightCentre);
    const auto spin = [&](int k) { return std::to_string(valueOf(c, {Ctl::sp, k})); };
    // One flag picks both the label and the control of the first row, so the name and the number
    // cannot come from different settings.
    const bool ruleOfX = s.PlayersPlusRoundsOn != 0;
    // Ten rows plus the header make kParameterRows; a row added here needs that constant raised
    // too, since the grid is sized from it. A rounding value outside 0 to 3 shows as blank instead
    // of indexing past the captions.
    const std::array<std::pair<std::string, std::string>, 10> rows{{
        {ruleOfX ? "Rule of" : "Rounds per shoe", ruleOfX ? spin(16) : spin(13)},
        {"Burn cards", spin(12)},
        {"Shuffle point", spin(10)},
        {"Decks", spin(0)},
        {"Hands per hour", spin(1)},
        {"Players", spin(9)},
        {"Players come & go", spin(14)},
        {"Your Seat", spin(82)},
        {"TC Calculation", s.SeatTcRounding[0] >= 0 && s.SeatTcRounding[0] < 4
                               ? kRoundingCaptions[static_cast<std::size_t>(s.SeatTcRounding[0])]
                               : ""},
        {"Shuffle at", listText(c, {Ctl::cmbPen})},
    }};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        t.G8.setText(static_cast<int>(r) + 1, 0, rows[r].first);
        t.G8.setText(static_cast<int>(r) + 1, 1, rows[r].second);
    }

    // --- rules, in the order they are collected, then sorted by label
    std::vector<RuleRow>& rules = t.rules;
    for (const CheckRow& row : kCheckRows)
        rules.push_back({row.label, checked(c, row.id)});
    // The four variants count only while the no-hole-card rule itself is on; an option left
    // selected under a cleared rule is listed as off.
    const bool noHoleCard = checked(c, {Ctl::optx, 23});
    for (int i = 0; i < 4; ++i)
        rules.push_back(
            {kNoHoleCardRows[static_cast<std::size_t>(i)], noHoleCard && checked(c, {Ctl::OptNH, i})});
    // Bonus k pairs control 80 + k (80 to 93), which gives the caption, with entry k of the
    // record's payoffs and flags. A payoff of 15 reads "pays 15:10".
    for (int k = 0; k < 14; ++k)
        rules.push_back({captionOf({Ctl::optx, 80 + k}) + " pays " +
                             std::to_string(z.BonusPayoffs[static_cast<std::size_t>(k)]) + ":10",
                         z.BonusFlags[static_cast<std::size_t>(k)] != 0});
    rules.push_back({"Bonus must win to pay", z.BonusFlags[14] != 0});
    // The payoff comes from the record but the state from the control, unlike the bonuses above,
    // which take both from the record.
    rules.push_back(
        {"Blackjack pays " + std::to_string(z.BonusPayoffs[15]) + ":10", checked(c, {Ctl::optx, 95})});
    for (int k = 97; k <= 102; ++k)
        rules.push_back({captionOf({Ctl::optx, k}), checked(c, {Ctl::optx, k})});
    // These last four rows state a value, not a switch, so they are listed as on whatever the
    // controls hold.
    rules.push_back({"DD on " + listText(c, {Ctl::cmbHDD}), true});
    rules.push_back({"DD on " + listText(c, {Ctl::cmbSDD}), true});
    rules.push_back({"Split to " + spin(2) + " hands", true});
    rules.push_back({"DD on " + spin(3) + " cards", true});
    // Labels compare by character code, so capitals come before small letters: "DD on ..."
    // precedes "Dealer ...". Rows with equal labels keep the order in which they were collected.
    std::stable_sort(rules.begin(), rules.end(),
                     [](const RuleRow& a, const RuleRow& b) { return a.label < b.label; });

    // Sized from the collected rules, 27 + 4 + 14 + 1 + 1 + 6 + 4 = 57, plus the header row.
    t.G9 = grid::GridDescription(static_cast<int>(rules.size()) + 1, 2);
    t.G9.setFixedRows(1);
    t.G9.setText(0, 0, "Rules");
    t.G9.setText(0, 1, "Rules");
    t.G9.setMergingOn(true);
    t.G9.setMergeRow(0, true);
    t.G9.setColAlignment(1, grid::Alignment::CentreCentre);
    for (std::size_t r = 0; r < rules.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        t.G9.setText(row, 0, rules[r].label);
        t.G9.setText(row, 1, rules[r].on ? kRuleOn : "");
        t.G9.setBack({row, 0, row, 0}, rules[r].on ? grid::colours::kGreen : grid::colours::kLightGrey);
    }
    return t;
}

// Checks the file, its header, its marker and the seat number in turn, then finds the seat's pair
// of records, betting first and playing after it, and decodes them from the bytes in memory.
ArchivedSeatStrategies readArchivedSeat(const std::filesystem::path& payload, int seat) {
    const std::string name = payload.filename().string();
    if (!std::filesystem::is_regular_file(payload))
        throw std::runtime_error("The run's strategies cannot be read: \"" + name + "\" is missing.");
    ArchiveHeader header;
    try {
        header = readArchiveHeader(payload);
    } catch (const std::exception&) {
        throw std::runtime_error("The run's strategies cannot be read: \"" + name + "\" is too short.");
    }
    // A foreign file is refused before its header's record position is used for anything.
    if (header.markerRead != archive::kMarkerCurrent && header.markerRead != archive::kMarker5680 &&
        header.markerRead != archive::kMarker5007 && header.markerRead != archive::kMarkerOldest)
        throw std::runtime_error("The run's strategies cannot be read: \"" + name +
                                 "\" is not a run's archive.");
    // Must come before the offset arithmetic: seat 0 would make seat - 1 negative, and the cast
    // would turn it into a huge offset.
    if (seat < 1 || seat > 7)
        throw std::runtime_error("Seat " + std::to_string(seat) + " is not a seat of this run.");
    const Bytes whole = readWholeFile(payload);
    // The older layout keeps 5,007-byte betting records, which are skipped.
    const bool olderBets = header.markerRead == archive::kMarker5007;
    const std::size_t betSize = olderBets ? kOlderBetRecordSize : archive::kBetRecordSize;
    const std::size_t stride = betSize + archive::kPlayRecordSize;
    // Does no bounds check of its own; the range must already be known to lie within the payload.
    const auto slice = [&](std::size_t at, std::size_t size) {
        return Bytes(whole.begin() + static_cast<std::ptrdiff_t>(at),
                     whole.begin() + static_cast<std::ptrdiff_t>(at + size));
    };
    const auto pastTheEnd = [&] {
        return std::runtime_error("Seat " + std::to_string(seat) + " lies past the end of \"" + name + "\".");
    };
    // Seat 1 sits at start itself, seat 3 two strides further on.
    const auto seatAt = [&](std::size_t start) {
        return start + static_cast<std::size_t>(seat - 1) * stride;
    };
    // The header's position counts from 1, so position 1 is offset 0; zero or a negative position
    // is also taken as offset 0.
    std::size_t start = static_cast<std::size_t>(std::max(header.seatRecordsPos - 1, 0));
    // Once the seat's whole stride fits, the reads below stay inside the payload, and the later
    // shift only moves them towards its front.
    if (seatAt(start) + stride > whole.size()) throw pastTheEnd();
    // A playing-strategy name that does not end in a blank or NUL means the
    // seats of the current layout begin 200 bytes earlier.
    if (!olderBets) {
        const std::uint8_t last = whole[seatAt(start) + betSize + 29];
        if (last != ' ' && last != 0) {
            // The offset is unsigned, so taking 200 from a smaller value would wrap round to a
            // huge one.
            if (start < 200) throw pastTheEnd();
            start -= 200;
        }
    }
    ArchivedSeatStrategies found;
    // Worked out again here because start may have moved since the check.
    const std::size_t at = seatAt(start);
    if (!olderBets) found.bet = BetStrategyRecord::fromBytes(slice(at, betSize));
    found.play = PlayStrategyRecord::fromBytes(slice(at + betSize, archive::kPlayRecordSize));
    return found;
}

}  // namespace zb::tools
