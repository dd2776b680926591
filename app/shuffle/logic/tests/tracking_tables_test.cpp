// The ".nrs2" tables file: its bytes at the layout's offsets, the round trip
// into another set-up, what a new file leaves zero, and the files that
// cannot be read or written.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/shuffle/logic/tracking_setup.h"
#include "app/shuffle/logic/tracking_tables.h"
#include "common/records/file_io.h"
#include "common/testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using zb::SimSetupRecord;
using zb::TrackingTableRecord;
using zb::shuffle::kPoorSlug;
using zb::shuffle::kRichSlug;
using zb::shuffle::TrackingSetup;

// Both zone sets filled with values that differ everywhere.
SimSetupRecord filledSetup() {
    // Each value is built from its own indexes, so a value that lands in the wrong row, slug or
    // zone set shows up as a wrong number. The last index is the zone set, 0 for A and 1 for B.
    SimSetupRecord s;
    for (int z = 0; z < 2; ++z) {
        for (int slug = 0; slug < 2; ++slug) {
            for (int r = 0; r < 6; ++r) {
                s.StZoneTableA[r][slug][z] = static_cast<std::int16_t>(100 + r + 10 * slug + 20 * z);
                // Negative, so that errors cannot be mistaken for the cards, which run from 100 to
                // 135.
                s.StZoneTableB[r][slug][z] = static_cast<std::int16_t>(-(r + 10 * slug + 20 * z));
            }
            for (int r = 0; r < 11; ++r)
                for (int c = 0; c < 2; ++c) s.StCountTable[r][slug][c][z] = 0.5f * (r + 11 * slug + 22 * c + 44 * z + 1);
            // Runs from 1000 to 1083 (20 + 21 + 42), one number for each cell.
            for (int r = 0; r < 21; ++r) s.StBetTable[r][slug][z] = static_cast<std::int16_t>(1000 + r + 21 * slug + 42 * z);
        }
        for (int p = 0; p < 3; ++p) {
            s.StZoneA[p][z] = static_cast<std::int16_t>(1 + p + 3 * z);
            s.StZoneB[p][z] = static_cast<std::int16_t>(11 + p + 3 * z);
            s.StZoneC[p][z] = static_cast<std::int16_t>(21 + p + 3 * z);
            // Never 0, so the constructor of TrackingSetup takes this as a set-up that already had
            // the window and does not put its defaults over the values.
            s.StCountStart[p][z] = static_cast<std::int16_t>(2 + p + z);
            // The remainder keeps the mode within 0 to 2, the three modes a slug can have.
            s.StEnable[p][z] = static_cast<std::int16_t>((p + z) % 3);
            s.StSkip[p][z] = static_cast<std::int16_t>(4 + p + z);
        }
    }
    s.StPercent = {90, 80, -5};
    s.StStrategyNumbers = {3, 4, 5, 6};
    s.StStrategyNames = {"Play one", "Play two", "Bet one", "Bet two"};
    s.StFileValueA = 77;
    s.StFileValueB = -77;
    s.StNeutral = -3;
    s.StSeatOffset = 20;
    s.StMode = 3;
    return s;
}

std::int16_t i16(const zb::Bytes& b, std::size_t off) {
    return static_cast<std::int16_t>(b[off] | (b[off + 1] << 8));
}
float f32(const zb::Bytes& b, std::size_t off) {
    float f;
    std::memcpy(&f, &b[off], 4);
    return f;
}

// The file has room for five zone sets and for 21 count-table rows, while the set-up has two sets
// and 11 rows. Offsets therefore use the file's strides, and expected values use those of
// filledSetup. The last count cell of set B is at 300 + 4 * 157 = 928 and holds 0.5 * 88 = 44.
TEST(TrackingTables, ANewFileHoldsTheSetupAtTheLayoutsOffsets) {
    zb::testing::TempFolder folder;
    SimSetupRecord setup = filledSetup();
    TrackingSetup window(setup);
    TrackingTableRecord buffer;
    const auto saved = zb::shuffle::saveTrackingTables(window, buffer, folder / "t.nrs2");
    EXPECT_TRUE(saved.done);
    EXPECT_EQ(saved.message, "Saved");
    const zb::Bytes b = zb::readWholeFile(folder / "t.nrs2");
    ASSERT_EQ(b.size(), 2638u);
    EXPECT_EQ(i16(b, 2 * (3 + 6 * 1 + 12 * 1)), 100 + 3 + 10 + 20);            // play-zone card
    EXPECT_EQ(i16(b, 120 + 2 * (5 + 6 * 0 + 12 * 1)), -(5 + 20));              // play-zone error
    EXPECT_EQ(i16(b, 240 + 2 * (2 + 3 * 1)), 1 + 2 + 3);                       // zone 1
    EXPECT_EQ(i16(b, 270 + 2 * (1 + 3 * 0)), 22);                              // zone error
    EXPECT_EQ(f32(b, 300 + 4 * (10 + 21 * 1 + 42 * 1 + 84 * 1)), 0.5f * (10 + 11 + 22 + 44 + 1));
    EXPECT_EQ(i16(b, 1980 + 2 * (20 + 21 * 1 + 42 * 1)), 1000 + 20 + 21 + 42);  // bet table
    EXPECT_EQ(i16(b, 2400 + 2 * (1 + 3 * 1)), 2 + 1 + 1);                      // rows
    EXPECT_EQ(i16(b, 2430), 77);
    EXPECT_EQ(i16(b, 2432), -3);
    EXPECT_EQ(i16(b, 2434), 20);
    EXPECT_EQ(i16(b, 2436 + 2 * (2 + 3 * 1)), 0);                              // mode (2 + 1) % 3
    EXPECT_EQ(i16(b, 2466 + 2 * (0 + 3 * 1)), 5);                              // skip
    EXPECT_EQ(i16(b, 2496 + 2 * 3), 6);
    // Names take 24 bytes each and are filled up with spaces, so the second one starts at 2504 +
    // 24.
    EXPECT_EQ(std::string(b.begin() + 2504 + 24, b.begin() + 2504 + 48), "Play two                ");
    EXPECT_EQ(i16(b, 2600 + 2 * (0 + 3 * 1)), 14);                             // zone 2
    EXPECT_EQ(i16(b, 2630), -77);
    EXPECT_EQ(i16(b, 2632 + 4), -5);
    // Zone sets 2 to 4 and count-table rows 11 to 20 stay zero.
    for (int z = 2; z < 5; ++z)
        for (int r = 0; r < 21; ++r) EXPECT_EQ(i16(b, 1980 + 2 * (r + 42 * z)), 0);
    // Row 11 is the first one the set-up has no value for.
    for (int r = 11; r < 21; ++r) EXPECT_EQ(f32(b, 300 + 4 * r), 0.0f);
}

TEST(TrackingTables, LoadingIntoAnotherSetupRestoresEverythingButTheStatisticsDisplay) {
    zb::testing::TempFolder folder;
    SimSetupRecord from = filledSetup();
    {
        TrackingSetup window(from);
        TrackingTableRecord buffer;
        ASSERT_TRUE(zb::shuffle::saveTrackingTables(window, buffer, folder / "t.nrs2").done);
    }
    SimSetupRecord to;
    to.StCountStart[kPoorSlug][0] = 1;  // it had the window before
    to.StMode = 1;
    TrackingSetup window(to);
    // Set B is on show before the load, so the load also has to refresh the visible controls.
    // Stale ones would be written back over the loaded values at the next switch.
    window.switchZoneSet(1);
    TrackingTableRecord buffer;
    const auto loaded = zb::shuffle::loadTrackingTables(window, buffer, folder / "t.nrs2");
    ASSERT_TRUE(loaded.done) << loaded.message;
    // StMode is the one field the tables file does not bring along, so the target keeps its own 1
    // instead of the source's 3. Comparing all bytes covers every other field.
    SimSetupRecord expected = from;
    expected.StMode = 1;
    EXPECT_EQ(to.toBytes(), expected.toBytes());
    // The set shown is the file's set B at once.
    EXPECT_EQ(window.zonesGrid().text(1, 1), "4");
    window.switchZoneSet(0);
    // The switch stores the controls of set B and then shows set A, whose first zone value is 1;
    // the 4 above was 1 + 3 for set B.
    EXPECT_EQ(window.zonesGrid().text(1, 1), "1");
}

TEST(TrackingTables, ASaveAfterALoadCarriesWhatTheWindowDoesNotUse) {
    zb::testing::TempFolder folder;
    TrackingTableRecord other;
    // The fifth zone set, and below it count row 15 of the third set, have no place in the set-up.
    // They can only survive in the buffer, so the load and the save have to share the same one.
    other.BetTable[3][kRichSlug][4] = 99;
    other.CountTable[15][kPoorSlug][1][2] = 2.5f;
    zb::writeTrackingTableFile(folder / "in.nrs2", other);
    SimSetupRecord setup = filledSetup();
    TrackingSetup window(setup);
    TrackingTableRecord buffer;
    ASSERT_TRUE(zb::shuffle::loadTrackingTables(window, buffer, folder / "in.nrs2").done);
    ASSERT_TRUE(zb::shuffle::saveTrackingTables(window, buffer, folder / "out.nrs2").done);
    const auto back = zb::readTrackingTableFile(folder / "out.nrs2");
    EXPECT_EQ(back.BetTable[3][kRichSlug][4], 99);
    EXPECT_EQ(back.CountTable[15][kPoorSlug][1][2], 2.5f);
}

TEST(TrackingTables, FilesThatCannotBeUsedChangeNothing) {
    zb::testing::TempFolder folder;
    SimSetupRecord setup = filledSetup();
    TrackingSetup window(setup);
    const zb::Bytes before = setup.toBytes();
    TrackingTableRecord buffer;
    // A marker value: if a failed load had already read into the buffer, the 42 would be gone.
    buffer.Seat = 42;
    // 100 bytes instead of the 2638 of a full file, and not zero, so that a partial read would
    // change the set-up visibly.
    folder.write("short.nrs2", std::string(100, '\1'));
    for (const char* name : {"missing.nrs2", "short.nrs2"}) {
        const auto out = zb::shuffle::loadTrackingTables(window, buffer, folder / name);
        EXPECT_FALSE(out.done);
        EXPECT_NE(out.message.find(name), std::string::npos) << out.message;
        EXPECT_EQ(setup.toBytes(), before);
        EXPECT_EQ(buffer.Seat, 42);
    }
    EXPECT_FALSE(fs::exists(folder / "missing.nrs2")) << "a read never creates a file";
    // The folder does not exist and the save does not create it; the failure comes back in the
    // result, not as an exception.
    const auto save = zb::shuffle::saveTrackingTables(window, buffer, folder / "no folder" / "t.nrs2");
    EXPECT_FALSE(save.done);
    EXPECT_NE(save.message, "Saved");
}

// Only a name with no extension at all is completed. An existing one such as .nrs stays, so the
// user's own choice of file is kept.
TEST(TrackingTables, ANameWithoutExtensionGetsTheTablesExtension) {
    EXPECT_EQ(zb::shuffle::tablesFilePath("/d/tables"), fs::path("/d/tables.nrs2"));
    EXPECT_EQ(zb::shuffle::tablesFilePath("/d/tables.nrs2"), fs::path("/d/tables.nrs2"));
    EXPECT_EQ(zb::shuffle::tablesFilePath("/d/old.nrs"), fs::path("/d/old.nrs"));
}

}  // namespace
