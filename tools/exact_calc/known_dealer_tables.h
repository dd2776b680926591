// The best plays when the dealer's two cards are both known to the player
// (his hole card seen, or both dealt face up), by the dealer's two-card
// hand, and their cells in a playing strategy laid out for that knowledge.
//
// A strategy of this kind has 23 dealer columns: 0 .. 16 the dealer's
// totals 4 .. 20 (hard hands, and the soft 18 .. 20 of an ace with a 7, 8
// or 9, which stand as the hard totals do), 17 a pair of aces, 18 .. 22 an
// ace with a 2 .. 6. A natural is never played against. Its rows are those
// a run reads in this layout: hard hit/stand 21 .. 12 (11 and less always
// hit), soft hit/stand and soft doubles A10 .. A2 (soft 12 always hits),
// hard doubles 11 .. 5, splits as in any strategy.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "common/records/play_strategy_record.h"
#include "tools/exact_calc/calculator.h"
#include "tools/exact_calc/cards.h"

namespace zb::calc {

inline constexpr int kKnownDealerColumns = 23;

struct KnownDealerRules {
    int decks = 6;
    bool hitsSoft17 = false;
    bool doubleAfterSplit = true;
    bool dealerWinsTies = false;  // a player's 17 .. 21 loses to the dealer's same total
    // Down Under: the dealer's 22 pushes every hand but a 21 and an unsplit
    // pair of ten-valued cards, which win.
    bool dealer22Pushes = false;
    // Insurance is offered against an ace (not in a game dealt face up):
    // a ten under the ace is insured.
    bool insuranceOffered = true;
};

// The dealer's two cards (a <= b, 1 = ace .. 10).
struct DealerPair {
    int a, b;
};

// The column of a dealer's two cards; -1 for a natural.
int knownDealerColumn(int a, int b);
// The two-card hands of a column.
std::vector<DealerPair> dealerPairsOf(int column);

// The plays against one column. Totals index the arrays as in
// UpCardPlays: hard totals, soft totals counting one ace as 11, pairs by
// their card.
struct KnownDealerPlays {
    std::array<bool, 22> hardStand{};   // 12 .. 21 (less always hits)
    std::array<bool, 22> softStand{};   // 13 .. 21 (soft 12 always hits)
    std::array<bool, 22> hardDouble{};  // two-card 5 .. 11
    std::array<bool, 22> softDouble{};  // two-card soft 13 .. 20
    std::array<bool, 11> split{};       // pairs of 1 (aces) .. 10

    bool operator==(const KnownDealerPlays&) const = default;
};

struct KnownDealerTables {
    std::array<KnownDealerPlays, kKnownDealerColumns> column{};
    const KnownDealerPlays& operator[](int c) const { return column.at(static_cast<std::size_t>(c)); }
    KnownDealerPlays& operator[](int c) { return column.at(static_cast<std::size_t>(c)); }
};

// The best plays of every column, from a full shoe of `rules.decks` decks.
// Each cell is chosen over the dealer's hands of its column and the
// player's hands that reach it (two and three cards for hitting and
// standing, two for doubling, the pair for splitting), each weighted by
// how often it is dealt; standing totals from the highest down, so that
// hitting plays on by the cells already chosen. A hand that doubles takes
// one card; split hands are valued as two hands of the pair card and one
// more card each, played by the tables (doubling when the game allows it
// after a split, one card to each ace), without resplitting.
KnownDealerTables chooseKnownDealerPlays(const KnownDealerRules& rules);

// The best ordinary tables (by up card) when the player sees the up card and
// knows only that the hole card is one of `group` (card values): each up
// card's cells chosen as above over the hole cards of the group, weighted
// by how often each lies under it, the layout's own limits kept (hard 11
// to 17 and soft 13 to 19 chosen, more stands, hard 10 and less hits).
PlayTables chooseHoleGroupPlays(const KnownDealerRules& rules, const std::vector<int>& group);

// What the tables' plays are worth against one dealer hand, for tests and
// reports: standing on `hand`, and hitting it and playing on by `tables`.
struct KnownDealerValues {
    double stand = 0, hit = 0;
};
KnownDealerValues knownDealerValues(const KnownDealerRules& rules, const KnownDealerTables& tables,
                                    const std::vector<int>& hand, DealerPair dealer);

// The expectation of a round (in bets) played by `tables` with both of the
// dealer's cards known: his natural peeked (a ten under an ace insured
// where insurance is offered, a player's natural pushing), a player's natural paid `naturalPays`, pairs
// split by their cells and valued as the chooser values them (no
// resplitting), every other hand doubled or played on by its cells.
double knownDealerRoundValue(const KnownDealerRules& rules, const KnownDealerTables& tables,
                             double naturalPays);

// Cell codes of a strategy's table set in this layout, [kind][row][column],
// kinds in the record's order (split, hard stand, soft double, hard double,
// soft stand, surrender; surrender never).
using KnownDealerCells = std::array<std::array<std::array<std::int16_t, kKnownDealerColumns>, 10>, 6>;
KnownDealerCells knownDealerCells(const KnownDealerTables& tables);

// Writes `cells` into every base table set (planes 0 .. 3) of the record
// and its extension, the modification sets (4 .. 6) changing nothing, and
// marks the strategy as one of 23 columns with no rule-dependent sets.
void writeKnownDealerStrategy(PlayStrategyRecord& record, PlayStrategyExtension& extension,
                              const KnownDealerCells& cells);

}  // namespace zb::calc
