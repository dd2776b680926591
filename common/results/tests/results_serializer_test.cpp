// Tests of results_serializer.h: moving the results block between memory and files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "common/records/file_io.h"
#include "common/results/results_block.h"
#include "common/results/results_serializer.h"
#include "common/results/results_steps.h"

namespace fs = std::filesystem;
using zb::Bytes;
using zb::ResultsBlock;
using zb::SerializeMode;

namespace {

// Every element of every step gets its own value (exact in its type).
ResultsBlock variedBlock(int seed = 1) {
    // Fills the block from formulas, so that a cell shifted within its step shows a different
    // number; seed sets whole blocks apart. The Single values stay exact as floats, so a block
    // survives a stream without a trailer and can be compared whole.
    ResultsBlock b;
    for (const auto& s : zb::resultsSteps()) {
        // Step 1 is the version; a pattern written there would get the stream refused.
        if (s.number == 1) continue;
        const int n = s.number;
        switch (s.element) {
            case zb::ResultsElement::Single: {
                auto v = b.singles(n);
                for (std::size_t e = 0; e < v.size(); ++e)
                    v[e] = static_cast<float>(seed * (n * 1000 + static_cast<int>(e))) * 0.5f - 3.0f;
                break;
            }
            case zb::ResultsElement::Double: {
                auto v = b.doubles(n);
                // The 0.125 is exact in binary. At seed 1 step 165 starts at 165,000,000.125,
                // which no float holds, so a Double moved as a Single would show.
                for (std::size_t e = 0; e < v.size(); ++e) v[e] = seed * (n * 1e6 + static_cast<double>(e) + 0.125);
                break;
            }
            case zb::ResultsElement::Integer: {
                auto v = b.integers(n);
                // Kept within 16 bits and of both signs: at seed 1 step 25 starts at -500 and step
                // 43 at 1300.
                for (std::size_t e = 0; e < v.size(); ++e)
                    v[e] = static_cast<std::int16_t>(seed * (n * 100 - static_cast<int>(e) - 3000));
                break;
            }
            case zb::ResultsElement::Long: {
                auto v = b.longs(n);
                for (std::size_t e = 0; e < v.size(); ++e) v[e] = seed * (n * 100000 - static_cast<int>(e));
                break;
            }
        }
    }
    return b;
}

// memcpy, because the offset need not be aligned for a float; off + 4 must lie within the bytes.
float f32At(const Bytes& b, std::size_t off) {
    float f;
    std::memcpy(&f, b.data() + off, 4);  // the test hosts are little-endian
    return f;
}

// Gives a test its own folder, named after the process and the test, so that test processes
// running side by side do not share files.
class ResultsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("zb_results_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left behind.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Opening for output empties an existing file, and the stream's destructor closes it, so the
    // bytes are there for a reader once put returns.
    void put(const fs::path& p, const Bytes& data) {
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }
    fs::path dir;
};

TEST(ResultsStream, RoundTripRestoresEveryElement) {
    ResultsBlock original = variedBlock();
    Bytes stream;
    // The write goes through a copy, so original stays the reference whatever the call does to its
    // block.
    ResultsBlock copy = original;
    zb::SerializeResultsBlock(copy, SerializeMode::Write, stream);
    ASSERT_EQ(stream.size(), 345'640u + zb::kExactCountsTrailerBytes);
    // The first four bytes are the version: 0x4496E000, lowest byte first, is the float 1207.0.
    EXPECT_EQ(stream[0], 0x00);
    EXPECT_EQ(stream[1], 0xE0);
    EXPECT_EQ(stream[2], 0x96);
    EXPECT_EQ(stream[3], 0x44);

    ResultsBlock back;
    zb::SerializeResultsBlock(back, SerializeMode::Read, stream);
    EXPECT_EQ(back, original);
}

// Values no float holds: whole numbers past 2^24 (the counts and amounts of a
// long run), a large negative amount, a fraction.
struct ExactCell {
    int step;
    std::size_t element;
    // A double, because a step's elements are Singles in the stream but keep a double's precision
    // in memory.
    double value;
};
// They all change when rounded to floats: 16,777,217 becomes 16,777,216, and 1,000,000,001 becomes
// 1,000,000,000, as floats are 64 apart there.
const ExactCell kExactCells[] = {
    {4, 0, 1'000'000'001.0},                       // rounds
    {78, 40, 1'027'854'017.0},                     // hands won at true count 0
    {79, 40 + 81 * 6, 16'777'217.0},               // hands lost, seventh seat
    {83, 3, -(1LL << 40) - 3.0},                   // money, tenths
    {99, 615, 9'007'199'254.0},                    // floating hands, eighth row
    {154, zb::bonusCell(8, 6, 80), 33'554'433.0},  // a side-bet cell of the second part
};

ResultsBlock exactBlock() {
    ResultsBlock b = variedBlock();
    for (const ExactCell& c : kExactCells)
        b.singles(c.step)[c.element] = c.value;
    return b;
}

TEST(ResultsStream, CountsPastAFloatComeBackExactlyWithTheTrailer) {
    ResultsBlock original = exactBlock();
    Bytes stream;
    ResultsBlock copy = original;
    zb::SerializeResultsBlock(copy, SerializeMode::Write, stream);
    ResultsBlock back;
    zb::SerializeResultsBlock(back, SerializeMode::Read, stream);
    for (const ExactCell& c : kExactCells)
        EXPECT_EQ(back.singles(c.step)[c.element], c.value) << c.step;
    EXPECT_EQ(back, original);
    // A fraction comes back to 48 bits, where its float keeps 24.
    copy.single(9, 2, 0) = 0.1;
    // The same buffer is used again. The write must replace its content, since the read would
    // otherwise find the first stream at the front.
    zb::SerializeResultsBlock(copy, SerializeMode::Write, stream);
    zb::SerializeResultsBlock(back, SerializeMode::Read, stream);
    // 0.1 as a float is off by about 1.5e-9, so this tolerance is met only with the remainder.
    EXPECT_NEAR(back.single(9, 2, 0), 0.1, 1e-15);
    // Added twice: twice every value, still exact.
    ResultsBlock sum;
    // Both parts of a value, the float and its remainder, must be added: the rounds come to
    // 2,000,000,002.
    zb::readResultsStream(sum, stream, SerializeMode::Add);
    zb::readResultsStream(sum, stream, SerializeMode::Add);
    for (const ExactCell& c : kExactCells)
        EXPECT_EQ(sum.singles(c.step)[c.element], 2 * c.value) << c.step;
}

// Three streams with the same floats and no trailer that fits: none at all, one made for another
// block, and one with a damaged tag. They must be read without an error, with the cells at their
// floats, so 16,777,217 comes back as 16,777,216.
TEST(ResultsStream, AStreamWithoutItsOwnTrailerIsReadAsItsFloats) {
    const ResultsBlock original = exactBlock();
    Bytes bare = zb::encodeResultsBlock(original);  // as every older file holds it
    ResultsBlock other = original;
    // One changed float is enough to make the trailer another stream's, since its fingerprint
    // covers the floats.
    other.singles(2)[0] += 1;  // another block's trailer, of another stream
    Bytes foreign = bare;
    const Bytes wrongTrailer = zb::exactCountsTrailer(other);
    foreign.insert(foreign.end(), wrongTrailer.begin(), wrongTrailer.end());
    Bytes damaged = bare;
    Bytes ownTrailer = zb::exactCountsTrailer(original);
    ownTrailer.back() ^= 1;  // its tag spoilt
    damaged.insert(damaged.end(), ownTrailer.begin(), ownTrailer.end());
    for (const Bytes* stream : {&bare, &foreign, &damaged}) {
        ResultsBlock back;
        zb::readResultsStream(back, *stream, SerializeMode::Read);
        for (const ExactCell& c : kExactCells)
            EXPECT_EQ(back.singles(c.step)[c.element], static_cast<double>(static_cast<float>(c.value)))
                << c.step;
    }
}

// Where the trailer of `stream` (a stream and its trailer) keeps the
// remainder of each element that has one, in stream order.
std::vector<std::size_t> remainderOffsets(const Bytes& stream) {
    // Scans the 76,230 floats that follow the stream's 345,640 bytes; a zero there means the value
    // is exact as a float. The caller must pass a stream with its trailer, as the reads are not
    // checked against the length.
    std::vector<std::size_t> offsets;
    for (std::size_t off = 345'640; off < 345'640 + 76'230 * 4; off += 4)
        if (f32At(stream, off) != 0.0f) offsets.push_back(off);
    return offsets;
}

// Overwrites in place, so the length and the bytes around it, the tag among them, stay as they
// are.
void putF32(Bytes& b, std::size_t off, float f) {
    std::memcpy(b.data() + off, &f, 4);
}

// The trailer's tag, count and fingerprint stay as written and cover the
// floats alone: one remainder that is no remainder of its float (not a
// number, beyond any float's step, or a few off) leaves the whole trailer
// out, and every float is read as it stands. A count of 16,777,217 is then
// read as 16,777,216, never as the value the spoilt remainder makes of it.
TEST(ResultsStream, ARemainderThatIsNoneOfItsFloatLeavesTheTrailerOut) {
    ResultsBlock block;
    // Two cells need a remainder, so the test can spoil one and see what becomes of the other.
    block.single(zb::step::RoundsPlayed) = 1'000'000'001.0;
    block.single(78, 40, 0) = 16'777'217.0;
    Bytes stream;
    ResultsBlock written = block;
    zb::SerializeResultsBlock(written, SerializeMode::Write, stream);
    const std::vector<std::size_t> offsets = remainderOffsets(stream);
    ASSERT_EQ(offsets.size(), 2u);  // the rounds', then the count's
    // 16,777,217 - 16,777,216, the remainder that the cases below overwrite.
    ASSERT_EQ(f32At(stream, offsets[1]), 1.0f);
    {
        ResultsBlock back;
        // The unspoilt stream is taken first, so that the refusals below can be put down to the
        // changed remainder.
        EXPECT_EQ(zb::readResultsStream(back, stream, SerializeMode::Read), zb::ExactCounts::Taken);
        EXPECT_EQ(back.single(78, 40, 0), 16'777'217.0);
    }
    struct Case {
        const char* name;
        float remainder;
    };
    // A remainder belongs to its float if their sum rounds back to that float. 16,777,216 + 3
    // rounds to 16,777,220, as floats are 2 apart there, and 16,777,216 - 1 is a float of its own,
    // so neither does.
    const Case cases[] = {
        {"not a number", std::numeric_limits<float>::quiet_NaN()},
        {"infinite", std::numeric_limits<float>::infinity()},
        {"beyond any float", 1e30f},
        {"a few off: 16,777,219", 3.0f},
        {"one off below: 16,777,215", -1.0f},
        {"the whole count: 0", -16'777'216.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes spoilt = stream;
        putF32(spoilt, offsets[1], c.remainder);
        ResultsBlock back;
        EXPECT_EQ(zb::readResultsStream(back, spoilt, SerializeMode::Read), zb::ExactCounts::Ignored);
        EXPECT_EQ(back.single(78, 40, 0), 16'777'216.0);
        // The remainder of the rounds is still a good one, yet it is dropped with the rest.
        EXPECT_EQ(back.single(zb::step::RoundsPlayed), 1'000'000'000.0) << "the whole trailer is left out";
        // Adding must follow the same rule as reading, or a merged total would take in the spoilt
        // remainder.
        ResultsBlock sum;
        EXPECT_EQ(zb::readResultsStream(sum, spoilt, SerializeMode::Add), zb::ExactCounts::Ignored);
        EXPECT_EQ(sum.single(78, 40, 0), 16'777'216.0);
    }
    // A stream without a trailer, or with another stream's, says so too.
    ResultsBlock back;
    // Absent answers a stream that ends with its floats; Ignored, below, answers one followed by a
    // trailer that was not used.
    EXPECT_EQ(zb::readResultsStream(back, zb::encodeResultsBlock(block), SerializeMode::Read),
              zb::ExactCounts::Absent);
    ResultsBlock other = block;
    other.single(78, 41, 0) = 5;
    Bytes foreign = zb::encodeResultsBlock(block);
    const Bytes otherTrailer = zb::exactCountsTrailer(other);
    foreign.insert(foreign.end(), otherTrailer.begin(), otherTrailer.end());
    EXPECT_EQ(zb::readResultsStream(back, foreign, SerializeMode::Read), zb::ExactCounts::Ignored);
}

// A value whose rest, rounded to a float, is half its float's step: written
// as it stands, the reader would take it for no remainder (float + rest
// rounds to the even neighbour). The writer keeps it within its float.
TEST(ResultsStream, ARestOfHalfAStepIsWrittenAsARemainderTheReaderTakes) {
    // The last bit is odd, so a tie just above this float rounds away from it, up to 1 + 2^-22.
    const double stored = 1.0 + std::ldexp(1.0, -23);  // a float whose last bit is 1
    // Just under half a step above stored, so it still rounds to stored. Its rest, 2^-24 - 2^-52,
    // needs 28 bits and as a float rounds up to 2^-24, which turns the sum into a tie.
    const double value = stored + std::ldexp(1.0, -24) - std::ldexp(1.0, -52);
    // These two checks prove the premise before the writer is tried.
    ASSERT_EQ(static_cast<double>(static_cast<float>(value)), stored);
    ASSERT_EQ(static_cast<float>(value - stored), static_cast<float>(std::ldexp(1.0, -24)));
    ResultsBlock block;
    block.single(9, 2, 0) = value;
    Bytes stream;
    zb::SerializeResultsBlock(block, SerializeMode::Write, stream);
    ResultsBlock back;
    EXPECT_EQ(zb::readResultsStream(back, stream, SerializeMode::Read), zb::ExactCounts::Taken);
    // The tolerance leaves the writer room to lower the rest: the next float below 2^-24 is 2^-48
    // less.
    EXPECT_NEAR(back.single(9, 2, 0), value, std::ldexp(1.0, -46));
}

// Values go in by step and index and are looked up by byte offset, which pins the layout itself. A
// round trip alone would pass with any layout that writer and reader shared.
TEST(ResultsStream, ElementsSitWhereTheLayoutPutsThem) {
    ResultsBlock b;
    b.singles(4)[0] = 123.0f;
    b.single(49, 3, 5, 2) = 7.0f;
    b.integers(25)[6] = 0x1234;
    b.longs(57)[2939] = -2;
    b.doubles(165)[6] = 1.5;
    b.singles(143)[zb::bonusCell(2, 6, 80)] = 11.0f;
    b.singles(154)[zb::bonusCell(3, 0, 0)] = 12.0f;
    b.singles(156)[zb::bonusCell(8, 6, 80)] = 13.0f;
    b.single(99, 7, 10, 6) = 14.0f;
    Bytes s = zb::encodeResultsBlock(b);

    EXPECT_EQ(f32At(s, 12), 123.0f);
    // Element 3 + 10 x 45 = 453 of step 49, so byte 1512 + 1812 = 3324.
    EXPECT_EQ(f32At(s, 1512 + 4 * (3 + 10 * (5 + 20 * 2))), 7.0f);
    // Integer steps: seven values, then the same seven again.
    EXPECT_EQ(s[688 + 12], 0x34);
    EXPECT_EQ(s[688 + 13], 0x12);
    // The second copy begins 14 bytes on, after seven values of 2 bytes.
    EXPECT_EQ(s[688 + 14 + 12], 0x34);
    EXPECT_EQ(s[688 + 14 + 13], 0x12);
    // -2 is FE FF FF FF in the stream, lowest byte first.
    EXPECT_EQ(s[37464 + 4 * 2939], 0xFE);
    double d;
    // Element 6 of the last step, 6 x 8 = 48 bytes in.
    std::memcpy(&d, s.data() + 345'584 + 48, 8);
    EXPECT_EQ(d, 1.5);
    // Bonus cells: last index fastest, first indexes 0..2 in step 143.
    EXPECT_EQ(f32At(s, 262'696 + 4 * (2 * 567 + 6 * 81 + 80)), 11.0f);
    // Step 154 begins at first index 3, so cell (3, 0, 0) is the first one it moves.
    EXPECT_EQ(f32At(s, 288'100), 12.0f);
    // (8 - 3) x 567 + 6 x 81 + 80 = 3401, the last of the step's 3402 cells.
    EXPECT_EQ(f32At(s, 315'316 + 4 * 3401), 13.0f);
    EXPECT_EQ(f32At(s, 160'680 + 4 * 615), 14.0f);
}

TEST(ResultsStream, ClearZeroesEverythingAndTouchesNoStream) {
    ResultsBlock b = variedBlock();
    b.setVersion(1100.0f);
    // Too short for a Read, so the call also shows that Clear does not need a valid stream.
    Bytes stream{1, 2, 3};
    zb::SerializeResultsBlock(b, SerializeMode::Clear, stream);
    EXPECT_EQ(b, ResultsBlock());
    // Clearing brings back the current version and does not keep the 1100.
    EXPECT_EQ(b.version(), 1207.0f);
    EXPECT_EQ(stream, (Bytes{1, 2, 3}));
}

TEST(ResultsStream, AddingTheSameStreamTwiceDoublesEveryStep) {
    Bytes stream = zb::encodeResultsBlock(variedBlock(1));
    ResultsBlock sum;
    zb::SerializeResultsBlock(sum, SerializeMode::Clear, stream);
    zb::SerializeResultsBlock(sum, SerializeMode::Add, stream);
    zb::SerializeResultsBlock(sum, SerializeMode::Add, stream);
    // Adding two blocks in memory is a separate way to the same sum. The varied values are exact
    // as floats, so the two agree without a trailer.
    ResultsBlock twice = variedBlock(1);
    twice.add(variedBlock(1));
    EXPECT_EQ(sum, twice);
    // The version is kept and not summed to 2414.
    EXPECT_EQ(sum.version(), 1207.0f);
    EXPECT_EQ(sum.singles(2)[0], 2 * variedBlock().singles(2)[0]);
    EXPECT_EQ(sum.doubles(88)[3], 2 * variedBlock().doubles(88)[3]);
}

TEST(ResultsStream, AddIntoClearedBlockEqualsPlainRead) {
    ResultsBlock original = variedBlock();
    Bytes stream = zb::encodeResultsBlock(original);
    ResultsBlock added;
    zb::readResultsStream(added, stream, SerializeMode::Add);
    EXPECT_EQ(added, original);
}

// An older-version stream: the current stream without the eighth row of
// steps 99 to 109, under another version number.
Bytes olderStream(const ResultsBlock& b, float version) {
    // Keeps steps 1 to 98, then the first 539 of the 616 elements of steps 99 to 109, then
    // everything from step 110, which begins at byte 192,712. That makes 345,640 - 4,004 = 341,636
    // bytes.
    Bytes cur = zb::encodeResultsBlock(b);
    Bytes old(cur.begin(), cur.begin() + 160'680);
    for (int step = 99; step <= 109; ++step) {
        const std::size_t w = zb::elementBytes(zb::resultsStep(step).element);
        const auto from = static_cast<std::ptrdiff_t>(zb::stepStreamOffset(step));
        old.insert(old.end(), cur.begin() + from, cur.begin() + from + static_cast<std::ptrdiff_t>(539 * w));
    }
    old.insert(old.end(), cur.begin() + 192'712, cur.end());
    // Done after the copying, because the copied first bytes hold the current version.
    std::memcpy(old.data(), &version, 4);
    return old;
}

TEST(ResultsStream, OlderVersionIsReadWithSevenRows) {
    ResultsBlock source = variedBlock(1);
    Bytes old = olderStream(source, 1100.0f);
    ASSERT_EQ(old.size(), 341'636u);

    ResultsBlock b = variedBlock(3);  // what was in memory before
    const ResultsBlock before = b;
    zb::readResultsStream(b, old, SerializeMode::Read);
    EXPECT_EQ(b.version(), 1100.0f);
    for (int step = 99; step <= 109; ++step) {
        SCOPED_TRACE(step);
        const bool dbl = zb::resultsStep(step).element == zb::ResultsElement::Double;
        for (std::size_t e = 0; e < 616; ++e) {
            // Elements 539 to 615 have no source in the older stream and keep what the block held.
            // The block starts filled from another seed so that zeroing them would show.
            const ResultsBlock& want = e < 539 ? source : before;
            if (dbl)
                ASSERT_EQ(b.doubles(step)[e], want.doubles(step)[e]) << e;
            else
                ASSERT_EQ(b.singles(step)[e], want.singles(step)[e]) << e;
        }
    }
    // Steps on both sides of the shortened ones; those after 109 come out right only if the reader
    // moves its offsets up by the 4,004 bytes.
    for (int step : {2, 57, 98, 110, 143, 154, 165}) {
        SCOPED_TRACE(step);
        // Everything outside steps 99..109 comes from the source.
        if (zb::resultsStep(step).element == zb::ResultsElement::Long)
            EXPECT_TRUE(std::equal(b.longs(step).begin(), b.longs(step).end(), source.longs(step).begin()));
        else if (zb::resultsStep(step).element == zb::ResultsElement::Double)
            EXPECT_TRUE(std::equal(b.doubles(step).begin(), b.doubles(step).end(), source.doubles(step).begin()));
        else
            EXPECT_TRUE(std::equal(b.singles(step).begin(), b.singles(step).end(), source.singles(step).begin()));
    }
}

// The mode and the run flag are part of a case, since the same bytes can be good for one call and
// refused for another: the older stream can be read plainly, but not added or used in a
// multi-process run.
struct BadStream {
    const char* name;
    Bytes bytes;
    SerializeMode mode;
    bool multiProcessRun;
};

std::vector<BadStream> badStreams() {
    Bytes current = zb::encodeResultsBlock(variedBlock());
    Bytes old = olderStream(variedBlock(), 1100.0f);
    // The all-zero and text cases are 400,000 bytes, longer than a block, so it is the version and
    // not the length that gets them refused.
    std::vector<BadStream> cases = {
        {"empty", {}, SerializeMode::Add, false},
        {"three bytes", {0x00, 0xE0, 0x96}, SerializeMode::Read, false},
        {"current version cut one byte short", Bytes(current.begin(), current.end() - 1), SerializeMode::Add, false},
        {"current version cut one byte short, plain", Bytes(current.begin(), current.end() - 1), SerializeMode::Read,
         false},
        {"half a block", Bytes(current.begin(), current.begin() + 200'000), SerializeMode::Add, false},
        {"all zero", Bytes(400'000, 0), SerializeMode::Read, false},
        {"text", Bytes(400'000, 'x'), SerializeMode::Add, false},
        {"older version added", old, SerializeMode::Add, false},
        {"older version in a multi-process run", old, SerializeMode::Read, true},
        {"older version cut short", Bytes(old.begin(), old.end() - 1), SerializeMode::Read, false},
    };
    Bytes nan = current;
    // Ordered comparisons with NaN are false, so a check that asked only whether the version is
    // too low or too high would let it pass.
    nan[3] = 0x7F, nan[2] = 0xC0;  // version NaN
    cases.push_back({"NaN version", nan, SerializeMode::Read, false});
    Bytes newer = current;
    const float v = 1300.0f;
    std::memcpy(newer.data(), &v, 4);
    cases.push_back({"newer version", newer, SerializeMode::Read, false});
    return cases;
}

// Nothing may reach the block before the stream is accepted. The block starts filled, so a partial
// read and a cleared block would both show.
TEST(ResultsStream, ForeignOrDamagedStreamIsRefusedAndChangesNothing) {
    for (auto& c : badStreams()) {
        SCOPED_TRACE(c.name);
        ResultsBlock b = variedBlock(5);
        const ResultsBlock before = b;
        EXPECT_THROW(zb::SerializeResultsBlock(b, c.mode, c.bytes, c.multiProcessRun), zb::ResultsFormatError);
        EXPECT_EQ(b, before);
    }
}

TEST_F(ResultsFiles, SavedFileIsBlockPlusZeroRun) {
    ResultsBlock b = variedBlock();
    b.setVersion(1100.0f);  // saving always writes the current version
    fs::path f = dir / "temp.SZZ";
    zb::SaveResultsBlock(b, f);
    Bytes data = zb::readWholeFile(f);
    ASSERT_EQ(data.size(), 375'067u);
    EXPECT_EQ(data[0], 0x00);
    EXPECT_EQ(data[1], 0xE0);
    EXPECT_EQ(data[2], 0x96);
    EXPECT_EQ(data[3], 0x44);
    // Saving sets the version in the caller's block too, which is why the block read back below
    // can equal it.
    EXPECT_EQ(b.version(), 1207.0f);
    // The saved form has no trailer: the 29,427 bytes after the block are zeros.
    for (std::size_t i = 345'640; i < data.size(); ++i) ASSERT_EQ(data[i], 0) << i;

    ResultsBlock back;
    zb::ReadResultsBlock(back, f);
    EXPECT_EQ(back, b);
}

TEST_F(ResultsFiles, SavingKeepsTheTailOfALongerFile) {
    fs::path f = dir / "temp.SZZ";
    // The nonzero filler marks the bytes the save did not write: it rewrites the first 375,067 and
    // leaves the other 336,541.
    Bytes old(711'608, 0xAB);
    put(f, old);
    ResultsBlock b = variedBlock();
    zb::SaveResultsBlock(b, f);
    Bytes data = zb::readWholeFile(f);
    ASSERT_EQ(data.size(), 711'608u);
    EXPECT_EQ(data[375'066], 0);
    EXPECT_EQ(data[375'067], 0xAB);
    EXPECT_EQ(data.back(), 0xAB);

    Bytes image(10, 0xCD);  // an image shorter than the saved form grows
    zb::SaveResultsBlock(b, image);
    EXPECT_EQ(image.size(), 375'067u);
    EXPECT_EQ(Bytes(image.begin(), image.begin() + 345'640), zb::encodeResultsBlock(b));
}

TEST_F(ResultsFiles, WorkerFileHoldsTheBlockAloneAndReplacesTheOldFile) {
    fs::path f = dir / "xxx2.SZZ";
    put(f, Bytes(500'000, 0xAB));
    ResultsBlock b = variedBlock();
    zb::WriteResultsBlockFile(b, f);
    Bytes data = zb::readWholeFile(f);
    Bytes want = zb::encodeResultsBlock(b);
    // Unlike a saved file, this one carries the trailer and no zero run, so counts past a float
    // can reach the merge exactly.
    const Bytes trailer = zb::exactCountsTrailer(b);
    want.insert(want.end(), trailer.begin(), trailer.end());
    EXPECT_EQ(data, want);
    // A temporary file left by the replacement would make it two entries.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);  // nothing left aside
}

TEST_F(ResultsFiles, MergingWorkersSkipsADamagedFileAndReportsIt) {
    // Worker 1 read plainly, the others added, as the results window does.
    ResultsBlock w1 = variedBlock(1), w2 = variedBlock(2);
    zb::WriteResultsBlockFile(w1, dir / "xxx1.SZZ");
    zb::WriteResultsBlockFile(w2, dir / "xxx2.SZZ");
    Bytes half = zb::encodeResultsBlock(variedBlock(3));
    half.resize(100'000);
    put(dir / "xxx3.SZZ", half);

    ResultsBlock sum;
    // The plain read replaces what sum held, so it has to come before the adding. The true marks a
    // multi-process run, in which an older version is refused.
    zb::ReadResultsBlock(sum, dir / "xxx1.SZZ", SerializeMode::Read, true);
    zb::ReadResultsBlock(sum, dir / "xxx2.SZZ", SerializeMode::Add, true);
    const ResultsBlock good = sum;
    try {
        zb::ReadResultsBlock(sum, dir / "xxx3.SZZ", SerializeMode::Add, true);
        FAIL() << "a truncated file was added";
    } catch (const zb::FileError& e) {
        // One of several worker files failed, so the message must say which one and why.
        EXPECT_NE(std::string(e.what()).find("xxx3.SZZ"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("too short"), std::string::npos) << e.what();
    }
    EXPECT_EQ(sum, good);
    ResultsBlock want = w1;
    want.add(w2);
    EXPECT_EQ(sum, want);
}

TEST_F(ResultsFiles, WorkersCountsAddUpExactlyPastAFloat) {
    // Two workers' partial results of 16,777,217 hands each: 33,554,434 in
    // all, which a float would give as 33,554,432.
    ResultsBlock w1, w2;
    w1.single(78, 40, 0) = 16'777'217;
    w2.single(78, 40, 0) = 16'777'217;
    // Makes the floats of w2 differ from those of w1. Without it the two trailers would be the
    // same, and the spliced file below would count as whole.
    w2.single(78, 41, 0) = 1;
    zb::WriteResultsBlockFile(w1, dir / "xxx1.SZZ");
    zb::WriteResultsBlockFile(w2, dir / "xxx2.SZZ");
    ResultsBlock sum;
    zb::ReadResultsBlock(sum, dir / "xxx1.SZZ", SerializeMode::Read, true);
    zb::ReadResultsBlock(sum, dir / "xxx2.SZZ", SerializeMode::Add, true);
    EXPECT_EQ(sum.single(78, 40, 0), 33'554'434.0);
    EXPECT_EQ(sum.single(78, 41, 0), 1.0);
    // A file that ends with another file's trailer is read as its floats.
    Bytes spliced = zb::encodeResultsBlock(w1);
    const Bytes otherTrailer = zb::exactCountsTrailer(w2);
    spliced.insert(spliced.end(), otherTrailer.begin(), otherTrailer.end());
    put(dir / "xxx3.SZZ", spliced);
    ResultsBlock plain;
    zb::ReadResultsBlock(plain, dir / "xxx3.SZZ");
    EXPECT_EQ(plain.single(78, 40, 0), 16'777'216.0);
}

// A worker replaces its results file whole every few seconds while the run
// reads it. Whatever the moment, a read takes one save whole, its exact
// counts with it: it never puts the floats of one save beside the trailer of
// the next, which read as a damaged file and lost the counts past a float.
TEST_F(ResultsFiles, AFileReplacedWhileItIsReadIsReadFromOneSaveWhole) {
    ResultsBlock first, second;
    // Both counts need a remainder: as floats they are 16,777,216 and 33,554,436, so a read that
    // lost the trailer would give neither expected number.
    first.single(78, 40, 0) = 16'777'217;
    second.single(78, 40, 0) = 33'554'435;
    Bytes saves[2];
    // Both files are built beforehand, so that the worker's loop does nothing but replace the
    // file.
    zb::SerializeResultsBlock(first, SerializeMode::Write, saves[0]);
    zb::SerializeResultsBlock(second, SerializeMode::Write, saves[1]);
    const fs::path file = dir / "xxx1.SZZ";
    // The file must exist before the first read, which may come before the worker's first write.
    zb::writeFileAtomic(file, saves[0]);
    std::atomic<bool> reading{true};
    std::thread worker([&] {
        // Swaps the two saves until the reader is done; the flag is atomic because both threads
        // use it.
        for (int n = 0; reading; ++n)
            zb::writeFileAtomic(file, saves[n % 2]);
    });
    int inexact = 0, reads = 0;
    // Ends at the first inexact read, or after 300 exact ones.
    for (; reads < 300 && inexact == 0; ++reads) {
        ResultsBlock read;
        if (zb::ReadResultsBlock(read, file, SerializeMode::Read, true) != zb::ExactCounts::Taken) ++inexact;
        const double hands = read.single(78, 40, 0);
        // Once inexact is set the value is let through here, since the check after the join
        // reports that read.
        EXPECT_TRUE(hands == 16'777'217.0 || hands == 33'554'435.0 || inexact) << hands;
    }
    // Must come before the join, as the worker leaves its loop only on this flag.
    reading = false;
    worker.join();
    EXPECT_EQ(inexact, 0) << "read " << reads << " times";
}

// The same streams as in the test without files: here the error must be a FileError that names the
// file, and the block must stay as it was. A numbered name per case keeps the messages apart.
TEST_F(ResultsFiles, BadFilesAreRefusedWithTheirName) {
    int i = 0;
    for (auto& c : badStreams()) {
        SCOPED_TRACE(c.name);
        fs::path f = dir / ("bad" + std::to_string(++i) + ".SZZ");
        put(f, c.bytes);
        ResultsBlock b = variedBlock(5);
        const ResultsBlock before = b;
        try {
            zb::ReadResultsBlock(b, f, c.mode, c.multiProcessRun);
            // Records the failure without ending the test, so the block is still compared and the
            // other cases run.
            ADD_FAILURE() << "accepted";
        } catch (const zb::FileError& e) {
            EXPECT_NE(std::string(e.what()).find(f.filename().string()), std::string::npos) << e.what();
        }
        EXPECT_EQ(b, before);
    }
    ResultsBlock b = variedBlock(5);
    // A missing file is an error as well, and trying to read it must not create it.
    EXPECT_THROW(zb::ReadResultsBlock(b, dir / "missing.SZZ", SerializeMode::Add), zb::FileError);
    EXPECT_EQ(b, variedBlock(5));
    EXPECT_FALSE(fs::exists(dir / "missing.SZZ"));
}

TEST_F(ResultsFiles, OlderSavedFileIsReadPlainly) {
    Bytes old = olderStream(variedBlock(), 1100.0f);
    // Adds the zero run of a saved file: 341,636 + 29,427 = 371,063 bytes. That is more than a
    // current block takes, so the length alone does not tell the versions apart.
    old.resize(old.size() + 29'427, 0);
    put(dir / "old.SZZ", old);
    ResultsBlock b;
    zb::ReadResultsBlock(b, dir / "old.SZZ");
    EXPECT_EQ(b.version(), 1100.0f);
    // The last step, which would be read 4,004 bytes too far on if the current layout were used.
    EXPECT_EQ(b.doubles(165)[6], variedBlock().doubles(165)[6]);
}

TEST_F(ResultsFiles, LoadingTheDefaultNameKeepsTheResultsInMemory) {
    ResultsBlock b = variedBlock();
    // No such file is in the folder, so a call that tried to read it would throw; false says that
    // the block was left alone. The second spelling shows that case does not matter.
    for (const char* name : {"zbsimout.dat", "ZbSimOut.DAT"}) {
        EXPECT_FALSE(zb::LoadResultsFile(b, dir / name, dir));
        // Written with a dot or a trailing separator, it is still the same folder.
        EXPECT_FALSE(zb::LoadResultsFile(b, dir / "." / name, dir / ""));
    }
    EXPECT_EQ(b, variedBlock());
    EXPECT_FALSE(fs::exists(dir / "zbsimout.dat"));

    // The same name in another folder is an ordinary results file.
    fs::create_directories(dir / "other");
    // Here the path is taken as a file to read, and as it does not exist the call throws.
    EXPECT_THROW(zb::LoadResultsFile(b, dir / "other" / "zbsimout.dat", dir), zb::FileError);
    EXPECT_FALSE(fs::exists(dir / "other" / "zbsimout.dat"));
    EXPECT_EQ(b, variedBlock());

    ResultsBlock saved = variedBlock(2);
    zb::SaveResultsBlock(saved, dir / "temp.SZZ");
    // True says that the file was read: the values of seed 2 have replaced those of seed 1.
    EXPECT_TRUE(zb::LoadResultsFile(b, dir / "temp.SZZ", dir));
    EXPECT_EQ(b, saved);
}

}  // namespace
