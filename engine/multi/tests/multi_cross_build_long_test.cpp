// The Multi-Tracking build, the fullest build and the Standard build play
// the same one-seat games: their results must agree within their standard
// errors. Each build is loaded as the programs load it, by name, and driven
// through the engine interface alone.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/tests/fixtures/fixtures.h"
#include "platform/engine_loader.h"

namespace {

constexpr int kChunks = 24;
constexpr double kTolerance = 4.0;  // standard errors of the difference

struct Figures {
    bool played = false;
    double mean = 0;   // units won per round
    double error = 0;  // its standard error, from the chunks' means
    double naturals = 0;
};

// Plays `kChunks` chunks of the set-up on engine build `build`, with the
// figures of its first `seats` seats; nothing played when the build plays no
// rounds.
std::vector<Figures> play(const std::string& build, const zbfix::FixtureFolder& folder, const char* setup,
                          uint64_t seed, int seats = 1) {
    zb::EngineObject& object = zb::platform::engineByName(build);
    zb::IZbG& e = *object.engine;
    object.testSeam->seedForTest(seed);
    e.put_Path(folder.enginePath());
    e.put_MultiNum(1);
    e.Init();
    e.put_SDOn(-1);
    std::string name = setup;
    e.NewSim(name);
    const bool standard = build == "zbgo1a";
    std::vector<std::vector<double>> means(static_cast<std::size_t>(seats));
    std::vector<double> money(static_cast<std::size_t>(seats)), rounds(money), naturals(money);
    for (int c = 0; c < kChunks; ++c) {
        if (standard)
            e.DoSim();
        else
            e.DoSimM();
        if (e.get_Rounds() == 0) return std::vector<Figures>(static_cast<std::size_t>(seats));
        for (int s = 0; s < seats; ++s) {
            const auto k = static_cast<std::size_t>(s);
            double chunkMoney = 0, chunkRounds = 0;
            for (int tc = 0; tc <= 80; ++tc) {
                const int i = tc + 81 * s;
                chunkMoney += e.zxsttccnttwl(i);
                chunkRounds += e.zxsttccntRounds(i);
                naturals[k] += e.zxsttccntpbj(i);
            }
            money[k] += chunkMoney;
            rounds[k] += chunkRounds;
            means[k].push_back(chunkMoney / 10.0 / chunkRounds);
        }
    }
    std::vector<Figures> figures(static_cast<std::size_t>(seats));
    for (std::size_t k = 0; k < figures.size(); ++k) {
        Figures& f = figures[k];
        f.played = true;
        f.mean = money[k] / 10.0 / rounds[k];
        double spread = 0;
        for (double m : means[k])
            spread += (m - f.mean) * (m - f.mean);
        f.error = std::sqrt(spread / (kChunks - 1) / kChunks);
        f.naturals = naturals[k] / rounds[k];
    }
    return figures;
}

TEST(MultiCrossBuild, TheBuildsAgreeOnOneSeatGames) {
    zbfix::FixtureFolder folder("multi_cross_build");
    for (const char* setup : {zbfix::kGameR1Penetrated, zbfix::kCountingOneSeat}) {
        const Figures multi = play("zbgo3a", folder, setup, 31)[0];
        const Figures full = play("zbgo5a", folder, setup, 32)[0];
        const Figures standard = play("zbgo1a", folder, setup, 33)[0];
        ASSERT_TRUE(multi.played);
        ASSERT_TRUE(full.played);
        ASSERT_TRUE(standard.played) << "the Standard build plays " << setup;
        std::ostringstream report;
        report.precision(5);
        report << std::fixed << setup << ": Multi-Tracking " << 100 * multi.mean << " % ("
               << 100 * multi.error << "), fullest " << 100 * full.mean << " % (" << 100 * full.error
               << "), Standard " << 100 * standard.mean << " % (" << 100 * standard.error << ")";
        std::cout << report.str() << std::endl;
        const auto agree = [&](const Figures& a, const Figures& b) {
            return std::fabs(a.mean - b.mean) <= kTolerance * std::hypot(a.error, b.error);
        };
        EXPECT_TRUE(agree(multi, full)) << report.str();
        EXPECT_TRUE(agree(multi, standard)) << report.str();
        EXPECT_TRUE(agree(full, standard)) << report.str();
        EXPECT_NEAR(multi.naturals, full.naturals, 0.001) << report.str();
        EXPECT_NEAR(standard.naturals, full.naturals, 0.001) << report.str();
    }
}

// Seven counting seats at one table: every seat's results on the
// Multi-Tracking build agree with the fullest build's.
TEST(MultiCrossBuild, TheBuildsAgreeSeatBySeatOnASevenSeatGame) {
    zbfix::FixtureFolder folder("multi_cross_build");
    const auto multiSeats = play("zbgo3a", folder, zbfix::kCountingSevenSeats, 41, 7);
    const auto fullSeats = play("zbgo5a", folder, zbfix::kCountingSevenSeats, 51, 7);
    for (int seat = 0; seat < 7; ++seat) {
        const Figures& multi = multiSeats[static_cast<std::size_t>(seat)];
        const Figures& full = fullSeats[static_cast<std::size_t>(seat)];
        std::ostringstream report;
        report.precision(5);
        report << std::fixed << "seat " << seat + 1 << ": Multi-Tracking " << 100 * multi.mean << " % ("
               << 100 * multi.error << "), fullest " << 100 * full.mean << " % (" << 100 * full.error << ")";
        std::cout << report.str() << std::endl;
        EXPECT_LE(std::fabs(multi.mean - full.mean), kTolerance * std::hypot(multi.error, full.error))
            << report.str();
    }
}

}  // namespace
