// The shuffle designer's settings fields as bytes of the settings record:
// what the set-up window's Complex tool seeds, and the repair of settings an
// earlier Complex tool wrote into the wrong fields.
#include "app/shuffle/logic/shuffle_settings.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/records/settings_record.h"

namespace shuffle_settings_cases {
namespace {

using namespace zb;
using namespace zb::shuffle;

// Checks the seeding and the repair of the designer's settings on stored bytes. Each case is
// written as 16-bit values into a record image, turned into a record, handed to the function and
// read back by offset. Going by offsets and not by accessors shows a value that lands in the wrong
// field, which is what the repair is about. The three offsets below serve both writing and
// reading, so they must match the record layout.
constexpr std::size_t kDesignerFields = 1154;  // 11 fields, 1154..1174
constexpr std::size_t kRifflePercents = 1182;  // 4 fields
constexpr std::size_t kRiffleEnds = 1276;      // 4 fields

// Joins two bytes, low byte first, and casts to 16 bits to bring the sign back: FF FF is 65535
// before the cast and -1 after it.
std::vector<int> shortsAt(const Bytes& image, std::size_t offset, int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        const std::size_t at = offset + 2 * static_cast<std::size_t>(i);
        values.push_back(static_cast<std::int16_t>(image[at] | (image[at + 1] << 8)));
    }
    return values;
}

// The reverse of shortsAt: 13 is stored as 0D 00 and -1 as FF FF. Nothing checks the length, so
// offset plus twice the count must lie inside the image.
void putShorts(Bytes& image, std::size_t offset, const std::vector<int>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(values[i]));
        image[offset + 2 * i] = static_cast<std::uint8_t>(v & 0xFF);
        image[offset + 2 * i + 1] = static_cast<std::uint8_t>(v >> 8);
    }
}

struct Fields {
    std::vector<int> designer;  // 1154..1174
    std::vector<int> percents;  // 1182..1189
    std::vector<int> ends;      // 1276..1283
};

// Starts from a default record, so bytes outside the three ranges keep their default values.
SettingsRecord recordWith(const Fields& f) {
    Bytes image = SettingsRecord().toBytes();
    putShorts(image, kDesignerFields, f.designer);
    putShorts(image, kRifflePercents, f.percents);
    putShorts(image, kRiffleEnds, f.ends);
    return SettingsRecord::fromBytes(image);
}

// Compares all three ranges, so a value moved from one to another shows up on both sides. The text
// in what names the failing case.
void expectFields(const SettingsRecord& record, const Fields& want, const char* what) {
    const Bytes image = record.toBytes();
    EXPECT_EQ(shortsAt(image, kDesignerFields, 11), want.designer) << what;
    EXPECT_EQ(shortsAt(image, kRifflePercents, 4), want.percents) << what;
    EXPECT_EQ(shortsAt(image, kRiffleEnds, 4), want.ends) << what;
}

// Grab unit 1, grab +/- 6, (1158) 0, strips 13 and 13, strip +/- 3, plug
// unit 0, plug +/- 6, riffle +/- 1, riffle size 2, neat piles.
const std::vector<int> kFirstUse = {1, 6, 0, 13, 13, 3, 0, 6, 1, 2, -1};
const std::vector<int> kNone = {0, 0, 0, 0};
const std::vector<int> kDrops = {80, 17, 3, 0};

TEST(ShuffleSettings, TheComplexToolSeedsTheDesignersOwnFields) {
    struct Case {
        const char* what;
        Fields before;
        Fields after;
        bool wrote;
    };
    // The designer fields are judged as a group: the second case keeps its zeros for grab unit and
    // neat piles because other fields are set. The percentages are judged apart from them, so the
    // third case gets 80, 17, 3, 0 while its designer fields stay. The riffle ends are not seeded
    // in any case.
    const Case cases[] = {
        {"never set", {std::vector<int>(11, 0), kNone, kNone}, {kFirstUse, kDrops, kNone}, true},
        {"the user's own values stay",
         {{0, 2, 0, 9, 11, 1, 1, 4, 0, 3, 0}, {60, 30, 10, 0}, {50, 50, 0, 0}},
         {{0, 2, 0, 9, 11, 1, 1, 4, 0, 3, 0}, {60, 30, 10, 0}, {50, 50, 0, 0}},
         false},
        {"riffle percentages alone unset",
         {{1, 6, 0, 13, 13, 3, 1, 6, 1, 2, -1}, kNone, kNone},
         {{1, 6, 0, 13, 13, 3, 1, 6, 1, 2, -1}, kDrops, kNone},
         true},
    };
    for (const Case& c : cases) {
        SettingsRecord record = recordWith(c.before);
        EXPECT_EQ(seedComplexToolDefaults(record), c.wrote) << c.what;
        expectFields(record, c.after, c.what);
    }
}

TEST(ShuffleSettings, SettingsTheEarlierComplexToolMisplacedAreRepairedOnlyWhereThatCanBeTold) {
    // What one click of the earlier tool left in a new settings file.
    const std::vector<int> misplaced = {13, 13, 6, 0, 0, 6, 3, 1, -1, 1, 2};
    struct Case {
        const char* what;
        Fields before;
        Fields after;
        bool repaired;
    };
    // In the first case the drops 80, 17, 3, 0 sit in the ends; they move to the percentages and
    // the ends go back to 0. In the second, strips of 9 and 11, percentages and ends are the
    // user's and stay. In the third, only the 6 in field three and the 3 in field seven still give
    // the misplacement away, and both become 0. The fourth has the same drops in its ends, but
    // sound designer fields and percentages, so it is left alone.
    const Case cases[] = {
        {"one click on new settings", {misplaced, kNone, kDrops}, {kFirstUse, kDrops, kNone}, true},
        {"over the user's strips, percentages and drift",
         {{13, 13, 6, 9, 11, 6, 3, 1, -1, 1, 2}, {60, 30, 10, 0}, {50, 50, 0, 0}},
         {{1, 6, 0, 9, 11, 3, 0, 6, 1, 2, -1}, {60, 30, 10, 0}, {50, 50, 0, 0}},
         true},
        {"the designer has since written its first-use values",
         {{1, 6, 6, 13, 13, 3, 3, 6, 1, 2, -1}, kNone, kDrops},
         {kFirstUse, kDrops, kNone},
         true},
        {"a sound record with a drift the user chose",
         {{1, 6, 0, 13, 13, 3, 1, 6, 1, 2, -1}, kDrops, kDrops},
         {{1, 6, 0, 13, 13, 3, 1, 6, 1, 2, -1}, kDrops, kDrops},
         false},
        {"never set", {std::vector<int>(11, 0), kNone, kNone}, {std::vector<int>(11, 0), kNone, kNone}, false},
    };
    for (const Case& c : cases) {
        SettingsRecord record = recordWith(c.before);
        EXPECT_EQ(repairMisplacedDesignerDefaults(record), c.repaired) << c.what;
        expectFields(record, c.after, c.what);
        // A repaired record is sound: a second pass changes nothing.
        EXPECT_FALSE(repairMisplacedDesignerDefaults(record)) << c.what;
    }
}

}  // namespace
}  // namespace shuffle_settings_cases
