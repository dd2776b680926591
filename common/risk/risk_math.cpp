// The bankroll and risk mathematics of a game; see risk_math.h.
#include "common/risk/risk_math.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/services/program_services.h"

namespace zb::risk {

namespace {

constexpr double kPi = 3.14159265358979323846;

bool finite(double x) { return std::isfinite(x); }

// Phi(z) to full relative precision in its lower tail.
double lowerTail(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }

// ln Phi(z), also where Phi(z) itself is below the smallest double: there
// by Laplace's continued fraction of the Mills ratio,
// Phi(z) = phi(z) / (x + 1 / (x + 2 / (x + 3 / (x + ...)))), x = -z.
double logLowerTail(double z) {
    if (z > -30) return std::log(lowerTail(z));
    const double x = -z;
    double fraction = x;
    for (int k = 40; k >= 1; --k) fraction = x + k / fraction;
    return -0.5 * x * x - 0.5 * std::log(2 * kPi) - std::log(fraction);
}

bool walkUsable(const Walk& w) {
    return finite(w.winRate) && finite(w.variance) && finite(w.goal) && finite(w.bankroll) && w.variance > 0 &&
           w.goal > 0;
}

// Ruin before the goal is the goal of the mirrored walk: the bankroll
// measured down from the goal, the drift turned round.
Walk asGoal(const Walk& w, Barrier barrier) {
    if (barrier == Barrier::Goal) return w;
    return Walk{-w.winRate, w.variance, w.goal, w.goal - w.bankroll};
}

// The unlimited probability of reaching the goal, for a walk already in the
// strip, without overflow for either sign of the drift.
double goalUnlimited(double a, double bankroll, double goal) {
    if (a == 0) return bankroll / goal;
    if (a > 0) return std::expm1(-2 * a * bankroll) / std::expm1(-2 * a * goal);
    const double b = -a;
    return std::exp(2 * b * (bankroll - goal)) * std::expm1(-2 * b * bankroll) / std::expm1(-2 * b * goal);
}

}  // namespace

double HyperbolicSine(double x) {
    const double log2e = 1.4426950408889634;
    return (std::exp2(x * log2e) - std::exp2(-x * log2e)) / 2;
}

std::optional<double> twoBarrierUnlimited(const Walk& walk, Barrier barrier) {
    if (!walkUsable(walk)) return std::nullopt;
    const Walk w = asGoal(walk, barrier);
    if (w.bankroll >= w.goal) return 1.0;
    if (w.bankroll <= 0) return 0.0;
    const double p = goalUnlimited(w.winRate / w.variance, w.bankroll, w.goal);
    if (!finite(p)) return std::nullopt;
    return std::clamp(p, 0.0, 1.0);
}

std::optional<double> twoBarrierWithinBySeries(const Walk& walk, Barrier barrier, double time, int* terms) {
    if (!walkUsable(walk) || !finite(time) || time <= 0) return std::nullopt;
    const Walk w = asGoal(walk, barrier);
    if (terms) *terms = 0;
    if (w.bankroll >= w.goal) return 1.0;
    if (w.bankroll <= 0) return 0.0;
    const double mu = w.winRate, v = w.variance, g = w.goal;
    const double a = mu / v;
    const double x = g - w.bankroll;
    const double unlimited = goalUnlimited(a, w.bankroll, g);
    // Beyond this term n / lambda(n) falls, so each term's bound falls too.
    const double falling = std::ceil(std::fabs(mu) / v * g / kPi) + 1;
    double sum = 0;
    double largest = 0;  // the largest term's bound, against which the sum keeps its digits
    constexpr int kMostTerms = 2'000'000;
    for (int n = 1; n <= kMostTerms; ++n) {
        const double nd = n;  // n * n passes the range of an int
        const double lambda = 0.5 * (nd * nd * kPi * kPi * v / (g * g) + mu * mu / v);
        const double bound = v / (g * g) * nd * kPi / lambda * std::exp(a * x - lambda * time);
        if (!finite(bound)) return std::nullopt;
        largest = std::max(largest, bound);
        sum += bound * std::sin(nd * kPi * x / g);
        // Past `falling`, or once consecutive terms shrink by half at the
        // least (e^(-(lambda(n+1) - lambda(n)) T) <= 1/2), the terms after
        // this one add up to less than three times it.
        const bool shrinking = n >= falling || (2 * nd + 1) * kPi * kPi * v / (g * g) * time / 2 >= std::log(2.0);
        if (shrinking && bound < 1e-13) {
            // Terms far above 1 cancel in the sum and take its digits with
            // them: a short horizon with a strong drift; no answer here.
            if (largest > 1e4) return std::nullopt;
            if (terms) *terms = n;
            const double p = unlimited - sum;
            if (!finite(p)) return std::nullopt;
            return std::clamp(p, 0.0, 1.0);
        }
    }
    return std::nullopt;
}

std::optional<double> twoBarrierWithinByImages(const Walk& walk, Barrier barrier, double time) {
    if (!walkUsable(walk) || !finite(time) || time <= 0) return std::nullopt;
    const Walk w = asGoal(walk, barrier);
    if (w.bankroll >= w.goal) return 1.0;
    if (w.bankroll <= 0) return 0.0;
    const double v = w.variance, g = w.goal, b = w.bankroll;
    const double a = w.winRate / v;
    const double m = w.winRate * time;  // the drift over the horizon
    const double s = std::sqrt(v * time);
    // The walk's first passage over the goal is the driftless one's, mirrored
    // in both barriers: the images of the start stand at the signed
    // distances d = (2k + 1) G - B below the goal, each weighted by its sign
    // and by the drift's e^(a (G - B) - mu^2 t / 2v). Over the horizon one
    // image gives e^(a (G - B)) times
    //   e^(-a|d|) Phi((mu T - |d|) / s) + e^(a|d|) Phi((-mu T - |d|) / s),
    // each product taken through logarithms: no quotient of vanishing
    // differences for a small drift, no overflow for a large one.
    auto image = [&](double d) {
        const double near = std::fabs(d);
        const double sum = std::exp(a * (g - b) - a * near + logLowerTail((m - near) / s)) +
                           std::exp(a * (g - b) + a * near + logLowerTail((-m - near) / s));
        return d < 0 ? -sum : sum;
    };
    // Images farther than forty deviations beyond the drift add nothing.
    const double reach = std::ceil((g + b + 40 * s + std::fabs(m)) / (2 * g)) + 1;
    if (reach > 1e6) return std::nullopt;
    const long most = static_cast<long>(reach);
    double p = 0;
    for (long k = -most; k <= most; ++k) p += image((2.0 * k + 1) * g - b);
    if (!finite(p)) return std::nullopt;
    return std::clamp(p, 0.0, 1.0);
}

std::optional<double> twoBarrierWithin(const Walk& walk, Barrier barrier, double time) {
    if (!walkUsable(walk) || !finite(time) || time <= 0) return std::nullopt;
    // The series needs few terms once the horizon passes the strip's own
    // time scale, G^2 / v; below it the images do.
    if (walk.variance * time < walk.goal * walk.goal) {
        auto p = twoBarrierWithinByImages(walk, barrier, time);
        return p ? p : twoBarrierWithinBySeries(walk, barrier, time);
    }
    auto p = twoBarrierWithinBySeries(walk, barrier, time);
    return p ? p : twoBarrierWithinByImages(walk, barrier, time);
}

std::optional<double> tripRisk(double winRate, double sd, double bankroll, double time) {
    if (!finite(winRate) || !finite(sd) || !finite(bankroll) || !finite(time) || sd <= 0 || time <= 0) {
        return std::nullopt;
    }
    if (bankroll <= 0) return 1.0;
    const double m = winRate * time;
    const double s = sd * std::sqrt(time);
    const double first = GaussianCdf((-bankroll - m) / s);
    // The second term's Phi may lie below the smallest double while the
    // exponential before it is huge (a losing trip whose expected loss is
    // about the bankroll, many deviations wide): the product by logarithms.
    const double tail = GaussianCdf((m - bankroll) / s);
    const double logTail = tail > 0 ? std::log(tail) : logLowerTail((m - bankroll) / s);
    const double second = std::exp(-2 * m * bankroll / (s * s) + logTail);
    const double p = first + second;
    if (!finite(p)) return std::nullopt;
    return std::clamp(p, 0.0, 1.0);
}

std::optional<double> simpleRisk(double winRate, double sd, double bankroll) {
    if (!finite(winRate) || !finite(sd) || !finite(bankroll) || sd <= 0 || bankroll < 0) return std::nullopt;
    if (winRate <= 0) return 1.0;
    if (winRate >= sd) return 0.0;
    // The power taken through logarithms of 1 - r and 1 + r: the quotient
    // (1 - r) / (1 + r) of a small r keeps too few of r's digits.
    const double r = winRate / sd;
    return std::exp(bankroll / sd * (std::log1p(-r) - std::log1p(r)));
}

std::optional<double> actualZ(double result, double winRate, double sd, double time) {
    if (!finite(result) || !finite(winRate) || !finite(sd) || !finite(time) || sd <= 0 || time <= 0) {
        return std::nullopt;
    }
    return (result - time * winRate) / (sd * std::sqrt(time));
}

std::optional<RangeHalfWidth> rangeHalfWidth(float confidencePercent, double sd, double time) {
    if (!finite(confidencePercent) || !finite(sd) || !finite(time) || sd <= 0 || time <= 0) return std::nullopt;
    const double q = static_cast<double>(confidencePercent) / 100 / 2 + 0.5;
    const float s = static_cast<float>(sd * std::sqrt(time));
    if (!(s > 0) || !std::isfinite(s)) return std::nullopt;
    struct Stretch {
        long from, to, step;
    };
    for (const Stretch st : {Stretch{0, 10'000, 1}, Stretch{10'001, 100'000, 100}, Stretch{100'001, 1'000'000, 1'000}}) {
        for (long k = st.from; k <= st.to; k += st.step) {
            if (GaussianCdf(static_cast<double>(k) / s) > q) return RangeHalfWidth{k, s};
        }
    }
    return std::nullopt;
}

}  // namespace zb::risk
