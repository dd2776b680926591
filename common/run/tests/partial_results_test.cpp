// Tests of partial_results.h: a worker's partial results.
#include "common/run/partial_results.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "common/records/file_io.h"
#include "common/results/results_serializer.h"
#include "common/results/results_steps.h"
#include "common/testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Time stands still unless a test sets now, and sleeping does not advance it, so the spacing of
// saves is tested without waiting.
class ManualClock : public zb::RunClock {
public:
    double now = 50;
    double seconds() override { return now; }
    void sleepMilliseconds(std::int64_t) override {}
};

// Reads the rounds back from disk, so a check sees what was really written and not the block in
// memory.
double savedRounds(const fs::path& file) {
    zb::ResultsBlock block;
    zb::ReadResultsBlock(block, file);
    return block.single(zb::step::RoundsPlayed);
}

TEST(PartialResults, FileNameCarriesTheInstance) {
    EXPECT_EQ(zb::partialResultsFileName(3), "xxx3.SZZ");
    EXPECT_EQ(zb::partialResultsFileName(12), "xxx12.SZZ");
}

TEST(PartialResults, AtMostOneSaveEveryTwoSeconds) {
    zb::testing::TempFolder folder;
    ManualClock clock;
    zb::PartialResultsSaver saver(folder / "xxx1.SZZ", clock);
    zb::ResultsBlock block;
    struct Step {
        double at;
        float rounds;
        bool force;
        bool writes;
    };
    // The forced save at 52.5 restarts the interval: 54.4 is only 1.9 s later and is held back,
    // 54.5 is exactly 2 s later and writes. Counted from 52.0, the save at 54.4 would have gone
    // through.
    const Step steps[] = {
        {50.0, 1, false, true},                           // the first save always writes
        {51.0, 2, false, false},                          // 1 s later: nothing
        {51.9, 3, false, false}, {52.0, 4, false, true},  // 2 s after the last write
        {52.5, 5, true, true},                            // forced
        {54.4, 6, false, false}, {54.5, 7, false, true},
    };
    // Rounds of the last step that wrote; a held-back save must leave the file at this value.
    float inFile = 0;
    for (const Step& s : steps) {
        clock.now = s.at;
        block.single(zb::step::RoundsPlayed) = s.rounds;
        EXPECT_EQ(saver.save(block, s.force), s.writes) << "at " << s.at;
        if (s.writes) inFile = s.rounds;
        EXPECT_EQ(savedRounds(saver.file()), inFile);
    }
    EXPECT_EQ(fs::file_size(saver.file()), zb::kResultsStreamBytes + zb::kExactCountsTrailerBytes);
}

// A reader that opens the file while saves go on sees a whole block every
// time, never a short or mixed one.
TEST(PartialResults, AReaderNeverSeesHalfABlock) {
    zb::testing::TempFolder folder;
    ManualClock clock;
    zb::PartialResultsSaver saver(folder / "xxx2.SZZ", clock);
    zb::ResultsBlock block;
    // The file has to exist before the reader starts, or its first read could count as bad.
    saver.save(block, true);

    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    std::atomic<int> bad{0};
    std::thread reader([&] {
        while (!done) {
            try {
                zb::Bytes bytes = zb::readWholeFile(saver.file());
                // The length is checked before parsing, so a short file is counted once and not
                // read further.
                if (bytes.size() != zb::kResultsStreamBytes + zb::kExactCountsTrailerBytes) {
                    ++bad;
                    continue;
                }
                zb::ResultsBlock seen;
                zb::SerializeResultsBlock(seen, zb::SerializeMode::Read, bytes, true);
                // Every save writes the same value into both cells.
                if (seen.single(zb::step::RoundsPlayed) !=
                    static_cast<float>(seen.dbl(zb::step::ShufflesTotal)))
                    ++bad;
                ++reads;
            } catch (const std::exception&) {
                ++bad;
            }
        }
    });
    // The clock never moves here, so without force the saves after the first would be held back.
    // Whole numbers up to 60 are exact in a float, which lets the reader compare the two cells for
    // equality.
    for (int i = 1; i <= 60; ++i) {
        block.single(zb::step::RoundsPlayed) = static_cast<float>(i);
        block.dbl(zb::step::ShufflesTotal) = i;
        saver.save(block, true);
    }
    // The reader loops until this is set, so it must come before the join.
    done = true;
    reader.join();
    EXPECT_EQ(bad, 0);
    // Without a completed read, a count of zero bad ones would prove nothing.
    EXPECT_GT(reads, 0);
}

}  // namespace
