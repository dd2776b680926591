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

// Phi(z) and its upper tail 1 - Phi(z), both to full relative precision.
double lowerTail(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }
double upperTail(double z) { return 0.5 * std::erfc(z / std::sqrt(2.0)); }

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

// The probability that a Gaussian of mean c and deviation s falls between 0
// and g, taken from the tail that keeps its digits.
double insideStrip(double c, double s, double g) {
    const double lo = -c / s;
    const double hi = (g - c) / s;
    if (lo > 0) return upperTail(lo) - upperTail(hi);
    if (hi < 0) return lowerTail(hi) - lowerTail(lo);
    return 1.0 - upperTail(hi) - lowerTail(lo);
}

// Its logarithm, kept where the probability is too small for a double (a
// far tail that a large exponential multiplies back into view).
double logInsideStrip(double c, double s, double g) {
    const double lo = -c / s;
    const double hi = (g - c) / s;
    auto between = [](double nearTail, double farTail) {  // ln(e^near - e^far), near > far
        return nearTail + std::log1p(-std::exp(farTail - nearTail));
    };
    if (lo > 0) return between(logLowerTail(-lo), logLowerTail(-hi));
    if (hi < 0) return between(logLowerTail(hi), logLowerTail(lo));
    return std::log(insideStrip(c, s, g));
}

double standardDensity(double z) { return std::exp(-0.5 * z * z) / std::sqrt(2.0 * kPi); }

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

// Drifts this small are taken as none in the image sum, where the drifted
// form would divide two vanishing differences.
constexpr double kDriftless = 1e-9;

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
        if (n >= falling && bound < 1e-13) {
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
    const double s2 = v * time;
    const double s = std::sqrt(s2);
    const bool driftless = std::fabs(a) * g < kDriftless;

    // 1 / (1 - e^(-2aG)) as a sign and a logarithm.
    double denomSign = 1, logDenom = 0;
    if (!driftless) {
        if (a > 0) {
            logDenom = std::log(-std::expm1(-2 * a * g));
        } else {
            denomSign = -1;
            logDenom = -2 * a * g + std::log(-std::expm1(2 * a * g));
        }
    }
    // What one image centred at m adds to the chance of standing inside the
    // strip at the horizon, weighted by the unlimited chance of the goal
    // from there.
    auto image = [&](double m) {
        if (driftless) {
            return (m * insideStrip(m, s, g) + s * (standardDensity(-m / s) - standardDensity((g - m) / s))) / g;
        }
        auto part = [&](double exponent, double logStrip) {
            return std::isinf(logStrip) ? 0.0 : std::exp(exponent + logStrip - logDenom);
        };
        return denomSign * (part(-a * b + a * m, logInsideStrip(m + a * s2, s, g)) -
                            part(-a * b - a * m, logInsideStrip(m - a * s2, s, g)));
    };
    // Images farther than forty deviations beyond the strip add nothing.
    const double reach = std::ceil((g + b + 40 * s + std::fabs(a) * s2) / (2 * g)) + 1;
    if (reach > 1e6) return std::nullopt;
    const long most = static_cast<long>(reach);
    double left = 0;
    for (long k = -most; k <= most; ++k) {
        left += image(b - 2.0 * k * g) - image(-b - 2.0 * k * g);
    }
    const double p = (driftless ? b / g : goalUnlimited(a, b, g)) - left;
    if (!finite(p)) return std::nullopt;
    return std::clamp(p, 0.0, 1.0);
}

std::optional<double> twoBarrierWithin(const Walk& walk, Barrier barrier, double time) {
    if (!walkUsable(walk) || !finite(time) || time <= 0) return std::nullopt;
    // The series needs few terms once the horizon passes the strip's own
    // time scale, G^2 / v; below it the images do.
    if (walk.variance * time < walk.goal * walk.goal) return twoBarrierWithinByImages(walk, barrier, time);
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
