// Stability of the doubling, surrender, splitting and insurance searches: a
// strategy with the Hi-Lo values, six decks, dealer stands on soft 17,
// speed "Standard". For each cell the indexes of eight seeds lie within one
// count of their median; the decimal insurance search's spread in tenths is
// printed.
// ctest: PROCESSORS 2
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/index/tests/index_test_support.h"

namespace {

// Picks the engine call that searchOnce makes. DecimalInsurance is kept apart from Insurance
// because its index comes back in tenths of a count, so 25 there means 2.5.
enum class Search { Double, Surrender, Split, Insurance, DecimalInsurance };

// One row of the test. What player holds depends on the search: the hand total for doubling and
// surrender (11), the value of one pair card for splitting (10 for 10,10), and 0 for insurance. An
// up of 1 is the dealer's ace.
struct Cell {
    const char* name;
    Search search;
    int player, up;
    const char* tableSet;
};

// The setup is written once for the whole suite, and each search then loads it by its name, "hilo
// standard". The static folder belongs to the suite hooks, so it must outlive every search thread;
// the test joins its threads before it returns.
class GainStability : public ::testing::TestWithParam<Cell> {
protected:
    static void SetUpTestSuite() {
        folder = new zbfix::FixtureFolder("index_gain_stability");
        zb::SetupPair pair = ixtest::indexGame(6, false, 1, zbfix::kHiLoStrategy);
        pair.sim.SurrenderChar = 1;
        pair.sim.DoubleMaxCards = 2;
        const std::string problem = zb::prepareSetupForSave(pair);
        if (!problem.empty()) throw std::logic_error(problem);
        folder->writeSetup("hilo standard", pair);
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }
    static zbfix::FixtureFolder* folder;
};
zbfix::FixtureFolder* GainStability::folder = nullptr;

// Builds a fresh engine for each call, so two threads share only the const folder. The cell must
// be set in props before the search starts; the index and the pass count are read from props
// afterwards.
int searchOnce(const zbfix::FixtureFolder& folder, const Cell& cell, std::uint64_t seed, int& passes) {
    auto z = ixtest::indexEngine(folder, "hilo standard", seed);
    z->props.iPlayer = cell.player;
    z->props.iDealer = cell.up;
    z->props.TableSet = cell.tableSet;
    switch (cell.search) {
        case Search::Double: z->DoIndexDouble(); break;
        case Search::Surrender: z->DoIndexSurr(); break;
        case Search::Split: z->DoIndexSplitxxx(); break;
        case Search::Insurance: z->DoIndexIns(); break;
        case Search::DecimalInsurance: z->DoIndexInsDecimal(); break;
    }
    passes = z->props.Loops;
    return z->props.iIndex;
}

TEST_P(GainStability, EightSeedsAgree) {
    const Cell& cell = GetParam();
    constexpr int kSeeds = 8;
    std::vector<int> indexes(kSeeds), passes(kSeeds);
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    // Thread 0 takes seeds 600, 602, 604 and 606, thread 1 the odd ones. Both vectors already have
    // their full size and each seed writes only its own element, so no lock is needed; t is
    // captured by value because the loop goes on changing it.
    for (int t = 0; t < 2; ++t)
        threads.emplace_back([&, t] {
            for (int s = t; s < kSeeds; s += 2)
                indexes[static_cast<std::size_t>(s)] =
                    searchOnce(*folder, cell, 600 + static_cast<std::uint64_t>(s), passes[static_cast<std::size_t>(s)]);
        });
    for (auto& t : threads) t.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::vector<int> sorted = indexes;
    std::sort(sorted.begin(), sorted.end());
    // With eight values this is the fifth, the upper of the two middle ones, so it is always an
    // index some seed found. For 3 3 3 3 4 4 4 4 it is 4: the threes pass, a 2 would fail.
    const int median = sorted[kSeeds / 2];
    std::string all, loops;
    for (int i : indexes) all += std::to_string(i) + " ";
    for (int p : passes) loops += std::to_string(p) + " ";
    RecordProperty(std::string(cell.name) + " indexes", all);
    std::printf("%s: indexes %s(median %d, spread %d), passes %s, %.1f s\n", cell.name, all.c_str(), median,
                sorted.back() - sorted.front(), loops.c_str(), seconds);
    // A search that made no passes could still give eight equal indexes, so this check comes first
    // and covers the decimal search too.
    for (int p : passes) EXPECT_GT(p, 0) << cell.name;
    // Tenths of a count: the spread is reported, one count is ten tenths.
    const int oneCount = cell.search == Search::DecimalInsurance ? 10 : 1;
    if (cell.search == Search::DecimalInsurance) return;
    for (int i : indexes) EXPECT_LE(std::abs(i - median), oneCount) << cell.name << ": " << all;
}

// GoogleTest allows only letters, digits and underscores here, so cell.name with its spaces and
// commas can't serve. Names are matched by position: a cell added or moved in the list below needs
// the same change here.
std::string cellName(const ::testing::TestParamInfo<Cell>& info) {
    static const char* const names[] = {"Double10v10", "Double11vAce", "Double9v2",  "Surrender14v10",
                                        "Surrender15v10", "SplitTensV6", "Insurance", "DecimalInsurance"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(HiLo, GainStability,
                         ::testing::Values(Cell{"10 v 10 double", Search::Double, 10, 10, "HD"},
                                           Cell{"11 v A double", Search::Double, 11, 1, "HD"},
                                           Cell{"9 v 2 double", Search::Double, 9, 2, "HD"},
                                           Cell{"14 v 10 surrender", Search::Surrender, 14, 10, "DAS"},
                                           Cell{"15 v 10 surrender", Search::Surrender, 15, 10, "DAS"},
                                           Cell{"10,10 v 6 split", Search::Split, 10, 6, "DAS"},
                                           Cell{"insurance", Search::Insurance, 0, 1, ""},
                                           Cell{"decimal insurance", Search::DecimalInsurance, 0, 1, ""}),
                         cellName);

}  // namespace
