// The results tables against the hand log, over randomly drawn set-ups.
//
// Each set-up (drawn as the engine's books sweep draws them: one to seven
// seats with their own strategies, bets and units, back-counters, sessions,
// odd and tiny shoes, the rules the drawing has) is played for one block of
// rounds on the fullest engine with the hand log on, harvested into a results
// block as the run driver harvests a chunk, and drawn through the results
// window's own table logic. The hand log, which records every hand of every
// seat card by card, is then summed on its own, player by player (a further
// box of a player adds into that player, as the harvest adds it), and the
// tables must show those sums (each player's, and "All" in the first
// player's units):
//   - the seat summary: hands played, rounds sat out and their share, units
//     won or lost, the advantage over the initial bets, the win rate, the
//     deviations per round, hour, 100 rounds and shoe, DI; the shoes;
//   - the true-count tables: hands won, lost, tied and played and units won
//     or lost in total and by count, the shares of hands won, lost and tied,
//     splits, naturals and the average initial bet, how hands, naturals,
//     splits and insurances spread over the counts (and summed), and the
//     deviations by count;
//   - the bet tables: insurance and surrender, and by bet size the hands,
//     won, lost and tied, the units won or lost and the shares;
//   - the hand tables: hands dealt, their share, won, pushed and units by
//     the first two cards and the up card;
//   - by hand number in the shoe: the cards dealt before, as a share of the
//     shoe, hands and units won or lost, the average bet;
//   - the streaks of hands and of hours, the hours by their result, and the
//     sessions.
// A figure the log cannot give is left out where it would differ: won and
// lost with fixed bonuses (the log's first hand carries them), money with a
// rebate (paid outside the rounds), the figures by hand number or hour where
// a round may go by with no seat playing, the sessions of a player of
// several boxes.
// Counts and sums must match to the last shown digit: a shown figure may
// differ from the log's only by the rounding of its last shown place.
//
// The set-ups are drawn from a fixed seed; a failure names the set-up, its
// engine seed and the player; ZB_SWEEP_ONLY=n plays set-up n alone and
// ZB_SWEEP_TRACE names each set-up before it is played.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/results/logic/show_results_table.h"
#include "common/format/number_format.h"
#include "common/records/hand_log_record.h"
#include "common/results/results_figures.h"
#include "common/run/chunk_harvest.h"
#include "engine/tests/fixtures/random_setups.h"

namespace zblogsweep {

inline constexpr int kRoundsOfOneBlock = 62'500;
// Log writes allowed, in thousands: far more than one block of seven seats
// and its shoe events can use, so that the log holds the whole block.
inline constexpr int kLogLength = 2000;

// A card identity 1..52 as its point value, the ace 1.
inline int cardValue(int identity) {
    const int rank = (identity - 1) % 13 + 1;
    return rank > 10 ? 10 : rank;
}

// What the hand log says of one player.
struct LogBooks {
    double rounds = 0;         // rounds played (first-hand records)
    double hands = 0;          // hands played, each split hand one more
    double splits = 0;         // further hands
    double naturals = 0;       // an ace and a ten dealt, not split
    double moneyTenths = 0;    // units won or lost, tenths, from the running total
    double squaresTenths = 0;  // the rounds' results squared, tenths squared
    double initialUnits = 0;   // the bets of the rounds played
    double won = 0, lost = 0, tied = 0;
    // Insurance taken, won and lost, the units staked and won; surrenders
    // and the units they staked.
    double insured = 0, insuranceWon = 0, insuranceStakeTenths = 0, insuranceMoneyTenths = 0;
    double surrendered = 0, surrenderStake = 0;
    // By bet size 1..50, and 51 for over 50: hands played and money won.
    std::array<double, 52> handsByBet{};
    std::array<double, 52> moneyByBet{};
    std::array<double, 52> wonByBet{}, lostByBet{}, tiedByBet{};
    std::array<double, 256> wonByCountByte{}, lostByCountByte{}, tiedByCountByte{};
    // Streaks of won and of lost first hands (a push leaves a streak as it
    // is), counted when the other outcome ends them: n wins in cell n - 1,
    // n losses in cell 20 + n, n held at 21.
    std::array<double, 42> streaks{};
    // The hours: the hour's result in half units (each round's money to the
    // nearest half unit), the hours by result (0 for a level hour, 1 + R / 2
    // for R won, 211 + |R| / 2 for R lost, held at 208 either side), and the
    // streaks of winning and of losing hours (a level hour ends a streak).
    std::int64_t hourResult = 0;
    int hourStreak = 0;
    std::array<double, 420> hoursByResult{};
    std::array<double, 42> hourStreaks{};
    // Sessions that ended, by how (kinds 20 to 24 less 20: won at the round
    // limit, lost there, bankrupt, at the target, level at the limit), and
    // the money won in them (tenths of a unit).
    std::array<double, 5> sessionsEnded{}, sessionMoney{};
    int streak = 0;  // the streak under way: + wins, - losses
    // By the first two cards (the row of the hand tables: hard totals 5 to
    // 19 in rows 5 to 19, A2 to AT in 22 to 30, AA in 31, 22 to TT in 32 to
    // 40) and the dealer's up card (0 a two .. 8 a ten, 9 an ace): rounds
    // dealt, won and pushed (by the round's money), and the money.
    using HandTable = std::array<std::array<double, 10>, 41>;
    HandTable dealtByHand{}, wonByHand{}, pushedByHand{}, moneyByHand{};
    // By the round's number in the shoe (0..79, the 80th and later on 79):
    // hands played, with the further hands of splits, and money.
    std::array<double, 80> handsByDepth{}, roundsByDepth{}, moneyByDepth{};
    std::array<double, 256> handsByCountByte{};
    std::array<double, 256> moneyByCountByte{};
    // The rounds' results squared by the stored count: in money (tenths of a
    // unit) and in tenths of the bet.
    std::array<double, 256> squaresByCountByte{}, betSquaresByCountByte{};
    std::array<double, 256> roundsByCountByte{}, naturalsByCountByte{}, splitsByCountByte{},
        insuredByCountByte{};

    // Adds another player's books, its amounts turned into this one's unit
    // (`ratio`: the other's unit size over this one's).
    // The hands dealt: a round's first hand, split or not.
    double hands0() const {
        double dealt = 0;
        for (const auto& row : dealtByHand)
            for (double n : row)
                dealt += n;
        return dealt;
    }

    void add(const LogBooks& o, double ratio) {
        rounds += o.rounds;
        hands += o.hands;
        splits += o.splits;
        naturals += o.naturals;
        moneyTenths += o.moneyTenths * ratio;
        squaresTenths += o.squaresTenths * ratio * ratio;
        initialUnits += o.initialUnits * ratio;
        insured += o.insured;
        insuranceWon += o.insuranceWon;
        insuranceStakeTenths += o.insuranceStakeTenths * ratio;
        insuranceMoneyTenths += o.insuranceMoneyTenths * ratio;
        surrendered += o.surrendered;
        surrenderStake += o.surrenderStake * ratio;
        won += o.won;
        lost += o.lost;
        tied += o.tied;
        for (std::size_t b = 0; b < handsByBet.size(); ++b) {
            handsByBet[b] += o.handsByBet[b];
            moneyByBet[b] += o.moneyByBet[b] * ratio;
            wonByBet[b] += o.wonByBet[b];
            lostByBet[b] += o.lostByBet[b];
            tiedByBet[b] += o.tiedByBet[b];
        }
        for (std::size_t c = 0; c < wonByCountByte.size(); ++c) {
            wonByCountByte[c] += o.wonByCountByte[c];
            lostByCountByte[c] += o.lostByCountByte[c];
            tiedByCountByte[c] += o.tiedByCountByte[c];
        }
        for (std::size_t h = 0; h < dealtByHand.size(); ++h)
            for (std::size_t u = 0; u < 10; ++u) {
                dealtByHand[h][u] += o.dealtByHand[h][u];
                wonByHand[h][u] += o.wonByHand[h][u];
                pushedByHand[h][u] += o.pushedByHand[h][u];
                moneyByHand[h][u] += o.moneyByHand[h][u] * ratio;
            }
        for (std::size_t k = 0; k < handsByDepth.size(); ++k) {
            handsByDepth[k] += o.handsByDepth[k];
            roundsByDepth[k] += o.roundsByDepth[k];
            moneyByDepth[k] += o.moneyByDepth[k] * ratio;
        }
        for (std::size_t k = 0; k < sessionsEnded.size(); ++k) {
            sessionsEnded[k] += o.sessionsEnded[k];
            sessionMoney[k] += o.sessionMoney[k] * ratio;
        }
        for (std::size_t c = 0; c < hoursByResult.size(); ++c)
            hoursByResult[c] += o.hoursByResult[c];
        for (std::size_t c = 0; c < hourStreaks.size(); ++c)
            hourStreaks[c] += o.hourStreaks[c];
        for (std::size_t c = 0; c < streaks.size(); ++c)
            streaks[c] += o.streaks[c];
        for (std::size_t c = 0; c < handsByCountByte.size(); ++c) {
            handsByCountByte[c] += o.handsByCountByte[c];
            moneyByCountByte[c] += o.moneyByCountByte[c] * ratio;
            roundsByCountByte[c] += o.roundsByCountByte[c];
            squaresByCountByte[c] += o.squaresByCountByte[c] * ratio * ratio;
            betSquaresByCountByte[c] += o.betSquaresByCountByte[c];
            naturalsByCountByte[c] += o.naturalsByCountByte[c];
            splitsByCountByte[c] += o.splitsByCountByte[c];
            insuredByCountByte[c] += o.insuredByCountByte[c];
        }
    }
};

// An amount in tenths to the nearest half unit (a fifth is never a half).
inline std::int64_t halfUnits(std::int64_t tenths) {
    return tenths >= 0 ? (tenths + 2) / 5 : -((-tenths + 2) / 5);
}

// The end of an hour for a player's books.
inline void endHour(LogBooks& b) {
    const std::int64_t r = b.hourResult;
    const auto held = [](std::int64_t x) {
        return static_cast<std::size_t>(std::min<std::int64_t>(x / 2, 208));
    };
    b.hoursByResult[r == 0 ? 0 : r > 0 ? 1 + held(r) : 211 + held(-r)] += 1;
    const auto book = [&b](int length) {
        if (length > 0) b.hourStreaks[static_cast<std::size_t>(std::min(length, 21) - 1)] += 1;
        if (length < 0) b.hourStreaks[static_cast<std::size_t>(20 + std::min(-length, 21))] += 1;
    };
    if (r > 0) {
        if (b.hourStreak < 0) book(std::exchange(b.hourStreak, 0));
        ++b.hourStreak;
    } else if (r < 0) {
        if (b.hourStreak > 0) book(std::exchange(b.hourStreak, 0));
        --b.hourStreak;
    } else {
        book(std::exchange(b.hourStreak, 0));
    }
    b.hourResult = 0;
}

struct LogSums {
    std::array<LogBooks, 7> players{};
    std::size_t records = 0;
    double shuffles = 0;  // every shuffle but the block's first
    // By the round's number in the shoe: the rounds, and the cards dealt
    // before them (every round in which a seat played).
    std::array<double, 80> roundsByDepth{}, cardsBeforeByDepth{};
};

// Sums the log by player; `playerOf` maps the log's seat (the engine's spot)
// to the player whose column the harvest adds it to.
// `roundsPerHour`: the rounds of an hour, every round of the table counted
// (the hours are only right where every round has a seat that plays it).
template <class PlayerOf>
LogSums sumLog(const std::vector<zb::HandLogRecord>& log, PlayerOf playerOf, int players = 7,
               int roundsPerHour = 0) {
    LogSums sums;
    sums.records = log.size();
    std::int64_t lastTotal = 0;
    // The rounds dealt since the shuffle, and the first card of the last.
    int roundOfShoe = -1;
    int lastFirstCard = -1;
    // The rounds seen, and the end of each: an hour ends with every
    // `roundsPerHour`-th.
    int roundsSeen = 0;
    const auto endRound = [&] {
        if (roundsSeen == 0 || roundsPerHour <= 0 || roundsSeen % roundsPerHour != 0) return;
        for (int p = 0; p < players; ++p)
            endHour(sums.players[static_cast<std::size_t>(p)]);
    };
    for (std::size_t i = 0; i < log.size(); ++i) {
        const zb::HandLogRecord& r = log[i];
        if (r.LogKind >= zb::kHandLogSessionWin && r.LogKind <= zb::kHandLogSessionPushed) {
            LogBooks& b = sums.players[static_cast<std::size_t>(playerOf(r.LogSeat))];
            const auto kind = static_cast<std::size_t>(r.LogKind - zb::kHandLogSessionWin);
            b.sessionsEnded[kind] += 1;
            b.sessionMoney[kind] -= r.RunningTotal;  // the record holds the loss
            continue;
        }
        if (r.LogKind == zb::kHandLogShuffle) {
            sums.shuffles += 1;
            roundOfShoe = -1;
            lastFirstCard = -1;
        }
        if (r.LogKind != zb::kHandLogFirstHand) continue;
        if (r.FirstCardPos != lastFirstCard || roundOfShoe < 0) {
            // The first seat of a new round.
            endRound();
            ++roundsSeen;
            lastFirstCard = r.FirstCardPos;
            ++roundOfShoe;
            const auto k = static_cast<std::size_t>(std::min(roundOfShoe, 79));
            sums.roundsByDepth[k] += 1;
            sums.cardsBeforeByDepth[k] += r.FirstCardPos - 1;
        }
        const auto depth = static_cast<std::size_t>(std::min(roundOfShoe, 79));
        // The seat's round: its first hand and the split hands after it.
        std::size_t end = i + 1;
        while (end < log.size() && log[end].isHand() && log[end].LogKind != zb::kHandLogFirstHand &&
               log[end].LogSeat == r.LogSeat)
            ++end;
        LogBooks& b = sums.players[static_cast<std::size_t>(playerOf(r.LogSeat))];
        const auto handsOfRound = static_cast<double>(end - i);
        const std::int64_t money = static_cast<std::int64_t>(r.RunningTotal) - lastTotal;
        lastTotal = r.RunningTotal;
        b.rounds += 1;
        b.hands += handsOfRound;
        b.splits += handsOfRound - 1;
        b.moneyTenths += static_cast<double>(money);
        b.hourResult += halfUnits(money);
        b.handsByDepth[depth] += handsOfRound;
        b.roundsByDepth[depth] += 1;
        b.moneyByDepth[depth] += static_cast<double>(money);
        b.squaresTenths += static_cast<double>(money) * static_cast<double>(money);
        b.initialUnits += r.BetUnits;
        const std::size_t bet = r.BetUnits > 50 ? 51 : r.BetUnits;
        b.handsByBet[bet] += handsOfRound;
        b.handsByCountByte[r.RoundCountByte] += handsOfRound;
        b.moneyByCountByte[r.RoundCountByte] += static_cast<double>(money);
        b.roundsByCountByte[r.RoundCountByte] += 1;
        b.squaresByCountByte[r.RoundCountByte] += static_cast<double>(money) * static_cast<double>(money);
        if (r.BetUnits != 0) {
            const double inBets = static_cast<double>(money) / r.BetUnits;
            b.betSquaresByCountByte[r.RoundCountByte] += inBets * inBets;
        }
        b.splitsByCountByte[r.RoundCountByte] += handsOfRound - 1;
        b.moneyByBet[bet] += static_cast<double>(money);
        if (handsOfRound == 1 && r.PlayerCards[2] == 0) {
            const int a = cardValue(r.PlayerCards[0]), c = cardValue(r.PlayerCards[1]);
            if ((a == 1 && c == 10) || (a == 10 && c == 1)) {
                b.naturals += 1;
                b.naturalsByCountByte[r.RoundCountByte] += 1;
            }
        }
        // What the round's money holds beyond its hands' results: the
        // insurance, in tenths of the bet.
        std::int64_t handsResult = 0;
        for (std::size_t k = i; k < end; ++k)
            handsResult += log[k].HandResult;
        const std::int64_t insurance = r.BetUnits != 0 ? money / r.BetUnits - handsResult : 0;
        // Insurance stakes half the bet: it wins one bet or loses half of one.
        if (insurance != 0) {
            b.insured += 1;
            b.insuredByCountByte[r.RoundCountByte] += 1;
            if (insurance > 0) b.insuranceWon += 1;
            b.insuranceStakeTenths += 5.0 * r.BetUnits;
            b.insuranceMoneyTenths += static_cast<double>(insurance * r.BetUnits);
        }
        {
            // The cards dealt: after a split the second is the first card
            // of the second hand.
            const int first = cardValue(r.PlayerCards[0]);
            const int second = cardValue(end > i + 1 ? log[i + 1].PlayerCards[0] : r.PlayerCards[1]);
            const int up = cardValue(r.DealerCards[0]);
            const auto row = static_cast<std::size_t>(first == second ? 30 + first
                                                      : first == 1    ? 20 + second
                                                      : second == 1   ? 20 + first
                                                                      : first + second);
            const auto col = static_cast<std::size_t>(up == 1 ? 9 : up - 2);
            b.dealtByHand[row][col] += 1;
            b.wonByHand[row][col] += money > 0 ? 1 : 0;
            b.pushedByHand[row][col] += money == 0 ? 1 : 0;
            b.moneyByHand[row][col] += static_cast<double>(money);
        }
        if (r.HandResult > 0) {
            if (b.streak < 0) b.streaks[static_cast<std::size_t>(20 + std::min(-b.streak, 21))] += 1;
            b.streak = std::max(b.streak, 0) + 1;
        } else if (r.HandResult < 0) {
            if (b.streak > 0) b.streaks[static_cast<std::size_t>(std::min(b.streak, 21) - 1)] += 1;
            b.streak = std::min(b.streak, 0) - 1;
        }
        if (r.HandResult == -5 && end == i + 1) {
            b.surrendered += 1;
            b.surrenderStake += r.BetUnits;
        }
        // A dealer natural found after the seat split settles the seat by
        // its first hand: the further hands are not won or tied.
        const int up = cardValue(r.DealerCards[0]),
                  hole = r.DealerCards[1] != 0 ? cardValue(r.DealerCards[1]) : 0;
        const bool dealerNatural = (up == 1 && hole == 10) || (up == 10 && hole == 1);
        for (std::size_t k = i; k < end; ++k) {
            const std::int64_t result = log[k].HandResult + (k == i ? insurance : 0);
            if (k > i && dealerNatural) {
                b.lost += 1;
                b.lostByBet[bet] += 1;
                b.lostByCountByte[r.RoundCountByte] += 1;
                continue;
            }
            (result > 0 ? b.won : result < 0 ? b.lost : b.tied) += 1;
            (result > 0 ? b.wonByBet : result < 0 ? b.lostByBet : b.tiedByBet)[bet] += 1;
            (result > 0   ? b.wonByCountByte
             : result < 0 ? b.lostByCountByte
                          : b.tiedByCountByte)[r.RoundCountByte] += 1;
        }
    }
    endRound();
    return sums;
}

// A shown number; nullopt for an empty cell or a text that is no number.
inline std::optional<double> shown(const std::string& text) {
    std::string t = text;
    if (!t.empty() && t.back() == '%') t.pop_back();
    // Dollars: "$1,234.56", "-$20.00".
    if (const auto dollar = t.find('$'); dollar != std::string::npos) t.erase(dollar, 1);
    if (t.empty()) return std::nullopt;
    return zb::fmt::readShownNumber(t);
}

// The rounding of a text's last shown place: 0.5 for a whole number, 0.005
// for two decimals.
inline double lastPlace(const std::string& text) {
    const auto dot = text.find('.');
    if (dot == std::string::npos) return 0.5;
    std::size_t digits = 0;
    for (std::size_t k = dot + 1; k < text.size() && std::isdigit(static_cast<unsigned char>(text[k])); ++k)
        ++digits;
    return 0.5 * std::pow(10.0, -static_cast<double>(digits));
}

// A cell must show `expected` to its last shown place (an empty cell shows 0).
// A figure the table works out in single precision (`single`) may also
// differ by that precision.
inline void expectShows(const zb::grid::GridDescription& g, int row, int col, double expected,
                        const std::string& what, bool single = false) {
    const std::string& text = g.text(row, col);
    const double value = shown(text).value_or(0);
    const double slack = lastPlace(text) * (1 + 1e-9) + std::fabs(expected) * (single ? 1e-6 : 1e-12);
    if (std::fabs(value - expected) > slack)
        ADD_FAILURE() << what << ": the table shows \"" << text << "\", the hand log gives " << expected;
}

inline zb::results::ResultsTableView draw(const zb::ResultsBlock& block, const zb::SetupPair& pair, int table,
                                          int player, bool allSeats) {
    zb::SettingsRecord settings;
    settings.ResultsTableNumber = static_cast<std::int16_t>(table);
    zb::results::TableWindowState window;
    window.shownTable = table;
    window.curPlayer = player;
    window.allSeatsView = allSeats;
    return zb::results::ShowResultsTable({block, pair.sim, pair.seat, settings, {}}, window, {}, {});
}

// A rebate pays money outside the rounds the log records: the tables add it
// to the units won, the log's running total does not.
inline bool paysRebate(const zb::SimSetupRecord& sim) {
    return sim.RebateOptions[0] != 0 && sim.RebatePercent != 0;
}

// Seats that sit rounds out by back-counting or as a team (not by sessions).
inline bool seatsSitOut(const zb::SetupPair& pair) {
    if (pair.sim.TeamPlayOn != 0) return true;
    for (int slot = 0; slot < pair.sim.PlayersChar && slot < 7; ++slot)
        if (pair.seat.SeatBetNumber[static_cast<std::size_t>(slot)] == zbsweep::kBackCountBet) return true;
    return false;
}

// Any fixed bonus switched on.
inline bool fixedBonuses(const zb::SimSetupRecord& sim) {
    for (std::size_t k = 0; k <= 13; ++k)
        if (sim.BonusFlags[k] != 0) return true;
    return false;
}

inline constexpr int kDeviations = 27, kUnitsBetPercentages = 122;
inline constexpr int kUnitsPerHour = 24, kHoursInARow = 30;
inline constexpr int kSessionData = 128, kSessionDataTwo = 207;
inline constexpr int kTrueCountDistributions = 110, kTrueCountCumulativeDistributions = 20;
inline constexpr int kHandDepth = 3, kNumberDealt = 6, kShareOfDealtHands = 11, kHandUnitsWonLost = 7,
                     kHandsWon = 200, kHandsPushed = 202;
inline constexpr int kSeatSummary = 0, kBetTypesWonLost = 1, kHandsInARow = 5, kTrueCountWonLost = 12,
                     kTrueCountPercentages = 14, kUnitsBetWonLost = 121;
inline constexpr int kTotalsRow = 2;

// The tables of one player (or of "All") against the log's sums.
inline void compareTables(const zb::ResultsBlock& block, const zb::SetupPair& pair, int player, bool all,
                          const LogBooks& log, double rounds, int players, double unitSize, double shoes,
                          const LogSums& table, bool everyRoundLogged) {
    SCOPED_TRACE(all ? std::string("All") : "player " + std::to_string(player + 1));
    const bool money = !paysRebate(pair.sim);
    // A player of one box (the variance sums a player's boxes together).
    const bool oneBox = pair.seat.SeatHands[static_cast<std::size_t>(player)] <= 1;
    // The seat summary: all in its first row, else the player's.
    {
        const auto view = draw(block, pair, kSeatSummary, player, all);
        ASSERT_TRUE(view.summary.has_value());
        const auto& g = *view.summary;
        const int row = all ? 2 : player + 2;
        expectShows(g, row, 1, log.hands, "seat summary, hands played");
        // "All" sits out the rounds each of its players sat out.
        expectShows(g, row, 2, (all ? players : 1) * rounds - log.rounds, "seat summary, rounds sat out");
        if (money) {
            expectShows(g, row, 6, log.moneyTenths / 10, "seat summary, units won or lost");
            if (log.initialUnits != 0)
                expectShows(g, row, 8, 100 * log.moneyTenths / 10 / log.initialUnits, "seat summary, IBA");
            // Dollars an hour, over the hours of the run.
            const double hours = rounds / pair.sim.RoundsPerHour;
            if (pair.sim.RoundsPerHour > 0)
                expectShows(g, row, 5, log.moneyTenths / 10 * unitSize / hours, "seat summary, win rate",
                            true);
        }
        // The deviations of the rounds the player played, and DI: the
        // results squared over the rounds played, per 100 of them, per shoe
        // and per hour of play at the player's share of the rounds.
        if (money && !all && log.rounds > 0) {
            const double meanSquare = log.squaresTenths / 100 / log.rounds;
            const double share = log.rounds / rounds;
            const double perHour = pair.sim.RoundsPerHour;
            expectShows(g, row, 10, std::sqrt(meanSquare), "seat summary, deviation per round");
            expectShows(g, row, 12, std::sqrt(meanSquare * 100), "seat summary, deviation per 100 rounds",
                        true);
            expectShows(g, row, 13, std::sqrt(log.squaresTenths / 100 / shoes),
                        "seat summary, deviation per shoe");
            if (perHour > 0) {
                const double hourDeviation = std::sqrt(meanSquare * perHour * share);
                expectShows(g, row, 11, hourDeviation, "seat summary, deviation per hour", true);
                const double winPerHour = log.moneyTenths / 10 / (rounds / perHour);
                if (hourDeviation > 0)
                    expectShows(g, row, 14, std::sqrt(100 / perHour) * winPerHour / hourDeviation * 100,
                                "seat summary, DI", true);
            }
        }
        // The share of the rounds played, for a seat that sat out.
        const double seatRounds = (all ? players : 1) * rounds;
        if (log.rounds != seatRounds)
            expectShows(g, row, 3, 100 * log.rounds / seatRounds, "seat summary, share of rounds", true);
    }
    {
        const auto g = draw(block, pair, kTrueCountWonLost, player, all).grid;
        // The log's first hand carries the fixed bonuses, which the tables
        // leave out of a hand's win or push.
        if (!fixedBonuses(pair.sim)) {
            expectShows(g, kTotalsRow, 1, log.won, "true count, hands won");
            expectShows(g, kTotalsRow, 2, log.lost, "true count, hands lost");
            expectShows(g, kTotalsRow, 3, log.tied, "true count, hands tied");
        }
        expectShows(g, kTotalsRow, 4, log.hands, "true count, hands played");
        if (money) expectShows(g, kTotalsRow, 5, log.moneyTenths / 10, "true count, units won or lost");
        // Count row i holds the rounds whose stored count is 80 - i (the
        // log keeps the stored count's low byte).
        for (int i = 0; i <= 80; ++i) {
            SCOPED_TRACE("count row " + std::to_string(i));
            const auto stored = static_cast<std::size_t>(80 - i);
            expectShows(g, 3 + i, 4, log.handsByCountByte[stored], "true count, hands played");
            if (!fixedBonuses(pair.sim)) {
                expectShows(g, 3 + i, 1, log.wonByCountByte[stored], "true count, hands won");
                expectShows(g, 3 + i, 2, log.lostByCountByte[stored], "true count, hands lost");
                expectShows(g, 3 + i, 3, log.tiedByCountByte[stored], "true count, hands tied");
            }
            if (money)
                expectShows(g, 3 + i, 5, log.moneyByCountByte[stored] / 10, "true count, units won or lost");
        }
    }
    if (log.hands > 0) {
        const auto g = draw(block, pair, kTrueCountPercentages, player, all).grid;
        if (!fixedBonuses(pair.sim)) {
            expectShows(g, kTotalsRow, 1, 100 * log.won / log.hands, "true count %, won");
            expectShows(g, kTotalsRow, 2, 100 * log.lost / log.hands, "true count %, lost");
            expectShows(g, kTotalsRow, 3, 100 * log.tied / log.hands, "true count %, tied");
        }
        expectShows(g, kTotalsRow, 6, 100 * log.splits / log.hands, "true count %, splits");
        expectShows(g, kTotalsRow, 9, 100 * log.naturals / log.rounds, "true count %, naturals");
        // The average initial bet of a hand dealt.
        if (money)
            expectShows(g, kTotalsRow, 12, log.initialUnits / log.rounds,
                        "true count %, average initial bet");
    }
    // The tables by bet type and size are kept only with the extended
    // statistics. A double surrendered after the double counts as a
    // surrender the log cannot tell from a lost double.
    if (pair.sim.MassiveData != 0 && money) {
        const auto g = draw(block, pair, kBetTypesWonLost, player, all).grid;
        expectShows(g, 2, 1, log.insured, "bet types, insurances");
        expectShows(g, 2, 2, log.insuranceWon, "bet types, insurances won");
        expectShows(g, 2, 3, -(log.insured - log.insuranceWon), "bet types, insurances lost");
        expectShows(g, 2, 5, log.insuranceStakeTenths / 10, "bet types, units insured");
        expectShows(g, 2, 6, log.insuranceMoneyTenths / 10, "bet types, insurance units won or lost");
        if (pair.sim.DoubleDownRescue == 0) {
            expectShows(g, 3, 1, log.surrendered, "bet types, surrenders");
            expectShows(g, 3, 3, -log.surrendered, "bet types, surrenders lost");
            expectShows(g, 3, 5, log.surrenderStake, "bet types, units surrendered");
            expectShows(g, 3, 6, -log.surrenderStake / 2, "bet types, surrendered units lost");
        }
    }
    // The deviations by true count, of a player of one box: per hand and per
    // 100 hands, per shoe, at the real bets and in bets.
    if (money && !all && oneBox) {
        const auto g = draw(block, pair, kDeviations, player, all).grid;
        for (int i = 0; i <= 80; ++i) {
            SCOPED_TRACE("deviation row " + std::to_string(i));
            const auto stored = static_cast<std::size_t>(80 - i);
            const double n = log.roundsByCountByte[stored];
            if (n == 0) continue;
            const double sums[2] = {log.squaresByCountByte[stored] / 100,
                                    log.betSquaresByCountByte[stored] / 100};
            for (int k = 0; k < 2; ++k) {
                const int c = 1 + 4 * k;
                const double squares = sums[k];
                expectShows(g, i + 2, c, std::sqrt(squares / n), "deviation per hand");
                expectShows(g, i + 2, c + 1, std::sqrt(squares / (n / 100)), "deviation per 100 hands");
                expectShows(g, i + 2, c + 3, std::sqrt(squares / shoes), "deviation per shoe");
            }
        }
    }
    // How the hands, naturals, splits and insurances spread over the true
    // counts: each count's share of the column's total, and the shares summed
    // from the lowest count up.
    {
        const auto g = draw(block, pair, kTrueCountDistributions, player, all).grid;
        const auto summed = draw(block, pair, kTrueCountCumulativeDistributions, player, all).grid;
        const auto sumOf = [](const std::array<double, 256>& a) {
            double t = 0;
            for (int b = 0; b <= 80; ++b)
                t += a[static_cast<std::size_t>(b)];
            return t;
        };
        const double hands = sumOf(log.handsByCountByte), naturals = sumOf(log.naturalsByCountByte),
                     splits = sumOf(log.splitsByCountByte), insured = sumOf(log.insuredByCountByte);
        double handsFromBelow = 0;
        for (int i = 80; i >= 0; --i) {
            SCOPED_TRACE("count bucket " + std::to_string(i));
            const auto stored = static_cast<std::size_t>(80 - i);
            const int row = i + 2;
            handsFromBelow += log.handsByCountByte[stored];
            if (hands > 0) {
                expectShows(g, row, 1, 100 * log.handsByCountByte[stored] / hands,
                            "true count spread, hands");
                if (i > 0)
                    expectShows(summed, row, 1, 100 * handsFromBelow / hands,
                                "true count spread summed, hands");
            }
            if (naturals > 0)
                expectShows(g, row, 3, 100 * log.naturalsByCountByte[stored] / naturals,
                            "true count spread, naturals");
            if (splits > 0)
                expectShows(g, row, 5, 100 * log.splitsByCountByte[stored] / splits,
                            "true count spread, splits");
            if (insured > 0 && money)
                expectShows(g, row, 9, 100 * log.insuredByCountByte[stored] / insured,
                            "true count spread, insurances");
        }
    }
    // The sessions of a player, one row each: how many ended, and the shares
    // that won (at the limit or the target), lost (at the limit or bankrupt),
    // were level, hit the target and went bankrupt; the mean dollars of
    // those won and lost.
    // The log writes a session's end with the hands of the seat that ended
    // it, so it has only the sessions that end in a round the player plays:
    // a player of several boxes (tested after each box not followed by one of
    // its boxes with a bet, it can end two sessions in a round, of which the
    // log keeps the last) and tables where seats sit rounds out by
    // back-counting or as a team are left out.
    if (pair.sim.SessionDataOn != 0 && !all && oneBox && !seatsSitOut(pair)) {
        const auto g = draw(block, pair, kSessionData, player, all).grid;
        const auto& e = log.sessionsEnded;
        const double n = e[0] + e[1] + e[2] + e[3] + e[4];
        const int row = player + 2;
        expectShows(g, row, 4, n, "sessions");
        if (n > 0) {
            expectShows(g, row, 5, 100 * (e[0] + e[3]) / n, "sessions won");
            expectShows(g, row, 6, 100 * (e[1] + e[2]) / n, "sessions lost");
            expectShows(g, row, 7, 100 * e[4] / n, "sessions level");
            expectShows(g, row, 8, 100 * e[3] / n, "sessions at the target");
            expectShows(g, row, 9, 100 * e[2] / n, "sessions bankrupt");
        }
        const auto money = draw(block, pair, kSessionDataTwo, player, all).grid;
        const auto& m = log.sessionMoney;
        if (e[0] + e[3] > 0)
            expectShows(money, row, 1, (m[0] + m[3]) / (e[0] + e[3]) / 10 * unitSize, "sessions won, mean $");
        if (e[1] + e[2] > 0)
            expectShows(money, row, 5, (m[1] + m[2]) / (e[1] + e[2]) / 10 * unitSize,
                        "sessions lost, mean $");
    }
    // The hands by their first two cards and the up card, kept with the
    // extended statistics.
    if (pair.sim.MassiveData != 0) {
        const auto dealt = draw(block, pair, kNumberDealt, player, all).grid;
        const auto won = draw(block, pair, kHandUnitsWonLost, player, all).grid;
        const auto shareWon = draw(block, pair, kHandsWon, player, all).grid;
        const auto sharePushed = draw(block, pair, kHandsPushed, player, all).grid;
        const auto shareDealt = draw(block, pair, kShareOfDealtHands, player, all).grid;
        for (int row = 5; row <= 40; ++row) {
            if (row >= 20 && row <= 21) continue;
            for (int u = 0; u < 10; ++u) {
                SCOPED_TRACE("hand row " + std::to_string(row) + ", up card column " + std::to_string(u + 1));
                const auto h = static_cast<std::size_t>(row), c = static_cast<std::size_t>(u);
                const double n = log.dealtByHand[h][c];
                expectShows(dealt, row, u + 1, n, "number dealt");
                // Hands dealt as a share of the run's rounds (a player of
                // several boxes, and "All", pass 100 % in all).
                if (n > 0)
                    expectShows(shareDealt, row, u + 1, 100 * n / rounds, "share of dealt hands", true);
                if (money) expectShows(won, row, u + 1, log.moneyByHand[h][c] / 10, "hand units won or lost");
                if (n > 0) {
                    expectShows(shareWon, row, u + 1, log.wonByHand[h][c] / n, "hands won");
                    expectShows(sharePushed, row, u + 1, log.pushedByHand[h][c] / n, "hands pushed");
                }
            }
        }
    }
    // The rounds by their number in the shoe, kept with the extended
    // statistics; the log numbers them only where every round has a seat
    // that plays it, and a shuffling machine deals no shoes.
    if (pair.sim.MassiveData != 0 && everyRoundLogged && pair.sim.DepthByQuarterDecks == 0 &&
        pair.sim.CsmOn == 0) {
        const auto g = draw(block, pair, kHandDepth, player, all).grid;
        for (int k = 0; k < 80; ++k) {
            SCOPED_TRACE("hand number " + std::to_string(k + 1));
            const auto i = static_cast<std::size_t>(k);
            const int row = k + 2;
            if (table.roundsByDepth[i] > 0) {
                const double cards = table.cardsBeforeByDepth[i] / table.roundsByDepth[i];
                expectShows(g, row, 1, cards, "hand depth, average cards before");
                // As a share of the shoe the engine deals, modified or not.
                double shoeCards = 0;
                for (auto c : pair.sim.ShoeContents)
                    shoeCards += c;
                expectShows(g, row, 2, 100 * cards / shoeCards, "hand depth, share of the shoe");
            }
            const double hands = shown(g.text(row, 3)).value_or(0) + shown(g.text(row, 4)).value_or(0) +
                                 shown(g.text(row, 5)).value_or(0);
            if (hands != log.handsByDepth[i])
                ADD_FAILURE() << "hand depth, hands played: the table shows " << hands
                              << ", the hand log gives " << log.handsByDepth[i];
            if (money) expectShows(g, row, 8, log.moneyByDepth[i] / 10, "hand depth, units won or lost");
            // The units bet per round dealt at that hand number.
            const double unitsBet =
                zb::results::ResultsFigures(block).single(zb::results::step::kDepthUnitsBet, k, player);
            if (!all && table.roundsByDepth[i] > 0)
                expectShows(g, row, 7, unitsBet / 10 / table.roundsByDepth[i], "hand depth, average bet");
        }
    }
    // The hours by their result and the streaks of hours, kept with the
    // extended statistics; the log counts the table's rounds only where
    // every round has a seat that plays it. "All" of players of different
    // units leaves the hours by result empty.
    if (pair.sim.MassiveData != 0 && everyRoundLogged && pair.sim.RoundsPerHour > 0) {
        if (!all) {
            const auto g = draw(block, pair, kUnitsPerHour, player, all).grid;
            for (int i = 0; i < 210; ++i) {
                SCOPED_TRACE("hours row " + std::to_string(i));
                expectShows(g, i + 2, 1, log.hoursByResult[static_cast<std::size_t>(i)], "hours won");
                if (i > 0)
                    expectShows(g, i + 2, 4, log.hoursByResult[static_cast<std::size_t>(210 + i)],
                                "hours lost");
            }
        }
        const auto g = draw(block, pair, kHoursInARow, player, all).grid;
        for (int n = 1; n <= 21; ++n) {
            SCOPED_TRACE("hour streaks of " + std::to_string(n));
            expectShows(g, n + 1, 1, log.hourStreaks[static_cast<std::size_t>(n - 1)], "hours in a row, won");
            expectShows(g, n + 1, 2, log.hourStreaks[static_cast<std::size_t>(20 + n)],
                        "hours in a row, lost");
        }
    }
    // The shares of the bets by size: of the hands, of the units at each
    // size's nominal bet (51 for the bets over 50), and of each size's hands
    // won, lost and tied.
    if (pair.sim.MassiveData != 0) {
        const auto g = draw(block, pair, kUnitsBetPercentages, player, all).grid;
        double hands = 0, units = 0;
        for (int bet = 1; bet <= 51; ++bet) {
            hands += log.handsByBet[static_cast<std::size_t>(bet)];
            units += bet * log.handsByBet[static_cast<std::size_t>(bet)];
        }
        for (int bet = 1; bet <= 51; ++bet) {
            SCOPED_TRACE("bet share " + std::to_string(bet));
            const auto k = static_cast<std::size_t>(bet);
            const double n = log.handsByBet[k];
            if (hands > 0) expectShows(g, bet + 1, 1, 100 * n / hands, "units bet %, hands");
            if (units > 0) expectShows(g, bet + 1, 2, 100 * bet * n / units, "units bet %, units");
            if (n > 0 && !fixedBonuses(pair.sim)) {
                expectShows(g, bet + 1, 3, 100 * log.wonByBet[k] / n, "units bet %, won");
                expectShows(g, bet + 1, 4, 100 * log.lostByBet[k] / n, "units bet %, lost");
                expectShows(g, bet + 1, 5, 100 * log.tiedByBet[k] / n, "units bet %, tied");
            }
        }
    }
    // The streaks of first hands, kept with the extended statistics (the
    // log's first hand carries the fixed bonuses, which make no streak).
    if (pair.sim.MassiveData != 0 && !fixedBonuses(pair.sim)) {
        const auto g = draw(block, pair, kHandsInARow, player, all).grid;
        for (int n = 1; n <= 21; ++n) {
            SCOPED_TRACE("streaks of " + std::to_string(n));
            expectShows(g, n + 1, 1, log.streaks[static_cast<std::size_t>(n - 1)], "hands in a row, won");
            expectShows(g, n + 1, 2, log.streaks[static_cast<std::size_t>(20 + n)], "hands in a row, lost");
        }
    }
    if (pair.sim.MassiveData != 0) {
        const auto g = draw(block, pair, kUnitsBetWonLost, player, all).grid;
        for (int bet = 1; bet <= 51; ++bet) {
            SCOPED_TRACE("bet " + (bet > 50 ? std::string(">50") : std::to_string(bet)));
            const auto k = static_cast<std::size_t>(bet);
            expectShows(g, bet + 1, 1, log.handsByBet[k], "units bet, hands");
            if (!fixedBonuses(pair.sim)) {
                expectShows(g, bet + 1, 2, log.wonByBet[k], "units bet, hands won");
                expectShows(g, bet + 1, 3, -log.lostByBet[k], "units bet, hands lost");
                expectShows(g, bet + 1, 4, log.tiedByBet[k], "units bet, hands tied");
            }
            if (money)
                expectShows(g, bet + 1, 6, log.moneyByBet[static_cast<std::size_t>(bet)] / 10,
                            "units bet, units won or lost");
        }
    }
}

// Plays `d` for one block with the hand log on and compares. Returns false
// when the run set-up refused it.
inline bool playAndCompare(const zbfix::FixtureFolder& folder, const std::string& name, zbsweep::DrawnSetup d,
                           std::uint64_t engineSeed, std::string& message) {
    // A logged run of several seats is played on this engine with every seat
    // tracked.
    d.pair.sim.SimulatorType = 1;
    d.pair.sim.HandLogOn = -1;
    // Each player bets units of its own size.
    std::mt19937 unitDraw(static_cast<std::uint32_t>(engineSeed));
    const std::int16_t unitSizes[] = {1, 2, 5, 10, 25, 100};
    for (std::size_t p = 1; p <= 7; ++p)
        d.pair.sim.SeatUnitSize[p] = unitSizes[std::uniform_int_distribution<int>(0, 5)(unitDraw)];
    d.pair.sim.HandLogLength = kLogLength;
    folder.writeSetup(name, d.pair);
    auto z = std::make_unique<zbg::ZbG>();
    z->props.Path = folder.enginePath();
    z->seedForTest(engineSeed);
    z->Init();
    z->props.SDOn = -1;
    message.clear();
    z->setMessageFunction([](void* c, const char* text) { *static_cast<std::string*>(c) = text; }, &message);
    std::string setupName = name;
    try {
        z->NewSim(setupName);
    } catch (const std::exception& e) {
        message = e.what();
    }
    if (z->props.Abort != 0 || !message.empty()) return false;
    zbfix::StopAfter stop;
    stop.z = z.get();
    stop.blocks = 1;
    z->setYieldFunction(&zbfix::StopAfter::call, &stop);
    z->props.Abort = 0;
    zbfix::playChunk(*z);
    const std::int32_t logLeft = z->setup.LogRounds;
    if (z->setup.HandLogFile != nullptr) std::fflush(z->setup.HandLogFile);
    zb::RunHarvest harvest(zb::EngineBuild::Full, d.pair);
    zb::ResultsBlock block;
    harvest.add(*z, block);
    const zb::results::ResultsFigures figures(block);
    const double rounds = figures.roundsPlayed();
    EXPECT_EQ(rounds, kRoundsOfOneBlock);
    EXPECT_GT(logLeft, 0) << "the hand log must hold the whole block";
    const auto contents = zb::readHandLog(zb::handLogPath(folder.path()));
    EXPECT_EQ(contents.cutBytes, 0u);
    const LogSums sums = sumLog(
        contents.records, [&](int seat) { return harvest.layout().playerOf(seat); }, d.pair.sim.PlayersChar,
        d.pair.sim.RoundsPerHour);
    const int players = d.pair.sim.PlayersChar;
    // The shoes: the block's first and one more at each later shuffle.
    const double shoes = sums.shuffles + 1;
    {
        const auto view = draw(block, d.pair, kSeatSummary, 0, false);
        const std::string shownShoes = "Shoes: " + zb::fmt::formatNumber(shoes, "###,###,###,###,##0");
        EXPECT_EQ(view.runTotals[2], shownShoes) << "the shoes of the run";
    }
    // "All" shows its amounts in the first player's units.
    const auto unitOf = [&](int p) {
        return static_cast<double>(d.pair.sim.SeatUnitSize[static_cast<std::size_t>(p + 1)]);
    };
    LogBooks all;
    for (int p = 0; p < players; ++p) {
        compareTables(block, d.pair, p, false, sums.players[static_cast<std::size_t>(p)], rounds, players,
                      unitOf(p), shoes, sums, !d.sitsOut);
        all.add(sums.players[static_cast<std::size_t>(p)], unitOf(p) / unitOf(0));
    }
    if (players > 1)
        compareTables(block, d.pair, 0, true, all, rounds, players, unitOf(0), shoes, sums, !d.sitsOut);
    return true;
}

// Plays `setups` set-ups drawn from `seed`; returns the number refused.
inline int sweep(const std::string& tag, std::uint32_t seed, int setups) {
    zbfix::FixtureFolder folder(tag);
    zbsweep::addSweepFiles(folder);
    std::mt19937 rng(seed);
    int refused = 0;
    bool reported = false;
    for (int n = 0; n < setups; ++n) {
        const zbsweep::DrawnSetup d = zbsweep::drawSetup(rng);
        const std::uint64_t engineSeed = rng();
        if (const char* only = std::getenv("ZB_SWEEP_ONLY"); only != nullptr && std::atoi(only) != n)
            continue;
        const std::string name =
            "set-up " + std::to_string(n) + " (engine seed " + std::to_string(engineSeed) + ")";
        SCOPED_TRACE(name);
        // ZB_SWEEP_TRACE names each set-up before it is played.
        if (std::getenv("ZB_SWEEP_TRACE") != nullptr) std::cout << name << ": " << d.text << std::endl;
        std::string message;
        if (!playAndCompare(folder, "Sweep " + std::to_string(n), d, engineSeed, message)) {
            ++refused;
            std::cout << tag << ": set-up " << n << " refused: " << message << std::endl;
        }
        if (::testing::Test::HasFailure() && !reported) {
            reported = true;
            std::cout << name << ": " << d.text << std::endl;
        }
        if (::testing::Test::HasFatalFailure()) return refused;
    }
    std::cout << tag << ": " << setups - refused << " set-ups played, " << refused << " refused" << std::endl;
    return refused;
}

}  // namespace zblogsweep
