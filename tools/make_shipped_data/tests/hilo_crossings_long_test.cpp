// The generated indexes of the six-deck Hi-Lo strategy against the exact
// calculator: for each cell, the exact gains of its two plays are worked out
// on six-deck shoes made rich or poor (low cards taken out for high ones, or
// the other way round) to whole Hi-Lo true counts, and the first whole
// count at which the action's gain is no longer negative must lie within one
// count of the generated index. Insurance is judged the same way by the share of tens left in the shoe
// once the dealer's ace is out.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>
#include <optional>

#include "common/records/file_io.h"
#include "common/records/play_strategy_record.h"
#include "common/services/data_folder.h"
#include "tools/exact_calc/calculator.h"

using namespace zb;

namespace {

constexpr int kDecks = 6;
constexpr int kBasicHighLow = 35;
constexpr int kHardStandKind = 1, kHardDoubleKind = 3;  // the record's table kinds
constexpr int kFirstCount = -6, kLastCount = 8;

// The first whole true count at which a gain that rises with the count is
// no longer negative (the whole count at which the two plays cross, as an
// index names it); none when it stays negative within the range.
std::optional<int> crossing(const std::function<double(int)>& gainAt) {
    for (int t = kFirstCount; t <= kLastCount; ++t)
        if (gainAt(t) >= 0) return t == kFirstCount ? std::nullopt : std::optional<int>(t);
    return std::nullopt;
}

TEST(HiLoCrossings, GeneratedIndexesLieWithinOneCountOfTheExactCrossings) {
    const PlayStrategyRecord hiLo = LoadPlayerRecord(runningProgramFolder() / kShippedFolderName, kBasicHighLow);
    calc::Rules rules;
    rules.decks = kDecks;
    rules.hitsSoft17 = false;
    rules.doubleAfterSplit = true;

    std::vector<calc::Choice> choices;
    for (int t = kFirstCount; t <= kLastCount; ++t) {
        calc::Calculator calculator(rules, calc::Shoe::atHiLoCount(kDecks, t));
        choices.push_back(calculator.choose());
    }
    auto at = [&](int t) -> const calc::Choice& { return choices[static_cast<std::size_t>(t - kFirstCount)]; };

    struct Cell {
        const char* name;
        int kind, total, up;
    };
    const Cell cells[] = {
        {"16 v 10 stand", kHardStandKind, 16, 10}, {"15 v 10 stand", kHardStandKind, 15, 10},
        {"12 v 4 stand", kHardStandKind, 12, 4},   {"10 v 10 double", kHardDoubleKind, 10, 10},
        {"11 v A double", kHardDoubleKind, 11, calc::kAce},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.name);
        const int row = (c.kind == kHardStandKind ? 17 : 11) - c.total;
        const int column = c.up == calc::kAce ? 9 : c.up - 2;
        const int generated = hiLo.indexCell(0, c.kind, row, column);
        const auto exact = crossing([&](int t) {
            const calc::UpCardGains& g = at(t).gains[static_cast<std::size_t>(c.up)];
            return c.kind == kHardStandKind ? g.hardStand[static_cast<std::size_t>(c.total)]
                                            : g.hardDouble[static_cast<std::size_t>(c.total)];
        });
        ASSERT_TRUE(exact) << "the plays cross within the counts looked at";
        std::cout << c.name << ": generated " << generated << ", exact crossing " << *exact << std::endl;
        EXPECT_LE(std::abs(generated - *exact), 1);
    }

    // Insurance pays 2 to 1 on a dealer ten: worth taking once more than a
    // third of the cards left after the ace are tens.
    const auto exact = crossing([](int t) {
        calc::Shoe shoe = calc::Shoe::atHiLoCount(kDecks, t);
        shoe.remove(calc::kAce);
        return 3.0 * shoe.count[calc::kTen] / shoe.total - 1.0;
    });
    ASSERT_TRUE(exact);
    const double generated = hiLo.InsuranceByDecks[kDecks] / 10.0;
    std::cout << "insurance: generated " << generated << ", exact crossing " << *exact << std::endl;
    EXPECT_EQ(hiLo.InsuranceRule, 0);
    EXPECT_LE(std::fabs(generated - *exact), 1.0);
}

}  // namespace
