// The bankroll chart of a logged run: the fields, the rows, and the bars of
// hand-made logs.
#include "app/results/logic/bankroll_log.h"

#include <gtest/gtest.h>

namespace {

using namespace zb;
using namespace zb::results;

// A block of "2.5" becomes 2 and "3.5" becomes 4, halves going to the even number. 400,000 x 1 is
// accepted while 200,001 x 2 = 400,002 is refused, so the limit is on the product of the two
// fields and not on either alone.
TEST(BankrollLog, FieldsAreReadAsWholeNumbers) {
    // An empty refusal marks a request that must be accepted. n and k are compared only then, but
    // blockAfter is checked in every case.
    struct Case {
        std::string block, number;
        std::string refusal;
        std::int64_t n, k;
        std::string blockAfter;
    } cases[] = {
        {"1000", "1", "", 1000, 1, "1000"},
        {"2.5", "1", "", 2, 1, "2"},
        {"3.5", "1", "", 4, 1, "4"},
        {"400000", "1", "", 400000, 1, "400000"},
        {"200001", "2", "Block number too high for block size", 0, 0, "200001"},
        {"abc", "1", "Nonnumeric character", 0, 0, "abc"},
        {"10", "x", "Nonnumeric character", 0, 0, "10"},
        {"0", "1", "Block size and block number must be at least 1.", 0, 0, "0"},
        {"10", "-2", "Block size and block number must be at least 1.", 0, 0, "10"},
    };
    // Each case is taken by value because the call can rewrite the block text in place, as from
    // "2.5" to "2"; blockAfter is compared with that rewritten copy.
    for (Case c : cases) {
        const auto r = readBankrollRequest(c.block, c.number);
        if (c.refusal.empty()) {
            ASSERT_TRUE(std::holds_alternative<BankrollRequest>(r)) << c.block;
            EXPECT_EQ(std::get<BankrollRequest>(r).blockSize, c.n);
            EXPECT_EQ(std::get<BankrollRequest>(r).blockNumber, c.k);
        } else {
            ASSERT_TRUE(std::holds_alternative<std::string>(r)) << c.block;
            EXPECT_EQ(std::get<std::string>(r), c.refusal);
        }
        EXPECT_EQ(c.block, c.blockAfter);
    }
}

// The three sizes fit 4,000,000 divided by the block size, rounded down and held to at most 100:
// 1,000 would give 4,000 rows, and 300,000 gives 13.3, so 13.
TEST(BankrollLog, RowsForABlockSize) {
    EXPECT_EQ(bankrollRowCount(1000), 100);
    EXPECT_EQ(bankrollRowCount(400000), 10);
    EXPECT_EQ(bankrollRowCount(300000), 13);
    EXPECT_EQ(bankrollRowCount(0), 0) << "never divided by";
}

// The argument is in tenths of a unit: 25 is 2.5 units and goes to 2, 35 is 3.5 and goes to 4, 124
// is 12.4 and goes to 12.
TEST(BankrollLog, BankrollsAreWholeUnitsHalvesToEven) {
    EXPECT_EQ(bankrollUnits(25), 2);
    EXPECT_EQ(bankrollUnits(35), 4);
    EXPECT_EQ(bankrollUnits(-25), -2);
    EXPECT_EQ(bankrollUnits(124), 12);
}

HandLogRecord rec(int seat, int kind, int bankrollTenths) {
    HandLogRecord r;
    r.LogSeat = static_cast<std::uint8_t>(seat);
    r.LogKind = static_cast<std::uint8_t>(kind);
    r.RunningTotal = bankrollTenths;
    return r;
}

// Records are numbered from 1, and a number outside the log gives nullopt. The function keeps a
// reference to the vector, so the log must outlive it; a temporary vector would dangle.
std::function<std::optional<HandLogRecord>(std::int64_t)> readerOf(const std::vector<HandLogRecord>& log) {
    return [&log](std::int64_t i) -> std::optional<HandLogRecord> {
        if (i < 1 || i > static_cast<std::int64_t>(log.size())) return std::nullopt;
        return log[static_cast<std::size_t>(i - 1)];
    };
}

TEST(BankrollLog, BarsPassOverOtherSeatsAndEventsAndRunOnPastSplitHands) {
    const std::vector<HandLogRecord> log = {
        rec(0, 0, 100), rec(2, 0, 999), rec(0, 40, 999), rec(1, 0, 150),  // bar 1: 10..15
        rec(0, 1, 500), rec(1, 2, 500),                                   // only split hands: run on
        rec(0, 0, -30), rec(0, 0, 25),                                    // bar 2: -3..2
        rec(1, 0, 70),                                                    // cut short: dropped
    };
    // Blocks of two records, from the first block. LogSeat 0 and 1 both count and 2 is passed
    // over; the 500s of the split hands would show as 50 if they entered a bar.
    const auto bars = bankrollBars(readerOf(log), {2, 1});
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0], (BankrollBar{10, 15}));
    EXPECT_EQ(bars[1], (BankrollBar{-3, 2}));
}

TEST(BankrollLog, BlockNumberStartsAtItsRecordAndOneRecordBarsAreOneHigh) {
    std::vector<HandLogRecord> log;
    for (int i = 0; i < 30; ++i)
        log.push_back(rec(0, 0, i * 10));
    // Blocks of one record from block 5 start at the fifth record, 40 tenths or 4 units, which
    // leaves 26 of the 30. A lone record's low equals its high, so the high is raised by one to 5.
    const auto bars = bankrollBars(readerOf(log), {1, 5});
    ASSERT_EQ(bars.size(), 26u);
    EXPECT_EQ(bars[0], (BankrollBar{4, 5}));
    EXPECT_EQ(bars[25], (BankrollBar{29, 30}));
    // Block 4 of ten records would begin at record 3 x 10 + 1 = 31, past the 30 in the log.
    EXPECT_TRUE(bankrollBars(readerOf(log), {10, 4}).empty()) << "a start beyond the log";
}

// The chart of the bars: a green high-low bar per block on the "Units" axis
// from the lowest low to the highest high, the blocks numbered only while
// there are few; a flat chart is one unit high.
TEST(BankrollLog, TheChartIsAHighLowBarPerBlock) {
    const chart::ChartDescription d = bankrollChart({{10, 15}, {-3, 2}}, true);
    EXPECT_EQ(d.kind, chart::ChartKind::HighLow);
    EXPECT_EQ(d.title, "Bankroll Log");
    ASSERT_EQ(d.columns(), 2) << "the low and the high";
    EXPECT_EQ(d.series[0].name, "Won/Lost");
    EXPECT_EQ(d.series[0].colour, (chart::Rgb{0, 160, 0}));
    // Column 0 holds the lows and column 1 the highs, one row per bar.
    EXPECT_EQ(d.seriesValues(0), (std::vector<double>{10, -3}));
    EXPECT_EQ(d.seriesValues(1), (std::vector<double>{15, 2}));
    EXPECT_EQ(d.rowLabels, (std::vector<std::string>{"1", "2"}));
    ASSERT_TRUE(d.valueAxis.range);
    EXPECT_EQ(d.valueAxis.range->low, -3);
    EXPECT_EQ(d.valueAxis.range->high, 15);
    EXPECT_EQ(d.valueAxis.title, "Units");
    EXPECT_EQ(d.look.legendText, (chart::Rgb{0, 0, 0}));

    const chart::ChartDescription many = bankrollChart(std::vector<BankrollBar>(26, {7, 7}), false);
    EXPECT_EQ(many.rows(), 26);
    EXPECT_TRUE(many.rowLabels.empty()) << "26 blocks: no numbers along the bottom";
    EXPECT_EQ(many.valueAxis.range->low, 7);
    EXPECT_EQ(many.valueAxis.range->high, 8);
}

}  // namespace
