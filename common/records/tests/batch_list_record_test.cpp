// Tests of batch_list_record.h: the batch list ".btc".
#include "common/records/batch_list_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "common/records/file_io.h"
#include "common/testing/record_layout.h"
#include "common/testing/temp_folder.h"

namespace {

using zb::BatchListRecord;
using zb::Bytes;

// The record is 201 entries of 50 bytes, so 201 x 50 = 10050. Entry 0 takes up space in the file
// although the setters refuse it.
TEST(BatchListLayout, TwoHundredAndOneEntriesOfFiftyBytes) {
    zb::testing::expectTableMatches<BatchListRecord>({{"Entries", 0, 10050}});
    zb::testing::expectEachFieldTravelsThroughItsMember<BatchListRecord>({{"Entries", 0, 10050}});
}

TEST(BatchListFile, ANewListOfThreeNamesAsTheFileHoldsIt) {
    zb::testing::TempFolder folder;
    BatchListRecord list;
    list.setEntry(1, "Six decks H17");
    list.setEntry(2, "Six decks S17");
    list.setEntry(3, "Double deck");
    const auto file = folder / "week.btc";
    zb::writeBatchListFile(file, list);

    const Bytes bytes = zb::readWholeFile(file);
    ASSERT_EQ(bytes.size(), 10050u);
    // Entry 0 was never set and stays zero bytes. A name that was set is padded with spaces
    // instead, so the two states differ in the file.
    for (std::size_t i = 0; i < 50; ++i)
        ASSERT_EQ(bytes[i], 0) << "entry 0, byte " << i;
    // Entry n starts at byte 50 x n: entry 3 covers bytes 150 to 199, and byte 200 is the first
    // one no name has reached.
    auto entryText = [&](int entry) {
        return std::string(bytes.begin() + 50 * entry, bytes.begin() + 50 * entry + 50);
    };
    EXPECT_EQ(entryText(1), "Six decks H17" + std::string(37, ' '));
    EXPECT_EQ(entryText(2), "Six decks S17" + std::string(37, ' '));
    EXPECT_EQ(entryText(3), "Double deck" + std::string(39, ' '));
    for (std::size_t i = 200; i < bytes.size(); ++i)
        ASSERT_EQ(bytes[i], 0) << "byte " << i << " of entries 4 to 200";
}

TEST(BatchListEntries, NamesArePaddedCutAndReadBackWithoutPadding) {
    BatchListRecord list;
    const std::string longName(60, 'x');
    // Sixty characters into the last entry: the cut at 50 keeps the name inside the record.
    list.setEntry(200, longName);
    EXPECT_EQ(list.Entries[200], std::string(50, 'x'));
    EXPECT_EQ(list.entryName(200), std::string(50, 'x'));
    list.setEntry(7, "Spanish 21");
    EXPECT_EQ(list.entryName(7), "Spanish 21");
    EXPECT_FALSE(list.entryEmpty(7));
    EXPECT_TRUE(list.entryEmpty(8));
    EXPECT_EQ(list.entryName(8), "");
    list.clearEntry(7);
    EXPECT_TRUE(list.entryEmpty(7));
}

TEST(BatchListEntries, ThereIsNoEntryBeyondTwoHundred) {
    BatchListRecord list;
    EXPECT_THROW(list.setEntry(201, "x"), std::out_of_range);
    EXPECT_THROW(list.setEntry(0, "x"), std::out_of_range);
    EXPECT_THROW(list.entryEmpty(-1), std::out_of_range);
}

TEST(BatchListFile, ClearEmptiesEveryEntry) {
    // Starting from all 'A' shows that clear reaches entry 0 too and leaves zero bytes, not
    // spaces.
    BatchListRecord list = BatchListRecord::fromBytes(Bytes(10050, 'A'));
    list.clear();
    EXPECT_EQ(list.toBytes(), Bytes(10050, 0));
}

struct BadFileCase {
    const char* what;
    std::size_t length;  // bytes written; npos = no file
};

TEST(BatchListFile, AFileThatIsNotOneRecordLongIsRefusedByName) {
    const BadFileCase cases[] = {
        {"missing", std::string::npos}, {"empty", 0}, {"one byte short", 10049}, {"one byte long", 10051}};
    for (const BadFileCase& c : cases) {
        zb::testing::TempFolder folder;
        const auto file = folder / "odd.btc";
        // npos skips the write, which keeps a missing file apart from length 0, where an empty
        // file does exist.
        if (c.length != std::string::npos) folder.write("odd.btc", std::string(c.length, ' '));
        try {
            zb::readBatchListFile(file);
            // ADD_FAILURE lets the loop go on to the remaining lengths, where FAIL would leave the
            // test.
            ADD_FAILURE() << c.what << ": read";
        } catch (const zb::FileError& e) {
            EXPECT_NE(std::string(e.what()).find("odd.btc"), std::string::npos) << c.what << ": " << e.what();
        }
        // A refused read must neither create the missing file nor remove the odd one.
        EXPECT_EQ(std::filesystem::exists(file), c.length != std::string::npos) << c.what;
    }
}

}  // namespace
