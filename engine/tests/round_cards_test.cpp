// The class's card routine for the next-card build: the next selected
// denomination, cyclically.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/class/zbg.h"

namespace {

struct NextCardCase {
    const char* name;
    std::initializer_list<int> selected;  // denominations 1..13
    int start;                            // NCPtr before the first call
    std::vector<int> values;              // values of successive calls
};

TEST(GetNextCard, CyclesOverTheSelectedDenominations) {
    const NextCardCase cases[] = {
        {"nothing selected", {}, 0, {0, 0}},
        {"only the queen", {12}, 0, {10, 10, 10}},
        {"ace and five wrap round", {1, 5}, 0, {1, 5, 1, 5}},
        {"starts after the pointer", {3, 9}, 3, {9, 3, 9}},
        {"king counts ten, then wraps to the two", {2, 13}, 12, {10, 2, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto z = std::make_unique<zbg::ZbG>();
        for (int d : c.selected) z->setup.SimSetup.NcCardChecks[static_cast<std::size_t>(d)] = -1;
        z->props.NCPtr = c.start;
        for (int v : c.values) EXPECT_EQ(z->GetNextCard(), v);
    }
}

}  // namespace
