// The bankroll chart of a logged run: the hand log read in blocks of N
// eligible records (seats 1 and 2, hands and split hands), each block drawn
// as a bar from the lowest to the highest bankroll of its first hands, from
// block K on, at most 100 bars; and the chart's description.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "common/chart/chart_description.h"
#include "common/records/hand_log_record.h"

namespace zb::results {

struct BankrollBar {
    std::int64_t low = 0;
    std::int64_t high = 0;
    bool operator==(const BankrollBar&) const = default;
};

struct BankrollRequest {
    std::int64_t blockSize = 1000;  // N
    std::int64_t blockNumber = 1;   // K
};

inline constexpr std::int64_t kMostBlockProduct = 400'000;
inline constexpr double kRowRecords = 4'000'000;
inline constexpr int kMostRows = 100;

// The two fields read as whole numbers (halves to even): the request, or the
// message that refuses it ("Nonnumeric character", "Block number too high
// for block size", and for a block size or number below 1 a message of its
// own); `blockText` and `numberText` are rewritten as the whole numbers.
std::variant<BankrollRequest, std::string> readBankrollRequest(std::string& blockText,
                                                               std::string& numberText);

// Bars: 4,000,000 / N to the nearest whole number, at most 100.
int bankrollRowCount(std::int64_t blockSize);

// A bankroll in tenths of a unit as whole units, halves to even.
std::int64_t bankrollUnits(std::int32_t tenths);

// The bars of the log. `record(i)` gives record i (1-based) or nothing past
// the end; reading starts at record (K - 1) x N + 1. A bar whose block holds
// no first hand runs on into the next N eligible records; a bar cut short by
// the end of the log is dropped.
std::vector<BankrollBar> bankrollBars(const std::function<std::optional<HandLogRecord>(std::int64_t)>& record,
                                      const BankrollRequest& request);

// The chart of the bars: "Bankroll Log", one green high-low bar per block
// ("Won/Lost"), the blocks numbered from 1 along the bottom where there are
// at most 25 of them, the "Units" axis from the lowest low to the highest
// high (a flat chart one unit high); the legend in black where `blackLegend`.
chart::ChartDescription bankrollChart(const std::vector<BankrollBar>& bars, bool blackLegend);
inline constexpr int kMostLabelledBankrollBars = 25;

}  // namespace zb::results
