// The next-card strategies; see next_card_strategies.h.
#include "tools/make_shipped_data/next_card_strategies.h"

#include "tools/exact_calc/strategy_cells.h"

namespace zb::shipped {

namespace {

constexpr std::int16_t kOn = -1;
constexpr std::int16_t kNeverInsure = 9999;
constexpr std::size_t kSoft17Sets = 2;  // AffectingOptions: the soft-17 table sets apply

calc::NextCardRules gameRules(int decks, calc::NextCardSeat seat, bool noHoleCard) {
    calc::NextCardRules r;
    r.decks = decks;
    r.seat = seat;
    r.doubleAfterSplit = true;
    r.peek = !noHoleCard;
    r.surrender = noHoleCard;
    r.earlySurrenderTen = noHoleCard;
    return r;
}

// The plays a player makes without the next card: basic strategy for the
// game's rules.
calc::PlayTables unseenPlays(const PlayStrategyRecord& complete, const calc::NextCardRules& rules) {
    calc::Rules basic;
    basic.decks = rules.decks;
    basic.hitsSoft17 = rules.hitsSoft17;
    basic.doubleAfterSplit = rules.doubleAfterSplit;
    basic.peek = rules.peek;
    return calc::tablesFor(complete, basic);
}

}  // namespace

const std::vector<NextCardSeries>& nextCardSeries() {
    using Seat = calc::NextCardSeat;
    static const std::vector<NextCardSeries> list = {
        {256, "First Seat, Six Decks", "First 6D", gameRules(6, Seat::First, false)},
        {277, "First Seat, Single Deck", "First 1D", gameRules(1, Seat::First, false)},
        {266, "Last Seat, Six Decks", "Last 6D", gameRules(6, Seat::Last, false)},
        {287, "Last Seat, Single Deck", "Last 1D", gameRules(1, Seat::Last, false)},
        {117, "No Hole Card, ES10, Six Decks", "NHC ES10 6D", gameRules(6, Seat::Last, true)},
    };
    return list;
}

std::string nextCardStrategyName(const NextCardSeries& series, int next) {
    const std::string card = next == calc::kAce ? "Ace" : next == calc::kTen ? "Ten" : std::to_string(next);
    return "Next " + card + ", " + series.shortName;
}

std::vector<ShippedPlayStrategy> nextCardStrategies(const PlayStrategyRecord& complete) {
    std::vector<ShippedPlayStrategy> out;
    calc::TableSet unchanged;
    for (auto& kind : unchanged.cell)
        for (auto& row : kind)
            row.fill(calc::kNoChange);
    for (const NextCardSeries& series : nextCardSeries()) {
        calc::NextCardRules standing = series.rules, hitting = series.rules;
        standing.hitsSoft17 = false;
        hitting.hitsSoft17 = true;
        const calc::NextCardTables s17 = calc::chooseNextCardPlays(standing, unseenPlays(complete, standing));
        const calc::NextCardTables h17 = calc::chooseNextCardPlays(hitting, unseenPlays(complete, hitting));
        for (int next = 1; next <= 10; ++next) {
            PlayStrategyRecord r;
            r.StrategyName = nextCardStrategyName(series, next);
            r.InsuranceRule = kNeverInsure;
            r.TrueCountDivisor = 1;
            fillStartingCounts(r);
            const calc::TableSet standsCells = calc::cellsOf(s17[next]), hitsCells = calc::cellsOf(h17[next]);
            calc::writePlane(r, calc::kPlaneSingleDeck, standsCells);
            calc::writePlane(r, calc::kPlaneMultiDeck, standsCells);
            calc::writePlane(r, calc::kPlaneSingleDeckH17, hitsCells);
            calc::writePlane(r, calc::kPlaneMultiDeckH17, hitsCells);
            for (int plane = calc::kPlaneSingleDeckDas; plane <= calc::kPlaneNoHoleCard; ++plane)
                calc::writePlane(r, plane, unchanged);
            r.AffectingOptions = {0, 0, 0, 0, 0};
            r.AffectingOptions[kSoft17Sets] = kOn;
            out.push_back({series.first + next - 1, r, {}});
        }
    }
    return out;
}

}  // namespace zb::shipped
