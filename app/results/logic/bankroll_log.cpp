// The bankroll chart of a logged run; see bankroll_log.h.
#include "app/results/logic/bankroll_log.h"

#include <cmath>
#include <limits>

#include "common/format/number_format.h"

namespace zb::results {
namespace {

constexpr int kLastEligibleKind = 9;
constexpr int kLastEligibleSeat = 1;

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
    const auto block = wholeNumber(blockText);
    if (!block) return std::string("Nonnumeric character");
    const auto number = wholeNumber(numberText);
    if (!number) return std::string("Nonnumeric character");
    if (*block < 1 || *number < 1) return std::string("Block size and block number must be at least 1.");
    if (*block * *number > kMostBlockProduct) return std::string("Block number too high for block size");
    return BankrollRequest{*block, *number};
}

int bankrollRowCount(std::int64_t blockSize) {
    if (blockSize < 1) return 0;
    const auto rows = fmt::roundHalfEven(kRowRecords / static_cast<double>(blockSize));
    return static_cast<int>(std::min<std::int64_t>(rows, kMostRows));
}

std::int64_t bankrollUnits(std::int32_t tenths) {
    return fmt::roundHalfEven(static_cast<double>(tenths) / 10.0);
}

std::vector<BankrollBar> bankrollBars(const std::function<std::optional<HandLogRecord>(std::int64_t)>& record,
                                      const BankrollRequest& request) {
    std::vector<BankrollBar> bars;
    const std::int64_t n = request.blockSize;
    const int rows = bankrollRowCount(n);
    std::int64_t position = (request.blockNumber - 1) * n + 1;
    constexpr std::int64_t kNone = 999999999;
    for (int r = 0; r < rows; ++r) {
        BankrollBar bar{kNone, -kNone};
        do {
            for (std::int64_t taken = 0; taken < n;) {
                const auto rec = record(position++);
                if (!rec) return bars;  // the end of the log: the bar under way is dropped
                if (rec->LogSeat > kLastEligibleSeat || rec->LogKind > kLastEligibleKind) continue;
                ++taken;
                if (rec->LogKind != kHandLogFirstHand) continue;
                const std::int64_t v = bankrollUnits(rec->RunningTotal);
                bar.low = std::min(bar.low, v);
                bar.high = std::max(bar.high, v);
                if (n == 1) bar.high += 1;
            }
        } while (bar.low == kNone);
        bars.push_back(bar);
    }
    return bars;
}

}  // namespace zb::results
