// The sample configuration played by the engine with the shipped "Basic
// Strategy" and "Flat Bet", against the exact calculator's expectation for
// the sample's rules played with the same strategy as a run composes it.
//
// The calculator's figure is for rounds dealt from a full shoe, so the run
// deals the sample one round per shoe: the sample's game and player in
// every respect but the shoe's penetration.
// ctest: PROCESSORS 4
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <thread>
#include <vector>

#include "common/records/file_io.h"
#include "common/services/data_folder.h"
#include "engine/tests/fixtures/fixtures.h"
#include "tools/exact_calc/calculator.h"
#include "tools/exact_calc/strategy_cells.h"
#include "tools/make_shipped_data/shipped_files.h"

using namespace zb;

namespace {

constexpr const char* kOneRoundPerShoe = "Sample One Round Per Shoe";
constexpr int kChunks = 64;  // of 1,000,000 rounds each
constexpr int kThreads = 4;
constexpr double kTolerance = 4.0;  // standard errors

TEST(SampleRun, BasicStrategyWithAFlatBetMeetsTheExactExpectation) {
    // A fresh data folder holding the files the build shipped.
    zbfix::FixtureFolder folder("sample_run");
    for (const auto& entry : std::filesystem::directory_iterator(runningProgramFolder() / kShippedFolderName))
        std::filesystem::copy_file(entry.path(), folder.path() / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    SetupPair pair = loadSetupPair(folder.path(), kSampleSetupName);
    ASSERT_EQ(pair.seat.SeatPlayNumber[0], 1);
    ASSERT_EQ(pair.seat.SeatBetNumber[0], 30006);
    const calc::Rules rules = calc::rulesOf(pair.sim);

    // One round per shoe: every round is dealt from a full shoe.
    pair.sim.PenetrationMode = 1;
    pair.sim.RoundsPerShoe = 1;
    pair.sim.ShufflePointCards = 0;
    pair.seat.SetupName = kOneRoundPerShoe;
    pair.seat.SetupTitle = kOneRoundPerShoe;
    ASSERT_EQ(prepareSetupForSave(pair), "");
    folder.writeSetup(kOneRoundPerShoe, pair);

    calc::Calculator calculator(rules);
    const PlayStrategyRecord basic = LoadPlayerRecord(folder.path(), pair.seat.SeatPlayNumber[0]);
    const double expected = calculator.expectation(calc::tablesFor(basic, rules));

    std::vector<std::vector<zbfix::SeatTotals>> perThread(kThreads);
    {
        std::vector<std::thread> workers;
        for (int t = 0; t < kThreads; ++t)
            workers.emplace_back([&, t] {
                auto z = folder.startRun(kOneRoundPerShoe, 2000 + static_cast<std::uint64_t>(t));
                for (int i = t; i < kChunks; i += kThreads) {
                    z->DoSimM();
                    perThread[static_cast<std::size_t>(t)].push_back(zbfix::seatTotals(*z, 0));
                }
            });
        for (auto& w : workers)
            w.join();
    }

    double rounds = 0, moneyTenths = 0, squaresTenths = 0;
    std::vector<double> chunkMeans;
    for (const auto& chunks : perThread)
        for (const zbfix::SeatTotals& c : chunks) {
            ASSERT_EQ(c.rounds, 1'000'000);
            rounds += static_cast<double>(c.rounds);
            moneyTenths += static_cast<double>(c.moneyTenths);
            squaresTenths += c.squaresTenths;
            chunkMeans.push_back(static_cast<double>(c.moneyTenths) / 10.0 / static_cast<double>(c.rounds));
        }
    ASSERT_EQ(chunkMeans.size(), static_cast<std::size_t>(kChunks));

    const double mean = moneyTenths / 10.0 / rounds;
    const double variance = squaresTenths / 100.0 / rounds - mean * mean;
    const double iidError = std::sqrt(variance / rounds);
    double spread = 0;
    for (double m : chunkMeans)
        spread += (m - mean) * (m - mean);
    const double batchError = std::sqrt(spread / (kChunks - 1) / kChunks);
    const double error = std::max(iidError, batchError);

    std::ostringstream report;
    report.precision(6);
    report << std::fixed << "rounds " << rounds << ", mean " << 100 * mean << " % (exact " << 100 * expected
           << " %), standard error " << 100 * error << " %, " << (mean - expected) / error
           << " standard errors";
    std::cout << report.str() << std::endl;
    RecordProperty("report", report.str());

    EXPECT_LE(std::fabs(mean - expected), kTolerance * error) << report.str();
}

}  // namespace
