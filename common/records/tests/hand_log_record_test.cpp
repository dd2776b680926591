// The hand-log record, its header and their files.
#include "common/records/hand_log_record.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "common/records/file_io.h"
#include "common/testing/byte_patterns.h"
#include "common/testing/record_layout.h"

namespace {

namespace fs = std::filesystem;
using zb::Bytes;
using zb::HandLogHeader;
using zb::HandLogRecord;

using zb::testing::randomBytes;

// Little-endian writes into an expected image, independent of ByteImage.
void put(Bytes& b, std::size_t off, std::int64_t v, int width) {
    // The shift keeps the sign of a negative value, so -15 in four bytes becomes F1 FF FF FF. The
    // value is held in 64 bits, which allows widths up to 8.
    for (int i = 0; i < width; ++i) b[off + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

TEST(HandLogRecord, EveryFieldLiesAtItsOffset) {
    HandLogRecord r;
    r.HandResult = -15;
    r.BonusWon = 123456;
    r.FirstCardPos = -2;
    r.RunningTotal = -70000;
    r.BetUnits = 200;
    // Only eight of the field's nine bytes are set. The ninth, byte 23 of the image, must stay 0,
    // and the same goes for byte 32 after the dealer's cards.
    for (std::size_t i = 0; i < 8; ++i) r.PlayerCards[i] = static_cast<std::uint8_t>(i + 1);
    for (std::size_t i = 0; i < 8; ++i) r.DealerCards[i] = static_cast<std::uint8_t>(45 + i);
    r.RoundCountByte = 41;
    r.BetCountByte = 255;
    r.LogSeat = 6;
    r.LogKind = 43;
    r.CountCell = -999;
    r.SideBetAmount = -20;
    r.setBonusNames("Suited 21, Lucky");
    r.BetsByRcFlag = -1;
    r.PlayChoice = 9;
    r.BetChoice = -1;
    r.StartBankroll = 1000000;
    r.UnitSize = 10000;
    r.SideCountValue = -300;

    // Starting from zeros also sets the expectation for the spare bytes 87 to 99, which a new
    // record must write as 0.
    Bytes expected(100, 0);
    put(expected, 0, -15, 4);
    put(expected, 4, 123456, 4);
    put(expected, 8, -2, 2);
    // The fields are packed without padding: this 32-bit value follows a 16-bit one directly and
    // starts at byte 10, and from byte 37 on the 16-bit values stand at odd offsets.
    put(expected, 10, -70000, 4);
    expected[14] = 200;
    for (std::size_t i = 0; i < 8; ++i) expected[15 + i] = static_cast<std::uint8_t>(i + 1);
    for (std::size_t i = 0; i < 8; ++i) expected[24 + i] = static_cast<std::uint8_t>(45 + i);
    expected[33] = 41;
    expected[34] = 255;
    expected[35] = 6;
    expected[36] = 43;
    put(expected, 37, -999, 2);
    put(expected, 39, -20, 2);
    const std::string names = "Suited 21, Lucky              ";
    // Guards the copy below, which reads exactly 30 characters.
    ASSERT_EQ(names.size(), 30u);
    for (std::size_t i = 0; i < 30; ++i) expected[41 + i] = static_cast<std::uint8_t>(names[i]);
    put(expected, 71, -1, 2);
    put(expected, 73, 9, 2);
    put(expected, 75, -1, 2);
    put(expected, 77, 1000000, 4);
    put(expected, 81, 10000, 4);
    put(expected, 85, -300, 2);

    EXPECT_EQ(r.toBytes(), expected);
    // Decoding is compared with the hand-made image as well as encoding, so a field misplaced in
    // the same way by both cannot pass.
    EXPECT_EQ(HandLogRecord::fromBytes(expected), r);
    EXPECT_EQ(r.bonusNames(), names);
}

// The fields of both records as their layout documents them.
const zb::testing::DocumentedField kRecordFields[] = {
    {"HandResult", 0, 4},     {"BonusWon", 4, 4},       {"FirstCardPos", 8, 2},  {"RunningTotal", 10, 4},
    {"BetUnits", 14, 1},      {"PlayerCards", 15, 9},   {"DealerCards", 24, 9},  {"RoundCountByte", 33, 1},
    {"BetCountByte", 34, 1},  {"LogSeat", 35, 1},       {"LogKind", 36, 1},      {"CountCell", 37, 2},
    {"SideBetAmount", 39, 2}, {"BonusNames", 41, 30},   {"BetsByRcFlag", 71, 2}, {"PlayChoice", 73, 2},
    {"BetChoice", 75, 2},     {"StartBankroll", 77, 4}, {"UnitSize", 81, 4},     {"SideCountValue", 85, 2},
    {"LogSpare", 87, 13},
};
// The two name tables have 7 x 10 names of 30 bytes, 2100 each, and the other fields are seven
// 16-bit values each. Together that is 14 + 14 + 2100 + 2100 + 14 = 4242 bytes.
const zb::testing::DocumentedField kHeaderFields[] = {
    {"PlayFactor", 0, 14},    {"BetFactor", 14, 14},        {"PlayNames", 28, 2100},
    {"BetNames", 2128, 2100}, {"HalfCountFlags", 4228, 14},
};

TEST(HandLogLayout, FieldTablesMatchTheDocumentedLayouts) {
    zb::testing::expectTableMatches<HandLogRecord>({std::begin(kRecordFields), std::end(kRecordFields)});
    zb::testing::expectTableMatches<HandLogHeader>({std::begin(kHeaderFields), std::end(kHeaderFields)});
}

TEST(HandLogLayout, EachFieldTravelsThroughItsMember) {
    zb::testing::expectEachFieldTravelsThroughItsMember<HandLogRecord>(
        {std::begin(kRecordFields), std::end(kRecordFields)});
    zb::testing::expectEachFieldTravelsThroughItsMember<HandLogHeader>(
        {std::begin(kHeaderFields), std::end(kHeaderFields)});
}

TEST(HandLogRecord, AnyImageRoundTripsExactly) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        // Random bytes also fall into the spare area and give fields such as LogKind values
        // without a meaning; decoding has to keep them all unchanged.
        const Bytes image = randomBytes(HandLogRecord::kSize, seed);
        EXPECT_EQ(HandLogRecord::fromBytes(image).toBytes(), image) << seed;
    }
}

TEST(HandLogRecord, ImagesOfTheWrongSizeAreRefused) {
    // The sizes are nothing at all, one byte to either side of 100, and 4242, the length of the
    // header, so a header cannot be taken for a record.
    for (std::size_t n : {0u, 99u, 101u, 4242u}) {
        EXPECT_THROW(HandLogRecord::fromBytes(Bytes(n, 0)), std::invalid_argument) << n;
        zb::ByteImage image(n);
        // Encoding checks the size of the image it is handed too, so a record is never written
        // into a buffer of another length.
        EXPECT_THROW(HandLogRecord().encodeInto(image), std::invalid_argument) << n;
    }
}

TEST(HandLogRecord, BonusNamesArePaddedWithBlanksOrCut) {
    HandLogRecord r;
    EXPECT_EQ(r.bonusNames(), std::string(30, '\0'));  // never written: all 0
    r.setBonusNames("A much longer list of rule names than fits");
    EXPECT_EQ(r.bonusNames(), "A much longer list of rule nam");
    r.setBonusNames("");
    // Setting an empty list writes 30 blanks, which differs from the 30 zero bytes of a record
    // whose names were never set. Code that looks for "no names" has to expect both.
    EXPECT_EQ(r.bonusNames(), std::string(30, ' '));
}

TEST(HandLogRecord, KindsTellHandsFromEventsAndNameTheEvents) {
    struct Case {
        int kind;
        const char* label;
        bool hand;
    };
    // Kinds 4 and 44 lie just past the hands and the labelled events: they are not hands and have
    // no label. Since hands have an empty label too, only isHand() tells the two apart.
    const Case cases[] = {
        {0, "", true},
        {3, "", true},
        {20, "Session Win", false},
        {21, "Session Lose", false},
        {22, "Session Bankrupt", false},
        {23, "Session Target", false},
        {24, "Session Pushed", false},
        {40, "Shoe Entered", false},
        {41, "Shoe Exited", false},
        {42, "Shoe Abandoned", false},
        {43, "Shuffle", false},
        {4, "", false},
        {44, "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zb::handLogKindLabel(c.kind), c.label) << c.kind;
        HandLogRecord r;
        r.LogKind = static_cast<std::uint8_t>(c.kind);
        EXPECT_EQ(r.isHand(), c.hand) << c.kind;
    }
}

TEST(HandLogHeader, FieldsLieAtTheirOffsets) {
    HandLogHeader h;
    h.PlayFactor[0] = 3;
    // The last of seven 16-bit values, at byte 6 x 2 = 12.
    h.PlayFactor[6] = -4;
    h.BetFactor[2] = 1500;
    h.HalfCountFlags[5] = -1;
    h.setPlayName(3, 2, "High-Low");
    h.setPlayName(6, 9, "Last");
    h.setBetName(0, 0, "Ramp 1-8");
    h.setBetName(6, 5, "Spread");

    Bytes expected(4242, 0);
    put(expected, 0, 3, 2);
    put(expected, 12, -4, 2);
    put(expected, 14 + 4, 1500, 2);
    put(expected, 4228 + 10, -1, 2);
    // Takes its text by value because resize fills it up with blanks to the fixed width of 30
    // before it is copied.
    auto name = [&](std::size_t off, std::string s) {
        s.resize(30, ' ');
        for (std::size_t i = 0; i < 30; ++i) expected[off + i] = static_cast<std::uint8_t>(s[i]);
    };
    name(28 + (3 + 7 * 2) * 30, "High-Low");  // 538
    // The first index runs fastest, seven names to each step of the second: (6, 9) is name 6 + 7 *
    // 9 = 69, and its 30 bytes end at 2128, where the bet names begin.
    name(28 + (6 + 7 * 9) * 30, "Last");      // 2098, the last play name
    name(2128, "Ramp 1-8");
    // Name 6 + 7 * 5 = 41 of the second table, at byte 2128 + 1230 = 3358.
    name(2128 + (6 + 7 * 5) * 30, "Spread");

    EXPECT_EQ(h.toBytes(), expected);
    const HandLogHeader back = HandLogHeader::fromBytes(expected);
    EXPECT_EQ(back, h);
    EXPECT_EQ(back.playName(3, 2), "High-Low                      ");
    EXPECT_EQ(back.betName(6, 5), "Spread                        ");
    // A name that was never set reads as 30 zero bytes, not as blanks.
    EXPECT_EQ(back.betName(1, 0), std::string(30, '\0'));
}

TEST(HandLogHeader, AnyImageRoundTripsExactly) {
    for (unsigned seed = 1; seed <= 5; ++seed) {
        const Bytes image = randomBytes(HandLogHeader::kSize, seed);
        EXPECT_EQ(HandLogHeader::fromBytes(image).toBytes(), image) << seed;
    }
    EXPECT_THROW(HandLogHeader::fromBytes(Bytes(4241, 0)), std::invalid_argument);
}

TEST(HandLogHeader, NamesOutsideTheSeatsAndSubStrategiesAreRefused) {
    HandLogHeader h;
    // Each pair has one index just outside 0 to 6 or 0 to 9. Unchecked, (7, 0) would work out to
    // the same place as (0, 1) and overwrite another name without any error.
    const std::pair<int, int> bad[] = {{-1, 0}, {7, 0}, {0, -1}, {0, 10}};
    for (auto [s, k] : bad) {
        EXPECT_THROW(h.setPlayName(s, k, "x"), std::out_of_range) << s << "," << k;
        EXPECT_THROW((void)h.betName(s, k), std::out_of_range) << s << "," << k;
    }
}

class HandLogFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number and the test's name keep the folders of tests running at the same
        // time apart.
        dir = fs::temp_directory_path() / ("zb_handlog_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process numbers are used again, so a folder left behind by a run that was broken off
        // could otherwise add its files to this test.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Bypasses the record writers, so the tests can make files that are empty, cut short or too
    // long.
    void writeRaw(const fs::path& f, const Bytes& b) {
        std::ofstream out(f, std::ios::binary);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    fs::path dir;
};

TEST_F(HandLogFiles, RecordsRoundTripThroughTheFile) {
    std::vector<HandLogRecord> records(3);
    records[0].LogKind = 0;
    records[0].HandResult = 10;
    records[1].LogKind = 1;
    records[1].PlayerCards[0] = 52;
    records[2].LogKind = zb::kHandLogShuffle;
    const fs::path f = zb::handLogPath(dir);
    // In an empty folder there is no file to match, so this is the default spelling of the name.
    EXPECT_EQ(f.filename(), "KLog.ZB");
    zb::writeHandLog(f, records);
    // Three records of 100 bytes and nothing else: the log holds no header, which has a file of
    // its own.
    EXPECT_EQ(fs::file_size(f), 300u);
    const auto back = zb::readHandLog(f);
    EXPECT_EQ(back.records, records);
    EXPECT_EQ(back.cutBytes, 0u);
}

// A log whose writing stopped inside a record keeps its whole records.
TEST_F(HandLogFiles, ACutRecordAtTheEndIsReportedNotLost) {
    // 2 x 100 + 37 = 237 bytes, which is two whole records and the beginning of a third.
    Bytes image = randomBytes(2 * HandLogRecord::kSize + 37, 7);
    writeRaw(dir / "KLog.ZB", image);
    const auto back = zb::readHandLog(dir / "KLog.ZB");
    ASSERT_EQ(back.records.size(), 2u);
    EXPECT_EQ(back.cutBytes, 37u);
    // Compares the second record with bytes 100 to 199, to show that the cut end does not disturb
    // the records before it.
    EXPECT_EQ(back.records[1].toBytes(), Bytes(image.begin() + 100, image.begin() + 200));
}

TEST_F(HandLogFiles, AnEmptyLogHasNoRecordsAndAMissingOneIsNamed) {
    writeRaw(dir / "KLog.ZB", {});
    // An empty file is a valid log without records, while a missing one raises an error.
    EXPECT_TRUE(zb::readHandLog(dir / "KLog.ZB").records.empty());
    try {
        zb::readHandLog(dir / "none.ZB");
        FAIL() << "a missing log was read";
    } catch (const zb::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("none.ZB"), std::string::npos) << e.what();
    }
}

TEST_F(HandLogFiles, FilesAreFoundWhateverTheirCase) {
    writeRaw(dir / "klog.zb", Bytes(100, 0));
    writeRaw(dir / "KLOG2.ZB", Bytes(4242, 0));
    // The spelling on disk wins over the default one, and the log is not confused with the header,
    // whose name differs only by the 2.
    EXPECT_EQ(zb::handLogPath(dir).filename(), "klog.zb");
    EXPECT_EQ(zb::handLogHeaderPath(dir).filename(), "KLOG2.ZB");
    EXPECT_EQ(zb::readHandLog(zb::handLogPath(dir)).records.size(), 1u);
}

TEST_F(HandLogFiles, HeaderRoundTripsAndAShortHeaderIsRefused) {
    HandLogHeader h;
    h.setPlayName(1, 1, "Second");
    h.BetFactor[6] = 7;
    const fs::path f = dir / "KLog2.ZB";
    zb::writeHandLogHeader(f, h);
    EXPECT_EQ(fs::file_size(f), 4242u);
    EXPECT_EQ(zb::readHandLogHeader(f), h);

    // Record 1 of a longer file.
    Bytes longer = h.toBytes();
    // Adds 758 bytes behind the header. They must be ignored, so the header read is equal to the
    // one written; only a file shorter than 4242 bytes is refused.
    longer.resize(5000, 0xAB);
    writeRaw(f, longer);
    EXPECT_EQ(zb::readHandLogHeader(f), h);

    // A run that stopped in its set-up leaves the file empty.
    for (std::size_t n : {0u, 100u, 4241u}) {
        // Opening the file for writing empties it first, so each length replaces the one before,
        // including the 5000 bytes from above.
        writeRaw(f, Bytes(n, 0));
        try {
            zb::readHandLogHeader(f);
            FAIL() << "a header of " << n << " bytes was read";
        } catch (const zb::FileError& e) {
            // The message must name the file, so that a user can tell a bad header from a bad log.
            EXPECT_NE(std::string(e.what()).find("KLog2.ZB"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
