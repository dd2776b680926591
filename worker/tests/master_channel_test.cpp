// Tests of master_channel.h: the worker's ends of the lines it exchanges with its master
// (worker_protocol.h).
#include "worker/master_channel.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace {

class Channel : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0); }
    void TearDown() override {
        for (int fd : ends)
            if (fd >= 0) ::close(fd);
    }
    void send(const std::string& text) {
        ASSERT_EQ(::write(ends[0], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    void closeMaster() {
        ::close(ends[0]);
        ends[0] = -1;
    }
    int ends[2] = {-1, -1};
    zb::RunControl control;
};

TEST_F(Channel, MessagesChangeTheRun) {
    zb::MasterChannel channel(ends[1], control);
    control.setMillionsTarget(30);
    channel.poll();  // nothing yet: never waits
    EXPECT_EQ(control.millionsTarget(), 30);
    send("millions 35\n");
    channel.poll();
    EXPECT_EQ(control.millionsTarget(), 35);
    send("millions 0\nsofar 111\n");
    channel.poll();
    EXPECT_EQ(control.millionsTarget(), 0);
    EXPECT_FALSE(control.aborted());
    send("abort\nabort\n");
    channel.poll();
    EXPECT_TRUE(control.aborted());
    EXPECT_FALSE(channel.masterGone());
}

TEST_F(Channel, LinesInPiecesAndJunk) {
    zb::MasterChannel channel(ends[1], control);
    send("milli");
    channel.poll();
    send("ons 12\nhello\nmillions x\nMILLIONS 3\n");
    channel.poll();
    EXPECT_EQ(control.millionsTarget(), 12);
    EXPECT_FALSE(control.aborted());
}

TEST_F(Channel, AMasterThatIsGoneStopsTheRun) {
    zb::MasterChannel channel(ends[1], control);
    send("millions 4\n");
    closeMaster();
    channel.poll();
    EXPECT_EQ(control.millionsTarget(), 4);
    EXPECT_TRUE(channel.masterGone());
    EXPECT_TRUE(control.aborted());
}

// What the master reads back: the worker's lines so far.
std::string readBack(int fd) {
    std::string text;
    char buffer[256];
    for (;;) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n <= 0) return text;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

TEST_F(Channel, TargetsAreAnsweredWithTheChunksThatWillBePlayed) {
    zb::MasterChannel channel(ends[1], ends[1], control);
    channel.chunkStarting(1);
    channel.chunkStarting(2);
    // Lowered below the chunk in play: that chunk is still played, and the
    // answer says so. Raised: the number sent. No limit: as sent.
    send("millions 1\nmillions 9\nmillions 0\n");
    channel.poll();
    EXPECT_EQ(readBack(ends[0]), "chunk 1\nchunk 2\ntarget 2\ntarget 9\ntarget 0\n");
    EXPECT_EQ(control.millionsTarget(), 0);
}

}  // namespace
