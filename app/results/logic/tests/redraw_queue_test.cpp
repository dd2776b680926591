// Drawings one at a time: a drawing asked for during another is made after
// it, once for everything asked meanwhile, never inside it.
#include "app/results/logic/redraw_queue.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace {

TEST(RedrawQueue, ARequestDuringADrawingIsMadeAfterIt) {
    zb::results::RedrawQueue queue;
    std::vector<int> events;  // +n a drawing starts, -n it ends
    int started = 0;
    std::function<void()> draw = [&] {
        const int n = ++started;
        events.push_back(n);
        if (n == 1) {
            queue.request(draw);  // a timer tick during the first drawing
            queue.request(draw);  // and a click
        }
        events.push_back(-n);
    };
    queue.request(draw);
    EXPECT_EQ(events, (std::vector<int>{1, -1, 2, -2}));
    EXPECT_FALSE(queue.drawing());
}

TEST(RedrawQueue, AFailedDrawingDoesNotBlockTheNext) {
    zb::results::RedrawQueue queue;
    EXPECT_THROW(queue.request([] { throw std::runtime_error("failed"); }), std::runtime_error);
    int drawn = 0;
    queue.request([&] { ++drawn; });
    EXPECT_EQ(drawn, 1);
}

}  // namespace
