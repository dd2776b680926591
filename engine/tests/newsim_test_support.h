// A data folder for run set-up tests: a set-up pair and the players'
// playing and betting strategies written through the record code, and an
// engine object pointed at it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "common/records/bet_strategy_record.h"
#include "common/records/play_strategy_record.h"
#include "common/records/setup_pair.h"
#include "common/testing/temp_folder.h"
#include "engine/class/zbg.h"

namespace newsim_test {

namespace fs = std::filesystem;

// A balanced count in tenths (+1 for 2..6, -1 for tens and aces), true
// count per deck, insurance at +3 for every deck count.
inline zb::PlayStrategyRecord countingStrategy(const std::string& name) {
    zb::PlayStrategyRecord r;
    r.StrategyName = name;
    for (int v = 2; v <= 6; ++v) r.CardValues[static_cast<std::size_t>(v)] = 10;
    r.CardValues[1] = -10;
    r.CardValues[10] = -10;
    r.TrueCountDivisor = 1;
    for (int d = 1; d <= 8; ++d) r.InsuranceByDecks[static_cast<std::size_t>(d)] = 30;
    return r;
}

// Sets the cell (kind, hand row, dealer column) of plane 0.
inline void setCell(zb::PlayStrategyRecord& r, int kind, int row, int column, int16_t v) {
    r.indexCell(0, kind, row, column) = v;
}

class DataFolder : public ::testing::Test {
protected:
    // The betting strategy every player of these set-ups plays.
    static constexpr int kBetStrategy = 1;

    void SetUp() override {
        dir = zb::testing::testFolderPath("zb_newsim_");
        fs::remove_all(dir);
        fs::create_directories(dir);
        z = freshEngine();
        // One player with one box, six decks, insurance and late surrender.
        players(1);
        decks(6);
        pair.sim.InsuranceChar = 1;
        pair.sim.SurrenderChar = 1;
        pair.sim.RoundsPerHour = 100;
        pair.sim.CustomRuleBonusCount = 1;
        // Any two cards may be doubled.
        pair.sim.HardDoubleKind = 5;
        pair.sim.SoftDoubleKind = 2;
        savePlay(1, countingStrategy("Plain"));
        // Every player's betting strategy: a record as it comes new from the
        // editor, with no bets set (the tests here look at the playing side).
        zb::writeBetStrategy(dir, kBetStrategy, zb::BetStrategyRecord());
    }
    void TearDown() override { fs::remove_all(dir); }

    std::unique_ptr<zbg::ZbG> freshEngine() {
        auto e = std::make_unique<zbg::ZbG>();
        e->props.Path = dir.string() + "/";
        e->seedForTest(11);
        e->Init();
        return e;
    }
    void players(int n) {
        pair.seat.PlayerCount = static_cast<int16_t>(n);
        for (std::size_t p = 0; p < 7; ++p) {
            pair.seat.SeatHands[p] = 1;
            pair.seat.SeatPlayNumber[p] = 1;
            pair.seat.SeatBetNumber[p] = kBetStrategy;
            pair.seat.SeatHalfTcChar[p] = 'N';
            pair.seat.SeatHalfPointsChar[p] = 'N';
            pair.seat.SeatIndexRangeSetChar[p] = 'N';
            pair.seat.SeatSuitsAndFaces[p] = -1;
            pair.seat.SeatNextCardOnly[p] = -1;
        }
    }
    void decks(int n) {
        zb::setStandardShoe(pair.sim, n);
        pair.sim.DecksChar = static_cast<uint8_t>(n);
    }
    void savePlay(int number, const zb::PlayStrategyRecord& r) {
        zb::SavePlayerRecord(dir, number, r, zb::PlayStrategyExtension());
    }
    // Writes the pair as `name` and runs the set-up on `e`.
    void run(zbg::ZbG& e, std::string name = "cfg") {
        zb::saveSetupPair(dir, name, pair);
        e.NewSim(name);
    }
    void run(std::string name = "cfg") { run(*z, std::move(name)); }

    // Index-table position of seat s, sub-strategy k, up-card value v, slot t.
    int pos(int s, int k, int v, int t) const { return s * z->run.SeatStride + k * 300 + (v - 1) * 30 + t; }

    fs::path dir;
    std::unique_ptr<zbg::ZbG> z;
    zb::SetupPair pair;
};

}  // namespace newsim_test
