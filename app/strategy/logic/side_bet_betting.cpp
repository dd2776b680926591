// How much one custom side-bet rule stakes ("Side Bets" window); see side_bet_betting.h.
#include "app/strategy/logic/side_bet_betting.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>

#include "app/strategy/logic/numeric_text.h"
#include "common/ask/typed_values.h"

namespace zb::strategy::side_bets {

namespace {

// Edits the stakes of one side-bet rule through a view of text boxes and check marks, kept apart
// from the records it refers to. The constructor fills the view from the simulation and seat
// records, textChanged follows edits of the count range and relays the grid, and close checks the
// texts and writes them back. Stakes are stored as whole tenths of a unit, so a stored 25 is shown
// as 2.5. The stored range decides which table rows the grid stands for, so it has to be brought
// up to date before the grid is read.
constexpr std::int16_t kTrue = -1;
// Shifts a count into a table index: count -30 is row 0, count 0 is row 30 and count 30 is row 60.
constexpr int kRowBase = 30;  // table row of count 0
constexpr int kHighestThreshold = 99;
constexpr double kHighestUnits = 100.0;
constexpr double kLowestUnits = 0.1;
constexpr double kShortMin = std::numeric_limits<std::int16_t>::min();
constexpr double kShortMax = std::numeric_limits<std::int16_t>::max();

std::string oneDecimal(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", value);
    return buf;
}

std::int16_t flag(bool on) {
    return on ? kTrue : 0;
}

// Rounds the typed number to a whole one, so text with decimals is accepted. The range is tested
// while the value is still a double, because converting one that does not fit into int is
// undefined.
std::optional<int> wholeNumber(const std::string& text) {
    const auto value = parseNumber(text);
    if (!value) return std::nullopt;
    const double whole = roundHalfEven(*value);
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(whole);
}

}  // namespace

// The records are held by reference and must outlive the editor. A rule outside 0 to 19 is
// clamped, which keeps the array accesses made with it in range.
SideBetEditor::SideBetEditor(SimSetupRecord& sim, SeatSetupRecord& seats, int rule)
    : sim_(sim), seats_(seats), rule_(std::clamp(rule, 0, 19)) {
    const auto r = static_cast<std::size_t>(rule_);
    view_.to = std::to_string(seats_.SideBetTo[r]);
    view_.from = std::to_string(seats_.SideBetFrom[r]);
    view_.kind = std::clamp<int>(seats_.SideBetType[r], kFixedUnits, kCustomTable);
    view_.betAtLeast = std::to_string(sim_.CustomRulePayoffs[r][2]);
    view_.fixedUnits = oneDecimal(sim_.CustomRulePayoffs[r][3] / 10.0);
    view_.useSideCount = sim_.SideBetUseSideCount[r] != 0;
    view_.splitIncreases = seats_.SideBetSplitIncreases[r] != 0;
    view_.doubleIncreases = seats_.SideBetDoubleIncreases[r] != 0;
    view_.multiplyByMainBet = seats_.SideBetMultiply[r] != 0;
    view_.includeInIba = seats_.SideBetInIba[r] != 0;
    view_.betAfterDeal = seats_.SideBetAfterDeal[r] != 0;
    view_.noBetOnDealerBlackjack = seats_.SideBetNoBetAfterBj[r] != 0;
    // The old range passed here ends before it starts, so no count falls inside it and
    // layOutStakes takes each text from the table.
    layOutStakes(seats_.SideBetFrom[r], seats_.SideBetFrom[r] - 1);  // every row from the stored table
    for (std::size_t i = 0; i < kUpcards; ++i)
        view_.upcardCounts[i] = std::to_string(seats_.SideBetUpcardTable[r][i + 1]);
}

const std::array<const char*, kUpcards>& SideBetEditor::upcardLabels() {
    static const std::array<const char*, kUpcards> labels = {"A", "2", "3", "4", "5",
                                                             "6", "7", "8", "9", "X"};
    return labels;
}

// Gives one label per grid row, in the order layOutStakes builds them. The end rows stand for
// everything beyond them: -1 to 2 gives "<=-1", "0", "1", ">=2". A range of one count gives a
// single plain label.
std::vector<std::string> SideBetEditor::stakeLabels() const {
    const auto r = static_cast<std::size_t>(rule_);
    const int from = seats_.SideBetFrom[r];
    const int to = seats_.SideBetTo[r];
    std::vector<std::string> labels;
    if (from >= to) {
        labels.push_back(std::to_string(from));
        return labels;
    }
    labels.push_back("<=" + std::to_string(from));
    for (int count = from + 1; count < to; ++count)
        labels.push_back(std::to_string(count));
    labels.push_back(">=" + std::to_string(to));
    return labels;
}

std::string SideBetEditor::stakeHeader() const {
    return view_.multiplyByMainBet ? " Multiple of main bet " : " Fixed Units ";
}

std::string SideBetEditor::stakeText(int count) const {
    // Counts beyond the table use its nearest end row, so the index stays inside the table.
    const int row = std::clamp(count, kLowestCount, kHighestCount) + kRowBase;
    return oneDecimal(seats_.SideBetTable[static_cast<std::size_t>(rule_)][static_cast<std::size_t>(row)] /
                      10.0);
}

// Rebuilds the grid for the stored range and keeps texts already typed for counts that remain
// visible. Going from -2..3 to 0..5, counts 0 to 3 keep old rows 2 to 5, and counts 4 and 5 come
// from the table. The new list is built aside because the old one is still being read.
void SideBetEditor::layOutStakes(int oldFrom, int oldTo) {
    const auto r = static_cast<std::size_t>(rule_);
    const int from = seats_.SideBetFrom[r];
    const int to = std::max<int>(seats_.SideBetTo[r], from);
    std::vector<std::string> stakes;
    for (int count = from; count <= to; ++count) {
        const bool shown = count >= oldFrom && count <= oldTo &&
                           static_cast<std::size_t>(count - oldFrom) < view_.stakes.size();
        stakes.push_back(shown ? view_.stakes[static_cast<std::size_t>(count - oldFrom)] : stakeText(count));
    }
    view_.stakes = std::move(stakes);
}

// Stores the kind at once, unlike the check marks and amounts, which wait for close.
void SideBetEditor::setKind(int kind) {
    view_.kind = std::clamp(kind, kFixedUnits, kCustomTable);
    seats_.SideBetType[static_cast<std::size_t>(rule_)] = static_cast<std::int16_t>(view_.kind);
}

bool SideBetEditor::fail(const std::string& message) {
    view_.message = message;
    view_.messageIsError = true;
    return false;
}

// Checks the typed range before touching the record, so a half-typed number leaves the stored
// range and grid as they were. The limits also ensure that the values fit the 16-bit fields.
bool SideBetEditor::textChanged() {
    const auto from = wholeNumber(view_.from);
    if (!from) return fail("From is not numeric");
    const auto to = wholeNumber(view_.to);
    if (!to) return fail("To is not numeric");
    if (*to < *from) return fail("From is larger than To");
    if (*from < kLowestCount) return fail("From is smaller than -30");
    if (*to > kHighestCount) return fail("To is larger than 30");
    view_.message.clear();
    view_.messageIsError = false;
    const auto r = static_cast<std::size_t>(rule_);
    // The old range must be saved before it is overwritten; layOutStakes needs it to tell which
    // count each existing row belonged to.
    const int oldFrom = seats_.SideBetFrom[r];
    const int oldTo = seats_.SideBetTo[r];
    seats_.SideBetFrom[r] = static_cast<std::int16_t>(*from);
    seats_.SideBetTo[r] = static_cast<std::int16_t>(*to);
    // A stored To below From still shows one row, for From itself, so the old end is raised to
    // match what the grid held.
    layOutStakes(oldFrom, std::max(oldTo, oldFrom));
    return true;
}

// Returns false with a message when a text cannot be used, and true once the view has been stored.
// A threshold or fixed stake beyond its limit does not stop the close; it is corrected and listed
// in corrections.
bool SideBetEditor::close() {
    const auto r = static_cast<std::size_t>(rule_);
    const auto from = wholeNumber(view_.from);
    if (!from) return fail("From is not numeric");
    const auto to = wholeNumber(view_.to);
    if (!to) return fail("To is not numeric");
    const auto threshold = parseNumber(view_.betAtLeast);
    if (!threshold) return fail("Bet>= is not numeric");
    const auto units = parseNumber(view_.fixedUnits);
    if (!units) return fail("Bet fixed units is not numeric");
    if (*to < *from) return fail("From is larger than To");
    if (*from < kLowestCount) return fail("From is smaller than -30");
    if (*to > kHighestCount) return fail("To is larger than 30");
    // The grid follows the stored range; a range typed but not yet laid out
    // is laid out first.
    if (*from != seats_.SideBetFrom[r] || *to != seats_.SideBetTo[r]) textChanged();
    const std::vector<std::string> labels = stakeLabels();
    for (std::size_t i = 0; i < view_.stakes.size() && i < labels.size(); ++i) {
        const auto amount = parseNumber(view_.stakes[i]);
        if (!amount) return fail("Row " + labels[i] + " of the Bet table is not numeric");
        // The amount becomes whole tenths, so 2.5 is stored as 25. The check comes after rounding
        // and before the cast, because the field is 16 bits wide: 3276.7 gives 32767 and still
        // fits, 3276.8 does not.
        const double tenths = roundHalfEven(*amount * 10.0);
        if (tenths < kShortMin || tenths > kShortMax)
            return fail("Row " + labels[i] + " of the Bet table is outside -3276.8 to 3276.7");
        // Row i belongs to count From + i. With From -2, row 0 goes to table index 28 and row 2 to
        // index 30, the place of count 0.
        seats_.SideBetTable[r][static_cast<std::size_t>(seats_.SideBetFrom[r] + static_cast<int>(i) +
                                                        kRowBase)] = static_cast<std::int16_t>(tenths);
    }
    for (std::size_t i = 0; i < kUpcards; ++i) {
        const auto count = parseNumber(view_.upcardCounts[i]);
        const std::string label = upcardLabels()[i];
        if (!count) return fail("Row " + label + " of the Upcard table is not numeric");
        const double whole = roundHalfEven(*count);
        if (whole < kShortMin || whole > kShortMax)
            return fail("Row " + label + " of the Upcard table is outside -32768 to 32767");
        // The table is used from index 1, the ace, to index 10, the "X" row, which is why the
        // constructor reads with the same offset.
        seats_.SideBetUpcardTable[r][i + 1] = static_cast<std::int16_t>(whole);
    }
    view_.message.clear();
    view_.messageIsError = false;
    seats_.SideBetType[r] = static_cast<std::int16_t>(view_.kind);
    // Limits, written back into the boxes and named.
    view_.corrections.clear();
    const double limitedThreshold =
        std::clamp(roundHalfEven(*threshold), -double(kHighestThreshold), double(kHighestThreshold));
    const double limitedUnits = std::clamp(*units, kLowestUnits, kHighestUnits);
    // The comparison uses the rounded threshold, so 5.4 is stored as 5 without a correction, while
    // 120 becomes 99 and is reported as too large. After a correction the sign tells which limit
    // was hit: -150 becomes -99 and is reported as too small.
    if (roundHalfEven(*threshold) != limitedThreshold) {
        view_.betAtLeast = std::to_string(int(limitedThreshold));
        view_.corrections.push_back(limitedThreshold > 0 ? tooLargeMessage("Bet >=", view_.betAtLeast)
                                                         : tooSmallMessage("Bet >=", view_.betAtLeast));
    }
    // An amount of 250 is cut to 100 and one of 0 is raised to 0.1; the box then shows the limit
    // that applies.
    if (*units != limitedUnits) {
        view_.fixedUnits = limitedUnits == kHighestUnits ? "100" : "0.1";
        view_.corrections.push_back(limitedUnits == kHighestUnits
                                        ? tooLargeMessage("Bet fixed units", view_.fixedUnits)
                                        : tooSmallMessage("Bet fixed units", view_.fixedUnits));
    }
    sim_.CustomRulePayoffs[r][2] = static_cast<std::int32_t>(limitedThreshold);
    // Stored in tenths like the table, matching the division by 10 in the constructor: a limit of
    // 0.1 is kept as 1 and 100 as 1000.
    sim_.CustomRulePayoffs[r][3] = static_cast<std::int32_t>(roundHalfEven(limitedUnits * 10.0));
    seats_.SideBetFrom[r] = static_cast<std::int16_t>(*from);
    seats_.SideBetTo[r] = static_cast<std::int16_t>(*to);
    // The flags, each from its own box.
    sim_.SideBetUseSideCount[r] = flag(view_.useSideCount);
    seats_.SideBetSplitIncreases[r] = flag(view_.splitIncreases);
    seats_.SideBetDoubleIncreases[r] = flag(view_.doubleIncreases);
    seats_.SideBetMultiply[r] = flag(view_.multiplyByMainBet);
    seats_.SideBetInIba[r] = flag(view_.includeInIba);
    seats_.SideBetAfterDeal[r] = flag(view_.betAfterDeal);
    seats_.SideBetNoBetAfterBj[r] = flag(view_.noBetOnDealerBlackjack);
    return true;
}

}  // namespace zb::strategy::side_bets
