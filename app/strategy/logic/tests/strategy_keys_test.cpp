// Tests of strategy_keys.h: keys of the strategy trees and the numbers of new strategies.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "app/strategy/logic/strategy_keys.h"
#include "common/testing/temp_folder.h"

namespace {

using namespace zb::strategy;

// Checks the rules that tie tree keys, file names and strategy numbers together. Keys and file
// names are read strictly, so text that is not exactly a number in range yields a group or no
// number. New numbers are then searched upwards from the last one used, with a caller's predicate
// telling which are taken; on disk, a file of either kind takes its number.
struct KeyCase {
    const char* key;
    KeyKind kind;
    int number;
};

// A leading minus selects the inference kind and the number is kept positive, so "-107" gives 107.
// Signs alone, blanks, exponents, path parts and the too large 40000 fall back to Group.
const KeyCase kKeys[] = {
    {"0", KeyKind::PlayStrategy, 0},
    {"115", KeyKind::PlayStrategy, 115},
    {"30112", KeyKind::PlayStrategy, 30112},
    {"-107", KeyKind::InferenceStrategy, 107},
    {"User Strategies", KeyKind::Group, 0},
    {"", KeyKind::Group, 0},
    {"-", KeyKind::Group, 0},
    {"12a", KeyKind::Group, 0},
    {"1e2", KeyKind::Group, 0},
    {" 12", KeyKind::Group, 0},
    {"../5", KeyKind::Group, 0},
    {"40000", KeyKind::Group, 0},
};

TEST(StrategyKeys, OnlyDigitKeysNameFiles) {
    for (const auto& c : kKeys) {
        StrategyKey k = classifyKey(c.key);
        EXPECT_EQ(k.kind, c.kind) << '"' << c.key << '"';
        if (c.kind != KeyKind::Group) {
            EXPECT_EQ(k.number, c.number) << c.key;
        }
    }
}

// The two counts are the characters cut from the front and the back: "USP123.dat" less 3 and 4
// leaves "123", and "sambet150.zb" less 6 and 3 leaves "150".
TEST(StrategyKeys, NumberPartOfAFileName) {
    EXPECT_EQ(fileNameNumber("USP123.dat", 3, 4), 123);
    EXPECT_EQ(fileNameNumber("usp0.dat", 3, 4), 0);
    EXPECT_EQ(fileNameNumber("USPabc.dat", 3, 4), std::nullopt);
    EXPECT_EQ(fileNameNumber("USP.dat", 3, 4), std::nullopt);
    EXPECT_EQ(fileNameNumber("USP0104.dat", 3, 4), std::nullopt);  // a number written otherwise than it reads
    EXPECT_EQ(fileNameNumber("USP99999.dat", 3, 4), std::nullopt);
    EXPECT_EQ(fileNameNumber("sambet150.zb", 6, 3), 150);
}

TEST(StrategyKeys, NewNumbersSkipTakenOnesAndStopAtTheLimit) {
    std::set<int> taken = {115, 116};
    // Captures taken by reference, so the set assigned further down is seen by the same predicate.
    auto isTaken = [&](int n) { return taken.count(n) > 0; };
    EXPECT_EQ(nextFreeNumber(113, kFirstUserPlayNumber, kLastUserPlayNumber, isTaken), 114);
    // The search begins after the given number: from 114 it passes 115 and 116 and returns 117.
    EXPECT_EQ(nextFreeNumber(114, kFirstUserPlayNumber, kLastUserPlayNumber, isTaken), 117);
    EXPECT_EQ(nextFreeNumber(0, kFirstUserPlayNumber, kLastUserPlayNumber, isTaken), kFirstUserPlayNumber);
    // At the limit the search ends without wrapping round to the free lower numbers.
    EXPECT_EQ(nextFreeNumber(19999, kFirstUserPlayNumber, kLastUserPlayNumber, isTaken), std::nullopt);
    taken = {19999};
    EXPECT_EQ(nextFreeNumber(19998, kFirstUserPlayNumber, kLastUserPlayNumber, isTaken), std::nullopt);
}

TEST(StrategyKeys, EitherKindOfFileTakesAPlayingNumber) {
    zb::testing::TempFolder dir;
    dir.write("USP115.dat", "x");
    // The mixed case checks that names are matched whatever their case; the content "x" is no
    // valid record, so the name alone decides.
    dir.write("usc116.DAT", "x");
    EXPECT_TRUE(playNumberTaken(dir.path(), 115));
    EXPECT_TRUE(playNumberTaken(dir.path(), 116));
    EXPECT_FALSE(playNumberTaken(dir.path(), 117));
}

}  // namespace
