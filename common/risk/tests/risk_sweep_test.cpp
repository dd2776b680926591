// A seeded sweep of the time-limited risks over the whole range a user may
// type (win rates of either sign down to a billionth, deviations, goals and
// bankrolls from a unit to ten million, horizons from one hand to a
// lifetime, starts next to a barrier, drifts that reach a barrier just by
// the horizon), each against a computation that shares nothing with the
// closed forms: the density of the first passage over the barrier,
// integrated over the horizon by adaptive Gauss-Legendre panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "common/risk/risk_math.h"

namespace {

using namespace zb::risk;

constexpr double kPi = 3.14159265358979323846;

// The nodes and weights of 24-point Gauss-Legendre on [-1, 1], by Newton's
// method on the Legendre polynomial.
struct Rule {
    std::array<double, 24> x{}, w{};
    Rule() {
        const int n = 24;
        for (int i = 1; i <= n; ++i) {
            double z = std::cos(kPi * (i - 0.25) / (n + 0.5));
            double dp = 1;
            for (int step = 0; step < 100; ++step) {
                double p0 = 1, p1 = z;
                for (int k = 2; k <= n; ++k) {
                    const double p2 = ((2 * k - 1) * z * p1 - (k - 1) * p0) / k;
                    p0 = p1;
                    p1 = p2;
                }
                dp = n * (z * p1 - p0) / (z * z - 1);
                const double dz = p1 / dp;
                z -= dz;
                if (std::fabs(dz) < 1e-16) break;
            }
            x[static_cast<std::size_t>(i - 1)] = z;
            w[static_cast<std::size_t>(i - 1)] = 2 / ((1 - z * z) * dp * dp);
        }
    }
};

double panel(const std::function<double(double)>& f, double a, double b) {
    static const Rule rule;
    const double m = (a + b) / 2, h = (b - a) / 2;
    double sum = 0;
    for (std::size_t i = 0; i < rule.x.size(); ++i)
        sum += rule.w[i] * f(m + h * rule.x[i]);
    return h * sum;
}

double adaptive(const std::function<double(double)>& f, double a, double b, double whole, int depth) {
    const double m = (a + b) / 2;
    const double left = panel(f, a, m), right = panel(f, m, b);
    if (std::fabs(left + right - whole) < 1e-14 + 1e-12 * std::fabs(left + right) || depth > 14)
        return left + right;
    return adaptive(f, a, m, left, depth + 1) + adaptive(f, m, b, right, depth + 1);
}

// The integral of a first-passage density over (0, T]: panels growing
// geometrically from where the nearest barrier lies far out of reach, and
// edges around the time d / mu at which the drift carries the walk across.
double overHorizon(const std::function<double(double)>& density, double d, double mu, double v, double time) {
    std::vector<double> edges{0};
    for (double t = std::min(time, d * d / (v * 2000)); t < time; t *= 1.25)
        edges.push_back(t);
    edges.push_back(time);
    if (mu > 0) {
        const double crossing = d / mu, width = std::sqrt(v * crossing) / mu;
        for (double k : {0.0, 0.25, 0.5, 1.0, 2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 128.0})
            for (double sign : {-1.0, 1.0})
                if (const double t = crossing + sign * k * width; t > 0 && t < time) edges.push_back(t);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    double sum = 0;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i)
        sum += adaptive(density, edges[i], edges[i + 1], panel(density, edges[i], edges[i + 1]), 0);
    return sum;
}

// The density at time t of the first passage over the goal G before 0, from
// x0: the images of the start for short times, the strip's eigenfunctions
// for long ones, each with the drift's factor e^(a (G - x0) - mu^2 t / 2v).
double goalDensity(double t, double mu, double v, double g, double x0) {
    if (t <= 0) return 0;
    const double base = mu / v * (g - x0) - mu * mu * t / (2 * v);
    double sum = 0;
    if (v * t < 0.5 * g * g) {
        const int reach = static_cast<int>(std::ceil(std::sqrt(v * t) * 12 / (2 * g))) + 2;
        for (int k = -reach; k <= reach; ++k) {
            const double d = 2.0 * k * g + g - x0;
            const double exponent = base - d * d / (2 * v * t);
            if (exponent > -745) sum += d / std::sqrt(2 * kPi * v * t * t * t) * std::exp(exponent);
        }
        return sum;
    }
    for (int n = 1; n < 100000; ++n) {
        const double exponent = base - n * static_cast<double>(n) * kPi * kPi * v / (2 * g * g) * t;
        if (exponent < -745 && n > 3) break;
        sum += v * kPi / (g * g) * n * (n % 2 ? 1 : -1) * std::sin(n * kPi * x0 / g) * std::exp(exponent);
    }
    return sum;
}

double goalWithin(double mu, double v, double g, double b, double time) {
    if (b >= g) return 1;
    if (b <= 0) return 0;
    return overHorizon([&](double t) { return goalDensity(t, mu, v, g, b); }, g - b, mu, v, time);
}

// The one-barrier density of the first passage down over a bankroll B.
double tripWithin(double mu, double sd, double b, double time) {
    const double v = sd * sd;
    const auto density = [&](double t) {
        if (t <= 0) return 0.0;
        const double exponent = -(b + mu * t) * (b + mu * t) / (2 * v * t);
        return exponent > -745 ? b / std::sqrt(2 * kPi * v * t * t * t) * std::exp(exponent) : 0.0;
    };
    return overHorizon(density, b, -mu, v, time);
}

struct Draws {
    std::mt19937_64 random;
    explicit Draws(unsigned seed) : random(seed) {}
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); }
    double logUniform(double lo, double hi) { return std::exp(uniform(std::log(lo), std::log(hi))); }
    double sign() { return uniform(0, 1) < 0.5 ? -1 : 1; }
};

TEST(RiskSweep, TimeLimitedWalksAgainstTheFirstPassageIntegral) {
    constexpr unsigned kSeed = 20261218;
    Draws draw(kSeed);
    int compared = 0;
    while (compared < 500) {
        const double sd = draw.uniform(0, 1) < 0.5 ? draw.logUniform(0.5, 200) : draw.uniform(10, 40);
        const double kind = draw.uniform(0, 1);
        const double mu = kind < 0.1   ? 0
                          : kind < 0.2 ? draw.sign() * draw.logUniform(1e-9, 1e-3)
                          : kind < 0.8 ? draw.uniform(-5, 8)
                                       : draw.sign() * draw.logUniform(1e-3, 3) * sd;
        const double goal = draw.logUniform(1, 1e7);
        const double place = draw.uniform(0, 1);
        const double bankroll = place < 0.1   ? goal * draw.logUniform(1e-6, 1e-2)
                                : place < 0.2 ? goal * (1 - draw.logUniform(1e-6, 1e-2))
                                              : goal * draw.uniform(0.01, 0.99);
        double time = draw.logUniform(0.01, 1e7);
        if (draw.uniform(0, 1) < 0.25 && std::fabs(mu) > 1e-3)
            time = (mu > 0 ? goal - bankroll : bankroll) / std::fabs(mu) * draw.uniform(0.9, 1.1);
        // The integral needs the crossing time spread over a thousandth of itself.
        const double v = sd * sd;
        const double nearest = std::min(bankroll, goal - bankroll);
        if (mu != 0 && std::sqrt(v / (std::fabs(mu) * nearest)) < 1e-3) continue;
        ++compared;
        const Walk walk{mu, v, goal, bankroll};
        const auto goalFirst = twoBarrierWithin(walk, Barrier::Goal, time);
        const auto ruinFirst = twoBarrierWithin(walk, Barrier::Ruin, time);
        ASSERT_TRUE(goalFirst && ruinFirst)
            << mu << " " << sd << " " << goal << " " << bankroll << " " << time;
        EXPECT_NEAR(*goalFirst, goalWithin(mu, v, goal, bankroll, time), 1e-8)
            << mu << " " << sd << " " << goal << " " << bankroll << " " << time;
        EXPECT_NEAR(*ruinFirst, goalWithin(-mu, v, goal, goal - bankroll, time), 1e-8)
            << mu << " " << sd << " " << goal << " " << bankroll << " " << time;
    }
}

TEST(RiskSweep, TripRiskAgainstTheFirstPassageIntegral) {
    constexpr unsigned kSeed = 5;
    Draws draw(kSeed);
    for (int i = 0; i < 1000; ++i) {
        const double sd = draw.logUniform(1e-3, 1e5);
        const double kind = draw.uniform(0, 1);
        const double mu = kind < 0.1   ? 0
                          : kind < 0.4 ? draw.uniform(-5, 8)
                          : kind < 0.8 ? draw.uniform(-1.2, 1.2) * sd
                                       : draw.sign() * draw.logUniform(1e-12, 1e-3) * sd;
        const double bankroll =
            draw.uniform(0, 1) < 0.5 ? draw.logUniform(1e-3, 1e9) : draw.uniform(1, 100) * sd;
        double time = draw.logUniform(0.01, 1e9);
        // A losing trip whose expected loss is about the bankroll.
        if (draw.uniform(0, 1) < 0.3 && mu < -1e-6) time = bankroll / -mu * draw.uniform(0.8, 1.2);
        if (mu < 0 && std::sqrt(sd * sd / (-mu * bankroll)) < 1e-3) continue;
        const auto risk = tripRisk(mu, sd, bankroll, time);
        ASSERT_TRUE(risk) << mu << " " << sd << " " << bankroll << " " << time;
        EXPECT_NEAR(*risk, tripWithin(mu, sd, bankroll, time), 1e-9)
            << mu << " " << sd << " " << bankroll << " " << time;
    }
}

}  // namespace
