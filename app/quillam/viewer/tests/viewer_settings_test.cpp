// The viewer's settings cells at their places in the record image, and the
// opening's defaults.
#include "app/quillam/viewer/viewer_settings.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zb::quillam {
namespace viewer_settings_cases {

// Checks that the viewer's named settings land on fixed byte offsets of the settings record, and
// that the opening routines fill in defaults without disturbing what the user chose.
// ViewerSettings is a view: writing a cell changes the SettingsRecord beneath it, whose toBytes
// image is then decoded by the two small readers here, independently of the record's own parsing.
// Kind tells the offset test which reader and width to use. The later tests call the opening steps
// on zeroed or partly filled records and look at the cells.
enum class Kind { Int16, Int32, Float };

// Assembles a little-endian integer from its highest byte down, then narrows it so that the sign
// bit counts: FF FF is 65535 in v and comes back as -1. A size other than 2 is narrowed as 32
// bits.
std::int64_t readInt(const Bytes& b, std::size_t at, int size) {
    std::int64_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    if (size == 2) return static_cast<std::int16_t>(v);
    return static_cast<std::int32_t>(v);
}

// The bits are gathered in an integer and copied with memcpy, since reading the integer through a
// float pointer would break the aliasing rules.
float readFloat(const Bytes& b, std::size_t at) {
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i)
        bits = (bits << 8) | b[at + static_cast<std::size_t>(i)];
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

TEST(ViewerSettingsCells, SitAtTheirOffsets) {
    SettingsRecord record;
    ViewerSettings cells(record);
    struct Case {
        const char* name;
        std::size_t offset;
        Kind kind;
        // Each write runs later, inside the loop, and reaches the shared record through the
        // captured cells, so the image is taken only after the cell under test has been set.
        std::function<void()> write;
        // One double serves the three kinds. The float cases use 2.5, 13.5 and 0.75, which binary
        // fractions hold exactly, so comparing for equality is sound.
        double value;
    } cases[] = {
        {"ViewerCells(0)", 872, Kind::Int16, [&] { cells.ViewerCells(0) = 3; }, 3},
        {"ViewerCells(20)", 912, Kind::Int16, [&] { cells.ViewerCells(20) = -7; }, -7},
        {"SimplifyLevels(10)", 1012, Kind::Float, [&] { cells.SimplifyLevels(10) = 2.5F; }, 2.5},
        {"ViewerBankroll", 1028, Kind::Int32, [&] { cells.ViewerBankroll() = 123456; }, 123456},
        {"ViewerRiskOfRuin", 1032, Kind::Float, [&] { cells.setViewerRiskOfRuin(13.5F); }, 13.5},
        {"ViewerKellyFactor", 1036, Kind::Float, [&] { cells.ViewerKellyFactor() = 0.75F; }, 0.75},
        {"SummaryColumnHidden(19)", 1232, Kind::Int16, [&] { cells.SummaryColumnHidden(19) = -1; }, -1},
        {"ValuesInUnits", 1332, Kind::Int16, [&] { cells.ValuesInUnits() = -1; }, -1},
        {"ViewerOptionCells(8)", 1350, Kind::Int16, [&] { cells.ViewerOptionCells(8) = 2; }, 2},
        {"ViewerAmounts(5)", 1416, Kind::Int32, [&] { cells.ViewerAmounts(5) = 250; }, 250},
        {"SavedCustomBets(38)", 1504, Kind::Int16, [&] { cells.SavedCustomBets(38) = 32000; }, 32000},
        {"ViewerWindowSize", 1508, Kind::Int16, [&] { cells.ViewerWindowSize() = 99; }, 99},
        {"WidgetSlots(9)", 1528, Kind::Int16, [&] { cells.WidgetSlots(9) = 4; }, 4},
        {"PenChartRange(9)", 1588, Kind::Int16, [&] { cells.PenChartRange(9) = 156; }, 156},
        {"SummaryAtTop", 1592, Kind::Int16, [&] { cells.SummaryAtTop() = -1; }, -1},
    };
    for (const auto& c : cases) {
        c.write();
        const Bytes image = record.toBytes();
        switch (c.kind) {
            case Kind::Int16:
                EXPECT_EQ(readInt(image, c.offset, 2), c.value) << c.name;
                break;
            case Kind::Int32:
                EXPECT_EQ(readInt(image, c.offset, 4), c.value) << c.name;
                break;
            case Kind::Float:
                EXPECT_EQ(readFloat(image, c.offset), c.value) << c.name;
                break;
        }
    }
    // The image read back holds the same cells.
    SettingsRecord again = SettingsRecord::fromBytes(record.toBytes());
    ViewerSettings back(again);
    EXPECT_EQ(back.ViewerRiskOfRuin(), 13.5F);
    EXPECT_EQ(back.ViewerBankroll(), 123456);
    EXPECT_EQ(back.SavedCustomBets(38), 32000);
    // Slots run from 0 to 9; the first index past them must throw instead of reaching the
    // neighbouring cells.
    EXPECT_THROW(cells.WidgetSlots(10), std::out_of_range);
}

// The risk has no float field of its own: its four bytes are kept in an integer field, and the
// getter and setter reinterpret the bits rather than convert the number. Storing 1.0 therefore
// leaves 0x3F800000 in the field, not 1.
TEST(ViewerSettingsCells, RiskIsTheFloatOfTheLongsBytes) {
    SettingsRecord record;
    ViewerSettings cells(record);
    // 13.5 as an IEEE single is 0x41580000.
    record.QmViewerLong = 0x41580000;
    EXPECT_EQ(cells.ViewerRiskOfRuin(), 13.5F);
    cells.setViewerRiskOfRuin(1.0F);
    EXPECT_EQ(record.QmViewerLong, 0x3F800000);
}

// The return value tells whether the defaults were written: true on a new record, false once they
// are in place.
TEST(ViewerSettingsDefaults, FirstOpeningWritesThemOnce) {
    SettingsRecord record;
    ViewerSettings cells(record);
    EXPECT_TRUE(applyFirstOpeningDefaults(cells));
    EXPECT_EQ(cells.ViewerOptionCells(0), 1);
    EXPECT_EQ(cells.ViewerCells(1), 1);
    EXPECT_EQ(cells.ViewerCells(2), 78);
    EXPECT_EQ(cells.ViewerCells(8), 12);
    EXPECT_EQ(cells.ViewerBankroll(), 10000);
    EXPECT_EQ(cells.ViewerAmounts(1), 5000);
    EXPECT_EQ(cells.ViewerOptionCells(5), 10);
    // The user's later choices are not overwritten by a second opening.
    cells.ViewerCells(2) = 90;
    EXPECT_FALSE(applyFirstOpeningDefaults(cells));
    EXPECT_EQ(cells.ViewerCells(2), 90);
}

// These corrections repair values at each opening: a rule choice of -1 becomes entry 0, and a risk
// or Kelly factor still at zero becomes 13.5 or 1. The window size 99 becomes 0 when the second
// argument is 0.
TEST(ViewerSettingsDefaults, EveryOpeningCorrections) {
    SettingsRecord record;
    ViewerSettings cells(record);
    cells.ViewerCells(0) = -1;
    cells.ViewerWindowSize() = 99;
    applyEveryOpeningCorrections(cells, 0);
    EXPECT_EQ(cells.ViewerCells(0), 0);  // "S17"
    EXPECT_EQ(cells.ViewerRiskOfRuin(), 13.5F);
    EXPECT_EQ(cells.ViewerKellyFactor(), 1.0F);
    EXPECT_EQ(cells.ViewerWindowSize(), 0);

    applyTableDefaults(cells);
    EXPECT_EQ(cells.SimplifyLevels(3), 8);
    // The default of cell 4 is itself 0, so a non-zero value there has to come from somewhere
    // other than this table. The second record below uses that to show that one filled cell is
    // enough to hold the table back.
    EXPECT_EQ(cells.SimplifyLevels(4), 0);
    EXPECT_EQ(cells.PenChartRange(9), 156);
    SettingsRecord other;
    ViewerSettings kept(other);
    kept.SimplifyLevels(4) = 5;  // cell 4 alone non-zero: the table stays
    applyTableDefaults(kept);
    EXPECT_EQ(kept.SimplifyLevels(0), 0);
}

}  // namespace viewer_settings_cases
}  // namespace zb::quillam
