// Tests of run_archive.h: the run archive.
#include "common/archive/run_archive.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>

#include "common/records/file_io.h"
#include "common/testing/record_layout.h"
#include "common/testing/temp_folder.h"

namespace fs = std::filesystem;
using namespace zb;

namespace {

// Exercises the run archive from its number to its payload in a temporary folder whose "data"
// subfolder stands for the program's data folder. The tests follow a run both ways: a number is
// taken, contents become a payload and a zip with a log record, and the archive is unpacked and
// its header read again. Payload offsets are written out as numbers, so a moved block fails here
// even if writer and reader still agree. Parameterized cases cover log names, older header layouts
// and refused zip entries.
class ArchiveFolder : public ::testing::Test {
protected:
    ArchiveFolder() { fs::create_directories(dir / "data"); }
    void touch(const fs::path& p) { std::ofstream(p) << "x"; }
    // Byte i is (31 * i + 7 * seed) mod 256, so seed 1 starts 7, 38, 69. The seeds used in
    // contents() all give different first bytes, so two blocks stored in each other's place do not
    // compare equal.
    static Bytes filled(std::size_t n, int seed) {
        Bytes b(n);
        for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>((i * 31 + seed * 7) & 0xFF);
        return b;
    }
    ArchiveContents contents() {
        ArchiveContents c;
        c.savedResults = filled(archive::kSavedResultsSize, 1);
        c.seatSetup = filled(archive::kSeatSetupSize, 2);
        c.simSetup = filled(archive::kSimSetupSize, 3);
        for (int s = 0; s < 7; ++s) {
            c.betRecords[s] = filled(archive::kBetRecordSize, 10 + s);
            c.playRecords[s] = filled(archive::kPlayRecordSize, 20 + s);
        }
        return c;
    }
    zb::testing::TempFolder folder;
    // A reference into `folder`, from which `data` is built in turn: the three members must stay
    // in this order, since members are initialized as declared. The constructor body runs after
    // them and can already use `dir`.
    const fs::path& dir = folder.path();
    const fs::path data = dir / "data";
};

// The search goes up from the counter, not from the highest file. From 4, numbers 5 and 6 are
// taken, giving 7; from 0, number 1 is free and is returned although higher archives exist.
TEST_F(ArchiveFolder, NumberingSkipsExistingArchivesAndNeverReusesGaps) {
    touch(data / "sl5.SZP");
    touch(data / "sl6.SZP");
    touch(data / "sl2.SZP");
    EXPECT_EQ(nextArchiveNumber(data, 4), 7);
    EXPECT_EQ(nextArchiveNumber(data, 0), 1);
    touch(data / "SL7.szp");  // found whatever its case
    EXPECT_EQ(nextArchiveNumber(data, 4), 8);
    touch(data / "sl8.REP");  // an index report holds its number too
    EXPECT_EQ(nextArchiveNumber(data, 4), 9);
}

TEST_F(ArchiveFolder, ATakenNumberIsSavedBeforeAnythingIsStored) {
    touch(data / "sl3.SZP");
    int32_t counter = 2;
    int32_t saved = -1;
    // The callback reads `counter` itself, so a saved value of 4 proves that the counter was
    // raised before the callback ran. From 2 the next number is 3, which sl3.SZP holds, hence 4.
    EXPECT_EQ(takeArchiveNumber(data, counter, [&] { saved = counter; }), 4);
    EXPECT_EQ(counter, 4);
    EXPECT_EQ(saved, 4);
    // Nothing was stored under 4, yet the next one is 5.
    EXPECT_EQ(takeArchiveNumber(data, counter, {}), 5);
}

// Each block has a fill byte of its own, so checking the first and last byte of a block is enough
// to fix its place and size.
TEST(ArchivePayload, LayoutOfTheCurrentVersion) {
    ArchiveContents c;
    c.savedResults = Bytes(archive::kSavedResultsSize, 0x11);
    c.seatSetup = Bytes(archive::kSeatSetupSize, 0x22);
    c.simSetup = Bytes(archive::kSimSetupSize, 0x33);
    for (int s = 0; s < 7; ++s) {
        c.betRecords[s] = Bytes(archive::kBetRecordSize, static_cast<std::uint8_t>(0x40 + s));
        c.playRecords[s] = Bytes(archive::kPlayRecordSize, static_cast<std::uint8_t>(0x50 + s));
    }
    Bytes p = buildArchivePayload(c);
    ASSERT_EQ(p.size(), 711608u);
    EXPECT_EQ(p[375066], 0x11);
    // The saved results end at 375,066; the rest up to the marker at 400,000 must be zero. ASSERT
    // stops at the first wrong byte instead of reporting thousands.
    for (std::size_t i = 375067; i < 400000; ++i) ASSERT_EQ(p[i], 0) << i;
    ByteImage img(p);
    EXPECT_EQ(img.i32(400000), -12345681);
    EXPECT_EQ(p[400004], 0x22);
    EXPECT_EQ(p[410403], 0x22);
    EXPECT_EQ(p[410404], 0x33);
    EXPECT_EQ(p[427967], 0x33);
    // A seat takes 23,512 bytes of bets and 17,008 of plays, together the stride of 40,520. Seven
    // of them from 427,968 end at 711,608, the payload's size.
    for (int s = 0; s < 7; ++s) {
        EXPECT_EQ(p[427968 + 40520 * s], 0x40 + s);
        EXPECT_EQ(p[451479 + 40520 * s], 0x40 + s);
        EXPECT_EQ(p[451480 + 40520 * s], 0x50 + s);
        EXPECT_EQ(p[468487 + 40520 * s], 0x50 + s);
    }
}

struct KindCase {
    const char* what;
    int16_t batchPosition;
    int multiSims;
    const char* kind;
    const char* name;
    const char* name2;
};

class LogRecordKind : public ::testing::TestWithParam<KindCase> {};

// A batch position other than 0 puts the batch name first and the set-up name second, in place of
// set-up name and title. The kind is decided apart from that: a multi-sim count of 2 gives "M"
// even inside a batch, while the names stay the batch's. Names are cut to their fields of 60 and
// 40 bytes but not yet padded.
TEST_P(LogRecordKind, KindAndNames) {
    const auto& k = GetParam();
    ArchiveRunInfo info;
    info.setupName = std::string(50, 'S');
    info.setupTitle = "Title";
    info.batchName = std::string(64, 'B');
    info.batchPosition = k.batchPosition;
    info.multiSimCount = k.multiSims;
    ArchiveLogRecord r = simulationLogRecord(info);
    EXPECT_EQ(r.ArchiveKind, k.kind) << k.what;
    EXPECT_EQ(r.ArchiveName, k.name) << k.what;
    EXPECT_EQ(r.ArchiveName2, k.name2) << k.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogRecordKind,
    ::testing::Values(KindCase{"plain run", 0, 1, " ", "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS", "Title"},
                      KindCase{"batch run keeps 60 of 64 and 40 of 50", 3, 0, "B", "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
                               "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS"},
                      KindCase{"batch run that is a multi-sim step", 3, 2, "M",
                               "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
                               "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS"},
                      KindCase{"multi-sim", 0, 4, "M", "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS", "Title"}));

// Blanks go from both ends before the field is filled up to 80 bytes: 6 characters of note and 74
// blanks. A note of blanks alone ends as an empty, fully padded field.
TEST(ArchiveLog, NotesAreTrimmedAndPadded) {
    ArchiveRunInfo info;
    info.simNotes = "   a note  ";
    Bytes b = simulationLogRecord(info).toBytes();
    EXPECT_EQ(ByteImage(b).text(113, 80), "a note" + std::string(74, ' '));
    info.simNotes = std::string(80, ' ');
    EXPECT_EQ(ByteImage(simulationLogRecord(info).toBytes()).text(113, 80), std::string(80, ' '));
}

TEST(ArchiveLog, AStoppedRunsNotesSayHowFarItGot) {
    struct Case {
        const char* name;
        const char* simNotes;
        // A float holds whole numbers exactly up to 16,777,216, so 1,234,567 is printed without
        // rounding.
        float rounds;
        double toRun;
        std::string notes;  // the field's 80 bytes, blanks dropped at the end
    };
    const std::string note = "Stopped before the end: 1,234,567 of 10,000,000 rounds";
    // The stop message is 54 characters and the separator 3, which leaves 23 of the field's 80 for
    // the run's own notes: the long one ends at "a long note that goes o". The message comes
    // first, so the cut falls on the notes.
    const Case cases[] = {
        {"no notes of its own", "", 1'234'567, 10e6, note},
        {"its notes follow", "  six decks ", 1'234'567, 10e6, note + " - six decks"},
        {"cut to the field", "a long note that goes on and on", 1'234'567, 10e6,
         (note + " - a long note that goes on and on").substr(0, 80)},
        {"nothing played", "", 0, 999, "Stopped before the end: 0 of 999 rounds"},
    };
    for (const Case& c : cases) {
        ArchiveRunInfo info;
        info.simNotes = c.simNotes;
        info.rounds = c.rounds;
        info.roundsToRun = c.toRun;
        info.stopped = true;
        EXPECT_EQ(trimRight(ByteImage(simulationLogRecord(info).toBytes()).text(113, 80)), c.notes) << c.name;
    }
}

// The record is packed: the double at 100 and the 16-bit flag at 193 are not aligned, so these
// offsets could not come from a plain struct with default padding.
TEST(ArchiveLog, FieldOffsetsAndRoundTrip) {
    ArchiveLogRecord r;
    r.ArchiveName = "name";
    r.ArchiveName2 = "name2";
    r.ArchiveDate = 46000.5;
    r.ArchiveRounds = 1234567.0f;
    r.ArchiveKind = "B";
    r.ArchiveNotes = "notes";
    r.ArchiveFlag = -1;
    r.ArchiveGroup = "group";
    r.ArchiveSpare = "sp";
    Bytes b = r.toBytes();
    ASSERT_EQ(b.size(), 212u);
    ByteImage img(b);
    EXPECT_EQ(img.text(0, 4), "name");
    EXPECT_EQ(img.text(60, 5), "name2");
    EXPECT_EQ(img.f64(100), 46000.5);
    EXPECT_EQ(img.f32(108), 1234567.0f);
    EXPECT_EQ(img.text(112, 1), "B");
    EXPECT_EQ(img.text(113, 5), "notes");
    EXPECT_EQ(img.i16(193), -1);
    EXPECT_EQ(img.text(195, 5), "group");
    EXPECT_EQ(img.text(207, 5), "sp   ");
    EXPECT_EQ(ArchiveLogRecord::fromBytes(b).toBytes(), b);
    // Each field must start where the one before it ended, which rules out gaps and overlaps, and
    // the last one must end at 212.
    std::size_t end = 0;
    for (const auto& f : ArchiveLogRecord::layout()) {
        EXPECT_EQ(f.offset, end) << f.name;
        end = f.offset + f.size;
    }
    EXPECT_EQ(end, 212u);
}

TEST(ArchiveLog, FieldTableMatchesTheDocumentedLayout) {
    // Typed out here rather than taken from layout(), so that a change to the record's table does
    // not change the expectation with it.
    const std::vector<zb::testing::DocumentedField> documented = {
        {"ArchiveName", 0, 60},    {"ArchiveName2", 60, 40},  {"ArchiveDate", 100, 8},
        {"ArchiveRounds", 108, 4}, {"ArchiveKind", 112, 1},   {"ArchiveNotes", 113, 80},
        {"ArchiveFlag", 193, 2},   {"ArchiveGroup", 195, 12}, {"ArchiveSpare", 207, 5},
    };
    zb::testing::expectTableMatches<ArchiveLogRecord>(documented);
    zb::testing::expectEachFieldTravelsThroughItsMember<ArchiveLogRecord>(documented);
}

TEST(ArchiveLog, OleDateOfAKnownDay) {
    // 1 January 2000, 12:00 local time, is OLE date 36526.5.
    std::tm t{};
    t.tm_year = 100;
    t.tm_mon = 0;
    t.tm_mday = 1;
    t.tm_hour = 12;
    // Lets mktime decide whether daylight saving applies; the 0 left by the initializer would
    // claim that it does not.
    t.tm_isdst = -1;
    EXPECT_DOUBLE_EQ(oleDateFromTime(std::mktime(&t)), 36526.5);
}

// The whole path in one go: with the counter at 4 and archives 5 and 6 present, the run becomes
// number 7, and that number names the zip, picks the log slot and is handed to the save callback.
TEST_F(ArchiveFolder, ArchiveRunWritesZipIndexAndPayload) {
    touch(data / "sl5.SZP");
    touch(data / "sl6.SZP");
    int32_t saved = -1;
    ArchiveRunInfo info;
    info.setupName = "My Game";
    info.rounds = 2e6f;
    // A previous record in slot 1 with a group must not leak into the new one.
    ArchiveLogRecord old;
    old.ArchiveGroup = "Old group";
    old.ArchiveFlag = 5;
    writeArchiveLog(data, 1, old);

    ArchiveResult r = archiveRun(data, 4, [&](int32_t n) { saved = n; }, contents(), info);
    ASSERT_TRUE(r.zip.ok()) << r.zip.detail;
    EXPECT_EQ(r.number, 7);
    EXPECT_EQ(saved, 7);
    EXPECT_EQ(zipEntryNames(data / "sl7.SZP"), std::vector<std::string>{"temp.SZZ"});
    // The log is addressed by archive number: slot 7 is the last, so the file is 1,484 bytes long
    // although only slots 1 and 7 were written.
    EXPECT_EQ(fs::file_size(data / "ARC.LOG"), 7u * 212u);
    auto rec = readArchiveLog(data, 7);
    ASSERT_TRUE(rec);
    EXPECT_EQ(trimRight(rec->ArchiveName), "My Game");
    EXPECT_EQ(rec->ArchiveRounds, 2e6f);
    EXPECT_EQ(trimRight(rec->ArchiveGroup), "");
    EXPECT_EQ(rec->ArchiveFlag, 0);

    // Unpacking gives back the same payload, and its header the same pair.
    fs::remove(data / "temp.SZZ");
    ASSERT_TRUE(unpackArchive(data, 7, {}).ok());
    EXPECT_EQ(readWholeFile(data / "temp.SZZ"), buildArchivePayload(contents()));
    ArchiveHeader h = readArchiveHeader(data / "temp.SZZ");
    EXPECT_EQ(h.markerRead, -12345681);
    // Counted from 1: the seat records start at byte offset 427,968.
    EXPECT_EQ(h.seatRecordsPos, 427969);
    EXPECT_EQ(h.seatSetup, contents().seatSetup);
    EXPECT_EQ(h.simSetup, contents().simSetup);
    EXPECT_FALSE(h.oldSeatLayout);
}

// `seatFrom` and `simFrom` are offsets from 0, while `seatRecordsPos` counts from 1. In the
// current layout 410,404 + 17,564 = 427,968, so the position is 427,969.
struct HeaderCase {
    const char* what;
    std::size_t markerAt;  // 0: no marker
    int32_t marker;
    std::size_t seatFrom, simFrom;
    int32_t seatRecordsPos;
    bool old;
};

// ArchiveFolder is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class OlderHeaders : public ArchiveFolder, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(OlderHeaders, ReadsEachLayout) {
    const auto& c = GetParam();
    Bytes payload(500000, 0);
    for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<std::uint8_t>(i % 251);
    ByteImage img(payload);
    // Both marker places are overwritten in every case, with 0 where the case has no marker, so
    // that the fill pattern cannot be read as one. The pattern repeats every 251 bytes, so a block
    // read a few bytes off does not match.
    img.setI32(400000, c.markerAt == 400000 ? c.marker : 0);
    img.setI32(300000, c.markerAt == 300000 ? c.marker : 0);
    payload = img.bytes();
    writeFileAtomic(data / "temp.SZZ", payload);
    ArchiveHeader h = readArchiveHeader(data / "temp.SZZ");
    EXPECT_EQ(h.markerRead, c.markerAt ? c.marker : 0) << c.what;
    EXPECT_EQ(h.seatRecordsPos, c.seatRecordsPos) << c.what;
    EXPECT_EQ(h.oldSeatLayout, c.old) << c.what;
    // The header reader returns blocks of the current sizes whatever the layout. For an old one,
    // whose seat block is 2,676 bytes, the 10,400 bytes read therefore run on into the set-up
    // block; cutting them back is left to ReadArchiveHeader.
    EXPECT_EQ(h.seatSetup, Bytes(payload.begin() + c.seatFrom, payload.begin() + c.seatFrom + 10400)) << c.what;
    EXPECT_EQ(h.simSetup, Bytes(payload.begin() + c.simFrom, payload.begin() + c.simFrom + 17564)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, OlderHeaders,
    ::testing::Values(HeaderCase{"current", 400000, -12345681, 400004, 410404, 427969, false},
                      HeaderCase{"5,680-byte seats at 300,000", 300000, -12345680, 300004, 305684, 323249, false},
                      HeaderCase{"5,007-byte bets at 400,000", 400000, -12345679, 400004, 402680, 417124, true},
                      HeaderCase{"oldest marker at 300,000", 300000, -12345678, 300004, 302680, 317124, true},
                      HeaderCase{"no marker", 0, 0, 254000, 256680, 271124, true}));

// 1,000 bytes end before either marker place and before the blocks of the layout without a marker,
// so the reader must throw rather than return a partly filled header.
TEST_F(ArchiveFolder, ShortPayloadIsAClearError) {
    writeFileAtomic(data / "temp.SZZ", Bytes(1000, 0));
    EXPECT_THROW(readArchiveHeader(data / "temp.SZZ"), FileError);
}

// Archives come from other computers: only the expected entry, by its exact
// name, is ever written, and only into the data folder.
struct ZipEntryCase {
    const char* what;
    std::vector<std::string> names;
    bool accepted;
};

class UnsafeZip : public ArchiveFolder, public ::testing::WithParamInterface<ZipEntryCase> {};

TEST_P(UnsafeZip, OnlyExpectedEntriesAreExtracted) {
    const auto& c = GetParam();
    fs::path src = dir / "src.bin";
    std::ofstream(src) << "payload";
    int err = 0;
    zip_t* za = zip_open((dir / "in.SZP").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    for (const auto& n : c.names) {
        zip_source_t* s = zip_source_file(za, src.c_str(), 0, -1);
        ASSERT_GE(zip_file_add(za, n.c_str(), s, ZIP_FL_OVERWRITE), 0) << n;
    }
    // The library reads the sources only when the archive is closed, so src.bin has to exist until
    // here.
    ASSERT_EQ(zip_close(za), 0);

    // The payload is 7 bytes against a limit of 100, so a refusal here comes from the entry names,
    // not from the size.
    ZipResult r = unzipExpected(dir / "in.SZP", data, {{"temp.SZZ", 100}});
    EXPECT_EQ(r.ok(), c.accepted) << c.what << ": " << r.detail;
    // In the cases with a second entry the expected one is present too, yet must not appear: all
    // names have to be checked before the first file is written.
    EXPECT_EQ(fs::exists(data / "temp.SZZ"), c.accepted) << c.what;
    // Where "../evil.txt" would land if it were joined to the data folder.
    EXPECT_FALSE(fs::exists(dir / "evil.txt")) << c.what;
    EXPECT_FALSE(fs::exists(data / "extra.dat")) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Entries, UnsafeZip,
    ::testing::Values(ZipEntryCase{"the payload alone", {"temp.SZZ"}, true},
                      ZipEntryCase{"payload in another case", {"TEMP.szz"}, true},
                      ZipEntryCase{"a parent-folder entry", {"temp.SZZ", "../evil.txt"}, false},
                      ZipEntryCase{"an entry with a folder", {"sub/temp.SZZ"}, false},
                      ZipEntryCase{"an extra entry", {"temp.SZZ", "extra.dat"}, false},
                      ZipEntryCase{"an absolute path", {"/tmp/evil.txt"}, false}));

// A failure to open goes the same way as a refused archive: a code other than 0 in the result, and
// exactly one message carrying that code.
TEST_F(ArchiveFolder, MissingArchiveIsReportedNotCrashed) {
    std::vector<std::string> shown;
    ZipResult r = unpackArchive(data, 42, [&](const std::string& text) { shown.push_back(text); });
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.code, 0);
    EXPECT_EQ(shown, std::vector<std::string>{"Compression error: " + std::to_string(r.code)});
}

}  // namespace

namespace {

// The windows' reading of an archived pair: an oldest-layout payload gives a
// seat record whose fields beyond 2,676 bytes are zero, with the converted
// flag and suits-and-faces cleared, and a set-up record with the hole-card
// defaults.
TEST_F(ArchiveFolder, ArchivedPairOfTheOldestLayout) {
    // Too short to hold a marker at 300,000 or 400,000, yet long enough for the blocks of the
    // oldest layout, so a missing marker selects that layout and is no error.
    Bytes payload(300000, 0x01);
    ByteImage img(payload);
    img.setI32(300000 - 4, 0);  // no marker anywhere
    writeFileAtomic(data / "temp.SZZ", img.bytes());
    ArchivedSetup a = ReadArchiveHeader(data / "temp.SZZ");
    EXPECT_EQ(a.seatRecordsPos, 271124);
    EXPECT_EQ(a.pair.seat.BetCountsConverted, 0);
    for (auto v : a.pair.seat.SeatSuitsAndFaces) EXPECT_EQ(v, 0);
    Bytes seat = a.pair.seat.toBytes();
    // 2,675 is the last byte of the old seat block. The bytes after it in the payload belong to
    // the set-up block and are 0x01 here, so the zeros show that they were cleared and not carried
    // into the seat record.
    EXPECT_EQ(seat[2675], 0x01);
    for (std::size_t i = 2676; i < seat.size(); ++i) ASSERT_EQ(seat[i], 0) << i;
    EXPECT_EQ(a.pair.sim.HcBlockSet, -1);
}

// Sets the same seat fields that the oldest layout has cleared, to show that the conversion leaves
// a current pair alone, byte for byte.
TEST_F(ArchiveFolder, ArchivedPairOfTheCurrentLayoutIsAsStored) {
    SetupPair pair;
    pair.seat.BetCountsConverted = -1;
    pair.seat.SeatSuitsAndFaces[3] = -1;
    pair.sim.HcBlockSet = -1;
    pair.sim.NcSeenPercent = 55;
    ArchiveContents c = contents();
    c.seatSetup = pair.seat.toBytes();
    c.simSetup = pair.sim.toBytes();
    writeFileAtomic(data / "temp.SZZ", buildArchivePayload(c));
    ArchivedSetup a = ReadArchiveHeader(data / "temp.SZZ");
    EXPECT_EQ(a.markerRead, -12345681);
    EXPECT_EQ(a.pair.seat.toBytes(), c.seatSetup);
    EXPECT_EQ(a.pair.sim.toBytes(), c.simSetup);
}

}  // namespace
