// The graphs window's seat choice and its totals (graph_seats.h).
#include "app/results/logic/graph_seats.h"

#include <algorithm>
#include <limits>

#include "common/results/results_steps.h"

namespace zb::results {

namespace {

// Per-seat figures added together.
constexpr std::array kSummedSeatSingles = {
    zb::step::SplitsByPlayer,      zb::step::HandsWonByPlayer, zb::step::HandsLostByPlayer,
    zb::step::HandsPushedByPlayer, zb::step::NotFilled10,      zb::step::NotFilled21,
    zb::step::NotFilled23,         zb::step::NotFilled29,      zb::step::NotFilled36,
    zb::step::NotFilled37,         zb::step::NotFilled38,      zb::step::NotFilled39,
};
// The per-seat highs and lows kept as the larger or the smaller.
constexpr std::array kLargestSeatSingles = {zb::step::NotFilled12, zb::step::NotFilled14,
                                            zb::step::NotFilled44, zb::step::NotFilled45};
constexpr std::array kSmallestSeatSingles = {zb::step::NotFilled13, zb::step::NotFilled15};
// The longest streaks (won, lost, tied, blackjacks), kept as the larger.
constexpr std::array kLongestStreaks = {zb::step::NotFilled25, zb::step::NotFilled26, zb::step::NotFilled27,
                                        zb::step::NotFilled28};
// Counts with the seat as their last index, added cell by cell: the tables
// the results tables and the charts read, so that a total of the table is the
// total of every one of them, or a chart of "All" would still draw seat 1's
// own figures. The streaks count hands and hours won or lost in a row,
// whatever their units, and are added too.
constexpr std::array kSummedCountTables = {
    zb::step::HardHandsDealt,
    zb::step::SoftHandsDealt,
    zb::step::HandStreaks,
    zb::step::HandsWonByDepth,
    zb::step::HandsLostByDepth,
    zb::step::HandsPushedByDepth,
    zb::step::SplitsByDepth,
    zb::step::TrueCountByDepth,
    zb::step::RunningCountByDepth,
    zb::step::HourStreaks,
    zb::step::HandsByDepth,
    zb::step::RoundsPlayedByPlayer,
    zb::step::HandsByRunningCount,
    zb::step::HandsWonByRunningCount,
    zb::step::HandsLostByRunningCount,
    zb::step::HandsPushedByRunningCount,
    zb::step::NaturalsByRunningCount,
    zb::step::SplitsByRunningCount,
    zb::step::HandsByTrueCount,
    zb::step::HandsWonByTrueCount,
    zb::step::HandsLostByTrueCount,
    zb::step::HandsPushedByTrueCount,
    zb::step::NaturalsByTrueCount,
    zb::step::SplitsByTrueCount,
    zb::step::FloatingHands,
    zb::step::FloatingHandsWon,
    zb::step::FloatingHandsLost,
    zb::step::FloatingHandsPushed,
    zb::step::FloatingNaturals,
    zb::step::FloatingSplits,
    zb::step::InsurancesByTrueCount,
    zb::step::DoublesByTrueCount,
    zb::step::SeatRoundsByTrueCount,
    zb::step::InsurancesByRunningCount,
    zb::step::DoublesByRunningCount,
    zb::step::HardHandsPushed,
    zb::step::SoftHandsPushed,
    zb::step::HardHandsWon,
    zb::step::SoftHandsWon,
    zb::step::BonusWinsByCount,
};
// Amounts (won and bet, in tenths or fifths of the seat's own unit), added
// after they are turned into the target seat's unit.
constexpr std::array kSummedAmounts = {
    zb::step::MoneyByPlayer,
    zb::step::BetByPlayer,
    zb::step::InitialBetByPlayer,
    zb::step::MoneyByHardHand,
    zb::step::MoneyBySoftHand,
    zb::step::BetByHardHand,
    zb::step::BetBySoftHand,
    zb::step::InitialBetByHardHand,
    zb::step::InitialBetBySoftHand,
    zb::step::MoneyByDepth,
    zb::step::BetByDepth,
    zb::step::BetByRunningCount,
    zb::step::MoneyByRunningCount,
    zb::step::BetByTrueCount,
    zb::step::MoneyByTrueCount,
    zb::step::FloatingBet,
    zb::step::FloatingMoney,
    zb::step::InitialBetByTrueCount,
    zb::step::InsuranceBetByTrueCount,
    zb::step::DoubleBetByTrueCount,
    zb::step::SplitBetByTrueCount,
    zb::step::InsuranceMoneyByTrueCount,
    zb::step::DoubleMoneyByTrueCount,
    zb::step::SplitMoneyByTrueCount,
    zb::step::NaturalBetByTrueCount,
    zb::step::InitialBetByRunningCount,
    zb::step::InsuranceBetByRunningCount,
    zb::step::DoubleBetByRunningCount,
    zb::step::SplitBetByRunningCount,
    zb::step::InsuranceMoneyByRunningCount,
    zb::step::DoubleMoneyByRunningCount,
    zb::step::SplitMoneyByRunningCount,
    zb::step::NaturalBetByRunningCount,
    zb::step::BonusUnitsByCount,
};
// Squared amounts (the variance sums), turned by the square of the ratio.
constexpr std::array kSummedSquares = {zb::step::BetSquaresByPlayer, zb::step::BetSquaresByTrueCount,
                                       zb::step::ResultSquaresByTrueCount};
// The bet-size table's planes: hands, won, lost, pushed (counts), then the
// amounts bet and won.
constexpr std::size_t kBetSizePlanes = 6;
constexpr std::size_t kFirstBetSizeAmountPlane = 4;
// Counts kept in 32 bits (suited blackjacks), added cell by cell; a sum
// beyond that range stays at the largest count rather than turning negative.
constexpr std::array kSummedLongs = {zb::step::NotFilled40};
// Counts classed by the seat's own units: the excursions by their depth and
// the hours by the units won or lost (kept in 32 bits, as above). A class of
// one seat's units is not a class of another's, so these are added only
// between seats whose units are of one size.
constexpr int kExcursionsByUnits = zb::step::DrawdownsBySize;
constexpr int kHoursByUnits = zb::step::HourResults;

// The cells of one seat in a step whose last index is the seat.
template <class T>
std::span<T> seatCells(std::span<T> all, int seat) {
    const std::size_t perSeat = all.size() / kSeatCount;
    return all.subspan(perSeat * static_cast<std::size_t>(seat), perSeat);
}

template <class T, class Rule>
void combine(std::span<T> all, int target, int source, Rule rule) {
    auto into = seatCells(all, target);
    auto from = seatCells(all, source);
    for (std::size_t i = 0; i < into.size(); ++i)
        into[i] = rule(into[i], from[i]);
}

constexpr auto sum = [](auto a, auto b) { return a + b; };
constexpr auto larger = [](auto a, auto b) { return a < b ? b : a; };
constexpr auto smaller = [](auto a, auto b) { return a > b ? b : a; };

}  // namespace

void AddSeatInto(ResultsBlock& block, int target, int source, double sourceUnitsPerTargetUnit) {
    const double ratio = sourceUnitsPerTargetUnit;
    const auto sumAtRatio = [ratio](double a, double b) { return a + b * ratio; };
    const auto sumAtSquaredRatio = [ratio](double a, double b) { return a + b * ratio * ratio; };
    for (const int s : kSummedSeatSingles)
        combine(block.singles(s), target, source, sum);
    combine(block.doubles(zb::step::NotFilled16), target, source, sum);
    const auto sumInRange = [](std::int32_t a, std::int32_t b) {
        const std::int64_t total = std::int64_t{a} + std::int64_t{b};
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(
            total, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    };
    for (const int s : kSummedLongs)
        combine(block.longs(s), target, source, sumInRange);
    if (ratio == 1.0) {
        combine(block.singles(kExcursionsByUnits), target, source, sum);
        combine(block.longs(kHoursByUnits), target, source, sumInRange);
    }
    for (const int s : kLongestStreaks)
        combine(block.integers(s), target, source, larger);
    for (const int s : kLargestSeatSingles)
        combine(block.singles(s), target, source, larger);
    for (const int s : kSmallestSeatSingles)
        combine(block.singles(s), target, source, smaller);
    for (const int s : kSummedCountTables)
        combine(block.singles(s), target, source, sum);
    for (const int s : kSummedAmounts)
        combine(block.singles(s), target, source, sumAtRatio);
    for (const int s : kSummedSquares)
        combine(block.doubles(s), target, source, sumAtSquaredRatio);
    auto into = seatCells(block.singles(zb::step::BetSizeTable), target);
    auto from = seatCells(block.singles(zb::step::BetSizeTable), source);
    for (std::size_t i = 0; i < into.size(); ++i)
        into[i] += i % kBetSizePlanes < kFirstBetSizeAmountPlane ? from[i] : from[i] * ratio;
}

ResultsBlock tableTotalsInSeatOne(const ResultsBlock& run, int players, const SeatUnitSizes& unitSizes) {
    ResultsBlock totals = run;
    for (int seat = 2; seat <= std::min(players, kSeatCount); ++seat) {
        AddSeatInto(totals, 0, seat - 1, unitsRatio(unitSizes, seat, 1));
        // The seat-rounds the table sat out (a player's own rounds sat out
        // are not added into its first seat by AddSeatInto: its spots sit
        // out together).
        totals.singles(zb::step::HandsSkippedByPlayer)[0] +=
            run.singles(zb::step::HandsSkippedByPlayer)[static_cast<std::size_t>(seat - 1)];
    }
    // The table's hours by units cannot be told from seats of different
    // units: seat 1's own are no total of them.
    if (unitSizesDiffer(unitSizes, players)) {
        auto hours = seatCells(totals.longs(kHoursByUnits), 0);
        std::fill(hours.begin(), hours.end(), 0);
    }
    return totals;
}

double unitsRatio(const SeatUnitSizes& unitSizes, int seat, int inUnitsOfSeat) {
    const double unit = unitSizes[static_cast<std::size_t>(std::clamp(seat, 1, kSeatCount))];
    const double other = unitSizes[static_cast<std::size_t>(std::clamp(inUnitsOfSeat, 1, kSeatCount))];
    return unit > 0 && other > 0 ? unit / other : 1.0;
}

bool unitSizesDiffer(const SeatUnitSizes& unitSizes, int players) {
    for (int seat = 2; seat <= std::clamp(players, 1, kSeatCount); ++seat)
        if (unitsRatio(unitSizes, seat, 1) != 1.0) return true;
    return false;
}

std::vector<PlayerGroup> playerGroups(int players, const std::array<std::int16_t, 7>& handsPerSeat) {
    players = std::clamp(players, 1, kSeatCount);
    std::array<bool, kSeatCount + 1> startsPlayer{};
    std::array<std::vector<int>, kSeatCount + 1> absorbed{};
    for (int seat = 1; seat <= players; ++seat)
        startsPlayer[static_cast<std::size_t>(seat)] = true;
    // Walk the groups from seat 1, as many steps as there are players.
    int seat = 1;
    for (int walk = 0; walk < players && seat <= kSeatCount; ++walk) {
        const int hands = handsPerSeat[static_cast<std::size_t>(seat - 1)];
        const int last = std::min(seat + hands - 1, kSeatCount);
        for (int other = seat + 1; other <= last; ++other) {
            absorbed[static_cast<std::size_t>(seat)].push_back(other);
            startsPlayer[static_cast<std::size_t>(other)] = false;
        }
        seat += std::max(hands, 0);
    }
    std::vector<PlayerGroup> groups;
    for (int first = 1; first <= kSeatCount; ++first)
        if (startsPlayer[static_cast<std::size_t>(first)])
            groups.push_back({first, absorbed[static_cast<std::size_t>(first)]});
    return groups;
}

GraphSeats::GraphSeats(const ResultsBlock& run, int players, const std::array<std::int16_t, 7>& handsPerSeat,
                       const SeatUnitSizes& unitSizes, int shownSeat)
    : run_(run),
      shown_(run),
      players_(std::clamp(players, 1, kSeatCount)),
      handsPerSeat_(handsPerSeat),
      unitSizes_(unitSizes),
      curPlayer_(std::clamp(shownSeat, 0, kSeatCount - 1)),
      previousPlayer_(curPlayer_) {
    flags_.fill(kViewOff);
    flags_[static_cast<std::size_t>(curPlayer_)] = kViewInEffect;
    listSeatsOneToN();
}

void GraphSeats::listSeatsOneToN() {
    listSeats_.clear();
    for (int seat = 1; seat <= players_; ++seat)
        listSeats_.push_back(seat);
}

std::vector<std::string> GraphSeats::seatListTexts() const {
    std::vector<std::string> texts;
    for (const int seat : listSeats_)
        texts.push_back(std::to_string(seat));
    return texts;
}

int GraphSeats::seatOfText(const std::string& text) {
    if (text == "All") return kAllSeatsView;
    if (text.size() != 1 || text[0] < '1' || text[0] > '7') return -1;
    return text[0] - '1';
}

bool GraphSeats::SelectSeat(int index) {
    if (index < 0 || index > kMultiHandView) return false;
    if (index == kAllSeatsView && allSeatsOn()) return false;
    previousPlayer_ = curPlayer_;
    curPlayer_ = index;
    if (index < kSeatCount) {
        // One seat: leaving the table's total brings back the run's figures.
        flags_[static_cast<std::size_t>(index)] = kViewInEffect;
        if (allSeatsOn()) shown_ = run_;
        for (int view = 0; view <= kAllSeatsView; ++view)
            if (view != curPlayer_) flags_[static_cast<std::size_t>(view)] = kViewOff;
        return true;
    }
    if (allSeatsOn()) {
        flags_[kAllSeatsView] = kViewOff;
        flags_[0] = kViewInEffect;
    }
    if (index == kAllSeatsView) flags_[kMultiHandView] = kViewOff;
    CombineSeats();
    if (index == kAllSeatsView)
        for (int seat = 0; seat < kSeatCount; ++seat)
            flags_[static_cast<std::size_t>(seat)] = kViewOff;
    return true;
}

void GraphSeats::CombineSeats() {
    // Every view starts from the run's own figures.
    shown_ = run_;
    if (flags_[static_cast<std::size_t>(curPlayer_)] == kViewInEffect) {
        // The multi-hand totals are in effect: turn them off.
        flags_[kMultiHandView] = kViewOff;
        flags_[kAllSeatsView] = kViewOff;
        curPlayer_ = previousPlayer_;
        listSeatsOneToN();
        return;
    }
    flags_[static_cast<std::size_t>(curPlayer_)] = kViewInEffect;
    curPlayer_ = previousPlayer_;
    if (allSeatsOn()) {
        shown_ = tableTotalsInSeatOne(run_, players_, unitSizes_);
        curPlayer_ = 0;
        listSeatsOneToN();
        return;
    }
    // Each player's seats summed into the player's first seat.
    listSeats_.clear();
    for (const PlayerGroup& group : playerGroups(players_, handsPerSeat_)) {
        for (const int other : group.absorbedSeats)
            AddSeatInto(shown_, group.firstSeat - 1, other - 1,
                        unitsRatio(unitSizes_, other, group.firstSeat));
        listSeats_.push_back(group.firstSeat);
    }
}

}  // namespace zb::results
