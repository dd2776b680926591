// "Start Gen": the row checks with their messages, the strategy scan, the
// pre-simulation rounds, the RA tables from a hand-made results block, and
// the sequence on a fake set-up window.
#include "app/run/logic/index_start.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "common/records/file_io.h"
#include "common/records/setup_pair.h"
#include "common/results/results_steps.h"
#include "common/testing/small_folder.h"
#include "common/testing/temp_folder.h"

namespace {

using namespace zb;
using namespace zb::run;
using namespace zb::step;

struct Row {
    int decision, dealer;
    std::array<std::int16_t, 6> cards;
    const char* text;  // nullptr: passes
};

TEST(IndexStartChecks, CompositionRowsTheFirstFailingCheckOfTheFirstFailingRow) {
    const std::vector<Row> rows = {
        {0, 10, {10, 6}, ": Select a Decision."},
        {1, 5, {2, 3, 4}, ": Hard DD, Soft DD, Split, Insurance and Surrender can only have two player cards."},
        {6, 10, {10}, ": Must have at least two player cards."},
        {6, 0, {10, 6}, ": No dealer card specified."},
        {3, 10, {8, 9}, ": Player cards must be the same for Split."},
        {7, 10, {10, 6}, ": Dealer card must be Ace for Insurance."},
        {1, 5, {2, 3}, ": Player cards out of range for Hard DD."},
        {1, 5, {5, 6}, nullptr},
        {2, 5, {5, 6}, ": Incorrect cards for Soft DD."},
        {2, 5, {1, 1}, ": Incorrect cards for Soft DD."},
        {4, 5, {1, 1}, nullptr},
        {4, 5, {5, 6}, ": Incorrect cards for Soft H/S."},
        {6, 10, {10, 7}, nullptr},
        {6, 10, {10, 8}, ": Player cards out of range for Hard H/S."},
        {6, 10, {2, 3, 4, 2}, nullptr},  // hit/stand takes more than two cards
        {7, 1, {10, 6}, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text ? row.text : "passes");
        SimSetupRecord setup;
        setup.CdCount = 2;
        // Row 1 passes; row 2 is the case.
        setup.CdValue[0] = 6;
        setup.CdDealerCard[0] = 10;
        setup.CdPlayerCards[0] = {10, 6};
        setup.CdValue[1] = static_cast<std::int16_t>(row.decision);
        setup.CdDealerCard[1] = static_cast<std::int16_t>(row.dealer);
        setup.CdPlayerCards[1] = row.cards;
        const auto problem = checkCdRows(setup);
        if (row.text)
            EXPECT_EQ(problem, std::string("Row 2") + row.text);
        else
            EXPECT_FALSE(problem.has_value());
    }
}

TEST(IndexStartChecks, SimulatorOptionsWithTheirMessages) {
    struct Case {
        int simulator;
        std::function<void(SimSetupRecord&)> set;
        const char* message;  // nullptr: passes
    };
    const auto holeCarding = [](SimSetupRecord& s) { s.HoleCardingOn = -1; };
    const auto nextCarding = [](SimSetupRecord& s) { s.NextCardingOn = -1; };
    const auto easyCount = [](SimSetupRecord& s) { s.SimpleCountOptions[3] = -1; };
    const auto discard = [](SimSetupRecord& s) { s.DiscardDouble = -1; };
    const char* hole = "Sorry, the Hole-Carding options on the Nuances Data screen are only supported by the standard "
                       "and Index generation simulators.";
    const char* next = "Sorry, the Next-Carding options on the Nuances Data screen are only supported by the standard "
                       "and Index generation simulators.";
    const char* easy = "Sorry, the EasyCount options on the Nuances Data screen are only supported by the standard "
                       "simulator.";
    const char* disc = "Sorry, the Discard Split and Discard DD rules are only supported by the standard simulator.";
    const std::vector<Case> cases = {
        {0, holeCarding, nullptr}, {3, holeCarding, nullptr}, {1, holeCarding, hole}, {4, nextCarding, next},
        {3, nextCarding, nullptr}, {2, easyCount, nullptr},   {1, easyCount, easy},   {3, easyCount, easy},
        {2, discard, nullptr},     {1, discard, disc},        {0, discard, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.simulator);
        SimSetupRecord setup;
        setup.SimulatorType = static_cast<std::int16_t>(c.simulator);
        c.set(setup);
        const auto refusal = checkSimulatorOptions(setup);
        if (c.message)
            EXPECT_EQ(refusal, std::string(c.message));
        else
            EXPECT_FALSE(refusal.has_value());
    }
}

TEST(IndexStartChecks, StrategyFileNames) {
    const std::map<std::string, std::optional<int>> names = {
        {"USP123.dat", 123}, {"usp100.DAT", 100}, {"Usp19999.dat", 19999}, {"usp50.dat", std::nullopt},
        {"usp30112.dat", std::nullopt}, {"usp123.dat2", std::nullopt}, {"usp1x3.dat", std::nullopt},
        {"usp99999.dat", std::nullopt}, {"usp.dat", std::nullopt}, {"sambet123.zb", std::nullopt},
    };
    for (const auto& [name, number] : names) EXPECT_EQ(userStrategyNumberOfFile(name), number) << name;
}

TEST(IndexStartChecks, ScanFindsSkipsAndTerminates) {
    const std::vector<std::string> files = {"usp50.dat", "usp123.dat2", "usp30112.dat", "usp124.dat", "usp123.dat",
                                            "usp125.dat"};
    const std::map<int, std::string> names = {{50, "Mine"}, {30112, "Mine"}, {123, "Mine  "}, {125, "Mine"}};
    std::vector<int> read;
    const auto nameOf = [&](int n) -> std::string {
        read.push_back(n);
        if (n == 124) throw std::runtime_error("damaged");
        return names.at(n);
    };
    std::vector<std::string> asked;
    auto scan = scanForStrategyName(files, " Mine", nameOf, [&](const std::string& name) {
        asked.push_back(name);
        return true;
    });
    EXPECT_EQ(scan.outcome, StrategyScan::Outcome::Found);
    EXPECT_EQ(scan.number, 123);
    EXPECT_EQ(read, (std::vector<int>{124, 123}));  // 50, 30112 and the backup never read
    EXPECT_EQ(scan.unreadable, std::vector<std::string>{"usp124.dat"});
    EXPECT_EQ(asked, std::vector<std::string>{"Mine"});

    scan = scanForStrategyName(files, "Mine", nameOf, [](const std::string&) { return false; });
    EXPECT_EQ(scan.outcome, StrategyScan::Outcome::Terminated);
    scan = scanForStrategyName(files, "mine", nameOf, [](const std::string&) { return true; });
    EXPECT_EQ(scan.outcome, StrategyScan::Outcome::NotFound);  // names match with their case
}

TEST(IndexStartChecks, PreSimRoundsBySpeed) {
    EXPECT_EQ(preSimRounds(0, 20'000'000), 150'000'000);
    EXPECT_EQ(preSimRounds(1, 20'000'000), 300'000'000);
    EXPECT_EQ(preSimRounds(2, 20'000'000), 500'000'000);
    EXPECT_EQ(preSimRounds(5, 20'000'000), 700'000'000);
    EXPECT_EQ(preSimRounds(3, 20'000'000), 20'000'000);
}

TEST(IndexStartChecks, CountSumTellsRunningCounts) {
    PlayStrategyRecord hiLo;
    for (int r : {2, 3, 4, 5, 6}) hiLo.CardValues[static_cast<std::size_t>(r)] = 10;
    for (int r : {1, 10}) hiLo.CardValues[static_cast<std::size_t>(r)] = -10;
    std::array<std::int16_t, 10> shoe{24, 24, 24, 24, 24, 24, 24, 24, 24, 96};
    EXPECT_EQ(countSumOverShoe(hiLo, shoe), 0);
    hiLo.CardValues[7] = 10;  // a running count
    EXPECT_NE(countSumOverShoe(hiLo, shoe), 0);
}

// A results block whose seat 0 holds a few true counts worked by hand.
class RaTablesTest : public ::testing::Test {
protected:
    void count(int trueCount, float money, float bets, double squares, float rounds) {
        const auto k = static_cast<std::size_t>(trueCount + 40);
        block.singles(MoneyByTrueCount)[k] = money;
        block.singles(InitialBetByTrueCount)[k] = bets;
        block.doubles(ResultSquaresByTrueCount)[k] = squares;
        block.singles(SeatRoundsByTrueCount)[k] = rounds;
    }
    ResultsBlock block;
};

TEST_F(RaTablesTest, AdvantageNeverFallsVarianceFilledAndTopBetCarried) {
    // Counts -2 .. 3: negative up to 0, then positive four in a row from 1.
    count(-2, -2, 100, 200, 100);  // A = 100 x -2 / 200 = -1; V = 2 / 100 = 0.02
    count(-1, -1, 100, 300, 100);
    count(0, 0, 100, 0, 0);      // variance sum 0: 1.0
    count(1, 1, 100, 400, 100);  // A 0.5, V 0.04
    count(2, 2, 100, 500, 100);  // A 1.0
    count(3, 3, 100, 600, 100);  // A 1.5, V 0.06
    count(4, 4, 100, 700, 100);  // A 2.0, V 0.07
    count(5, 9, 100, 9000, 100);  // above the top bet at 4: advantage read no more
    const RaTables ra = buildRaTables(block, 4);
    const auto& a = ra.advantage;
    const auto& v = ra.variance;
    // Four positive counts in a row from 1: everything below takes count 1's figures.
    for (int c = -40; c <= 0; ++c) {
        SCOPED_TRACE(c);
        EXPECT_FLOAT_EQ(v[static_cast<std::size_t>(c + 40)], 0.04f);
    }
    EXPECT_FLOAT_EQ(a[0], 0.05f);  // the count -40 is set last but one
    for (int k = 1; k <= 41; ++k) EXPECT_FLOAT_EQ(a[static_cast<std::size_t>(k)], 0.5f) << k;
    EXPECT_FLOAT_EQ(a[43], 1.5f);
    EXPECT_FLOAT_EQ(a[44], 2.0f);
    for (int k = 45; k <= 80; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(a[static_cast<std::size_t>(k)], 2.0f);  // 0 above the top bet, lifted
        EXPECT_FLOAT_EQ(v[static_cast<std::size_t>(k)], 0.07f);  // the variance at the top bet
    }
    for (int k = 1; k <= 80; ++k) EXPECT_GE(a[static_cast<std::size_t>(k)], a[static_cast<std::size_t>(k - 1)]);
}

TEST_F(RaTablesTest, WithoutFourPositiveCountsEntryZeroIsTheFloor) {
    count(0, -1, 100, 0, 0);  // A -0.5, V 1.0 (no rounds)
    count(1, 1, 100, 100, 100);
    const RaTables ra = buildRaTables(block, 6);
    EXPECT_FLOAT_EQ(ra.advantage[0], 0.05f);
    EXPECT_FLOAT_EQ(ra.advantage[40], 0.05f);  // -0.5 lifted to the floor
    EXPECT_FLOAT_EQ(ra.advantage[41], 0.5f);
    EXPECT_FLOAT_EQ(ra.variance[40], 1.0f);
    EXPECT_FLOAT_EQ(ra.variance[41], 0.01f);
    EXPECT_FLOAT_EQ(ra.variance[10], 1.0f);  // no rounds at all there
}

// What the sequence asks of the program, on the fixture's records: each
// simulation ends at the job's next tick, each index window is closed at
// once; each is handed the pair it is launched from.
struct SequenceServices {
    std::function<void(const std::string&)> showMessage;
    std::function<bool(const std::string&, const std::string&)> askYesNo;
    std::function<PlayStrategyRecord(int)> loadStrategy;
    std::function<std::vector<std::string>()> listDataFiles;
    std::function<bool(SimulationPass pass, const SetupPair& pair, bool& stopped)> simulate;
    std::function<void(const SetupPair& pair, bool& stopped)> openIndexWindow;
    // The page routines of the user's click, on the fixture's records.
    std::function<void()> saveTcPage = [] {};
};

class FakeProgram final : public IndexStartProgram {
public:
    FakeProgram(SimSetupRecord& sim, SeatSetupRecord& seat, SettingsRecord& settings, const ResultsBlock& results,
                SequenceServices& services)
        : sim_(sim), seat_(seat), settings_(settings), results_(results), services_(services) {}
    const SimSetupRecord& sim() const override { return sim_; }
    const SeatSetupRecord& seat() const override { return seat_; }
    const SettingsRecord& settings() const override { return settings_; }
    const ResultsBlock& results() const override { return results_; }
    void updateSettings(const std::function<void(SettingsRecord&)>& change) override {
        const std::int16_t lastUser = settings_.LastUserStrategy;
        change(settings_);
        if (settings_.LastUserStrategy != lastUser) ++userNumberSaves;
    }
    void showMessage(const std::string& text) override { services_.showMessage(text); }
    bool askYesNo(const std::string& title, const std::string& text) override {
        return services_.askYesNo(title, text);
    }
    void saveTcPageToSetup() override { services_.saveTcPage(); }
    bool saveFormToSetup() override { return true; }
    void doseats() override {}
    PlayStrategyRecord loadStrategy(int number) override { return services_.loadStrategy(number); }
    std::vector<std::string> listDataFiles() override { return services_.listDataFiles(); }
    bool startSimulation(SimulationPass pass, const SetupPair& pair) override {
        ticksLeft = simulationTicks;
        return services_.simulate(pass, pair, stopped);
    }
    bool simulationUnderWay() override { return ticksLeft-- > 0; }
    bool openIndexWindow(const SetupPair& pair, int, bool) override {
        services_.openIndexWindow(pair, stopped);
        return true;
    }
    bool indexStepUnderWay() override { return windowOpen; }
    bool subJobStopped() override { return stopped; }

    int userNumberSaves = 0;
    int simulationTicks = 1;  // the ticks a simulation stays under way
    bool windowOpen = false;  // the index window stays open while set
    int ticksLeft = 0;
    bool stopped = false;

private:
    SimSetupRecord& sim_;
    SeatSetupRecord& seat_;
    SettingsRecord& settings_;
    const ResultsBlock& results_;
    SequenceServices& services_;
};

// The sequence on fakes: what the simulations are started with, and what
// the records hold afterwards.
class IndexSequence : public ::testing::Test {
public:
    IndexSequence() {
        sim.SimulatorType = kIndexSimulator;
        setTotalRoundsCount(sim, 20'000'000);
        sim.IndexSpeed = 5;
        sim.IndexRiskAversion = 1.0f;
        sim.IndexMaxBetCount = 6;
        seat.SeatPlayNumber[0] = 7;
        seat.SeatBetNumber[0] = 3;
        settings.CurrentSetupName = "Six Deck";
        settings.MultiSimRunNumber = 4;
        services.showMessage = [this](const std::string& t) { messages.push_back(t); };
        services.askYesNo = [](const std::string&, const std::string&) { return true; };
        services.loadStrategy = [](int) { return PlayStrategyRecord(); };
        services.listDataFiles = [] { return std::vector<std::string>(); };
        services.simulate = [this](SimulationPass pass, const SetupPair& pair, bool& aborted) {
            simulations.push_back({pair.sim.SimulatorType, totalRoundsCount(pair.sim),
                                   pair.seat.SeatBetNumber[0], pair.seat.SeatPlayNumber[0], pass});
            aborted = abortSimulation;
            return startSimulation;
        };
        services.openIndexWindow = [this](const SetupPair& pair, bool& aborted) {
            windows.push_back(pair.seat.SeatPlayNumber[0]);
            aborted = false;
        };
    }
    // Prepares and starts the job and ticks it to its end.
    bool start() {
        IndexStartJob job(folder.path(), program, state);
        const bool started = job.prepare() && job.start();
        for (int tick = 0; tick < 20 && !job.ended(); ++tick)
            job.tick();
        EXPECT_TRUE(job.ended());
        return started;
    }
    struct Simulation {
        int simulator;
        std::int64_t rounds;
        int bet, play;
        SimulationPass pass;
    };
    zb::testing::TempFolder folder;
    SimSetupRecord sim;
    SeatSetupRecord seat;
    SettingsRecord settings;
    ResultsBlock results;
    IndexStartState state;
    SequenceServices services;
    FakeProgram program{sim, seat, settings, results, services};
    std::vector<std::string> messages;
    std::vector<Simulation> simulations;
    std::vector<int> windows;
    bool abortSimulation = false;
    bool startSimulation = true;
};

TEST_F(IndexSequence, PreSimPlaysAtTheSpeedsRoundsAndLeavesTheSetupAlone) {
    sim.IndexRaOn = -1;
    results.singles(MoneyByTrueCount)[41] = 1;  // some results for the tables
    results.singles(InitialBetByTrueCount)[41] = 100;
    EXPECT_TRUE(start());
    ASSERT_EQ(simulations.size(), 1u);
    EXPECT_EQ(simulations[0].simulator, 0);
    EXPECT_EQ(simulations[0].rounds, 700'000'000);
    EXPECT_EQ(simulations[0].bet, kPreSimBetStrategy);
    EXPECT_EQ(simulations[0].pass, SimulationPass::PreSimulation);
    EXPECT_EQ(windows, std::vector<int>{7});
    // The user's set-up as before.
    EXPECT_EQ(sim.SimulatorType, kIndexSimulator);
    EXPECT_EQ(totalRoundsCount(sim), 20'000'000);
    EXPECT_EQ(seat.SeatBetNumber[0], 3);
    EXPECT_EQ(settings.MultiSimRunNumber, 4);
    EXPECT_TRUE(messages.empty());
}

// The configuration's file is the user's: while a pre-simulation or an
// "Auto Sim" plays (when a stop or a kill may come), it holds the set-up as
// the user saved it, never the simulation's (which plays its own copy); and
// the sequence writes nothing to it at its end either, stopped or not, so
// that what the user changed since and did not save stays out of it.
TEST_F(IndexSequence, TheConfigurationsFileNeverHoldsASimulationsSetup) {
    struct Case {
        const char* name;
        std::function<void(SimSetupRecord&)> set;
        SimulationPass pass;
        bool stopped;
    };
    const Case cases[] = {
        {"a pre-simulation", [](SimSetupRecord& s) { s.IndexRaOn = -1; }, SimulationPass::PreSimulation,
         false},
        {"an Auto Sim", [](SimSetupRecord& s) { s.IndexAutoSim = -1; }, SimulationPass::AutoSim, false},
        {"an Auto Sim stopped", [](SimSetupRecord& s) { s.IndexAutoSim = -1; }, SimulationPass::AutoSim,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(sim);
        saveSetupPair(folder.path(), "Six Deck", SetupPair{sim, seat});
        const SetupPair saved = loadSetupPair(folder.path(), "Six Deck");
        seat.SeatBetNumber[1] = 11;  // changed on the pages since, not saved
        std::vector<SetupPair> onDisk;
        services.simulate = [&](SimulationPass pass, const SetupPair&, bool& aborted) {
            EXPECT_EQ(pass, c.pass);
            onDisk.push_back(loadSetupPair(folder.path(), "Six Deck"));
            aborted = c.stopped;
            return true;
        };
        EXPECT_TRUE(start());
        ASSERT_EQ(onDisk.size(), 1u);
        EXPECT_EQ(onDisk[0].sim.SimulatorType, kIndexSimulator);
        EXPECT_EQ(totalRoundsCount(onDisk[0].sim), 20'000'000);
        EXPECT_EQ(onDisk[0].seat.SeatBetNumber[0], 3);
        EXPECT_EQ(onDisk[0].seat.SeatPlayNumber[0], 7);
        const SetupPair after = loadSetupPair(folder.path(), "Six Deck");
        EXPECT_TRUE(after.sim.toBytes() == saved.sim.toBytes()) << "the sequence's end wrote the set-up";
        EXPECT_TRUE(after.seat.toBytes() == saved.seat.toBytes()) << "the sequence's end wrote the seats";
        sim.IndexRaOn = sim.IndexAutoSim = 0;
        seat.SeatBetNumber[1] = 0;
    }
}

// The sequence holds its own copy of the set-up, made as it is prepared:
// each run and index step is launched from that copy (a pre-simulation's
// simulator, bet and rounds; the RA tables and the second pass's strategy
// for the index steps; the "Auto Sim"'s simulator and strategy), never from
// the set-up in memory. What the user does to that set-up while a sub-job
// runs (types on a page and leaves it, opens another configuration) stays
// the user's at every end, reaches none of the sequence's sub-jobs, and
// nothing is read back over it.
TEST_F(IndexSequence, ItsRunsPlayItsOwnCopyAndTheUsersSetUpStaysTheUsers) {
    struct Case {
        const char* name;
        bool stopAt2ndPreSim;  // the second pre-simulation is stopped
    };
    const Case cases[] = {{"to the end, with an Auto Sim", false}, {"stopped in the second pass", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim = SimSetupRecord();
        sim.SimulatorType = kIndexSimulator;
        setTotalRoundsCount(sim, 20'000'000);
        sim.IndexSpeed = 1;
        sim.IndexRiskAversion = 1.0f;
        sim.IndexMaxBetCount = 6;
        sim.IndexRaOn = sim.IndexMultiPass = sim.IndexAutoSim = -1;
        sim.IndexCreateStrategy = -1;
        sim.IndexNewStrategyName = "Made";
        seat = SeatSetupRecord();
        seat.SeatPlayNumber[0] = 7;
        seat.SeatBetNumber[0] = 3;
        settings.LastUserStrategy = 140;
        results.singles(MoneyByTrueCount)[41] = 1;  // the pre-simulations' results
        results.singles(InitialBetByTrueCount)[41] = 100;
        std::vector<SetupPair> launched;  // each sub-job's pair, in order
        int preSims = 0;
        // The user's own change during each sub-job: another Rounds typed and
        // its page left, then another configuration opened (its play
        // strategy, simulator and RA tables).
        const auto userChanges = [this](int n) {
            setTotalRoundsCount(sim, 30'000'000 + n);
            seat.SeatPlayNumber[0] = static_cast<std::int16_t>(60 + n);
            sim.SimulatorType = kStandardSimulator;
            sim.IndexRaVariance[40] = 9.0f;
        };
        services.simulate = [&](SimulationPass pass, const SetupPair& pair, bool& aborted) {
            launched.push_back(pair);
            if (pass == SimulationPass::PreSimulation) ++preSims;
            aborted = c.stopAt2ndPreSim && preSims == 2;
            userChanges(static_cast<int>(launched.size()));
            return true;
        };
        services.openIndexWindow = [&](const SetupPair& pair, bool& aborted) {
            launched.push_back(pair);
            aborted = false;
            userChanges(static_cast<int>(launched.size()));
        };
        EXPECT_TRUE(start());
        const std::size_t subJobs = c.stopAt2ndPreSim ? 3 : 5;
        ASSERT_EQ(launched.size(), subJobs);
        // 1. The first pre-simulation: the standard simulator, the
        //    pre-simulation's bet, the speed's rounds, the user's strategy.
        EXPECT_EQ(launched[0].sim.SimulatorType, kStandardSimulator);
        EXPECT_EQ(launched[0].seat.SeatBetNumber[0], kPreSimBetStrategy);
        EXPECT_EQ(totalRoundsCount(launched[0].sim), 300'000'000);
        EXPECT_EQ(launched[0].seat.SeatPlayNumber[0], 7);
        // 2. The index step: the index simulator, the user's bet and rounds,
        //    the tables the pre-simulation made (not the user's later ones).
        EXPECT_EQ(launched[1].sim.SimulatorType, kIndexSimulator);
        EXPECT_EQ(launched[1].seat.SeatBetNumber[0], 3);
        EXPECT_EQ(totalRoundsCount(launched[1].sim), 20'000'000);
        EXPECT_EQ(launched[1].seat.SeatPlayNumber[0], 7);
        EXPECT_FLOAT_EQ(launched[1].sim.IndexRaAdvantage[41], 0.5f);  // (100 x 1) / (2 x 100)
        EXPECT_FLOAT_EQ(launched[1].sim.IndexRaVariance[40], 1.0f);
        // 3. The second pre-simulation: with the strategy just made.
        EXPECT_EQ(launched[2].sim.SimulatorType, kStandardSimulator);
        EXPECT_EQ(launched[2].seat.SeatPlayNumber[0], 141);
        EXPECT_EQ(totalRoundsCount(launched[2].sim), 300'000'000);
        if (!c.stopAt2ndPreSim) {
            // 4. The second index step, and 5. the Auto Sim: the set-up as
            //    the user left it at the start, with the strategy made.
            EXPECT_EQ(launched[3].sim.SimulatorType, kIndexSimulator);
            EXPECT_EQ(launched[3].seat.SeatPlayNumber[0], 141);
            EXPECT_EQ(launched[4].sim.SimulatorType, kStandardSimulator);
            EXPECT_EQ(launched[4].seat.SeatPlayNumber[0], 141);
            EXPECT_EQ(launched[4].seat.SeatBetNumber[0], 3);
            EXPECT_EQ(totalRoundsCount(launched[4].sim), 20'000'000);
            EXPECT_EQ(launched[4].sim.IndexRaVariance[40], 0.0f);
        }
        // The user's set-up is what the user made of it last, nothing read back.
        EXPECT_EQ(totalRoundsCount(sim), 30'000'000 + static_cast<std::int64_t>(subJobs));
        EXPECT_EQ(seat.SeatPlayNumber[0], 60 + static_cast<int>(subJobs));
        EXPECT_EQ(sim.SimulatorType, kStandardSimulator);
        EXPECT_EQ(sim.IndexRaVariance[40], 9.0f);
        // No kept pair: the sequence writes no set-up of its own.
        for (const char* extension : {kSimSetupExtension, kSeatSetupExtension})
            EXPECT_FALSE(std::filesystem::exists(folder.path() / (std::string("zzzztemp") + extension)));
        results = ResultsBlock();
    }
}

// The sequence writes nothing of its own before its first sub-job: on a
// data folder with no room left it is prepared and starts (what cannot be
// written then is said by the sub-job that writes it), and it leaves no file
// behind for the next start to take for a killed sequence's.
TEST_F(IndexSequence, ItWritesNoSetUpOfItsOwnEvenOnAFullDataFolder) {
    zb::testing::SmallFolder small(1024 * 1024);
    SKIP_WITHOUT_SMALL_FOLDER(small);
    small.fill(0);
    IndexStartJob job(small.path(), program, state);
    EXPECT_TRUE(job.prepare());
    EXPECT_TRUE(messages.empty());
    job.abort();
    small.makeRoom();
    for (const char* extension : {kSimSetupExtension, kSeatSetupExtension})
        EXPECT_FALSE(std::filesystem::exists(small / (std::string("zzzztemp") + extension))) << extension;
}

TEST_F(IndexSequence, StoppedOrRefusedPreSimEndsTheSequence) {
    sim.IndexRaOn = -1;
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "stopped");
        abortSimulation = !refused;
        startSimulation = !refused;
        simulations.clear();
        windows.clear();
        EXPECT_TRUE(start());
        EXPECT_EQ(simulations.size(), 1u);
        EXPECT_TRUE(windows.empty());
        EXPECT_EQ(sim.IndexRaVariance[40], 0.0f);  // no tables built
        EXPECT_EQ(totalRoundsCount(sim), 20'000'000);
    }
}

TEST_F(IndexSequence, CreateTakesTheNextUserNumberAndAutoSimPlaysIt) {
    sim.IndexCreateStrategy = -1;
    sim.IndexNewStrategyName = "New Hi-Lo";
    sim.IndexAutoSim = -1;
    settings.LastUserStrategy = 140;
    EXPECT_TRUE(start());
    EXPECT_EQ(state.TargetStrategyNumber, 141);
    EXPECT_EQ(program.userNumberSaves, 1);
    ASSERT_EQ(simulations.size(), 1u);  // the Auto Sim
    EXPECT_EQ(simulations[0].play, 141);
    EXPECT_EQ(simulations[0].pass, SimulationPass::AutoSim);
    EXPECT_EQ(seat.SeatPlayNumber[0], 7);  // the user's set-up untouched
}

// One job of sub-jobs: nothing follows a simulation or an index window
// before it has ended, and the progress counts them.
TEST_F(IndexSequence, EachSubJobStartsOnceTheOneBeforeHasEnded) {
    struct Heard final : JobListener {
        void jobProgress(const JobProgress& p) override { progress.push_back(p); }
        void jobEnded(JobEnd end, const std::string&) override { ends.push_back(end); }
        std::vector<JobProgress> progress;
        std::vector<JobEnd> ends;
    } heard;
    sim.IndexRaOn = -1;
    sim.IndexAutoSim = -1;
    program.simulationTicks = 3;
    IndexStartJob job(folder.path(), program, state);
    job.setListener(&heard);
    ASSERT_TRUE(job.prepare());
    ASSERT_TRUE(job.start());
    EXPECT_EQ(simulations.size(), 1u);  // the pre-simulation
    for (int tick = 0; tick < 3; ++tick)
        job.tick();
    EXPECT_TRUE(windows.empty()) << "the window waits for the pre-simulation";
    program.windowOpen = true;
    job.tick();
    EXPECT_EQ(windows.size(), 1u);
    EXPECT_EQ(heard.progress.back().subJobsDone, 1);
    EXPECT_EQ(heard.progress.back().subJobs, 3);
    job.tick();
    EXPECT_EQ(simulations.size(), 1u) << "the Auto Sim waits for the index window";
    program.windowOpen = false;
    job.tick();
    ASSERT_EQ(simulations.size(), 2u);
    EXPECT_EQ(simulations[1].pass, SimulationPass::AutoSim);
    for (int tick = 0; tick < 4; ++tick)
        job.tick();
    EXPECT_TRUE(job.ended());
    EXPECT_EQ(heard.ends, std::vector<JobEnd>{JobEnd::Completed});
    EXPECT_EQ(heard.progress.back().subJobsDone, 3);
    EXPECT_EQ(heard.progress.back().percent, 100);
}

TEST_F(IndexSequence, RefusalsStartNothing) {
    struct Case {
        std::function<void(IndexSequence&)> set;
        const char* message;
    };
    const std::vector<Case> cases = {
        {[](IndexSequence& t) { t.sim.IndexCreateStrategy = -1; },
         "Please enter a new strategy name in the Create field. It may be the same as the Playing Strategy."},
        {[](IndexSequence& t) {
             t.sim.IndexRaOn = -1;
             t.sim.IndexRiskAversion = 0.5f;
         },
         "Risk Aversion Ratio cannot be under 1.0"},
        {[](IndexSequence& t) {
             t.sim.IndexRaOn = -1;
             t.sim.IndexSkipRaPreSim = -1;
         },
         "You have Skip RA PreSim on, but you have not previously run a pre-sim for this configuration."},
        {[](IndexSequence& t) {
             t.sim.BonusFlags[23] = -1;
             t.sim.IndexAllInsurance = -1;
         },
         "You cannot specify the ALL option with a modified deck."},
        {[](IndexSequence& t) {
             t.sim.IndexCompDependent = -1;
             t.sim.CdCount = 1;
         },
         "Row 1: Select a Decision."},
        {[](IndexSequence& t) {
             t.sim.IndexCreateStrategy = -1;
             t.sim.IndexNewStrategyName = "Mine";
             t.services.listDataFiles = [] { return std::vector<std::string>{"usp123.dat"}; };
             t.services.loadStrategy = [](int) {
                 PlayStrategyRecord r;
                 r.StrategyName = "Mine";
                 return r;
             };
             t.services.askYesNo = [](const std::string&, const std::string&) { return false; };
         },
         kTerminated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        IndexSequence& t = *this;
        const SimSetupRecord simBefore = sim;
        c.set(t);
        messages.clear();
        windows.clear();
        EXPECT_FALSE(start());
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_TRUE(simulations.empty());
        EXPECT_TRUE(windows.empty());
        sim = simBefore;
    }
}

// The checks and the question come before the job is started: its start
// asks and says nothing, and a job not prepared starts nothing.
TEST_F(IndexSequence, TheChecksAndTheQuestionComeBeforeTheStart) {
    sim.IndexCreateStrategy = -1;
    sim.IndexNewStrategyName = "Mine";
    sim.IndexRaOn = -1;
    services.listDataFiles = [] { return std::vector<std::string>{"usp123.dat"}; };
    services.loadStrategy = [](int) {
        PlayStrategyRecord r;
        r.StrategyName = "Mine";
        return r;
    };
    std::vector<std::string> questions;
    services.askYesNo = [&](const std::string& title, const std::string&) {
        questions.push_back(title);
        return true;
    };
    IndexStartJob job(folder.path(), program, state);
    ASSERT_TRUE(job.prepare());
    EXPECT_EQ(questions, std::vector<std::string>{"Overwrite Confirm"});
    EXPECT_EQ(state.TargetStrategyNumber, 123);
    EXPECT_TRUE(simulations.empty()) << "nothing starts before start()";
    ASSERT_TRUE(job.start());
    EXPECT_EQ(simulations.size(), 1u);
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_TRUE(messages.empty());

    IndexStartJob unprepared(folder.path(), program, state);
    EXPECT_FALSE(unprepared.start());
    EXPECT_TRUE(unprepared.ended());
    EXPECT_EQ(simulations.size(), 1u);
    EXPECT_EQ(questions.size(), 1u);
}

}  // namespace
