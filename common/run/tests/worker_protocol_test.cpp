// Tests of worker_protocol.h: the messages between the main program and its worker processes.
#include "common/run/worker_protocol.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zb::protocol::Abort;
using zb::protocol::ChunkStarted;
using zb::protocol::Message;
using zb::protocol::Millions;
using zb::protocol::SoFar;
using zb::protocol::TargetHeld;

struct LineCase {
    const char* line;
    // Empty when parse must refuse the line.
    std::optional<Message> expected;
};

// The smallest 32-bit value is written as -2147483647 - 1 because 2147483648 does not fit an int
// literal. In the last row the leading zeros are valid digits and the number would be 1, so only
// the limit on line length can refuse it.
const LineCase kLines[] = {
    {"millions 35", Millions{35}},
    {"millions 0", Millions{0}},
    {"millions -1", Millions{-1}},
    {"millions 2147483647", Millions{2147483647}},
    {"millions -2147483648", Millions{-2147483647 - 1}},
    {"abort", Abort{}},
    {"sofar 111", SoFar{111}},
    {"chunk 1", ChunkStarted{1}},
    {"target 40", TargetHeld{40}},
    {"target 0", TargetHeld{0}},
    {"  abort \r", Abort{}},
    {"millions\t12\r", Millions{12}},
    // Not messages.
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"ABORT", std::nullopt},
    {"Millions 5", std::nullopt},
    {"abort 1", std::nullopt},
    {"abortx", std::nullopt},
    {"millions", std::nullopt},
    {"millions x", std::nullopt},
    {"millions 3.5", std::nullopt},
    {"millions +5", std::nullopt},
    {"millions 5x", std::nullopt},
    {"millions 5 6", std::nullopt},
    {"millions 2147483648", std::nullopt},
    {"millions 99999999999999999999", std::nullopt},
    {"sofar", std::nullopt},
    {"chunk", std::nullopt},
    {"target 1 2", std::nullopt},
    {"hello 5", std::nullopt},
    {"millions 0000000000000000000000000000000000000000000000000000000000000000001", std::nullopt},
};

TEST(WorkerProtocol, ParsesEachLine) {
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(std::string("line \"") + c.line + "\"");
        EXPECT_EQ(zb::protocol::parse(c.line), c.expected);
    }
}

// The two arrays run in parallel, so a message added to one needs its line at the same index in
// the other. Each message is checked against its exact text and then parsed back to an equal
// message.
TEST(WorkerProtocol, FormatGivesTheLineParseTakes) {
    const Message messages[] = {Millions{0}, Millions{35}, Millions{-7}, Abort{},
                                SoFar{zb::protocol::kSoFarValue}, ChunkStarted{12}, TargetHeld{30}};
    const char* lines[] = {"millions 0", "millions 35", "millions -7", "abort", "sofar 111", "chunk 12",
                           "target 30"};
    for (std::size_t i = 0; i < std::size(messages); ++i) {
        EXPECT_EQ(zb::protocol::format(messages[i]), lines[i]);
        EXPECT_EQ(zb::protocol::parse(zb::protocol::format(messages[i])), messages[i]);
    }
}

TEST(WorkerProtocol, LinesArriveInPieces) {
    zb::protocol::LineReader reader;
    EXPECT_TRUE(reader.append("milli").empty());
    EXPECT_TRUE(reader.append("ons 3").empty());
    // This piece completes "millions 35", carries a whole second line and leaves "sof" pending, so
    // exactly two lines come back. The rest of the third arrives with the next append.
    auto lines = reader.append("5\nabort\nsof");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "millions 35");
    EXPECT_EQ(lines[1], "abort");
    lines = reader.append("ar 111\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "sofar 111");
}

TEST(WorkerProtocol, OverlongLineIsDroppedWhole) {
    zb::protocol::LineReader reader;
    // Ten times the limit, so the reader starts dropping within the first append. The second
    // append arrives while it is still dropping and must not begin a new line.
    const std::string flood(10 * zb::protocol::kMaxLineLength, '7');
    EXPECT_TRUE(reader.append("millions " + flood).empty());
    EXPECT_TRUE(reader.append(flood).empty());
    // The end of the long line ends the dropping; the next line counts.
    auto lines = reader.append("\nabort\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "abort");
    // A line of exactly the longest length is kept.
    const std::string longest(zb::protocol::kMaxLineLength, 'a');
    // The newline does not count towards the length. This also shows that the reader is back to
    // normal after a dropped line.
    lines = reader.append(longest + "\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], longest);
}

}  // namespace
