// The bankroll chart of a logged run; see bankroll_log.h.
#include "app/results/logic/bankroll_log.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/format/number_format.h"

namespace zb::results {
namespace {

// Upper bounds of the records that count towards a block: kinds up to 9, and seats 0 and 1 as the
// log numbers them.
constexpr int kLastEligibleKind = 9;
constexpr int kLastEligibleSeat = 1;

// Reads and rounds the field, and rewrites it only on success, so refused text stays as typed.
// "2.5" becomes "2" and "3.5" becomes "4". The limit is tested before rounding, so the result fits
// 32 bits.
std::optional<std::int64_t> wholeNumber(std::string& text) {
    const auto value = fmt::readShownNumber(text);
    if (!value || !std::isfinite(*value) || std::fabs(*value) > 2147483647.0) return std::nullopt;
    const std::int64_t whole = fmt::roundHalfEven(*value);
    text = std::to_string(whole);
    return whole;
}

}  // namespace

std::variant<BankrollRequest, std::string> readBankrollRequest(std::string& blockText,
                                                               std::string& numberText) {
    // The block size is read first, so its field may already be rewritten when the block number is
    // refused.
    const auto block = wholeNumber(blockText);
    if (!block) return std::string("Nonnumeric character");
    const auto number = wholeNumber(numberText);
    if (!number) return std::string("Nonnumeric character");
    if (*block < 1 || *number < 1) return std::string("Block size and block number must be at least 1.");
    // Two 32-bit values cannot overflow this 64-bit product. Size 1000 with number 400 gives
    // exactly 400,000 and passes; number 401 is refused.
    if (*block * *number > kMostBlockProduct) return std::string("Block number too high for block size");
    return BankrollRequest{*block, *number};
}

int bankrollRowCount(std::int64_t blockSize) {
    if (blockSize < 1) return 0;
    // A block size of 1000 gives 4000, cut to 100 bars; 50,000 gives 80.
    const auto rows = fmt::roundHalfEven(kRowRecords / static_cast<double>(blockSize));
    return static_cast<int>(std::min<std::int64_t>(rows, kMostRows));
}

std::int64_t bankrollUnits(std::int32_t tenths) {
    // 25 tenths give 2 units and 35 give 4.
    return fmt::roundHalfEven(static_cast<double>(tenths) / 10.0);
}

std::vector<BankrollBar> bankrollBars(const std::function<std::optional<HandLogRecord>(std::int64_t)>& record,
                                      const BankrollRequest& request) {
    std::vector<BankrollBar> bars;
    const std::int64_t n = request.blockSize;
    const int rows = bankrollRowCount(n);
    // With N = 1000 and K = 3 reading starts at record 2001. This position counts all records,
    // while `taken` below counts only eligible ones.
    std::int64_t position = (request.blockNumber - 1) * n + 1;
    constexpr std::int64_t kNone = 999999999;
    for (int r = 0; r < rows; ++r) {
        // Reversed extremes, so the first bankroll sets both ends. No real value reaches kNone, as
        // 32-bit tenths end near 214,748,365 units; an unchanged low therefore means no first hand
        // was found.
        BankrollBar bar{kNone, -kNone};
        do {
            for (std::int64_t taken = 0; taken < n;) {
                const auto rec = record(position++);
                if (!rec) return bars;  // the end of the log: the bar under way is dropped
                if (rec->LogSeat > kLastEligibleSeat || rec->LogKind > kLastEligibleKind) continue;
                // Counted before the first-hand test: other eligible hands use up the block
                // without moving the bar.
                ++taken;
                if (rec->LogKind != kHandLogFirstHand) continue;
                const std::int64_t v = bankrollUnits(rec->RunningTotal);
                bar.low = std::min(bar.low, v);
                bar.high = std::max(bar.high, v);
                // A block of one record has equal ends; a bankroll of 40 is drawn from 40 to 41 so
                // that the bar has height.
                if (n == 1) bar.high += 1;
            }
        } while (bar.low == kNone);
        bars.push_back(bar);
    }
    return bars;
}

chart::ChartDescription bankrollChart(const std::vector<BankrollBar>& bars, bool blackLegend) {
    chart::ChartDescription d;
    d.kind = chart::ChartKind::HighLow;
    d.look = chart::plainLook();
    if (blackLegend) d.look.legendText = {0, 0, 0};
    d.title = "Bankroll Log";
    d.series = {chart::Series("Won/Lost", chart::SeriesDraw::AsChart, false, 1, chart::Rgb{0, 160, 0}),
                chart::Series("Won/Lost", chart::SeriesDraw::AsChart, false, 1, chart::Rgb{0, 160, 0})};
    // These limits remain only when there are no bars; the first bar replaces both, so the axis
    // need not include zero.
    std::int64_t low = 0, high = 1;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        d.values.push_back({static_cast<double>(bars[i].low), static_cast<double>(bars[i].high)});
        low = i == 0 ? bars[i].low : std::min(low, bars[i].low);
        high = i == 0 ? bars[i].high : std::max(high, bars[i].high);
    }
    if (bars.size() <= static_cast<std::size_t>(kMostLabelledBankrollBars))
        for (std::size_t i = 0; i < bars.size(); ++i)
            d.rowLabels.push_back(std::to_string(i + 1));
    d.categoryAxis.gridLines = false;
    d.valueAxis.title = "Units";
    d.valueAxis.range = chart::AxisRange{static_cast<double>(low), static_cast<double>(high == low ? low + 1 : high), 5};
    d.legend = true;
    d.legendPlace = chart::LegendPlace::Top;
    return d;
}

}  // namespace zb::results
